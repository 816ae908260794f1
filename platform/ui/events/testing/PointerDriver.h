#pragma once

#include "platform/app/Application.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/Input.h"

namespace Engine::Testing {

// Drives pointers through the real input path (Input -> EventSystem) with stepped frames.
// Positions are screen pixels; object-relative calls start at the centre of its rect.
class PointerDriver {
public:
    explicit PointerDriver(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}

    static Vector2 ScreenCenterOf(const GameObject& go) {
        const RectTransform* rt = go.GetRectTransform();
        if (!rt) return {};
        const auto corners = rt->GetWorldCorners();
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Canvas* canvas = rt->GetCanvas();
        return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->RootCanvas().EventCamera() : nullptr,
                                                        centre);
    }

    void Frame() { Application::Current().Step(frame_); }

    // Down, a frame, up, a frame.
    void TapAt(Vector2 position, int pointerId = 0) {
        Input::InjectPointerDown(pointerId, position);
        Frame();
        Input::InjectPointerUp(pointerId, position);
        Frame();
    }
    void Tap(const GameObject& go, int pointerId = 0) { TapAt(ScreenCenterOf(go), pointerId); }

    // Down at `from`, a frame; `frames` moves in equal steps to `to`, a frame each; up, a frame.
    void DragAt(Vector2 from, Vector2 to, int frames, int pointerId = 0, bool release = true) {
        Input::InjectPointerDown(pointerId, from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Input::InjectPointerMove(pointerId,
                                     Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            Frame();
        }
        if (!release) return;
        Input::InjectPointerUp(pointerId, to);
        Frame();
    }
    // `from` and `to` are offsets from the object's centre.
    void Drag(const GameObject& go, Vector2 from, Vector2 to, int frames, int pointerId = 0,
              bool release = true) {
        const Vector2 c = ScreenCenterOf(go);
        DragAt(c + from, c + to, frames, pointerId, release);
    }

private:
    double frame_;
};

}  // namespace Engine::Testing

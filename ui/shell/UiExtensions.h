#pragma once

// Small helpers the screens share: scrolling a list to an item, one-shot listeners, a toggle
// watcher, a reversible show/hide setting, visibility tests of a rect on screen.

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace Engine

namespace Brevant::UI {

struct ScrollRectExtensions {
    // Scrolls vertically so that `target` stands in the middle of the viewport as far as the
    // content allows: p = 1 - |min(0, v / 2 + y)| / (c - v), clamped to 0..1 (1 the top), with
    // v the viewport's height, c the content's and y the target's position in the content's
    // space (the canvases are brought up to date first). A content no taller than its viewport
    // goes to 1. Duration 0 sets p at once and runs `done`; otherwise the position tweens there
    // (the default curve, linked to the scroll view) and `done` runs when it arrives.
    static void MoveToVertical(Engine::ScrollRect& scroll, const Engine::RectTransform& target, float duration,
                               std::function<void()> done = {});
    // The end position MoveToVertical goes to.
    static float VerticalPositionFor(Engine::ScrollRect& scroll, const Engine::RectTransform& target);
};

struct ToggleExtensions {
    // A listener of the toggle's value changes (by the player or by code) that removes itself
    // the first time, then runs `action`. Returns its id.
    static Engine::EventHandlerId AddOneTimeClickListener(Engine::Toggle& toggle, std::function<void()> action);
};

struct LeanButtonExtensions {
    // The same on the click of the button on `button`'s object (our one button kind); no button
    // there: nothing is added (empty id).
    static Engine::EventHandlerId AddOneTimeClickListener(Engine::Component& button, std::function<void()> action);
};

// Raises EvtTrue or EvtFalse for a toggle's new value (wire OnToggleValueChanged to the
// toggle's value-changed event with a dynamic argument).
class ToggleWatcher : public Engine::Component {
    ENGINE_TYPE(ToggleWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ToggleWatcher>& t) {
        t.Field("EvtTrue", &ToggleWatcher::EvtTrue).Field("EvtFalse", &ToggleWatcher::EvtFalse);
    }
    Engine::UIEvent<> EvtTrue;
    Engine::UIEvent<> EvtFalse;

    void OnToggleValueChanged(bool value) { (value ? EvtTrue : EvtFalse).Invoke(); }
};

// An object and the active state it is given: Apply sets it, Undo sets the opposite.
struct GameObjectActiveSetting {
    ENGINE_STRUCT(GameObjectActiveSetting)
    Engine::Ref<Engine::GameObject> target;
    bool active = false;

    void Apply() const;
    void Undo() const;

    static void DescribeType(Engine::TypeBuilder<GameObjectActiveSetting>& t) {
        t.Field("target", &GameObjectActiveSetting::target).Field("active", &GameObjectActiveSetting::active);
    }
};

struct RectTransformExtension {
    // How many of the rect's four world corners fall on the screen (0, 0, width, height), each
    // turned into a screen point through the camera, or taken as it is without one (overlay).
    static int CountCornersVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera);
    // False for a rect whose object is not active in the hierarchy; else all four corners on screen.
    static bool IsFullyVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera);
    // False for a rect whose object is not active in the hierarchy; else at least one corner.
    static bool IsVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera);
};

}  // namespace Brevant::UI

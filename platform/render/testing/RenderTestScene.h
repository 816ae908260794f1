#pragma once

#include <string>

#include "platform/app/testing/EngineTest.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Testing {

// A small screen (200 x 100 pixels) with an overlay canvas at scale 1, so canvas units are
// pixels and the canvas centre is pixel (100, 50). Render() draws into Target().
class RenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        EngineTest::SetUp();
        App().GetScreen().SetSize(kWidth, kHeight);
        canvas_ = &GameObject::Create("Canvas").AddComponent<Canvas>();
        canvas_->UpdatePlacement();
        frame_.Resize(kWidth, kHeight);
    }

    Canvas& TheCanvas() { return *canvas_; }
    Framebuffer& Target() { return frame_; }

    // A UI object centred at `centre` (pixels from the canvas centre) under `parent`.
    RectTransform& Make(const std::string& name, Vector2 size, Vector2 centre = {},
                        Transform* parent = nullptr) {
        RectTransform& rt = RectTransform::CreateObject(name, parent ? parent : &canvas_->GetRectTransform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    Image& MakeImage(const std::string& name, Vector2 size, Color color, Vector2 centre = {},
                     Transform* parent = nullptr) {
        Image& img = Make(name, size, centre, parent).GetGameObject().AddComponent<Image>();
        img.SetColor(color);
        return img;
    }

    // UI update, then drawing, as a frame's Layout and Render phases do.
    void Render() {
        Canvas::ForceUpdateCanvases();
        renderer_.Render(frame_);
    }

    Color32 At(int x, int y) const { return frame_.GetPixel(x, y); }

    Renderer renderer_;

private:
    Canvas* canvas_ = nullptr;
    Framebuffer frame_;
};

}  // namespace Engine::Testing

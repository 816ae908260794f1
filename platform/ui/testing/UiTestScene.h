#pragma once

#include <string>

#include "platform/app/Application.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Testing {

// A test with an overlay canvas on a phone-sized screen. The screen is 1080 x 2340 and the
// canvas scales a 720 x 1280 reference to it by width (scale factor 1.5) unless a test
// changes it. Frames step as in EngineTest.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().GetScreen().SetSize(1080, 2340);
        canvasObject_ = &GameObject::Create("Canvas");
        canvas_ = &canvasObject_->AddComponent<Canvas>();
        CanvasScaler& scaler = canvasObject_->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        scaler.matchWidthOrHeight = 0;
        canvas_->UpdatePlacement();
    }

    Canvas& TheCanvas() { return *canvas_; }
    RectTransform& CanvasRect() { return canvas_->GetRectTransform(); }

    // A UI object under `parent` (the canvas by default) with the given size, centred anchors.
    RectTransform& Make(const std::string& name, Vector2 size = {100, 100}, Transform* parent = nullptr) {
        RectTransform& rt = RectTransform::CreateObject(name, parent ? parent : &CanvasRect());
        rt.SetSizeDelta(size);
        return rt;
    }

    // Runs the UI update now (placement, layout, clipping, meshes).
    void UpdateUi() { Canvas::ForceUpdateCanvases(); }

private:
    GameObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace Engine::Testing

#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/lists/ListAdapter.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace Engine::Testing {

// A list of plain rows (100 tall, 10 apart) whose holders draw nothing.
class PlainList : public ListAdapter {
    ENGINE_TYPE(PlainList, ListAdapter)
public:
    Ref<GameObject> prefab;

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto vh = std::make_unique<ViewsHolder>();
        vh->Init(*prefab.Get(), *Params().content.Get(), itemIndex);
        return vh;
    }
    void UpdateViewsHolder(ViewsHolder&) override {}
};

// A 400 x 1000 vertical list of `count` rows under an elastic scroll view on the same object,
// dragged through the real input path. Add components to View() before calling Ready().
class ScrolledListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        viewport_ = &Make("Viewport", {400, 1000});
        viewport_->GetGameObject().AddComponent<Image>();
        content_ = &Make("Content", {400, 0}, viewport_);
        RectTransform& row = Make("Row", {400, 100});
        row.GetGameObject().SetActive(false);
        scroll_ = &viewport_->GetGameObject().AddComponent<ScrollRect>();
        scroll_->content = content_;
        scroll_->horizontal = false;
        list_ = &viewport_->GetGameObject().AddComponent<PlainList>();
        list_->prefab = &row.GetGameObject();
        list_->Params().content = content_;
        list_->Params().viewport = viewport_;
        list_->Params().spacing = 10;
    }
    void Ready(int count) {
        list_->Init();
        list_->ResetItems(count);
        UpdateUi();
        Frame();
    }
    GameObject& View() { return viewport_->GetGameObject(); }
    // Screen pixels are 1.5 canvas units.
    void Drag(float fromY, float toY, int frames, bool release = true) {
        pointer_.Drag(View(), {0, fromY}, {0, toY}, frames, 0, release);
        heldY_ = toY;
    }
    // Lifts a held finger where it is.
    void Release() {
        Input::InjectPointerUp(0, PointerDriver::ScreenCenterOf(View()) + Vector2{0, heldY_});
        pointer_.Frame();
    }

    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    PlainList* list_ = nullptr;
    PointerDriver pointer_;
    float heldY_ = 0;
};

}  // namespace Engine::Testing

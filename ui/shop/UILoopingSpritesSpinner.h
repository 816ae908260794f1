#pragma once

// A picture carousel that runs by itself: a wrapping horizontal list over the spinner setting's
// pictures, advancing one slot every interval unless the player drags it (a drag stops this
// carousel's advance, not another's; its end starts the wait again). A picture that carries a shop commodity shows the
// shop-link button in its slot. Fewer than four pictures: nothing shown, one error.

#include <cstdint>
#include <string>

#include "definitions/configs/CommodityConfigs.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class Image;
}

namespace Brevant::UI::Shop {

class UIJumpToRealShop;

class UILoopingSpritesViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UILoopingSpritesViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return true; }

    Engine::Ref<Engine::Image> imgBg;
    Engine::Ref<UIJumpToRealShop> uiJumpToRealShop;
};

class UILoopingSpritesSpinner
    : public TK::OsaExtensions::OsaSimpleListView<Config::CommoditySpriteModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UILoopingSpritesViewsHolder> {
    ENGINE_TYPE(UILoopingSpritesSpinner,
                TK::OsaExtensions::OsaSimpleListView<Config::CommoditySpriteModel,
                                                     TK::OsaExtensions::OsaSimpleListParams, UILoopingSpritesViewsHolder>)
public:
    static constexpr int MinItems = 4;
    static constexpr const char* LoopSpritesTag = "LoopSpritesTag";

    static void DescribeType(Engine::TypeBuilder<UILoopingSpritesSpinner>&) {}
    void Construct(Engine::Id<float, "ChangeSpriteInterval"> interval, Engine::Id<float, "ScrollDuration"> scroll,
                   Config::LoopingCommoditySpinnerSetting* spinnerSetting);

    float changeSpriteInterval = 5;
    float scrollDuration = 0.51f;
    const Config::LoopingCommoditySpinnerSetting* setting = nullptr;
    // The slot shown last; grows without bound, used modulo the pictures' count.
    std::int64_t itemIndex = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDragBegin() override;
    void OnDragEnd() override;

private:
    static Engine::Routine Loop(Engine::Ref<UILoopingSpritesSpinner> self);
    void StartLoop();

    bool filled_ = false;
    // This carousel's loop: a drag or a disable stops only it, though every loop keeps the tag.
    Engine::RoutineHandle loop_;
};

}  // namespace Brevant::UI::Shop

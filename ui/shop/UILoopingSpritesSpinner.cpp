/*
 * Runs the carousel as a list plus one endless routine. Start copies the configured pictures into
 * list models and sets filled_, which the routine and OnEnable check before they scroll. The
 * routine waits, scrolls to the next slot and counts up itemIndex; enabling and the end of a drag
 * restart it, disabling and the start of a drag stop it through loop_. The views holder draws each
 * slot's picture and switches its shop link.
 */
#include "ui/shop/UILoopingSpritesSpinner.h"

#include <memory>

#include "framework/logging/TKLog.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/shop/UIJumpToRealShop.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UILoopingSpritesSpinner);
ENGINE_INJECTABLE(Brevant::UI::Shop::UILoopingSpritesSpinner);

namespace Brevant::UI::Shop {

void UILoopingSpritesViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    Engine::RectTransform* root = Root();
    if (!root) return;
    // The picture is looked up by the child name "imgBg"; without that child imgBg stays null and
    // UpdateViews skips the picture.
    if (Engine::GameObject* bg = root->GetGameObject().FindByPath("imgBg")) imgBg = Engine::Ref<Engine::Image>(bg->GetComponent<Engine::Image>());
    uiJumpToRealShop = Engine::Ref<UIJumpToRealShop>(root->GetGameObject().GetComponentInChildren<UIJumpToRealShop>(true));
}

void UILoopingSpritesViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked: it relies on Start filling the list with CommoditySpriteModel objects
    // and nothing else.
    auto& slot = static_cast<Config::CommoditySpriteModel&>(model);
    if (Engine::Image* image = imgBg.Get()) image->SetSprite(LoadRecordSprite(slot.Sprite));
    if (UIJumpToRealShop* link = uiJumpToRealShop.Get()) {
        if (const Config::ShopCommodityConfig* commodity = slot.CommodityConfig.Get()) {
            link->Setup(commodity);
            link->Show();
        } else {
            // A slot is reused for other pictures, so a link left from an earlier commodity has to
            // be switched off here.
            link->Hide();
        }
    }
}

void UILoopingSpritesSpinner::Construct(Engine::Id<float, "ChangeSpriteInterval"> interval,
                                        Engine::Id<float, "ScrollDuration"> scroll,
                                        Config::LoopingCommoditySpinnerSetting* spinnerSetting) {
    changeSpriteInterval = interval;
    scrollDuration = scroll;
    setting = spinnerSetting;
}

void UILoopingSpritesSpinner::Start() {
    OsaSimpleListView::Start();
    // Init comes before the count check and before RefreshItems, which needs a list that is set
    // up.
    Init();
    const std::size_t count = setting ? setting->Models.size() : 0;
    // A missing setting counts as 0 pictures. With MinItems at 4, three pictures stop here and
    // exactly four go on.
    if (count < static_cast<std::size_t>(MinItems)) {
        TK::TKLog::LogError("[UILoopingSpritesSpinner] 没有设置足够多的要展示的sprite, 必须大于{0}个才可以进行循环", MinItems);
        return;
    }
    // The list gets its own copies, so the shared setting is never handed out for change.
    ModelList models;
    for (const Config::CommoditySpriteModel& model : setting->Models)
        models.push_back(std::make_shared<Config::CommoditySpriteModel>(model));
    RefreshItems(models);
    // Set after the items are in: from here on Loop may divide by the item count, which is then
    // not 0.
    filled_ = true;
    ScrollTo(0, 0.5f, 0.5f);
}

void UILoopingSpritesSpinner::OnEnable() {
    OsaSimpleListView::OnEnable();
    itemIndex = 0;
    // Index and scroll position go back to slot 0 together. While Start has not filled the list
    // there is nothing to scroll to.
    if (filled_) ScrollTo(0, 0.5f, 0.5f);
    StartLoop();
}

void UILoopingSpritesSpinner::OnDisable() {
    OsaSimpleListView::OnDisable();
    loop_.Stop();
}

void UILoopingSpritesSpinner::OnDragBegin() { loop_.Stop(); }

void UILoopingSpritesSpinner::OnDragEnd() { StartLoop(); }

void UILoopingSpritesSpinner::StartLoop() {
    Engine::RoutineOptions options;
    options.tag = LoopSpritesTag;
    // Stopping the old routine first keeps a single loop per carousel, and the new one waits a
    // full interval before it moves.
    loop_.Stop();
    loop_ = StartRoutine(Loop(Engine::Ref<UILoopingSpritesSpinner>(this)), options);
}

// Static and given a Ref, because the carousel can be destroyed while the routine waits; the
// pointer is fetched again after each wait.
Engine::Routine UILoopingSpritesSpinner::Loop(Engine::Ref<UILoopingSpritesSpinner> self) {
    while (true) {
        UILoopingSpritesSpinner* spinner = self.Get();
        if (!spinner) co_return;
        co_await Engine::Wait::Seconds(spinner->changeSpriteInterval);
        if (!(spinner = self.Get())) co_return;
        // Not filled (too few pictures): nothing to advance to.
        if (!spinner->filled_) continue;
        if (!spinner->IsDragging()) {
            const auto count = static_cast<std::int64_t>(spinner->Items().size());
            // Wraps at the end: with 5 pictures, itemIndex 4 gives 5 % 5 = 0, and itemIndex 7
            // gives 8 % 5 = 3.
            const int next = static_cast<int>((spinner->itemIndex + 1) % count);
            if (!spinner->Engine::ListAdapter::SmoothScrollTo(next, spinner->scrollDuration, 0.5f, 0.5f)) {
                TK::TKLog::LogError("[UILoopingSpritesSpinner] 滚动出现错误");
            }
        }
        // Counts up even when the scroll was refused or skipped, so the next round aims one slot
        // further instead of trying the same one again.
        ++spinner->itemIndex;
    }
}

}  // namespace Brevant::UI::Shop

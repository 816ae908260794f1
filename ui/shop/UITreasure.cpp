/*
 * Runs the treasure app's screen, decides which treasured items stand in it, and feeds the card
 * that describes one of them. Ownership in the inventory drives the items: the manager switches
 * each item's object on or off, and the item's highlight pulse follows from being enabled or
 * disabled. A tap passes the item's config pointer through a std::any to the popup, and the detail
 * card keeps that pointer until it is hidden. Two notifications work from outside this path, one
 * ending the opening pan and the other adding the app to the inventory.
 */
#include "ui/shop/UITreasure.h"

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/app/ItemTreasure.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/assets/AssetReference.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UIJumpToRealShop.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UITreasure);
ENGINE_INJECTABLE(Brevant::UI::Shop::UITreasure);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UITreasureItemManager);
ENGINE_INJECTABLE(Brevant::UI::Shop::UITreasureItemManager);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UITreasuredItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UITreasuredItemDetail);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UnlockTreasureAppWatcher);
ENGINE_INJECTABLE(Brevant::UI::Shop::UnlockTreasureAppWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::AutoFitTargetWidth);

namespace {
// Registration happens as a side effect of initialising this constant, before any code asks for
// the handler by name. The string is separate from the method, so renaming the method alone leaves
// the registered name unchanged.
const bool kInvokables = [] {
    using Brevant::UI::Shop::UITreasuredItem;
    Engine::RegisterInvokable<UITreasuredItem>("OnShowTreasuredItemDetailUI", &UITreasuredItem::OnShowTreasuredItemDetailUI);
    return true;
}();

// Colour is read, changed and written back as a whole, so red, green and blue keep their values
// while only alpha moves.
void SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Color c = graphic.GetColor();
    c.a = alpha;
    graphic.SetColor(c);
}
}  // namespace

namespace Brevant::UI::Shop {

using TK::TKLog;

// ---- the app ----

void UITreasure::DescribeType(Engine::TypeBuilder<UITreasure>& t) {
    t.Field("imgAppName", &UITreasure::imgAppName)
        .Field("scrollRect", &UITreasure::scrollRect)
        .Field("delayedTime", &UITreasure::delayedTime)
        .Field("notificationAgent", &UITreasure::notificationAgent);
}

void UITreasure::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    auto* item = itemGetter_ ? itemGetter_->GetItem<BusinessLogic::App::ItemApp>(Constants::TreasureAppId) : nullptr;
    // Opening the app clears its item's dirty flag; without an item getter or an item there is
    // nothing to clear.
    if (item) item->SetIsDirty(false);
    // The panorama's size is known only once the app is placed: the pan starts from here.
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(kPanStart);
}

void UITreasure::OnEnable() {
    UIApp::OnEnable();
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // The title starts invisible, and the previous sequence is killed before its handle is
    // replaced, so two sequences never fade the same image. With delayedTime at 1 the title takes
    // 2 s to fade in, holds for 1 s and fades out over 2 s, 5 s in total.
    if (Engine::Image* title = imgAppName.Get()) {
        SetAlpha(*title, 0);
        nameSeq_.Kill();
        nameSeq_ = tweens.Sequence();
        nameSeq_.Append(Engine::UiTween::Fade(*title, 1, 2))
            .AppendInterval(delayedTime)
            .Append(Engine::UiTween::Fade(*title, 0, 2));
        nameSeq_.SetLink(*this);
    }
    // The pan runs from 0.25 to 0.75 in 2 s, then back to the middle, 0.5, in 1 s, so Panning()
    // can report true for about 3 s unless a click ends it sooner. Setting the position first
    // gives the first leg its full distance on each enable.
    if (Engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(kPanStart);
        const auto get = [](Engine::ScrollRect& s) { return s.HorizontalNormalizedPosition(); };
        const auto set = [](Engine::ScrollRect& s, float x) { s.SetHorizontalNormalizedPosition(x); };
        uiSeq_.Kill();
        uiSeq_ = tweens.Sequence();
        uiSeq_.Append(Engine::UiTween::Property(*scroll, get, set, kPanFar, 2))
            .Append(Engine::UiTween::Property(*scroll, get, set, kPanRest, 1));
        uiSeq_.SetLink(*this);
    }
}

void UITreasure::OnDisable() {
    nameSeq_.Kill();
    UIApp::OnDisable();
}

void UITreasure::Start() {
    UIApp::Start();
    // Registered in Start rather than OnEnable, so hiding and showing the app again does not add a
    // second registration.
    if (Support::Notification::NotificationAgent* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnScreenClicked,
                                    TK::Notification::NotificationCallback(this, &UITreasure::OnScreenClicked));
    }
}

// The player takes the panning over where the pan stands.
void UITreasure::OnScreenClicked(const TK::Notification::Notification&) { uiSeq_.Kill(); }

// ---- the items ----

void UITreasureItemManager::DescribeType(Engine::TypeBuilder<UITreasureItemManager>& t) {
    t.Field("treasureItems", &UITreasureItemManager::treasureItems);
}

// Ownership is read only here, so a commodity gained while the manager stays enabled appears at
// its next enable. An empty reference is skipped, while an item without a config, or a missing
// item getter, counts as not owned and the item is hidden.
void UITreasureItemManager::OnEnable() {
    for (const Engine::Ref<UITreasuredItem>& ref : treasureItems) {
        UITreasuredItem* item = ref.Get();
        if (!item) continue;
        const Config::ShopCommodityConfig* config = item->commodityConfig.Get();
        const bool owned = config && itemGetter_ &&
                           itemGetter_->GetItem<BusinessLogic::Commodity::ItemShopCommodity>(config->Id) != nullptr;
        item->GetGameObject().SetActive(owned);
    }
}

void UITreasuredItem::DescribeType(Engine::TypeBuilder<UITreasuredItem>& t) {
    t.Field("commodityConfig", &UITreasuredItem::commodityConfig)
        .Field("uiTreasuredItemDetail", &UITreasuredItem::uiTreasuredItemDetail)
        .Field("imgHighlight", &UITreasuredItem::imgHighlight);
}

void UITreasuredItem::OnEnable() {
    // Alpha goes from 0 to 1 in 2 s and back in 2 s, a 4 s cycle. The loop count of -1 means it
    // never finishes by itself, so OnDisable has to kill it.
    if (Engine::Image* highlight = imgHighlight.Get()) {
        SetAlpha(*highlight, 0);
        highlightTween_.Kill();
        highlightTween_ = Engine::UiTween::Fade(*highlight, 1, 2).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void UITreasuredItem::OnDisable() { highlightTween_.Kill(); }

void UITreasuredItem::OnShowTreasuredItemDetailUI() {
    if (MessageBox::PopUi* pop = uiTreasuredItemDetail.Get()) {
        // The cast fixes the exact type stored in the std::any. The detail card asks for a pointer
        // to const, and any_cast does not convert, so storing a non-const pointer would make the
        // card treat the parameter as missing.
        pop->Show(std::any(static_cast<const Config::ShopCommodityConfig*>(commodityConfig.Get())));
    }
}

// ---- the detail card ----

void UITreasuredItemDetail::DescribeType(Engine::TypeBuilder<UITreasuredItemDetail>& t) {
    t.Field("addressableImage", &UITreasuredItemDetail::addressableImage)
        .Field("uiJumpToRealShop", &UITreasuredItemDetail::uiJumpToRealShop)
        .Field("txtName", &UITreasuredItemDetail::txtName)
        .Field("txtDescription", &UITreasuredItemDetail::txtDescription);
}

void UITreasuredItemDetail::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast returns null on an empty or differently typed parameter instead
    // of throwing. That case and a stored null pointer both end in the error below.
    const auto* const* config = std::any_cast<const Config::ShopCommodityConfig*>(&param);
    shown_ = config ? *config : nullptr;
    if (!shown_) {
        TKLog::LogError("[UITreasuredItemDetail]shown without a shop commodity");
        return;
    }
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) {
        const std::string picture = shown_->ImageRef;
        const std::int32_t id = shown_->Id;
        const Engine::Ref<TK::Addressable::UIAddressableImage> ref(image);
        // A missing picture leaves the card without one, named once in the log.
        image->LoadFailed.Remove(loadFailed_);
        // The old handler is removed first, so repeated shows leave one handler, and the new one
        // is added before LoadAsync so that an early failure is still heard. It captures the
        // picture and id by value, so the log names the commodity this load was for even if shown_
        // has changed since.
        loadFailed_ = image->LoadFailed.Add([ref, picture, id] {
            TKLog::LogError("[UITreasuredItemDetail]commodity {0}: no picture \"{1}\"", id, picture);
            if (auto* img = ref.Get(); img && img->Target()) img->Target()->GetGameObject().SetActive(false);
        });
        // An earlier failure may have switched the picture's object off, so it is switched on
        // again before each load.
        if (image->Target()) image->Target()->GetGameObject().SetActive(true);
        image->LoadAsync(Engine::AssetReference(picture), false);
    }
    if (Engine::Text* text = txtName.Get()) text->SetText(shown_->Name);
    if (Engine::Text* text = txtDescription.Get()) text->SetText(shown_->Description);
    if (UIJumpToRealShop* jump = uiJumpToRealShop.Get()) {
        jump->Setup(shown_);
        if (shown_->JumpToShoppingLinkConfig.Get()) {
            jump->Show();
        } else {
            jump->Hide();
        }
    }
}

// The failure handler goes before the picture is unloaded, so nothing that happens after hiding
// can log an error or switch the picture off through it.
void UITreasuredItemDetail::OnDidHide() {
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) {
        image->LoadFailed.Remove(loadFailed_);
        image->Unload();
    }
    shown_ = nullptr;
    UiDialog::OnDidHide();
}

// ---- the grant ----

void UnlockTreasureAppWatcher::DescribeType(Engine::TypeBuilder<UnlockTreasureAppWatcher>& t) {
    t.Field("notificationAgent", &UnlockTreasureAppWatcher::notificationAgent);
}

void UnlockTreasureAppWatcher::Start() {
    if (Support::Notification::NotificationAgent* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnConfirmToArrived,
                                    TK::Notification::NotificationCallback(this, &UnlockTreasureAppWatcher::OnConfirmToArrived));
    }
}

void UnlockTreasureAppWatcher::OnConfirmToArrived(const TK::Notification::Notification&) {
    // The ownership check makes repeated notifications harmless: the first adds one, and later
    // ones find the app and do nothing.
    if (itemUpdater_ && !itemUpdater_->HasItem(Constants::TreasureAppId)) itemUpdater_->AddItem(Constants::TreasureAppId, 1);
}

void AutoFitTargetWidth::DescribeType(Engine::TypeBuilder<AutoFitTargetWidth>& t) {
    t.Field("target", &AutoFitTargetWidth::target);
}

// The width is copied once, so later changes of the target are not followed. A target of 1200 by
// 800 sets this object's width to 1200 and leaves its height alone; if either transform is
// missing, nothing changes.
void AutoFitTargetWidth::Start() {
    Engine::RectTransform* own = GetGameObject().GetRectTransform();
    const Engine::RectTransform* width = target.Get();
    if (own && width) own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width->Size().x);
}

}  // namespace Brevant::UI::Shop

/*
 * Fills the shop app's two tabs and keeps its cards current. Opening the app rebuilds two sorted
 * model lists from the shop configs, and the toggles choose which grid shows its list. Each grid
 * cell passes its model to a card, which looks up the player's commodity item, draws the common
 * parts and enters a state by payment type. The GCoin state sends taps to the purchase entry and
 * redraws after its callback. Separately, a watcher collects unlocked commodities and announces
 * them when the scene chat hides.
 */
#include "ui/shop/UIShop.h"

#include <algorithm>
#include <string>

#include "config/GiftCommodityRemoteConfig.h"
#include "config/RemoteConfig.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Enums.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/app/ItemShop.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIJumpToRealShop.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICommodityBrief);
ENGINE_INJECTABLE(Brevant::UI::Shop::UICommodityBrief);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICommodityBriefGCoin);
ENGINE_INJECTABLE(Brevant::UI::Shop::UICommodityBriefGCoin);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICommodityGrid);
ENGINE_INJECTABLE(Brevant::UI::Shop::UICommodityGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIShopToggle);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIShop);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIShop);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UnlockShopCommodityWatcher);
ENGINE_INJECTABLE(Brevant::UI::Shop::UnlockShopCommodityWatcher);

namespace {
// Registers the two handlers by name during static initialization; the bool only gives the lambda
// a reason to run.
const bool kInvokables = [] {
    using Brevant::UI::Shop::UIShop;
    using Brevant::UI::Shop::UIShopToggle;
    Engine::RegisterInvokable<UIShop>("OnShowCommodityOfGivenType", &UIShop::OnShowCommodityOfGivenType);
    Engine::RegisterInvokable<UIShopToggle>("OnValueChanged", &UIShopToggle::OnValueChanged);
    return true;
}();
}  // namespace

namespace Brevant::UI::Shop {

using BusinessLogic::Commodity::ItemShopCommodity;
using Defined::PaymentType;

// ---- models ----

void BuildShopModels(Config::Helper::ConfigCollectionFactory& factory, const TK::GameBase::IItemGetter& items,
                     const Config::RemoteConfig* remote, ShopModels& models) {
    // The caller's lists are reused from one opening to the next, so they are emptied before
    // anything is added.
    models.goldenFinger.clear();
    models.gift.clear();
    // Without a remote config, or without its gift part, hidden is null and no commodity is
    // filtered out by id.
    const Config::GiftCommodityRemoteConfig* hidden = remote ? remote->GetGiftCommodityRemoteConfig() : nullptr;
    auto* collection = factory.CreateConfigCollection<Config::ShopCommodityConfig>();
    for (auto e = collection->GetEnumerator(); e.MoveNext();) {
        const Config::ShopCommodityConfig* config = e.Current();
        // HasItem limits the shop to commodities the player already has an item for, which is also
        // what UICommodityBrief::Setup later looks up.
        if (!config || !config->ShowInShop || !items.HasItem(config->Id)) continue;
        if (hidden && std::ranges::find(hidden->HideIds, config->Id) != hidden->HideIds.end()) continue;
        const PaymentType type = config->Payment.PaymentType;
        // Commodities with another payment type get no card at all.
        if (type != PaymentType::GCoin && type != PaymentType::Hp && type != PaymentType::Ads) continue;
        auto model = std::make_shared<UICommodityModel>();
        model->CommodityConfig = config;
        (config->IsGoldenFingerCommodity ? models.goldenFinger : models.gift).push_back(std::move(model));
    }
    // The models keep plain pointers to the configs beyond this call, so the configs have to
    // outlive the collection.
    collection->Dispose();
    // Lower Order comes first. The sort is stable, so equal values keep the collection's sequence:
    // orders 20, 10, 10 become the two 10s as they were found, then 20.
    const auto byOrder = [](const auto& a, const auto& b) { return a->CommodityConfig->Order < b->CommodityConfig->Order; };
    std::ranges::stable_sort(models.goldenFinger, byOrder);
    std::ranges::stable_sort(models.gift, byOrder);
}

// ---- the card ----

void UICommodityBrief::DescribeType(Engine::TypeBuilder<UICommodityBrief>& t) {
    t.Field("txtDesc", &UICommodityBrief::txtDesc)
        .Field("img", &UICommodityBrief::img)
        .Field("uiJumpToRealShop", &UICommodityBrief::uiJumpToRealShop)
        .Field("goZeliLogo", &UICommodityBrief::goZeliLogo)
        .Field("txtGiftTip", &UICommodityBrief::txtGiftTip);
}

void UICommodityBrief::Setup(const Config::ShopCommodityConfig* config) {
    config_ = config;
    commodity_ = nullptr;
    // Must come before RefreshUi, which takes the current payment from commodity_. With a null
    // config it stays null and the card is drawn blank.
    if (config && itemGetter_) commodity_ = itemGetter_->GetItem<ItemShopCommodity>(config->Id);
    if (config && !commodity_) TK::TKLog::LogError("[UICommodityBrief]{0} is not an owned shop commodity", config->ShortDesc());
    RefreshUi();
    // Setup runs again whenever the cell is reused, so the old connection is cut before a new one
    // is made.
    discountListening_.Disconnect();
    if (!signalBus_) return;
    const Engine::Ref<UICommodityBrief> self(this);
    discountListening_ = signalBus_->Connect<BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal>(
        [self](const BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal& s) {
            UICommodityBrief* card = self.Get();
            // A signal without a commodity concerns every card; one with a commodity redraws only
            // the card that shows it.
            if (card && (!s.Config || s.Config == card->config_)) card->RefreshUi();
        });
}

void UICommodityBrief::RefreshUi() {
    const Config::ShopCommodityConfig* config = config_;
    const auto* gift = dynamic_cast<const Config::GiftCommodityConfig*>(config);
    // Only gift commodities have a tip. The empty string clears what an earlier commodity left on
    // a reused card.
    if (Engine::Text* text = txtGiftTip.Get()) text->SetText(gift ? gift->StrTip : std::string());
    if (Engine::Text* text = txtDesc.Get()) text->SetText(config ? config->Description : std::string());
    if (Engine::Image* image = img.Get()) image->SetSprite(config ? LoadRecordSprite(config->Image, &imageHold_) : nullptr);
    if (UIJumpToRealShop* link = uiJumpToRealShop.Get()) {
        if (config && config->JumpToShoppingLinkConfig.Get()) {
            link->Show();
            link->Setup(config);
        } else {
            link->Hide();
        }
    }
    if (Engine::GameObject* logo = goZeliLogo.Get()) logo->SetActive(config && config->IsShowZeliLogo);
    // Leaves the old state before the payment is read, so that entering one below runs its OnEnter
    // with the current price. A card without a payment, or with an Hp one, stays in the default
    // state.
    ResetToDefaultState();
    const BusinessLogic::Payment::Payment* payment = commodity_ ? commodity_->CurrentPayment() : nullptr;
    if (!payment) return;
    if (payment->PaymentType == PaymentType::Ads) {
        TransitToState("Ads", true);
    } else if (payment->PaymentType == PaymentType::GCoin) {
        TransitToState("GCoin", true);
    }
}

// The state reads this with any_cast, which matches the exact pointer type and does not convert
// between base and derived. Changing the type of commodity_ means changing the cast in
// UICommodityBriefGCoin::OnEnter too.
std::any UICommodityBrief::GetContext() { return commodity_; }

void UICommodityBrief::OnDisable() {
    // A card that is not shown stops following discounts; the next Setup connects it again.
    discountListening_.Disconnect();
    ResetToDefaultState();
}

void UICommodityBriefGCoin::DescribeType(Engine::TypeBuilder<UICommodityBriefGCoin>& t) {
    t.Field("btnSelect", &UICommodityBriefGCoin::btnSelect)
        .Field("txtName", &UICommodityBriefGCoin::txtName)
        .Field("txtPrice", &UICommodityBriefGCoin::txtPrice)
        .Field("settings", &UICommodityBriefGCoin::settings)
        .Field("goNoStock", &UICommodityBriefGCoin::goNoStock)
        .Field("goPreferential", &UICommodityBriefGCoin::goPreferential)
        .Field("goDelivery", &UICommodityBriefGCoin::goDelivery);
}

// Takes the commodity from the card's context. A context of another type, or a null commodity,
// leaves the state without one, and the later methods then do nothing.
void UICommodityBriefGCoin::OnEnter(const std::any& context) {
    const auto* item = std::any_cast<ItemShopCommodity*>(&context);
    commodity_ = item ? *item : nullptr;
    const Config::ShopCommodityConfig* config = commodity_ ? commodity_->ShopConfig() : nullptr;
    if (!config) return;
    if (Engine::Text* text = txtName.Get()) text->SetText(config->Name);
    for (const GameObjectActiveSetting& setting : settings) setting.Apply();
    const BusinessLogic::Payment::Payment* payment = commodity_->CurrentPayment();
    if (Engine::Text* text = txtPrice.Get()) {
        // Shows the amount of the current payment, or "0" when there is no GCoin part to read.
        text->SetText(std::to_string(payment && payment->GCoinInfo ? payment->GCoinInfo->Num : 0));
    }
    if (Engine::Button* button = btnSelect.Get()) {
        // Entering again must not stack listeners, or one tap would start several purchases. This
        // also drops listeners added by others.
        button->onClick.RemoveAllListeners();
        clickId_ = button->onClick.AddListener(this, &UICommodityBriefGCoin::TryToRecharge);
    }
    if (Engine::GameObject* badge = goPreferential.Get()) badge->SetActive(config->ShowPreferential);
    RefreshState();
}

void UICommodityBriefGCoin::OnReset() {
    // Removes just this state's own listener, and only if OnEnter added one; clearing the id makes
    // a second reset harmless.
    if (Engine::Button* button = btnSelect.Get(); button && clickId_) button->onClick.RemoveListener(clickId_);
    clickId_ = {};
    for (const GameObjectActiveSetting& setting : settings) setting.Undo();
}

void UICommodityBriefGCoin::TryToRecharge() {
    if (!entry_ || !commodity_) return;
    // The callback comes when the purchase is confirmed, by which time this state may be
    // destroyed, so it goes through a Ref.
    const Engine::Ref<UICommodityBriefGCoin> self(this);
    entry_->TryToPurchase(commodity_->ShopConfig(), [self](const Config::CommodityConfig* config, std::int32_t) {
        if (UICommodityBriefGCoin* state = self.Get()) state->OnPurchased(config);
    }, true);
}

void UICommodityBriefGCoin::OnPurchased(const Config::CommodityConfig* config) {
    // The card may have been given another commodity since the tap; a callback for the earlier one
    // is then ignored.
    if (!commodity_ || config != commodity_->Config()) return;
    // A frame later, so that the commodity's new count is seen.
    StartRoutine(RefreshNextFrame());
}

Engine::Routine UICommodityBriefGCoin::RefreshNextFrame() {
    co_await Engine::Wait::NextFrame();
    RefreshState();
}

void UICommodityBriefGCoin::RefreshState() {
    // The commodity can be gone by now, as a frame passes between the purchase callback and this
    // call.
    if (!commodity_) return;
    const auto* gift = dynamic_cast<const Config::GiftCommodityConfig*>(commodity_->Config());
    const Config::ScheduleConfig* schedule = gift ? gift->Schedule.Get() : nullptr;
    // On its way means bought at least once while the gift's schedule item has not reached the
    // player yet. Commodities that are not gifts, or gifts without a schedule, are never in this
    // state.
    const bool onItsWay = schedule && itemGetter_ && !itemGetter_->HasItem(schedule->Id) && commodity_->PurchasedCount() > 0;
    if (Engine::GameObject* delivery = goDelivery.Get()) delivery->SetActive(onItsWay);
    // The two marks exclude each other. A gift that can be bought once shows delivery after the
    // purchase; when its schedule item arrives, delivery goes off and sold out comes on.
    if (Engine::GameObject* soldOut = goNoStock.Get()) soldOut->SetActive(!onItsWay && !commodity_->Purchasable(1));
}

void UICommodityViewHolder::CollectViews() {
    OsaBaseCellViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) brief = Engine::Ref<UICommodityBrief>(r->GetGameObject().GetComponentInChildren<UICommodityBrief>(true));
}

void UICommodityViewHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    auto* commodity = dynamic_cast<UICommodityModel*>(&model);
    // A model of another type gives a null config, which blanks the card instead of leaving the
    // old content.
    if (UICommodityBrief* card = brief.Get()) card->Setup(commodity ? commodity->CommodityConfig : nullptr);
}

void UICommodityViewHolder::OnBeforeRecycledOrDisabled() {
    // Lets the card clean up before its cell is reused for another model or switched off.
    if (UICommodityBrief* card = brief.Get()) card->Cleanup();
}

void UICommodityGrid::Show(const CommodityModels& list) {
    // Init goes first because the grid may be shown for the first time here, before it has been
    // set up.
    Init();
    RefreshItems(list);
    // Brings the list back to its top on each showing; an empty list has no item 0 to scroll to.
    if (IsInitialized() && !list.empty()) ScrollTo(0);
}

// ---- the app ----

void UIShopToggle::DescribeType(Engine::TypeBuilder<UIShopToggle>& t) {
    t.Field("isPickedToggle", &UIShopToggle::isPickedToggle)
        .Field("evtOnToggle", &UIShopToggle::evtOnToggle)
        .Field("toggle", &UIShopToggle::toggle);
}

void UIShopToggle::Awake() {
    Engine::Toggle* t = toggle.Get();
    // The toggle set in the field wins; otherwise one on the same object is used.
    if (!t) t = GetGameObject().GetComponent<Engine::Toggle>();
    if (t) t->onValueChanged.AddListener(this, &UIShopToggle::OnValueChanged);
}

void UIShopToggle::OnValueChanged(bool isOn) {
    // Reports each change once. Setting a toggle to the value it already reported does nothing
    // here, which is why UIShop::OnWillShow also shows its grid directly.
    if (isOn == lastIsOn_) return;
    lastIsOn_ = isOn;
    if (!isOn) return;
    // Only switching on is reported, with isPickedToggle saying which tab it is. The tab then
    // moves to its topside place among its siblings.
    evtOnToggle.Invoke(isPickedToggle);
    GetGameObject().SetSiblingIndex(TopsideSiblingIndex);
}

void UIShop::DescribeType(Engine::TypeBuilder<UIShop>& t) {
    t.Field("uiGoldenFingerCommodityGrid", &UIShop::uiGoldenFingerCommodityGrid)
        .Field("uiAllCommodityGrid", &UIShop::uiAllCommodityGrid)
        .Field("pickedToggle", &UIShop::pickedToggle)
        .Field("giftToggle", &UIShop::giftToggle)
        .Field("txtGoldenFingerPageTip", &UIShop::txtGoldenFingerPageTip)
        .Field("txtGiftPageTip", &UIShop::txtGiftPageTip);
}

void UIShop::Construct(Config::Helper::ConfigCollectionFactory* factory, TK::GameBase::IItemUpdater* items,
                       Config::RemoteConfig* remote, Engine::Id<std::string, "StrGoldenFingerPageTip"> goldenFingerTip,
                       Engine::Id<std::string, "StrGiftPageTip"> giftTip) {
    factory_ = factory;
    itemUpdater_ = items;
    remote_ = remote;
    strGoldenFingerPageTip = goldenFingerTip.Get();
    strGiftPageTip = giftTip.Get();
}

void UIShop::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    const Config::AppConfig* app = ShownConfig();
    if (app && itemUpdater_) {
        // Read: the app icon's red dot goes.
        if (auto* shop = itemUpdater_->GetOrAddItem<BusinessLogic::App::ItemShop>(app->Id)) shop->SetIsDirty(false);
    }
    // A remote tip replaces the injected one only when it has text. The replacement stays in the
    // member, so a later opening without a remote text still shows it.
    if (const Config::RemoteSettingConfig* settings = remote_ ? remote_->GetSettingConfig() : nullptr) {
        if (!settings->ShopGiftTip.empty()) strGiftPageTip = settings->ShopGiftTip;
        if (!settings->ShopGoldenFingerTip.empty()) strGoldenFingerPageTip = settings->ShopGoldenFingerTip;
    }
    if (Engine::Text* text = txtGoldenFingerPageTip.Get()) text->SetText(strGoldenFingerPageTip);
    if (Engine::Text* text = txtGiftPageTip.Get()) text->SetText(strGiftPageTip);
    // Has to run before the toggles are set below, since their events can already ask a grid to
    // show models_.
    if (factory_ && itemUpdater_) BuildShopModels(*factory_, *itemUpdater_, remote_, models_);

    bool giftTab = false;
    // The tab is read from the second entry of a list parameter. A shorter list, another parameter
    // type or another entry type opens the golden finger tab.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && list->size() > 1) {
        const std::any& tab = (*list)[1];
        if (const auto* type = std::any_cast<Defined::ShopTabType>(&tab)) giftTab = *type == Defined::ShopTabType::Gift;
    }
    Engine::Toggle* picked = pickedToggle.Get();
    Engine::Toggle* gift = giftToggle.Get();
    // The picked toggle is set first and the gift toggle after it, so a request for the gift tab
    // has the last word.
    if (picked) picked->SetIsOn(true);
    if (giftTab && gift) gift->SetIsOn(true);
    // Called directly because the toggles may not have changed and so raised no event. The picked
    // toggle's final state decides; giftTab counts only when that toggle is missing.
    OnShowCommodityOfGivenType(picked ? picked->IsOn() : !giftTab);
}

void UIShop::OnDidHide() {
    UIApp::OnDidHide();
    // The lists are rebuilt on the next opening, so nothing is kept while the app is hidden.
    models_.goldenFinger.clear();
    models_.gift.clear();
}

// True shows the golden finger grid, false the gift grid. The other grid is switched off first,
// and only the shown one is filled.
void UIShop::OnShowCommodityOfGivenType(bool isPicked) {
    UICommodityGrid* booster = uiGoldenFingerCommodityGrid.Get();
    UICommodityGrid* all = uiAllCommodityGrid.Get();
    if (booster) booster->GetGameObject().SetActive(isPicked);
    if (all) all->GetGameObject().SetActive(!isPicked);
    if (UICommodityGrid* shown = isPicked ? booster : all) shown->Show(isPicked ? models_.goldenFinger : models_.gift);
}

// ---- unlock announcements ----

void UnlockShopCommodityWatcher::DescribeType(Engine::TypeBuilder<UnlockShopCommodityWatcher>& t) {
    t.Field("notificationAgent", &UnlockShopCommodityWatcher::notificationAgent);
}

void UnlockShopCommodityWatcher::Start() {
    // Starts with an empty queue before the two notifications that fill and empty it are
    // registered.
    unlockedCommodities_.clear();
    Support::Notification::NotificationAgent* agent = notificationAgent.Get();
    if (!agent) agent = GetGameObject().GetComponent<Support::Notification::NotificationAgent>();
    // With no agent in the field or on this object, nothing is registered and no unlock is
    // announced.
    if (!agent) return;
    agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnUnlockedShopCommodity,
                                TK::Notification::NotificationCallback(this, &UnlockShopCommodityWatcher::OnUnlocked));
    agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnSceneChatHidden,
                                TK::Notification::NotificationCallback(this, &UnlockShopCommodityWatcher::OnSceneChatHidden));
}

void UnlockShopCommodityWatcher::OnUnlocked(const TK::Notification::Notification& n) {
    const Config::ShopCommodityConfig* config = n.Data.As<const Config::ShopCommodityConfig>();
    if (!config) return;
    // Only queued here; the tip waits for OnSceneChatHidden. A commodity reported twice is queued
    // twice.
    unlockedCommodities_.push_back(config);
    TK::TKLog::LogInfo("[UnlockCommodityWatcher]解锁新商品：" + config->Name);
}

void UnlockShopCommodityWatcher::OnSceneChatHidden(const TK::Notification::Notification&) {
    if (unlockedCommodities_.empty()) return;
    for (const Config::ShopCommodityConfig* config : unlockedCommodities_) {
        // Tips appear in the order of unlocking. A commodity without an unlock text gets no tip
        // but still leaves the queue.
        if (tipUi_ && !config->UnlockedDescription.empty()) tipUi_->Show(config->UnlockedDescription, Defined::TipUiType::OrderArrived);
    }
    // Emptied after the round, so the next time the chat hides these are not announced again.
    unlockedCommodities_.clear();
}

}  // namespace Brevant::UI::Shop

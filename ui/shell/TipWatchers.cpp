/*
 * Each watcher follows one path: a hook registered when the component wakes, starts or is enabled
 * receives the event, its handler drops it if a needed pointer is null, and a public method
 * decides whether to show a tip or queue a dialog. Two watchers register notifications through an
 * agent component; the other four connect to the injected signal bus and keep the connection in
 * listening_. The bus is tested only at the moment of connecting, so injection has to come before
 * that, whereas the tip interface and the launcher are tested at each event. Signal callbacks hold
 * a Ref to their watcher and call it only while that Ref still resolves.
 */
#include "ui/shell/TipWatchers.h"

#include <any>
#include <fmt/format.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/items/ItemBase.h"
#include "framework/notifications/Notification.h"
#include "framework/params/Params.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::ContactPropertyTipWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::ContactPropertyTipWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::CurrencyIncreasedTipWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::CurrencyIncreasedTipWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::CurrencyIncreasedWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::CurrencyIncreasedWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::AdsExchangeHpTipWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::AdsExchangeHpTipWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::GiftCommodityPurchasedWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::GiftCommodityPurchasedWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::TipWatchers::InfiniteHpPurchasedWatcher);
ENGINE_INJECTABLE(Brevant::UI::TipWatchers::InfiniteHpPurchasedWatcher);

namespace Brevant::UI::TipWatchers {

using Defined::ContactPropertyType;
using Defined::TipUiType;
using Support::Notification::NotificationAgent;
namespace Signals = BusinessLogic::Signals;

namespace {

// Takes the field by reference so that the agent found on the owner's object is written back and
// reused. The result can still be null when that object has no agent, so callers test it.
NotificationAgent* AgentOf(Engine::Ref<NotificationAgent>& agent, Engine::Component& owner) {
    if (!agent.Get()) agent = Engine::Ref<NotificationAgent>(owner.GetGameObject().GetComponent<NotificationAgent>());
    return agent.Get();
}

}  // namespace

// The name lands between 对 and 的 in the favour message. A type without a case here leaves that gap
// empty, so a new favour target needs its own line.
std::string FavourTargetName(ContactPropertyType type) {
    switch (type) {
        case ContactPropertyType::FavorToQNT: return "你";
        case ContactPropertyType::FavorToZMX: return "周明轩";
        case ContactPropertyType::FavorToDV: return "朵朵";
        case ContactPropertyType::FavorToSRQ: return "孙若岚";
        case ContactPropertyType::FavorToLWY: return "莉薇娅";
        case ContactPropertyType::FavorToKQ: return "蔻妮";
        case ContactPropertyType::FavorToXJ: return "小霁";
        default: return {};
    }
}

// Only a rise needs a sign added, because to_string already writes the minus: 2 gives "+2", -1
// gives "-1" and 0 stays "0".
std::string SignedChange(std::int32_t change) {
    return change > 0 ? fmt::format("+{0}", change) : std::to_string(change);
}

// ---- contact properties ----

void ContactPropertyTipWatcher::DescribeType(Engine::TypeBuilder<ContactPropertyTipWatcher>& t) {
    // The lookup map is not described here because Awake derives it from propertyTipUiTypes.
    t.Field("notificationAgent", &ContactPropertyTipWatcher::notificationAgent)
        .Field("propertyTipUiTypes", &ContactPropertyTipWatcher::propertyTipUiTypes)
        .Field("htmlStringRGBANpcPropertyHighlightColor", &ContactPropertyTipWatcher::htmlStringRGBANpcPropertyHighlightColor);
}

void ContactPropertyTipWatcher::Awake() {
    // With no agent nothing is registered, so no notification arrives; the map below is still
    // built and serves direct calls of OnChanged.
    if (NotificationAgent* agent = AgentOf(notificationAgent, *this)) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip,
                                    TK::Notification::NotificationCallback(this, &ContactPropertyTipWatcher::OnNotification));
    }
    // The list is read only here, so entries changed after waking have no effect. When two entries
    // name the same property, the later one wins.
    propertyTipUiTypeMap_.clear();
    for (const PropertyTipUIType& entry : propertyTipUiTypes) propertyTipUiTypeMap_[entry.PropertyType] = entry.TipUiType;
}

void ContactPropertyTipWatcher::OnNotification(const TK::Notification::Notification& n) {
    using Change = TK::GameBase::Params<const Config::ContactConfig*, ContactPropertyType, std::int32_t>;
    // The parameter types and their order must match what the publisher packs: contact, property
    // type, change. Rejecting a null contact here is what lets OnChanged take it by reference.
    const Change* change = n.Data.As<Change>();
    if (!change || !change->Param1) return;
    OnChanged(*change->Param1, change->Param2, change->Param3);
}

void ContactPropertyTipWatcher::OnChanged(const Config::ContactConfig& contact, ContactPropertyType type, std::int32_t change) {
    if (!tipUi_) return;
    // Both parts are needed: the cast picks out the player's config, and the type test keeps the
    // player's favour changes on the general message. Another contact's confidence also falls
    // through to that message.
    const bool playersOwnValue = dynamic_cast<const Config::PlayerConfig*>(&contact) &&
                                 (type == ContactPropertyType::Confidence || type == ContactPropertyType::Tolerance);
    if (playersOwnValue) {
        // Looking up with find keeps an unmapped property from being inserted into the map, which
        // operator[] would do.
        const auto mapped = propertyTipUiTypeMap_.find(type);
        tipUi_->Show(SignedChange(change), mapped != propertyTipUiTypeMap_.end() ? mapped->second : TipUiType::Normal);
        return;
    }
    // The amount is not part of this text, so a favour change of 5 and one of -3 produce the same
    // wording for the same names.
    tipUi_->Show(fmt::format("{0}对{1}的<color={2}>好感</color>发生了变化", contact.Name, FavourTargetName(type),
                             htmlStringRGBANpcPropertyHighlightColor),
                 TipUiType::ContactPropertyChanged);
}

// ---- currencies ----

void CurrencyIncreasedTipWatcher::DescribeType(Engine::TypeBuilder<CurrencyIncreasedTipWatcher>& t) {
    t.Field("currencyConfig", &CurrencyIncreasedTipWatcher::currencyConfig)
        .Field("notificationAgent", &CurrencyIncreasedTipWatcher::notificationAgent)
        .Field("increasedType", &CurrencyIncreasedTipWatcher::increasedType);
}

void CurrencyIncreasedTipWatcher::Awake() {
    if (NotificationAgent* agent = AgentOf(notificationAgent, *this)) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                    TK::Notification::NotificationCallback(this, &CurrencyIncreasedTipWatcher::OnNotification));
    }
}

void CurrencyIncreasedTipWatcher::OnNotification(const TK::Notification::Notification& n) {
    using Change = TK::GameBase::Params<BusinessLogic::Currency::ItemCurrency*, std::int32_t>;
    // The second value is treated as the difference itself, not as a new balance, which is why
    // OnChanged compares it with 0.
    const Change* change = n.Data.As<Change>();
    if (!change || !change->Param1) return;
    OnChanged(change->Param1->ItemId(), change->Param2);
}

void CurrencyIncreasedTipWatcher::OnChanged(std::int32_t currencyId, std::int32_t change) {
    const Config::CurrencyConfig* config = currencyConfig.Get();
    // An unset currency reference matches nothing, so such an instance stays silent. When
    // 108001002 is watched, a change of 5 shows "5", while -5, 0 or a rise of another id shows
    // nothing.
    if (!tipUi_ || !config || config->Id != currencyId || change <= 0) return;
    tipUi_->Show(std::to_string(change), increasedType);
}

void CurrencyIncreasedWatcher::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<CurrencyIncreasedWatcher> self(this);
    listening_ = signalBus_->Connect<BusinessLogic::Currency::OnCurrencyNumChangedSignal>(
        [self](const BusinessLogic::Currency::OnCurrencyNumChangedSignal& s) {
            // The item is the only source of the currency id, so a signal without one is dropped
            // even if Prev and Curr differ.
            if (CurrencyIncreasedWatcher* watcher = self.Get(); watcher && s.Item)
                watcher->OnChanged(s.Item->ItemId(), s.Prev, s.Curr);
        });
}

void CurrencyIncreasedWatcher::OnChanged(std::int32_t itemId, std::int32_t prev, std::int32_t curr) {
    // Equal and falling balances stop here, so the pop-up is only ever given a gain: going from
    // 100 to 110 yields Num 10.
    if (!launcher_ || prev >= curr) return;
    Config::ItemDataV2 gained;
    gained.Config = Configs::Helpers::ConfigHolder(itemId);
    gained.Num = curr - prev;
    // The receiver must any_cast the argument to exactly Config::ItemDataV2. Enqueue lets several
    // rises in a row wait their turn instead of covering each other.
    launcher_->Prepare(Defined::UiDialogType::UICommonAcquireCurrency).SetArguments({std::any(gained)}).Enqueue();
}

// ---- purchases ----

void AdsExchangeHpTipWatcher::DescribeType(Engine::TypeBuilder<AdsExchangeHpTipWatcher>& t) {
    t.Field("adsCommodityConfig", &AdsExchangeHpTipWatcher::adsCommodityConfig);
}

// No OnDisable override resets listening_ here, so a purchase made while the component is disabled
// after its start still reaches OnPurchased.
void AdsExchangeHpTipWatcher::Start() {
    if (!signalBus_) return;
    const Engine::Ref<AdsExchangeHpTipWatcher> self(this);
    listening_ = signalBus_->Connect<Signals::OnExtendedCommodityPurchasedSignal>(
        [self](const Signals::OnExtendedCommodityPurchasedSignal& s) {
            AdsExchangeHpTipWatcher* watcher = self.Get();
            if (watcher && s.ItemExtendedCommodity)
                watcher->OnPurchased(s.ItemExtendedCommodity->ExtendedConfig(), s.ItemExtendedCommodity->PurchasedCount());
        });
}

void AdsExchangeHpTipWatcher::OnPurchased(const Config::ShopCommodityConfig* config, std::int32_t purchasedToday) {
    // Configs are compared by address, so the purchased commodity must be the very object
    // adsCommodityConfig resolves to; a matching id in another object is not enough. Testing
    // config for null first keeps an unset reference from matching a null config. A count of 9 is
    // still silent, and 10 is the first that shows the tip.
    if (!tipUi_ || !config || config != adsCommodityConfig.Get() || purchasedToday <= 9) return;
    tipUi_->Show("今日已经累了，明日奖励会更多!", TipUiType::Normal);
}

void GiftCommodityPurchasedWatcher::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<GiftCommodityPurchasedWatcher> self(this);
    listening_ = signalBus_->Connect<Signals::OnGiftCommodityPurchasedSignal>(
        [self](const Signals::OnGiftCommodityPurchasedSignal& s) {
            if (GiftCommodityPurchasedWatcher* watcher = self.Get()) watcher->OnPurchased(s.GiftCommodityConfig);
        });
}

void GiftCommodityPurchasedWatcher::OnPurchased(const Config::GiftCommodityConfig* gift) {
    if (!tipUi_ || !gift) return;
    const Config::ContactConfig* contact = gift->ContactConfig.Get();
    // A gift whose contact is unset still shows the tip, with nothing between 给 and the comma.
    tipUi_->Show(gift->Name + "正在配送给" + (contact ? contact->Name : std::string()) + "，请耐心等待！", TipUiType::Shop);
}

void InfiniteHpPurchasedWatcher::DescribeType(Engine::TypeBuilder<InfiniteHpPurchasedWatcher>& t) {
    t.Field("infiniteHpCommodityConfig", &InfiniteHpPurchasedWatcher::infiniteHpCommodityConfig);
}

void InfiniteHpPurchasedWatcher::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<InfiniteHpPurchasedWatcher> self(this);
    // The callback takes no payload, so the signal does not tell which commodity was bought; the
    // name shown comes from this instance's own infiniteHpCommodityConfig.
    listening_ = signalBus_->Connect<Signals::OnInfiniteHpPurchasedSignal>([self] {
        if (InfiniteHpPurchasedWatcher* watcher = self.Get()) watcher->OnPurchased();
    });
}

void InfiniteHpPurchasedWatcher::OnPurchased() {
    const Config::InfiniteHpCommodityConfig* config = infiniteHpCommodityConfig.Get();
    if (!tipUi_) return;
    // An unset config only leaves the name out; the purchase is still announced.
    tipUi_->Show("恭喜获得" + (config ? config->Name : std::string()) + "，任意操作将不再消耗小电池！", TipUiType::Shop);
}

}  // namespace Brevant::UI::TipWatchers

/*
 * Implements buying for each commodity class: whether a purchase is allowed, what it grants, and
 * how it is recorded and announced. An OnPurchased override empties the shared acquiredItems list,
 * fills it with List, hands goods over through Grant or a command pack, and ends in PurchaseTail.
 * The tail reads that list to fire the currency signals, so anything listed after it goes
 * unannounced. Collaborators such as itemUpdater and SignalBus are tested before use; without one,
 * that step is skipped and the rest of the purchase still goes through.
 */
#include "logic/commodity/ItemCommodity.h"

#include <algorithm>

#include "config/RemoteConfig.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/commandpack/TkCommandPackExecutor.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Commodity {

ENGINE_REGISTER_TYPE(ItemCommodity);
ENGINE_REGISTER_TYPE(ItemShopCommodity);
ENGINE_REGISTER_TYPE(ItemAddCurrencyCommodity);
ENGINE_REGISTER_TYPE(ItemCommandBoundCommodity);
ENGINE_REGISTER_TYPE(ItemExtendedCommodity);
ENGINE_REGISTER_TYPE(ItemGiftCommodity);
ENGINE_REGISTER_TYPE(ItemHpPackCommodity);
ENGINE_REGISTER_TYPE(ItemInfiniteHpCommodity);
ENGINE_REGISTER_TYPE(ItemRecoverHpCommodity);
ENGINE_REGISTER_TYPE(ItemUnlockItemCommodity);
// These five classes declare their own Construct; the other five inherit one. A class that gains a
// Construct of its own belongs in this list too.
ENGINE_INJECTABLE(ItemCommodity);
ENGINE_INJECTABLE(ItemCommandBoundCommodity);
ENGINE_INJECTABLE(ItemExtendedCommodity);
ENGINE_INJECTABLE(ItemGiftCommodity);
ENGINE_INJECTABLE(ItemInfiniteHpCommodity);

namespace Cfg = Brevant::Config;
using Defined::PaymentType;
using Defined::ProductType;

namespace {
// Within the limit after adding n; computed wide so large counts cannot wrap.
bool Within(std::int32_t limit, std::int32_t purchased, std::int32_t n) {
    // The limit itself may be reached: with limit 5 and 4 purchased, n = 1 passes (5 >= 5) and n =
    // 2 fails (5 >= 6).
    return static_cast<std::int64_t>(limit) >= static_cast<std::int64_t>(purchased) + n;
}
std::int32_t Times(std::int32_t count, std::int32_t num) {
    // The product is formed in 64 bits and then clamped, so a huge order saturates instead of
    // changing sign: 3 * 40 gives 120, while 2000000000 * 2 gives 2147483647.
    const std::int64_t product = static_cast<std::int64_t>(count) * num;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(product, INT32_MIN, INT32_MAX));
}
}  // namespace

// --- ItemCommodity ---

ItemCommodity::~ItemCommodity() {
    // The list comes from ItemParams::Create and is held by a raw pointer, so this Dispose is its
    // only release here.
    if (acquiredItems) acquiredItems->Dispose();
}

void ItemCommodity::Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater) {
    paymentPool = pool;
    itemUpdater = updater;
}

void ItemCommodity::MarkAsPurchased() {
    // A count that is already above 0 is kept, so marking an item twice, or after real purchases,
    // does not change its count.
    if (purchaseCount == 0) purchaseCount = 1;
    hasPurchased = true;
}

bool ItemCommodity::Purchasable(std::int32_t) const {
    const Cfg::CommodityConfig* config = Config();
    // Without a config nothing restricts the purchase. The count argument is ignored here;
    // overrides that have a purchase limit use it.
    return !(config && config->productType == ProductType::NonConsumable && PurchasedCount() > 0);
}

void ItemCommodity::OnPurchased(std::int32_t count) { PurchaseTail(count); }

PaymentInfo::PaymentHelper* ItemCommodity::PaymentHelper() const {
    return paymentPool ? paymentPool->Claim(Config()) : nullptr;
}

const Payment::Payment* ItemCommodity::CurrentPayment() const {
    const PaymentInfo::PaymentHelper* helper = PaymentHelper();
    return helper ? helper->GetPayment() : nullptr;
}

Engine::DateTime ItemCommodity::LastPurchaseDate() const {
    // back() on an empty vector is undefined, hence the early return. The last entry is the newest
    // because OnLoaded sorts and PurchaseTail appends.
    if (purchaseDates.empty()) return Engine::DateTime();
    return Engine::DateTime(purchaseDates.back(), Engine::DateTimeKind::Local);
}

TK::GameBase::ItemParams& ItemCommodity::ClearedList() {
    // One list object is reused for the item's whole life. A pointer kept from AcquiredItems()
    // therefore shows the next purchase's content once that purchase starts.
    if (!acquiredItems) acquiredItems = TK::GameBase::ItemParams::Create();
    acquiredItems->Clear();
    return *acquiredItems;
}

void ItemCommodity::List(std::int32_t itemId, std::int32_t num) {
    if (!acquiredItems) acquiredItems = TK::GameBase::ItemParams::Create();
    acquiredItems->Add(itemId, num, TK::GameBase::ItemState::Default);
}

void ItemCommodity::Grant(std::int32_t itemId, std::int32_t num) {
    if (itemUpdater) itemUpdater->AddItem(itemId, num);
}

// Two cases make a signal: batteries from a commodity whose current payment is in coins, and coins
// from a commodity configured as paid by ads. The first tests the price in force now, which can be
// a discount's; the second tests the configured payment. Any other entry makes none.
void ItemCommodity::AddToStat(std::int32_t itemId, std::int32_t number) {
    if (!SignalBus) return;
    const Cfg::CommodityConfig* config = Config();
    const Payment::Payment* payment = CurrentPayment();
    if (itemId == Constants::HpId && payment && payment->PaymentType == PaymentType::GCoin) {
        SignalBus->Fire(Signals::OnBuyItemByCoinSignal(payment, "GCoinToHp", std::to_string(ItemId()), number));
    } else if (itemId == Constants::GCoinId && config && config->Payment.PaymentType == PaymentType::Ads) {
        SignalBus->Fire(Signals::OnBonusCoinSignal(number, Signals::CoinSource::Ads));
    }
}

void ItemCommodity::PurchaseTail(std::int32_t count) {
    // Added before any signal of the tail fires, so listeners that read PurchasedCount() already
    // see this purchase. Code that needs the earlier count, such as the choice of an extended
    // reward, has to run before the tail.
    purchaseCount += count;
    if (acquiredItems) {
        const std::string reason = Engine::Format("r_{0}", ItemId());
        for (const TK::GameBase::ItemData& entry : *acquiredItems) {
            AddToStat(entry.ItemId, entry.Num);
            // Entries with a number of 0 are not filtered out, so a battery pack without coins
            // still fires the signal for coins, with 0.
            if ((entry.ItemId == Constants::GCoinId || entry.ItemId == Constants::HpId) && SignalBus)
                SignalBus->Fire(Signals::OnAcquireCurrencySignal(entry.Num, entry.ItemId, reason));
        }
    }
    // One entry is added per call, whatever count is, so the number of dates can be lower than
    // purchaseCount. Ticks are stored because they save and sort as plain integers;
    // LastPurchaseDate turns them back into a local date.
    if (dateTime) purchaseDates.push_back(dateTime->Today().Ticks());
    if (SignalBus) SignalBus->Fire(Signals::OnCommodityPurchasedSignal(Config(), count, acquiredItems));
}

std::string ItemCommodity::ToString() const {
    return Engine::Format("[ItemCommodity {0}, purchasedCount={1}]", ItemBaseOf::ToString(), PurchasedCount());
}

void ItemCommodity::OnPicked() {
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnCommodityPickedSignal(Config()));
}

void ItemCommodity::OnLoaded() {
    ItemBaseOf::OnLoaded();
    std::sort(purchaseDates.begin(), purchaseDates.end());
}

// --- ItemShopCommodity ---

void ItemShopCommodity::OnPicked() {
    ItemCommodity::OnPicked();
    const Cfg::ShopCommodityConfig* config = ShopConfig();
    // Sent after the base class has fired OnCommodityPickedSignal, so listeners to that signal run
    // before those of this notification.
    if (config && !config->IsAutoUnlocked && sendNotification)
        sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnUnlockedShopCommodity, config);
}

// --- ItemAddCurrencyCommodity ---

void ItemAddCurrencyCommodity::OnPurchased(std::int32_t count) {
    ClearedList();
    if (const auto* config = GetConfig<Cfg::AddCurrencyCommodityConfig>()) {
        for (const auto& pack : config->CurrencyPacks) {
            if (!pack.CurrencyConfig) continue;
            // The same product is listed and granted, so the signals report what was handed over:
            // count 2 of a pack with Num 50 lists and grants 100.
            const std::int32_t num = Times(count, pack.Num);
            List(pack.CurrencyConfig.Id, num);
            Grant(pack.CurrencyConfig.Id, num);
        }
    }
    PurchaseTail(count);
}

// --- ItemCommandBoundCommodity ---

void ItemCommandBoundCommodity::OnPurchased(std::int32_t count) {
    ClearedList();
    const auto* config = GetConfig<Cfg::CommandBoundCommodityConfig>();
    if (config) {
        // The executor does the granting; the loop below only records entries for the tail and
        // must not call Grant, or the goods would be given twice. Commands of other kinds run but
        // leave no entry in the list.
        if (executor) executor->Execute(&config->CommandPack);
        for (const auto& command : config->CommandPack.Commands) {
            if (const auto* acquire = dynamic_cast<const Defined::Condition::TkCommandAcquireItem*>(command.get())) {
                if (acquire->Target) List(acquire->Target.Id, acquire->Num);
            } else if (const auto* unlock = dynamic_cast<const Defined::Condition::TkCommandUnlockItem*>(command.get())) {
                if (unlock->Target) List(unlock->Target.Id, 0);
            }
        }
    }
    PurchaseTail(count);
}

// --- ItemExtendedCommodity ---

bool ItemExtendedCommodity::Purchasable(std::int32_t count) const {
    const Cfg::ExtendedCommodityConfig* config = ExtendedConfig();
    if (!config) return ItemShopCommodity::Purchasable(count);
    // NonConsumable is tested before the limit, so such a commodity can be bought once even when
    // PurchaseLimit is -1.
    if (config->productType == ProductType::NonConsumable) return PurchasedCount() <= 0;
    if (config->PurchaseLimit == -1) return true;
    return Within(config->PurchaseLimit, PurchasedCount(), count);
}

// Needs a non-null ExtendedConfig(), since the fallback dereferences it; OnPurchased checks that
// first. A remote list that is present but empty counts as absent.
const std::vector<Cfg::CountingItemWithWeight>& ItemExtendedCommodity::Rewards() const {
    const std::vector<Cfg::CountingItemWithWeight>* remote = nullptr;
    if (remoteConfig && remoteConfig->TryGetExtendedCommodityConfig(ItemId(), remote) && remote && !remote->empty())
        return *remote;
    return ExtendedConfig()->PurchasedItems;
}

void ItemExtendedCommodity::OnPurchased(std::int32_t count) {
    ClearedList();
    if (const Cfg::ExtendedCommodityConfig* config = ExtendedConfig()) {
        const std::vector<Cfg::CountingItemWithWeight>& rewards = Rewards();
        if (rewards.empty()) {
            TK::TKLog::LogWarning("[ItemExtendedCommodity]{0} has no reward entries; it grants its extra gains only",
                                  ShortDesc());
        } else {
            // PurchasedCount() is still the count before this purchase. With three rewards, counts
            // 0, 1 and 2 pick entries 0, 1 and 2, and a count of 5 stays on entry 2. The empty
            // case is handled above because size() - 1 would wrap around.
            const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(PurchasedCount(), 0)),
                                                            rewards.size() - 1);
            const Cfg::CountingItemWithWeight& entry = rewards[index];
            // Num() is called once and its result kept, so the granted and the listed number come
            // from the same draw.
            const std::int32_t number = entry.Num();
            if (entry.Target) {
                const std::int32_t num = Times(count, number);
                Grant(entry.Target.Id, num);
                List(entry.Target.Id, num);
            }
        }
        for (const Defined::CountingItem& gain : config->ExtraGains) {
            if (!gain.Item) continue;
            Grant(gain.Item.Id, gain.Num);
            List(gain.Item.Id, gain.Num);
        }
    }
    // Fires before the tail, so listeners still read the old PurchasedCount() from the item, while
    // AcquiredItems() is already complete.
    if (SignalBus) SignalBus->Fire(Signals::OnExtendedCommodityPurchasedSignal(this));
    PurchaseTail(count);
}

void ItemExtendedCommodity::StartAlarm(bool create) {
    const Cfg::ExtendedCommodityConfig* config = ExtendedConfig();
    if (!config || config->ResetType != Defined::PurchaseCountResetType::ResetByDay) return;
    if (!alarm && create && resetFactory) alarm = resetFactory->Create();
    // Initialize is called on a loaded alarm as well as a new one, because the callback is not
    // part of the saved fields. The callback captures this, which holds as long as the item owns
    // the alarm and stays at its address. It resets purchaseCount alone: purchaseDates and
    // hasPurchased keep their values.
    if (alarm) alarm->Initialize([this] { SetPurchasedCount(0); });
}

void ItemExtendedCommodity::OnPicked() {
    ItemShopCommodity::OnPicked();
    // A fresh pick drops any alarm held so far, so StartAlarm makes a new one; OnLoaded keeps the
    // saved alarm instead.
    alarm.reset();
    StartAlarm(true);
}

void ItemExtendedCommodity::OnLoaded() {
    ItemShopCommodity::OnLoaded();
    StartAlarm(true);
}

void ItemExtendedCommodity::OnWillInject(Engine::Container& container) {
    ItemShopCommodity::OnWillInject(container);
    if (alarm) container.Inject(*alarm);
}

// --- ItemGiftCommodity ---

void ItemGiftCommodity::OnPurchased(std::int32_t count) {
    if (HasPurchased()) return;
    // Set before any signal or command runs, so a repeated delivery triggered from one of them
    // returns at the check above instead of granting the gift again.
    SetHasPurchased();
    ClearedList();
    const Cfg::GiftCommodityConfig* config = GiftConfig();
    if (config) {
        if (config->ContactConfig && itemUpdater) itemUpdater->UnlockItem(config->ContactConfig.Id);
        if (scheduleUnlocker && config->Schedule) scheduleUnlocker->TryToUnlock(config->Schedule.Get());
        // At this point AcquiredItems() is still empty and the extra gains are not yet granted; a
        // listener that needs them should wait for OnCommodityPurchasedSignal.
        if (SignalBus) SignalBus->Fire(Signals::OnGiftCommodityPurchasedSignal(config));
        if (config->Schedule) List(config->Schedule.Id, count);
        for (const Defined::CountingItem& gain : config->ExtraGains) {
            if (!gain.Item) continue;
            List(gain.Item.Id, gain.Num);
            Grant(gain.Item.Id, gain.Num);
        }
        if (executor) executor->Execute(&config->CommandOnPurchase);
    }
    PurchaseTail(count);
}

void ItemGiftCommodity::OnLoaded() {
    ItemShopCommodity::OnLoaded();
    if (SignalBus) SignalBus->Fire(Signals::OnGiftCommodityLoadedSignal(this));
}

// --- ItemHpPackCommodity ---

bool ItemHpPackCommodity::Purchasable(std::int32_t count) const {
    const auto* config = GetConfig<Cfg::HpPackCommodityConfig>();
    if (!config) return ItemShopCommodity::Purchasable(count);
    if (config->productType == ProductType::NonConsumable) return PurchasedCount() <= 0;
    // Here -1 is an ordinary limit: -1 >= 0 + 1 is false, so the pack could not be bought at all.
    return Within(config->PurchaseLimit, PurchasedCount(), count);
}

void ItemHpPackCommodity::OnPurchased(std::int32_t count) {
    TK::GameBase::ItemParams& list = ClearedList();
    if (const auto* config = GetConfig<Cfg::HpPackCommodityConfig>()) {
        List(Constants::HpId, Times(count, config->HpCount));
        List(Constants::GCoinId, Times(count, config->GCoinCount));
        for (const Defined::CountingItem& gain : config->ExtraGains) {
            if (gain.Item) List(gain.Item.Id, gain.Num);
        }
        // list refers to the same object that List fills, so this loop covers the batteries, the
        // coins and the extra gains.
        for (const TK::GameBase::ItemData& entry : list) Grant(entry.ItemId, entry.Num);
    }
    PurchaseTail(count);
}

// --- ItemInfiniteHpCommodity ---

void ItemInfiniteHpCommodity::OnPurchased(std::int32_t count) {
    if (HasPurchased()) return;
    if (currencyQuery) {
        // QueryHp may return null, in which case there is no battery item to change.
        if (Currency::ItemHp* hp = currencyQuery->QueryHp()) hp->SetInfinite();
    }
    if (SignalBus) SignalBus->Fire(Signals::OnInfiniteHpPurchasedSignal());
    SetHasPurchased();
    ClearedList();
    PurchaseTail(count);
}

// --- ItemRecoverHpCommodity ---

void ItemRecoverHpCommodity::OnPurchased(std::int32_t count) {
    const auto* config = GetConfig<Cfg::RecoverConstantHPCommodityConfig>();
    // The list stays empty, so the tail fires no statistics or acquisition signal but still passes
    // a non-null list to OnCommodityPurchasedSignal.
    ClearedList();
    if (config && config->CurrencyConfig) Grant(config->CurrencyConfig.Id, Times(count, config->Num));
    PurchaseTail(count);
}

// --- ItemUnlockItemCommodity ---

void ItemUnlockItemCommodity::OnPurchased(std::int32_t count) {
    if (HasPurchased()) return;
    SetHasPurchased();
    ClearedList();
    if (count != 1) TK::TKLog::LogWarning("虚拟礼品只能购买一次:{0}", count);
    if (const auto* config = GetConfig<Cfg::UnlockItemCommodityConfig>()) {
        for (const auto& target : config->Targets) {
            // Targets already owned are neither listed nor granted, so AcquiredItems() shows just
            // what was new. If all are owned, the purchase is still recorded with an empty list.
            if (!target || (itemUpdater && itemUpdater->HasItem(target.Id))) continue;
            List(target.Id, 1);
            Grant(target.Id, 1);
        }
    }
    PurchaseTail(count);
}

}  // namespace Brevant::BusinessLogic::Commodity

#pragma once

// What the player can buy: one item per commodity config, made by the item factory for the
// families 116/2 to 116/9 (116/1, the plain shop commodity, stays a plain item). The item
// counts the purchases and grants the goods; every delivery reaches it through
// PurchaseHistory::OnPurchased.
//
// OnPurchased (count) of each class lists what it grants in AcquiredItems (the latest
// purchase only), grants, then runs the common tail: the count is added, each listed coin or
// battery entry fires OnAcquireCurrencySignal (number, id, "r_{commodity id}") after its
// statistics signal, today's date is appended to purchaseDates, and OnCommodityPurchasedSignal
// (config, count, list) fires last.
//
// Purchasable (n): a NonConsumable commodity only while never bought; the extended commodity
// within its limit (-1: none), the battery pack within its limit (no unlimited value); the
// gift, unlimited-battery and unlock-item commodities only while hasPurchased is not set (a
// second delivery would spend and give nothing); the rest always. The buyer tests it before
// spending.
//
// Saved: purchaseCount, hasPurchased, purchaseDates (sorted after a load) and the extended
// commodity's daily alarm.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "framework/items/ItemBase.h"
#include "framework/items/ItemParams.h"
#include "logic/clock/ResetByDayAlarm.h"
#include "logic/commodity/ICommodityItem.h"
#include "logic/paymentinfo/PaymentHelper.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config {
class RemoteConfig;
}
namespace Brevant::Defined::Condition {
class TkCommandPackExecutor;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
}

namespace Brevant::BusinessLogic::Commodity {

class IScheduleUnlockerSeam;

class ItemCommodity : public TK::GameBase::ItemBaseOf<Config::CommodityConfig>, public ICommodityItem {
    ENGINE_TYPE(ItemCommodity, TK::GameBase::ItemBaseOf<Config::CommodityConfig>, ICommodityItem)
public:
    ~ItemCommodity() override;

    // The pool of price helpers and the request layer's updater; null where unbound.
    void Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater);

    virtual std::int32_t PurchasedCount() const { return purchaseCount; }
    bool HasPurchased() const { return hasPurchased; }
    // A count of 0 becomes 1 and hasPurchased is set; nothing is granted, nothing fires.
    void MarkAsPurchased() override;
    virtual void OnPurchased(std::int32_t count);
    virtual bool Purchasable(std::int32_t count) const;

    // The commodity's helper (claimed on first use); null when the pool or the config is missing.
    PaymentInfo::PaymentHelper* PaymentHelper() const;
    // The price now: the discount's while it runs. Null without a helper.
    const Payment::Payment* CurrentPayment() const;
    // The day of the last purchase; the zero date-time when there is none.
    Engine::DateTime LastPurchaseDate() const;
    const std::vector<std::int64_t>& PurchaseDates() const { return purchaseDates; }
    // What the latest purchase granted; null before the first.
    const TK::GameBase::ItemParams* AcquiredItems() const { return acquiredItems; }

    // "[ItemCommodity {item text}, purchasedCount={count}]".
    std::string ToString() const override;
    void OnPicked() override;
    void OnLoaded() override;

    static void DescribeType(Engine::TypeBuilder<ItemCommodity>& t) {
        t.Field("purchaseCount", &ItemCommodity::purchaseCount)
            .Field("hasPurchased", &ItemCommodity::hasPurchased)
            .Field("purchaseDates", &ItemCommodity::purchaseDates);
    }

protected:
    void SetPurchasedCount(std::int32_t value) { purchaseCount = value; }
    void SetHasPurchased() { hasPurchased = true; }
    // The list, cleared.
    TK::GameBase::ItemParams& ClearedList();
    void List(std::int32_t itemId, std::int32_t num);
    void Grant(std::int32_t itemId, std::int32_t num);
    // The common tail, run last by every class.
    void PurchaseTail(std::int32_t count);
    bool NotYetBought() const { return !hasPurchased; }

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;

private:
    // The statistics signal of one acquired entry, if it makes one.
    void AddToStat(std::int32_t itemId, std::int32_t number);

    std::int32_t purchaseCount = 0;
    bool hasPurchased = false;
    std::vector<std::int64_t> purchaseDates;
    TK::GameBase::ItemParams* acquiredItems = nullptr;
    PaymentInfo::PaymentHelper::Pool* paymentPool = nullptr;
};

// A commodity of the shop; its pick publishes EvtOnUnlockedShopCommodity (20038) with the
// config unless the commodity comes with the shop app.
class ItemShopCommodity : public ItemCommodity {
    ENGINE_TYPE(ItemShopCommodity, ItemCommodity)
public:
    const Config::ShopCommodityConfig* ShopConfig() const { return GetConfig<Config::ShopCommodityConfig>(); }
    void OnPicked() override;
    static void DescribeType(Engine::TypeBuilder<ItemShopCommodity>&) {}
};

// Grants each currency pack times the count.
class ItemAddCurrencyCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemAddCurrencyCommodity, ItemShopCommodity)
public:
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemAddCurrencyCommodity>&) {}
};

// Runs its command pack; lists what the acquire (target, Num) and unlock (target, 0) commands give.
class ItemCommandBoundCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemCommandBoundCommodity, ItemShopCommodity)
public:
    void Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater,
                   Defined::Condition::TkCommandPackExecutor* packExecutor) {
        ItemCommodity::Construct(pool, updater);
        executor = packExecutor;
    }
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemCommandBoundCommodity>&) {}

private:
    Defined::Condition::TkCommandPackExecutor* executor = nullptr;
};

// Purchase n (from 0) grants count times one draw of reward entry n (the last past the end;
// the remote configuration's list when it has one for this id), then each extra gain once.
// With ResetByDay its saved alarm sets the count back to 0 at every new day.
class ItemExtendedCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemExtendedCommodity, ItemShopCommodity)
public:
    void Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater,
                   DateTimeUtils::ResetByDayAlarm::Factory* factory, Config::RemoteConfig* remote) {
        ItemCommodity::Construct(pool, updater);
        resetFactory = factory;
        remoteConfig = remote;
    }
    const Config::ExtendedCommodityConfig* ExtendedConfig() const {
        return GetConfig<Config::ExtendedCommodityConfig>();
    }
    bool Purchasable(std::int32_t count) const override;
    void OnPurchased(std::int32_t count) override;
    void OnPicked() override;
    void OnLoaded() override;
    void OnWillInject(Engine::Container& container) override;
    const DateTimeUtils::ResetByDayAlarm* Alarm() const { return alarm.get(); }

    static void DescribeType(Engine::TypeBuilder<ItemExtendedCommodity>& t) {
        t.Field("alarm", &ItemExtendedCommodity::alarm);
    }

private:
    void StartAlarm(bool create);
    const std::vector<Config::CountingItemWithWeight>& Rewards() const;

    std::unique_ptr<DateTimeUtils::ResetByDayAlarm> alarm;
    DateTimeUtils::ResetByDayAlarm::Factory* resetFactory = nullptr;
    Config::RemoteConfig* remoteConfig = nullptr;
};

// Once: unlocks the contact, offers the schedule, lists (schedule, count) and grants the
// extra gains, then runs its command pack. Its load fires OnGiftCommodityLoadedSignal.
class ItemGiftCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemGiftCommodity, ItemShopCommodity)
public:
    void Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater,
                   Defined::Condition::TkCommandPackExecutor* packExecutor, IScheduleUnlockerSeam* unlocker) {
        ItemCommodity::Construct(pool, updater);
        executor = packExecutor;
        scheduleUnlocker = unlocker;
    }
    const Config::GiftCommodityConfig* GiftConfig() const { return GetConfig<Config::GiftCommodityConfig>(); }
    bool Purchasable(std::int32_t count) const override { return NotYetBought() && ItemShopCommodity::Purchasable(count); }
    void OnPurchased(std::int32_t count) override;
    void OnLoaded() override;
    // The load-time repair: a gift bought before is marked as bought.
    void RepairPurchasedState() { SetHasPurchased(); }
    static void DescribeType(Engine::TypeBuilder<ItemGiftCommodity>&) {}

private:
    Defined::Condition::TkCommandPackExecutor* executor = nullptr;
    IScheduleUnlockerSeam* scheduleUnlocker = nullptr;
};

// Batteries and coins times the count (also entries of 0), then the extra gains; all listed
// first, then granted in list order.
class ItemHpPackCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemHpPackCommodity, ItemShopCommodity)
public:
    bool Purchasable(std::int32_t count) const override;
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemHpPackCommodity>&) {}
};

// Once: the battery item becomes infinite; lists nothing.
class ItemInfiniteHpCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemInfiniteHpCommodity, ItemShopCommodity)
public:
    void Construct(PaymentInfo::PaymentHelper::Pool* pool, TK::GameBase::IItemUpdater* updater,
                   Currency::ICurrencyQuery* query) {
        ItemCommodity::Construct(pool, updater);
        currencyQuery = query;
    }
    bool Purchasable(std::int32_t count) const override { return NotYetBought() && ItemShopCommodity::Purchasable(count); }
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemInfiniteHpCommodity>&) {}

private:
    Currency::ICurrencyQuery* currencyQuery = nullptr;
};

// Grants count times Num of its currency, unlisted (so no acquisition signal).
class ItemRecoverHpCommodity final : public ItemShopCommodity {
    ENGINE_TYPE(ItemRecoverHpCommodity, ItemShopCommodity)
public:
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemRecoverHpCommodity>&) {}
};

// Once: each target not owned yet is granted once; a count other than 1 logs
// "虚拟礼品只能购买一次:{0}" and goes on.
class ItemUnlockItemCommodity final : public ItemCommodity {
    ENGINE_TYPE(ItemUnlockItemCommodity, ItemCommodity)
public:
    bool Purchasable(std::int32_t count) const override { return NotYetBought() && ItemCommodity::Purchasable(count); }
    void OnPurchased(std::int32_t count) override;
    static void DescribeType(Engine::TypeBuilder<ItemUnlockItemCommodity>&) {}
};

}  // namespace Brevant::BusinessLogic::Commodity

#pragma once

// The one entry through which every bought commodity is delivered (the shop's purchase entry,
// the rewarded videos, redeem codes): OnPurchased (commodity id, count) hands the purchase to
// the commodity item, which grants its goods. Saved under "PurchaseHistory": the deliveries
// waiting for their commodity item.
//
// A commodity shown in the shop is delivered only to its unlocked item (the shop app item is
// added first if missing); before the item exists the delivery waits in the saved list, and
// the item's pick delivers every waiting occurrence at once: the first without a test, each
// later one while the item is still Purchasable (1). Any other commodity gets its item added
// (count 1) when missing. A delivery the item refuses (Purchasable (1) false) is dropped; so is
// one whose item is not a commodity item (the plain shop family), with a warning naming the id.
//
// CommodityQuery lists every commodity config in id order and finds the commodity of a top-up
// product id; this game sells nothing for money, so that lookup misses (with its warning) for
// every id that is not empty. GiftCommodityPurchasedStateFixer repairs gifts at load: one
// bought before gets hasPurchased and its schedule is offered again.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/persistence/PersistableObject.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/BindingId.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "platform/di/Disposable.h"
#include "platform/di/Initializable.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class AppConfig;
class CommodityConfig;
}  // namespace Brevant::Config
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
template <class T>
class ConfigCollection;
}  // namespace Brevant::Config::Helper

namespace Brevant::BusinessLogic::Commodity {

class IScheduleUnlockerSeam;
class ItemCommodity;

class PurchaseHistory final : public TK::Interface::PersistableObject, public Engine::IDisposable {
    ENGINE_TYPE(PurchaseHistory, TK::Interface::PersistableObject, Engine::IDisposable)
public:
    void Construct(Engine::SignalBus& bus, Engine::Id<Config::AppConfig*, "ShopConfig"> shop,
                   TK::GameBase::IItemUpdater& updater, TK::Interface::IConfigGetter& configs) {
        signalBus = &bus;
        shopConfig = shop.Get();
        itemUpdater = &updater;
        configGetter = &configs;
    }

    void Initialize() override;
    void Dispose() override;

    // The one entry of every delivery. A count of 0 or less is refused with a warning naming
    // the commodity and the count; nothing changes.
    void OnPurchased(std::int32_t commodityId, std::int32_t count);
    const std::vector<std::int32_t>& CommodityWaitForRestore() const { return commodityWaitForRestore; }

    static void DescribeType(Engine::TypeBuilder<PurchaseHistory>& t) {
        t.Field("commodityWaitForRestore", &PurchaseHistory::commodityWaitForRestore);
    }

private:
    void OnCommodityPicked(const Signals::OnCommodityPickedSignal& signal);
    ItemCommodity* AsCommodity(std::int32_t commodityId);

    std::vector<std::int32_t> commodityWaitForRestore;
    Engine::SignalBus* signalBus = nullptr;
    const Config::AppConfig* shopConfig = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
};

// A commodity found by its top-up product id, with its price helper.
struct RechargeCommodity {
    bool found = false;
    const Config::CommodityConfig* config = nullptr;
    PaymentInfo::PaymentHelper* helper = nullptr;
};

class ICommodityQuery {
    ENGINE_TYPE(ICommodityQuery)
    virtual ~ICommodityQuery() = default;
    virtual RechargeCommodity FindRechargeCommodity(const std::string& productId) = 0;
};

class CommodityQuery final : public ICommodityQuery, public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(CommodityQuery, ICommodityQuery, Engine::IInitializable, Engine::IDisposable)
public:

    void Construct(Config::Helper::ConfigCollectionFactory& factory, PaymentInfo::PaymentHelper::Pool& pool) {
        configCollectionFactory = &factory;
        paymentPool = &pool;
    }
    void Initialize() override;
    void Dispose() override;

    // Every commodity config in id order (empty before Initialize).
    const std::vector<const Config::CommodityConfig*>& AllConfigs() const;
    // The commodity whose top-up payment carries the product id. An empty id: not found, no
    // log; otherwise a miss logs "[CommodityQuery]Failed to find CommodityConfig of product:".
    RechargeCommodity FindRechargeCommodity(const std::string& productId) override;

private:
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    PaymentInfo::PaymentHelper::Pool* paymentPool = nullptr;
    Config::Helper::ConfigCollection<Config::CommodityConfig>* allConfigs = nullptr;
    std::unordered_map<std::string, const Config::CommodityConfig*> cache;
};

class GiftCommodityPurchasedStateFixer final : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(GiftCommodityPurchasedStateFixer, Engine::IInitializable, Engine::IDisposable)
public:
    void Construct(Engine::SignalBus& bus, IScheduleUnlockerSeam* unlocker) {
        signalBus = &bus;
        scheduleUnlocker = unlocker;
    }
    void Initialize() override;
    void Dispose() override;

private:
    void OnGiftCommodityLoaded(const Signals::OnGiftCommodityLoadedSignal& signal);

    Engine::SignalBus* signalBus = nullptr;
    IScheduleUnlockerSeam* scheduleUnlocker = nullptr;
};

}  // namespace Brevant::BusinessLogic::Commodity

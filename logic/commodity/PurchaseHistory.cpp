/*
 * Turns a delivery into a call on the commodity's item, or parks its id until that item is picked.
 * OnPurchased adds to the parked list and the pick signal drains it, so Initialize has to
 * subscribe before a pick can release anything. The config lookup and the gift repair share no
 * state with that path: one works from a collection built at Initialize, the other reacts to each
 * gift's load signal.
 */
#include "logic/commodity/PurchaseHistory.h"

#include <algorithm>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Constants.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/commodity/ItemCommodity.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Commodity {

ENGINE_REGISTER_TYPE(PurchaseHistory);

namespace Cfg = Brevant::Config;
using Signals::OnCommodityPickedSignal;
using Signals::OnGiftCommodityLoadedSignal;

void PurchaseHistory::Initialize() {
    signalBus->SubscribeUnique<OnCommodityPickedSignal>(this, &PurchaseHistory::OnCommodityPicked);
}

void PurchaseHistory::Dispose() {
    if (signalBus) signalBus->TryUnsubscribe<OnCommodityPickedSignal>(this, &PurchaseHistory::OnCommodityPicked);
}

// A null result means the delivery ends here. The warning is already logged, so callers only test
// the pointer.
ItemCommodity* PurchaseHistory::AsCommodity(std::int32_t commodityId) {
    auto* item = itemUpdater->GetItem<ItemCommodity>(commodityId);
    if (!item)
        TK::TKLog::LogWarning("[PurchaseHistory]{0} has no commodity item; the delivery is dropped", commodityId);
    return item;
}

void PurchaseHistory::OnPurchased(std::int32_t commodityId, std::int32_t count) {
    // A count of 0 or less would take goods away and count backwards: whatever delivered it
    // (a redeem code, a mail, a video), nothing changes.
    if (count <= 0) {
        TK::TKLog::LogWarning("[PurchaseHistory]the delivery of {0} with count {1} is refused: a count must be 1 or more",
                              commodityId, count);
        return;
    }
    const auto* config = configGetter->GetConfig<Cfg::CommodityConfig>(commodityId);
    // The cast of a null config is null again, so an id without a config takes the same path as a
    // commodity not shown in the shop.
    const auto* shopCommodity = dynamic_cast<const Cfg::ShopCommodityConfig*>(config);
    if (shopCommodity && shopCommodity->ShowInShop) {
        const std::int32_t shopId = shopConfig ? shopConfig->Id : Constants::ShopAppId;
        // Done before the tests below, so the shop app is owned even when the delivery then waits
        // or is dropped.
        if (!itemUpdater->HasItem(shopId)) itemUpdater->AddItem(shopId, 1);
        // The plain shop family gets no commodity item: such a delivery could never complete.
        if (&shopCommodity->GetType() == &Engine::TypeOf<Cfg::ShopCommodityConfig>()) {
            // The test compares the exact type, so configs of classes derived from
            // ShopCommodityConfig go on to the item check.
            TK::TKLog::LogWarning("[PurchaseHistory]{0} has no commodity item; the delivery is dropped", commodityId);
            return;
        }
        if (!itemUpdater->HasItem(commodityId)) {
            // Duplicates are kept on purpose of the count: two deliveries parked for one id leave
            // two entries, and the pick counts them.
            commodityWaitForRestore.push_back(commodityId);
            return;
        }
        ItemCommodity* item = AsCommodity(commodityId);
        if (item && item->Purchasable(1)) item->OnPurchased(count);
        return;
    }
    if (!itemUpdater->HasItem(commodityId)) itemUpdater->AddItem(commodityId, 1);
    ItemCommodity* item = AsCommodity(commodityId);
    if (item && item->Purchasable(1)) item->OnPurchased(count);
}

void PurchaseHistory::OnCommodityPicked(const OnCommodityPickedSignal& signal) {
    if (!signal.CommodityConfig) return;
    const std::int32_t id = signal.CommodityConfig->Id;
    const auto waiting = std::count(commodityWaitForRestore.begin(), commodityWaitForRestore.end(), id);
    // The first grant below is made without a Purchasable test, so a pick with nothing parked must
    // stop here or it would hand out goods.
    if (waiting == 0) return;
    // The entries are counted first and erased before any grant. A pick of the same id raised from
    // inside OnPurchased then finds nothing waiting and cannot grant twice.
    std::erase(commodityWaitForRestore, id);
    ItemCommodity* item = AsCommodity(id);
    if (!item) return;
    item->OnPurchased(1);
    // Starts at 1 because one grant is already made: with 3 waiting, at most 2 follow. Purchasable
    // is asked again before each, since the previous purchase may have changed the answer. What is
    // left after a refusal is gone, as the list was already erased.
    for (std::ptrdiff_t i = 1; i < waiting && item->Purchasable(1); ++i) item->OnPurchased(1);
}

// --- CommodityQuery ---

void CommodityQuery::Initialize() {
    if (!allConfigs) allConfigs = configCollectionFactory->CreateConfigCollection<Cfg::CommodityConfig>();
}

void CommodityQuery::Dispose() {
    if (allConfigs) allConfigs->Dispose();
    // Resetting the pointer lets a later Initialize build a new collection, and makes AllConfigs
    // fall back to its empty list.
    allConfigs = nullptr;
    cache.clear();
}

const std::vector<const Cfg::CommodityConfig*>& CommodityQuery::AllConfigs() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<const Cfg::CommodityConfig*> none;
    return allConfigs ? allConfigs->ToList() : none;
}

RechargeCommodity CommodityQuery::FindRechargeCommodity(const std::string& productId) {
    if (productId.empty()) return {};
    if (auto it = cache.find(productId); it != cache.end())
        return {true, it->second, paymentPool->Claim(it->second)};
    // No payment kind carries a top-up product id, so no config can answer one.
    TK::TKLog::LogWarning("[CommodityQuery]Failed to find CommodityConfig of product:{0}", productId);
    return {};
}

// --- GiftCommodityPurchasedStateFixer ---

void GiftCommodityPurchasedStateFixer::Initialize() {
    signalBus->SubscribeUnique<OnGiftCommodityLoadedSignal>(this, &GiftCommodityPurchasedStateFixer::OnGiftCommodityLoaded);
}

void GiftCommodityPurchasedStateFixer::Dispose() {
    if (signalBus)
        signalBus->TryUnsubscribe<OnGiftCommodityLoadedSignal>(this,
                                                               &GiftCommodityPurchasedStateFixer::OnGiftCommodityLoaded);
}

void GiftCommodityPurchasedStateFixer::OnGiftCommodityLoaded(const OnGiftCommodityLoadedSignal& signal) {
    ItemGiftCommodity* gift = signal.GiftCommodity;
    if (!gift || gift->PurchasedCount() <= 0) return;
    const Cfg::GiftCommodityConfig* config = gift->GiftConfig();
    // Offered at every load of a bought gift, whether or not its flag needs repair. A missing
    // unlocker or schedule skips only this step: a gift with count 2 and no purchased flag is
    // still repaired below.
    if (scheduleUnlocker && config && config->Schedule) scheduleUnlocker->TryToUnlock(config->Schedule.Get());
    if (!gift->HasPurchased()) gift->RepairPurchasedState();
}

}  // namespace Brevant::BusinessLogic::Commodity

/*
 * Unlocks seasons from owned schedules and keeps the current battery pack offer up to date, both
 * driven by bus signals. A season's pick fires OnSeasonPickedSignal, which is one of the signals
 * that make SeasonHpPack choose again. Both services need Construct before Initialize, since
 * Initialize uses the bus unchecked. The offer is worked out afresh from the items at every check;
 * the last choice is kept just to detect a change.
 */
#include "logic/season/Seasons.h"

#include <algorithm>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/season/SeasonSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Season {

ENGINE_REGISTER_TYPE(ItemSeason);
ENGINE_INJECTABLE(ItemSeason);

namespace Cfg = Brevant::Config;
using Tovarek::Signal::OnInventoryLoadedSignal;

namespace {
// A missing config and a schedule the player does not own both count as not finished.
bool ScheduleFinished(const TK::GameBase::IItemGetter& items, const Cfg::ScheduleConfig* schedule) {
    if (!schedule) return false;
    const auto* item = items.GetItem<Schedule::IScheduleItem>(schedule->Id);
    return item && item->GetScheduleState() == Defined::ScheduleState::Finished;
}
}  // namespace

// --- ItemSeason ---

bool ItemSeason::HasFinished() const {
    const Cfg::SeasonConfig* config = Config();
    return config && config->HasOver() && itemGetter && ScheduleFinished(*itemGetter, config->LastSchedule.Get());
}

void ItemSeason::OnPicked() {
    // The base handles the pick before the signal goes out, so listeners run after it.
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnSeasonPickedSignal(Config()));
}

// --- SeasonUnlocker ---

void SeasonUnlocker::Initialize() {
    signalBus->SubscribeUnique<OnInventoryLoadedSignal>(this, &SeasonUnlocker::OnInventoryLoaded);
}

void SeasonUnlocker::Dispose() {
    // The bus is null if Construct never ran. The pick subscription exists only after an inventory
    // load, hence the Try form.
    if (!signalBus) return;
    signalBus->TryUnsubscribe<OnInventoryLoadedSignal>(this, &SeasonUnlocker::OnInventoryLoaded);
    signalBus->TryUnsubscribe<Signals::OnSchedulePickedSignal>(this, &SeasonUnlocker::OnSchedulePicked);
}

void SeasonUnlocker::OnInventoryLoaded(const OnInventoryLoadedSignal&) {
    auto* seasons = configCollectionFactory->CreateConfigCollection<Cfg::SeasonConfig>();
    for (const Cfg::SeasonConfig* season : *seasons) {
        // Skipping owned seasons keeps a repeated load from adding them again.
        if (itemUpdater->HasItem(season->Id)) continue;
        for (const auto& schedule : season->ScheduleConfigs) {
            // With no final schedule bound, finalSchedule is null and the comparison skips just
            // the references that resolve to null.
            if (schedule.Get() == finalSchedule || !itemUpdater->HasItem(schedule.Id)) continue;
            itemUpdater->AddItem(season->Id, 1);
            // One owned schedule is enough; going on could add the same season once per owned
            // schedule.
            break;
        }
    }
    seasons->Dispose();
    // Once, however often the inventory loads.
    signalBus->SubscribeUnique<Signals::OnSchedulePickedSignal>(this, &SeasonUnlocker::OnSchedulePicked);
}

void SeasonUnlocker::OnSchedulePicked(const Signals::OnSchedulePickedSignal& signal) {
    const Cfg::ScheduleConfig* schedule = signal.ScheduleConfig;
    if (!schedule || schedule == finalSchedule) return;
    auto* seasons = configCollectionFactory->CreateConfigCollection<Cfg::SeasonConfig>();
    for (const Cfg::SeasonConfig* season : *seasons) {
        if (itemUpdater->HasItem(season->Id)) continue;
        const bool lists = std::any_of(season->ScheduleConfigs.begin(), season->ScheduleConfigs.end(),
                                       [&](const auto& s) { return s.Id == schedule->Id; });
        if (!lists) continue;
        itemUpdater->AddItem(season->Id, 1);
        // One pick adds at most one season, unlike the load pass above, which adds each season
        // that qualifies.
        break;
    }
    seasons->Dispose();
}

// --- SeasonHpPack ---

void SeasonHpPack::Initialize() {
    signalBus->SubscribeUnique<Signals::OnScheduleFinishedSignal>(this, &SeasonHpPack::OnScheduleFinished);
    signalBus->SubscribeUnique<Signals::OnSeasonPickedSignal>(this, &SeasonHpPack::OnSeasonPicked);
    signalBus->SubscribeUnique<OnInventoryLoadedSignal>(this, &SeasonHpPack::OnInventoryLoaded);
    signalBus->SubscribeUnique<Signals::OnCommodityPurchasedSignal>(this, &SeasonHpPack::OnCommodityPurchased);
}

void SeasonHpPack::Dispose() {
    if (!signalBus) return;
    signalBus->TryUnsubscribe<Signals::OnScheduleFinishedSignal>(this, &SeasonHpPack::OnScheduleFinished);
    signalBus->TryUnsubscribe<Signals::OnSeasonPickedSignal>(this, &SeasonHpPack::OnSeasonPicked);
    signalBus->TryUnsubscribe<OnInventoryLoadedSignal>(this, &SeasonHpPack::OnInventoryLoaded);
    signalBus->TryUnsubscribe<Signals::OnCommodityPurchasedSignal>(this, &SeasonHpPack::OnCommodityPurchased);
}

const Cfg::HpPackCommodityConfig* SeasonHpPack::Choose() const {
    if (!packConfig) return nullptr;
    const Cfg::Season::SeasonHpPackConfig::SeasonHpPackItem* deciding = nullptr;
    for (const auto& entry : packConfig->Seasons) {
        const auto* season = itemGetter->GetItem<ItemSeason>(entry.SeasonConfig.Id);
        const Cfg::SeasonConfig* config = entry.SeasonConfig.Get();
        // Ends the search instead of trying later entries: an unowned season blocks the offers of
        // those behind it.
        if (!season || !config || !config->HasOver()) return nullptr;
        if (season->HasFinished()) continue;
        deciding = &entry;
        break;
    }
    if (!deciding) return nullptr;
    const Cfg::HpPackCommodityConfig* candidate = nullptr;
    for (const auto& pack : deciding->CommodityPacks) {
        const bool reached = std::any_of(pack.ScheduleConfigs.begin(), pack.ScheduleConfigs.end(),
                                         [&](const auto& s) { return ScheduleFinished(*itemGetter, s.Get()); });
        // Packs count as reached in list order. If pack A needs s1 and pack B needs s2, finishing
        // s2 alone stops at A with no candidate, so nothing is offered.
        if (!reached) return candidate;
        const auto* bought = itemGetter->GetItem<Commodity::ItemCommodity>(pack.CommodityConfig.Id);
        // A purchase also discards a candidate from an earlier pack, so buying B withdraws A as
        // well.
        if (bought && bought->PurchasedCount() > 0) return nullptr;
        candidate = pack.CommodityConfig.Get();
    }
    return candidate;
}

void SeasonHpPack::ForceCheck() {
    const Cfg::HpPackCommodityConfig* chosen = Choose();
    if (chosen == currCommodity) return;
    // Stored before the signal fires, so a listener that reads CurrentCommodity gets the new
    // offer.
    currCommodity = chosen;
    signalBus->Fire(OnSeasonHpPackChangedSignal());
}

}  // namespace Brevant::BusinessLogic::Season

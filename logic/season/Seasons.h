#pragma once

// Seasons of the story and the season battery pack on offer.
//
// A season item (134/1) is added once the player owns one of its schedules other than the
// final tip schedule: SeasonUnlocker checks every season once the inventory has loaded, then
// each picked schedule (the first unowned season in id order that lists it). It subscribes to
// the picks once, however often the inventory loads. A season is finished when it has a last
// schedule and that schedule is finished.
//
// SeasonHpPack chooses the offer at each schedule finish, season pick, inventory load, purchase
// and ForceCheck: the first season of the settings list that is not finished decides (none
// owned, or one without a last schedule: no offer); within it, the latest pack whose schedules
// the player has reached (one of them finished), and nothing once a reached pack was bought.
// A change is announced by OnSeasonHpPackChangedSignal.

#include <cstdint>

#include "definitions/configs/EventSettings.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "framework/items/ItemSignals.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/BindingId.h"
#include "platform/di/Disposable.h"
#include "platform/di/Initializable.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Season {

class ItemSeason final : public TK::GameBase::ItemBaseOf<Config::SeasonConfig> {
    ENGINE_TYPE(ItemSeason, TK::GameBase::ItemBaseOf<Config::SeasonConfig>)
public:
    void Construct(TK::GameBase::IItemGetter* getter) { itemGetter = getter; }
    bool HasFinished() const;
    // The item base's pick, then OnSeasonPickedSignal.
    void OnPicked() override;
    static void DescribeType(Engine::TypeBuilder<ItemSeason>&) {}

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

class SeasonUnlocker final : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(SeasonUnlocker, Engine::IInitializable, Engine::IDisposable)
public:
    // The final schedule is bound as "FinalSchedule"; unbound, no schedule is excluded.
    void Construct(TK::GameBase::IItemUpdater& updater, Config::Helper::ConfigCollectionFactory& factory,
                   Engine::SignalBus& bus, Engine::Id<Config::ScheduleConfig*, "FinalSchedule"> finalSchedule) {
        itemUpdater = &updater;
        configCollectionFactory = &factory;
        signalBus = &bus;
        this->finalSchedule = finalSchedule.Get();
    }
    void Initialize() override;
    void Dispose() override;

    void OnInventoryLoaded(const Tovarek::Signal::OnInventoryLoadedSignal& signal);
    void OnSchedulePicked(const Signals::OnSchedulePickedSignal& signal);

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    const Config::ScheduleConfig* finalSchedule = nullptr;
};

class SeasonHpPack final : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(SeasonHpPack, Engine::IInitializable, Engine::IDisposable)
public:
    // Without the settings asset nothing is ever offered.
    void Construct(Engine::SignalBus& bus, Config::Season::SeasonHpPackConfig* settings,
                   TK::GameBase::IItemGetter& getter) {
        signalBus = &bus;
        packConfig = settings;
        itemGetter = &getter;
    }
    void Initialize() override;
    void Dispose() override;

    const Config::HpPackCommodityConfig* CurrentCommodity() const { return currCommodity; }
    void ForceCheck();

private:
    const Config::HpPackCommodityConfig* Choose() const;
    void OnScheduleFinished(const Signals::OnScheduleFinishedSignal&) { ForceCheck(); }
    void OnSeasonPicked(const Signals::OnSeasonPickedSignal&) { ForceCheck(); }
    void OnInventoryLoaded(const Tovarek::Signal::OnInventoryLoadedSignal&) { ForceCheck(); }
    void OnCommodityPurchased(const Signals::OnCommodityPurchasedSignal&) { ForceCheck(); }

    Engine::SignalBus* signalBus = nullptr;
    const Config::Season::SeasonHpPackConfig* packConfig = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    const Config::HpPackCommodityConfig* currCommodity = nullptr;
};

}  // namespace Brevant::BusinessLogic::Season

/*
 * Grants voice lines from three config maps keyed by schedule, cloth and dress-up line. Construct
 * must come before Begin, which first catches up on what the inventory already shows as earned and
 * then subscribes for later events. Both paths end in TryToUnlock, whose ownership test makes
 * repeats harmless. OnDestroy takes back what Begin subscribed.
 */
#include "logic/room/RecordedUtteranceUnlocker.h"

#include <algorithm>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(RecordedUtteranceUnlocker);
ENGINE_INJECTABLE(RecordedUtteranceUnlocker);

// Keeps only the addresses, so the bus, the inventory and the map must outlive the component.
void RecordedUtteranceUnlocker::Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items,
                                          const Config::RecordUtteranceUnlockMapConfig& map) {
    bus_ = &bus;
    items_ = &items;
    map_ = &map;
}

void RecordedUtteranceUnlocker::Begin() {
    // Without a bus nothing happens and listening_ stays false, so Begin can still work after a
    // later Construct. A second call while listening neither repeats the checks nor subscribes
    // again.
    if (!bus_ || listening_) return;
    CheckScheduleToUnlock();
    CheckClothToUnlock();
    CheckLineToUnlock();
    bus_->SubscribeUnique<Signals::OnScheduleFinishedSignal>(this, &RecordedUtteranceUnlocker::OnScheduleFinished);
    bus_->SubscribeUnique<Signals::OnClothPickedSignal>(this, &RecordedUtteranceUnlocker::OnClothPicked);
    bus_->SubscribeUnique<Signals::OnLinePickedSignal>(this, &RecordedUtteranceUnlocker::OnLinePicked);
    listening_ = true;
}

void RecordedUtteranceUnlocker::TryToUnlock(const Config::RecordedUtteranceConfig* line) {
    if (line && items_ && !items_->HasItem(line->Id)) items_->AddItem(line->Id, 1);
}

void RecordedUtteranceUnlocker::UnlockBySchedule(const Config::ScheduleConfig* schedule) {
    // One schedule can carry several lines, unlike a cloth or a dress-up line, whose entry holds a
    // single one.
    const auto* list = map_ ? map_->ScheduleRecordedUtteranceMap.Find(schedule) : nullptr;
    if (!list) return;
    for (const auto& line : list->RecordedUtteranceConfigs) TryToUnlock(line.Get());
}

void RecordedUtteranceUnlocker::CheckScheduleToUnlock() {
    if (!map_ || !items_) return;
    const auto& map = map_->ScheduleRecordedUtteranceMap;
    // Keys and values are parallel lists that may differ in length; only complete pairs are
    // visited. With 3 keys and 2 values the third key is ignored.
    for (std::size_t i = 0; i < std::min(map.keys.size(), map.values.size()); ++i) {
        const Config::ScheduleConfig* schedule = map.keys[i].Get();
        const auto* item = schedule ? items_->GetItem<Schedule::IScheduleItem>(schedule->Id) : nullptr;
        // Owning the schedule is not enough, it must have reached Finished. For cloths and lines
        // below, ownership alone counts.
        if (item && item->GetScheduleState() == Defined::ScheduleState::Finished) UnlockBySchedule(schedule);
    }
}

void RecordedUtteranceUnlocker::CheckClothToUnlock() {
    if (!map_ || !items_) return;
    const auto& map = map_->ClothRecordedUtteranceMap;
    for (std::size_t i = 0; i < std::min(map.keys.size(), map.values.size()); ++i) {
        // An unset key is skipped before its Id is read; an unset value is turned away by
        // TryToUnlock.
        if (map.keys[i].Get() && items_->HasItem(map.keys[i].Get()->Id)) TryToUnlock(map.values[i].Get());
    }
}

void RecordedUtteranceUnlocker::CheckLineToUnlock() {
    if (!map_ || !items_) return;
    const auto& map = map_->LineRecordedUtteranceMap;
    for (std::size_t i = 0; i < std::min(map.keys.size(), map.values.size()); ++i) {
        if (map.keys[i].Get() && items_->HasItem(map.keys[i].Get()->Id)) TryToUnlock(map.values[i].Get());
    }
}

void RecordedUtteranceUnlocker::OnScheduleFinished(const Signals::OnScheduleFinishedSignal& signal) {
    UnlockBySchedule(signal.ScheduleConfig);
}

void RecordedUtteranceUnlocker::OnClothPicked(const Signals::OnClothPickedSignal& signal) {
    const Config::RecordedUtteranceConfig* line = nullptr;
    if (map_ && map_->TryGetRecordedUtteranceUnlockByCloth(signal.ClothConfig, line)) TryToUnlock(line);
}

void RecordedUtteranceUnlocker::OnLinePicked(const Signals::OnLinePickedSignal& signal) {
    const Config::RecordedUtteranceConfig* line = nullptr;
    if (map_ && map_->TryGetRecordedUtteranceUnlockByLine(signal.LineConfig, line)) TryToUnlock(line);
}

void RecordedUtteranceUnlocker::OnDestroy() {
    // A component that never began listening has nothing to take back, and its bus_ may still be
    // null.
    if (!listening_) return;
    listening_ = false;
    bus_->TryUnsubscribe<Signals::OnScheduleFinishedSignal>(this, &RecordedUtteranceUnlocker::OnScheduleFinished);
    bus_->TryUnsubscribe<Signals::OnClothPickedSignal>(this, &RecordedUtteranceUnlocker::OnClothPicked);
    bus_->TryUnsubscribe<Signals::OnLinePickedSignal>(this, &RecordedUtteranceUnlocker::OnLinePicked);
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom

/*
 * Looks up the room app item and grants it when its schedule finishes. Begin either unlocks at
 * once or subscribes, and in the second case the signal handler ends the subscription and then
 * unlocks. The listening flag ties these paths together: it keeps Begin from subscribing twice and
 * lets StopListening be called from both the handler and the destruction. Construct has to come
 * before Begin.
 */
#include "logic/room/InteractionRoomApp.h"

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(InteractionRoomGetter);
ENGINE_INJECTABLE(InteractionRoomGetter);
ENGINE_REGISTER_TYPE(InteractionRoomAppUnlocker);
ENGINE_INJECTABLE(InteractionRoomAppUnlocker);

ItemInteractionRoom* InteractionRoomGetter::Get() const {
    return itemGetter_->GetItem<ItemInteractionRoom>(Constants::InteractionRoomAppId);
}

void InteractionRoomAppUnlocker::Construct(Engine::SignalBus& signalBus, TK::GameBase::IItemUpdater& itemUpdater,
                                           TK::Interface::IConfigGetter& configGetter,
                                           Commodity::IScheduleUnlockerSeam* scheduleUnlocker) {
    signalBus_ = &signalBus;
    itemUpdater_ = &itemUpdater;
    configGetter_ = &configGetter;
    scheduleUnlocker_ = scheduleUnlocker;
}

void InteractionRoomAppUnlocker::Begin() {
    // Without a bus nothing was injected, so this return also protects the uses of the other
    // pointers below.
    if (!signalBus_ || listening_) return;
    const auto* schedule = itemUpdater_->GetItem<Schedule::IScheduleItem>(unlockSchedule);
    if (schedule && schedule->GetScheduleState() == Defined::ScheduleState::Finished &&
        !itemUpdater_->HasItem(Constants::InteractionRoomAppId)) {
        Unlock();
        return;
    }
    signalBus_->SubscribeUnique<Signals::OnScheduleFinishedSignal>(this, &InteractionRoomAppUnlocker::OnScheduleFinished);
    listening_ = true;
}

void InteractionRoomAppUnlocker::OnScheduleFinished(const Signals::OnScheduleFinishedSignal& signal) {
    // The signal is fired for other schedules too, so anything but the awaited id leaves the
    // subscription in place.
    if (!signal.ScheduleConfig || signal.ScheduleConfig->Id != unlockSchedule) return;
    // Dropped before the unlock, so a finish signal raised while unlocking cannot enter here
    // again.
    StopListening();
    Unlock();
}

void InteractionRoomAppUnlocker::Unlock() {
    // The app comes first, so it is granted even when there is no follow-up schedule or unlocker.
    itemUpdater_->GetOrAddItem<ItemInteractionRoom>(Constants::InteractionRoomAppId);
    if (scheduleUnlockedWithApp == 0 || !scheduleUnlocker_) return;
    scheduleUnlocker_->TryToUnlock(configGetter_->GetConfig<Config::ScheduleConfig>(scheduleUnlockedWithApp));
}

void InteractionRoomAppUnlocker::StopListening() {
    if (!listening_) return;
    listening_ = false;
    signalBus_->TryUnsubscribe<Signals::OnScheduleFinishedSignal>(this, &InteractionRoomAppUnlocker::OnScheduleFinished);
}

void InteractionRoomAppUnlocker::OnDestroy() { StopListening(); }

}  // namespace Brevant::BusinessLogic::InteractiveRoom

/*
 * Runs the battery batch and the speed-up cool-down as two timers, and turns their ends into item
 * state, a red dot and signals. Pick and load both go through RefreshTimerState, which either
 * subscribes to a running timer or calls OnTimerFinish directly. Claim and SpeedUp clear the dirty
 * flag and restart a timer, whose end sets the flag again.
 */
#include "logic/batterysmith/BatterySmith.h"

#include "definitions/defined/Constants.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic {

ENGINE_REGISTER_TYPE(BatterySmith);
ENGINE_INJECTABLE(BatterySmith);

void BatterySmith::Construct(Timer::ITimer* timerService, TK::GameBase::IItemUpdater* updater,
                             Engine::Id<RedDot::IRedDotNode*, 902001024> redDot, TK::GameBase::DiceRoller* dice) {
    timer = timerService;
    itemUpdater = updater;
    unreadSetter = redDot.Get();
    diceRoller = dice;
}

// The cool-down is nothing but its running timer; with no timer service bound, a speed-up is
// always allowed.
bool BatterySmith::CanSpeedUp() const { return !timer || !timer->IsTicking(SpeedUpTimerId); }

void BatterySmith::SetIsDirty(bool value) {
    ItemApp::SetIsDirty(value);
    if (unreadSetter) unreadSetter->Set(ItemId(), value);
}

// claimableCount is not among the saved fields, so this is what restores it: after a load with the
// batch timer over, the finish step sets it to 2 again.
void BatterySmith::RefreshTimerState() {
    if (!timer) return;
    if (timer->IsTicking(AssembleTimerId)) {
        timer->Subscribe(AssembleTimerId, this);
    } else {
        OnTimerFinish(AssembleTimerId);
    }
    if (timer->IsTicking(SpeedUpTimerId)) {
        timer->Subscribe(SpeedUpTimerId, this);
    } else {
        OnTimerFinish(SpeedUpTimerId);
    }
}

void BatterySmith::Unwatch() {
    if (!timer) return;
    timer->Unsubscribe(AssembleTimerId, this);
    timer->Unsubscribe(SpeedUpTimerId, this);
}

void BatterySmith::OnTimerUpdate(std::int32_t, float) {}

void BatterySmith::OnTimerFinish(std::int32_t timerId) {
    if (timerId == AssembleTimerId) {
        // Assigned, not added: a finish step that runs again at the next load leaves 2 batteries
        // to claim, not 4. It is set before the signal so that handlers read the new count.
        claimableCount = BatchCount;
        SetIsDirty(true);
        if (SignalBus) SignalBus->Fire(OnBatterySmithCanClaimSignal());
    } else if (timerId == SpeedUpTimerId) {
        SetIsDirty(true);
        if (SignalBus) SignalBus->Fire(OnBatterySmithCanSpeedUpSignal());
    }
}

void BatterySmith::Claim() {
    if (claimableCount <= 0) return;
    // From here to the reset below, the field holds the amount granted, used alike for the item,
    // the signal and the item's own count (1 becomes 3 at the first claim).
    claimableCount = RefreshClaimableCount();
    if (itemUpdater) itemUpdater->AddItem(Constants::HpId, claimableCount);
    if (SignalBus) SignalBus->Fire(Signals::OnAcquireCurrencySignal(claimableCount, Constants::HpId, "bs"));
    SetNum(Num() + claimableCount);
    claimableCount = 0;
    SetIsDirty(false);
    // Without a timer service the batteries are still granted, but no new batch starts.
    if (!timer) return;
    timer->Stop(AssembleTimerId);
    timer->Start(AssembleTimerId, static_cast<float>(timeCost), this);
}

void BatterySmith::SpeedUp() {
    if (!CanSpeedUp()) return;
    SetIsDirty(false);
    // Both ends included: the roller's upper end is excluded.
    const std::int32_t minutes = diceRoller ? diceRoller->RollFromRange(speedUpRange.first, speedUpRange.second + 1)
                                            : speedUpRange.first;
    // A roll of 50 gives 3000 s, so a batch just started drops from 28800 s to 25800 s. Without a
    // roller the low end, 1 minute, takes off 60 s.
    const std::int32_t seconds = MinuteToSeconds(minutes);
    if (timer) {
        timer->AddTime(AssembleTimerId, static_cast<float>(-seconds));
        timer->Stop(SpeedUpTimerId);
        timer->Start(SpeedUpTimerId, static_cast<float>(speedUpCd), this);
    }
    // Raised before the signal: the speed-up count checker reads SpeedUpCount() inside its handler
    // and would otherwise compare the old count.
    ++speedUpCount;
    if (SignalBus) SignalBus->Fire(OnBatterySmithSpeedUpSignal(seconds));
}

std::string BatterySmith::ToString() const {
    return "[BatterySmith " + ItemApp::ToString() + "\n" + Engine::Format("timeCost={0}, speedUpCd={1}\n", timeCost, speedUpCd) +
           Engine::Format("speedUpRange=({0},{1})\n", speedUpRange.first, speedUpRange.second) +
           Engine::Format("claimableCount={0},\n", claimableCount) + "]";
}

void BatterySmith::OnPicked() {
    ItemApp::OnPicked();
    RefreshTimerState();
}

void BatterySmith::OnLoaded() {
    ItemApp::OnLoaded();
    RefreshTimerState();
}

void BatterySmith::OnRemoved() {
    // Unsubscribes before the base handles the removal, the reverse of pick and load, where the
    // base goes first.
    Unwatch();
    ItemApp::OnRemoved();
}

}  // namespace Brevant::BusinessLogic

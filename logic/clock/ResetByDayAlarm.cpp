/*
 * Compares a saved tick count with the game clock to decide whether a daily reset is due, then
 * relies on the new-day signal for the following ones. Construct must run before Initialize, which
 * uses the clock and bus unchecked.
 */
#include "logic/clock/ResetByDayAlarm.h"

#include "framework/logging/TKLog.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

ResetByDayAlarm::~ResetByDayAlarm() {
    if (signalBus) signalBus->TryUnsubscribe<Signals::OnNewDayArrivedSignal>(this, &ResetByDayAlarm::OnNewDayArrived);
}

void ResetByDayAlarm::Initialize(std::function<void()> onResetAction) {
    // Stored before the check, since an overdue reset calls it at once.
    onReset = std::move(onResetAction);
    // A fresh alarm holds 0, which lies before any real date, so it resets here.
    if (resetTs < dateTime->Now().Ticks()) Reset();
    signalBus->SubscribeUnique<Signals::OnNewDayArrivedSignal>(this, &ResetByDayAlarm::OnNewDayArrived);
}

void ResetByDayAlarm::Reset() {
    const Engine::DateTime tomorrow = dateTime->Tomorrow();
    resetTs = tomorrow.Ticks();
    TK::TKLog::LogInfo("[ResetByDayAlarm]重置过期时间为:{0}", tomorrow);
    if (onReset) onReset();
}

void ResetByDayAlarm::OnNewDayArrived(const Signals::OnNewDayArrivedSignal&) { Reset(); }

}  // namespace Brevant::BusinessLogic::DateTimeUtils

ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::DateTimeUtils::ResetByDayAlarm);

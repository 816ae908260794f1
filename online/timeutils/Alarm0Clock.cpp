/*
 * Polls the game clock's date in a chain of one-second delayed calls, where every check books its
 * successor before it compares dates. Initialize must run first: it records the starting date and
 * connects the calibration signal that starts the chain. A later date is stored and then
 * announced.
 */
#include "online/timeutils/Alarm0Clock.h"

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::TimeUtils {

Alarm0Clock::Alarm0Clock(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::RoutineScheduler& scheduler)
    : signalBus_(signalBus), dateTime_(dateTime), scheduler_(scheduler) {}

Alarm0Clock::~Alarm0Clock() {
    // The booked call captures this, so it must not outlive the object.
    if (scheduler_.IsRunning(handle_)) scheduler_.Stop(handle_);
}

void Alarm0Clock::Initialize() {
    today_ = dateTime_.Today().Ticks();
    calibrated_ = signalBus_.Connect<Defined::Signals::OnTimeCalibratedSignal>([this] { RestartCountDownTimer(); });
}

bool Alarm0Clock::IsRunning() const {
    return scheduler_.IsRunning(handle_);
}

void Alarm0Clock::RestartCountDownTimer() {
    if (IsRunning()) return;
    // The first check runs at once, then one a second.
    Check();
}

void Alarm0Clock::Check() {
    Engine::RoutineOptions options;
    options.segment = Engine::RoutineSegment::Realtime;
    // Scheduled before the signal, so that a receiver sees the check running.
    handle_ = scheduler_.CallAfter(1.0, [this] { Check(); }, options);
    const std::int64_t today = dateTime_.Today().Ticks();
    if (today_ < today) {
        // Stored before the signal goes out, so a check started while receivers run does not
        // announce the same day again.
        today_ = today;
        OnNewDayArrived();
    }
}

void Alarm0Clock::OnNewDayArrived() {
    TK::TKLog::LogInfo("[Alarm0Clock 新一天到了:" + dateTime_.Now().ToString() + "]");
    signalBus_.Fire(BusinessLogic::Signals::OnNewDayArrivedSignal{&dateTime_});
    // Check has already booked the next call, so this normally returns at once.
    RestartCountDownTimer();
}

}  // namespace Brevant::Support::TimeUtils

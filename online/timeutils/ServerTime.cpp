/*
 * Keeps game time by asking a server for the time and adding the unscaled seconds counted since
 * the reply. Calibrate sends a query; its reply goes to OnTimeFetched, which sets the base and
 * fires the calibrated signal, and its failure goes to ScheduleCalibrate, which books another
 * Calibrate. Construct must come before Initialize, or no query goes out and focus changes are not
 * heard.
 */
#include "online/timeutils/ServerTime.h"

#include <algorithm>
#include <cmath>

#include "definitions/interfaces/IServerTimeApi.h"
#include "framework/logging/TKLog.h"
#include "platform/core/TimeSpan.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::TimeUtils {

ServerTime::ServerTime(Engine::RoutineScheduler& scheduler, std::function<double()> unscaledSeconds,
                       double maxRetryWaitSeconds)
    : scheduler_(scheduler),
      unscaledSeconds_(std::move(unscaledSeconds)),
      maxRetryWaitSeconds_(std::max(kQuickRetrySeconds, maxRetryWaitSeconds)) {}

ServerTime::~ServerTime() {
    *alive_ = false;
    focus_.Disconnect();
    if (scheduler_.IsRunning(retry_)) scheduler_.Stop(retry_);
}

void ServerTime::Construct(Defined::Interfaces::IServerTimeApi& api, Engine::SignalBus& signalBus) {
    api_ = &api;
    signalBus_ = &signalBus;
}

void ServerTime::Initialize() {
    Calibrate();
    if (signalBus_ != nullptr) {
        focus_ = signalBus_->Connect<Defined::Signals::OnGameFocusChangedSignal>(
            [this](const Defined::Signals::OnGameFocusChangedSignal& signal) { OnGameFocusChanged(signal); });
    }
}

// Failures 1 to 10 wait 0.1 s; failure 11 waits 0.1 * 2 = 0.2 s and failure 16 waits 0.1 * 2^6 =
// 6.4 s. With a 30 s limit, failure 19 would reach 51.2 s and is cut to 30.
double ServerTime::RetryDelay(int failures) const {
    if (failures <= kQuickRetries) return kQuickRetrySeconds;
    const double doubled = kQuickRetrySeconds * std::pow(2.0, std::min(failures - kQuickRetries, 30));
    return std::min(doubled, maxRetryWaitSeconds_);
}

bool ServerTime::IsRetryPending() const {
    return scheduler_.IsRunning(retry_);
}

void ServerTime::Calibrate() {
    // Only the flag drops here: Now() goes on counting from the previous server time until a new
    // reply replaces it. failures_ stays too, so a focus gain does not bring back the quick
    // retries.
    hasCalibrated_ = false;
    if (scheduler_.IsRunning(retry_)) scheduler_.Stop(retry_);
    if (api_ == nullptr) return;
    const std::uint64_t generation = ++generation_;
    std::weak_ptr<bool> alive = alive_;
    api_->QueryTime().Then(
        [this, alive, generation](std::int64_t milliseconds) {
            // The weak pointer is tested first, because generation_ is a member and cannot be read
            // once the clock is gone.
            if (alive.expired() || generation != generation_) return;
            OnTimeFetched(milliseconds);
        },
        [this, alive, generation]() {
            if (alive.expired() || generation != generation_) return;
            ScheduleCalibrate();
        });
}

void ServerTime::ScheduleCalibrate() {
    ++failures_;
    Engine::RoutineOptions options;
    options.segment = Engine::RoutineSegment::Realtime;
    retry_ = scheduler_.CallAfter(RetryDelay(failures_), [this] {
        // Cleared first, so that Calibrate finds no retry to stop while it runs inside that very
        // call.
        retry_ = {};
        Calibrate();
    }, options);
}

void ServerTime::OnTimeFetched(std::int64_t milliseconds) {
    hasCalibrated_ = true;
    failures_ = 0;
    serverUnixTs_ = milliseconds;
    // Base and checkpoint change together and before the signal, so receivers that call Now() get
    // the new time.
    chkPtTime_ = unscaledSeconds_();
    if (signalBus_ != nullptr) signalBus_->Fire(Defined::Signals::OnTimeCalibratedSignal{this});
}

void ServerTime::OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal) {
    if (signal.HasFocus) Calibrate();
}

Engine::DateTime ServerTime::Now() const {
    if (serverUnixTs_ != 0) {
        const double elapsed = unscaledSeconds_() - chkPtTime_;
        const auto ticks = static_cast<std::int64_t>(std::llround(elapsed * static_cast<double>(Engine::TimeSpan::TicksPerSecond)));
        return Engine::DateTime::FromUnixTimeMilliseconds(serverUnixTs_).AddTicks(ticks).ToLocalTime();
    }
    const Engine::DateTime device = Engine::DateTime::Now();
    TK::TKLog::LogWarning("[ServerTime] return untrusted now.:" + device.ToString());
    return device;
}

bool ServerTime::IsHoliday(Engine::DateTime date) const {
    const auto day = date.DayOfWeek();
    return day == Engine::DayOfWeek::Saturday || day == Engine::DayOfWeek::Sunday;
}

}  // namespace Brevant::Support::TimeUtils

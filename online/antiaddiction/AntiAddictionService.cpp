/*
 * Decides whether the current player may play and answers with a promise, rejected on a refusal.
 * Query asks for the real-name status and then runs Check, which is virtual, so the derived
 * class's policy applies there too. The strict policy looks at login and age alone; the
 * time-window one adds day, hour and played time. The latter can also repeat itself: ScheduleCheck
 * and RunCheck call each other through one timer handle.
 */
#include "online/antiaddiction/AntiAddictionService.h"

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "online/remoterequest/HalvoRequestException.h"
#include "online/remoterequest/IAntiAddictionApi.h"
#include "online/timeutils/UserOnlineTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/di/CodedError.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::AntiAddiction {

namespace {

// The target is settled through a captured copy, so this relies on copies of a promise sharing one
// state.
void Follow(const Engine::Promise<void>& from, Engine::Promise<void> to) {
    from.Then([to] { to.Resolve(); }, [to](const std::exception_ptr& error) { to.Reject(error); });
}

Engine::Promise<void> Refuse(const char* message) {
    return Engine::Promise<void>::Rejected(std::make_exception_ptr(
        RemoteRequest::HalvoRequestException(RemoteRequest::HalvoRequestError::AntiAddictionFailed, message)));
}

}  // namespace

AntiAddictionService::~AntiAddictionService() {
    *alive_ = false;
}

void AntiAddictionService::Construct(Defined::Interfaces::IUser& user, RemoteRequest::IAntiAddictionApi& api,
                                     Engine::SignalBus& signalBus) {
    user_ = &user;
    api_ = &api;
    signalBus_ = &signalBus;
}

Engine::Promise<void> AntiAddictionService::Query() {
    Engine::Promise<void> result;
    // expired() turns true once the service and its alive_ are gone; the callbacks that use this
    // then return at once. They test whether the flag exists, not its value.
    std::weak_ptr<bool> alive = alive_;
    api_->QueryRealNameAuth().Then(
        [this, alive, result] {
            if (!alive.expired()) Follow(Check(), result);
        },
        [this, alive, result](const std::exception_ptr& error) {
            if (alive.expired()) return;
            // -1: still in progress or no readable reply; the partner service may know.
            if (Engine::ErrorCode(error).value_or(0) != -1) {
                // An error without a code ends here too: value_or gives 0, which is not -1.
                result.Reject(error);
                return;
            }
            api_->QueryRealNameAuth3rdParty().Then(
                [this, alive, result] {
                    if (!alive.expired()) Follow(Check(), result);
                },
                [result](const std::exception_ptr& partnerError) { result.Reject(partnerError); });
        });
    return result;
}

bool AntiAddictionService::PassesWithoutRules() {
    TK::TKLog::LogInfo("[AntiAddictionService]检查防沉迷状态");
    if (!user_->IsLogin()) {
        TK::TKLog::LogInfo("[AntiAddictionService]通过：还未登陆，暂不检查");
        return true;
    }
    // Age 17 goes on to the rules, 18 passes. Login is tested first, so the age of a player who is
    // not logged in is not read.
    if (user_->Age() > 17) {
        TK::TKLog::LogInfo("[AntiAddictionService]通过：成年人");
        return true;
    }
    return false;
}

Engine::Promise<void> AntiAddictionService::Check() {
    if (PassesWithoutRules()) return Engine::Promise<void>::Resolved();
    signalBus_->Fire(Channel::Signals::OnUnderAgeSignal{});
    return Refuse(kMinorMessage);
}

AntiAddictionServiceFullAge::~AntiAddictionServiceFullAge() {
    // The waiting call captures this without looking at alive_, so it must not outlive the object.
    if (scheduler_.IsRunning(handle_)) scheduler_.Stop(handle_);
}

void AntiAddictionServiceFullAge::Construct(Defined::Interfaces::IUser& user, RemoteRequest::IAntiAddictionApi& api,
                                            Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime,
                                            TimeUtils::UserOnlineTimeToday& onlineToday) {
    AntiAddictionService::Construct(user, api, signalBus);
    dateTime_ = &dateTime;
    onlineToday_ = &onlineToday;
}

Engine::Promise<void> AntiAddictionServiceFullAge::Check() {
    if (PassesWithoutRules()) return Engine::Promise<void>::Resolved();
    // Read once, so that day, holiday and hour are judged for the same moment.
    const Engine::DateTime now = dateTime_->Now();
    const Engine::DayOfWeek day = now.DayOfWeek();
    const char* refusal = nullptr;
    const bool playDay = day == Engine::DayOfWeek::Friday || day == Engine::DayOfWeek::Saturday ||
                         day == Engine::DayOfWeek::Sunday || dateTime_->IsHoliday(now);
    const Engine::TimeSpan time = now.TimeOfDay();
    // The first failing rule picks the message. On a Friday with 1800 s played, 20:30 passes and
    // 21:00 is refused; at 20:30 with exactly 3600 s the limit refuses. A Wednesday that is no
    // holiday is refused at any hour.
    if (!playDay) {
        refusal = "今天非节假日，不可以进行游戏";
    } else if (time < Engine::TimeSpan::FromHours(20.0) || time >= Engine::TimeSpan::FromHours(21.0)) {
        refusal = "当前时间段不可以进行游戏";
    } else if (!(onlineToday_->GetTotal() < UnderageTimeLimit)) {
        refusal = "当天游戏时间已超过限制";
    }
    if (refusal == nullptr) return Engine::Promise<void>::Resolved();
    signalBus_->Fire(OnAntiAddictionStopPlaySignal{});
    return Refuse(refusal);
}

bool AntiAddictionServiceFullAge::IsRechecking() const {
    return scheduler_.IsRunning(handle_);
}

void AntiAddictionServiceFullAge::ScheduleCheck() {
    // At most one call waits at a time, so repeated focus gains do not stack up checks.
    if (!user_->IsLogin() || user_->Age() > 17 || IsRechecking()) return;
    Engine::RoutineOptions options;
    options.segment = Engine::RoutineSegment::Realtime;
    handle_ = scheduler_.CallAfter(1.0, [this] { RunCheck(); }, options);
}

void AntiAddictionServiceFullAge::RunCheck() {
    // Cleared before Check, or the call now running could still count as a waiting one and keep
    // ScheduleCheck from arranging the next.
    handle_ = {};
    std::weak_ptr<bool> alive = alive_;
    Check().Then(
        [this, alive] {
            // A pass at 20:59:59 leads to another check about a second later, whose refusal ends
            // the chain. Check has fired the stop signal by then, so the rejection handler is
            // empty.
            if (!alive.expired()) ScheduleCheck();
        },
        [] {});
}

void AntiAddictionServiceFullAge::OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal) {
    if (signal.HasFocus) {
        ScheduleCheck();
    } else if (IsRechecking()) {
        scheduler_.Stop(handle_);
    }
}

}  // namespace Brevant::Support::AntiAddiction

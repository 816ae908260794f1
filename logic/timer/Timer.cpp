/*
 * Runs countdowns kept in two parallel lists, handles and their ids, which must change together at
 * the same index. After login a routine calls Tick once a second, which updates watchers and
 * passes expired timers to FinishAt. Quitting or losing focus stamps the time in nowTicks; once
 * the clock is calibrated and the user has logged in, MinusElapsedTime charges the absence to the
 * timers. Watchers may call back into the service while being notified, so handles removed
 * meanwhile are parked in retired until the outermost delivery ends.
 */
#include "logic/timer/Timer.h"

#include <algorithm>
#include <unordered_set>

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "platform/core/TimeSpan.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::Timer {

using TK::TKLog;

namespace {

// Waits before ticking, so no tick happens inside the call that starts the routine. The timer
// pointer is raw; the destructor stops the routine.
Engine::Routine TickEverySecond(Timer* timer) {
    for (;;) {
        co_await Engine::Wait::SecondsRealtime(1.0);
        timer->Tick();
    }
}

// Whole seconds of a tick count, rounded to the nearest, halves to the even second.
std::int64_t RoundToSeconds(std::int64_t ticks) {
    constexpr std::int64_t perSecond = Engine::TimeSpan::TicksPerSecond;
    std::int64_t q = ticks / perSecond;
    std::int64_t r = ticks % perSecond;
    // Division truncates toward zero, so a negative rest is shifted to give the floor: -1.5
    // seconds becomes q = -2 with half a second left over.
    if (r < 0) {
        r += perSecond;
        --q;
    }
    // On an exact half only an odd q moves up: 2.5 seconds stays 2, 3.5 becomes 4, and -1.5 stays
    // -2.
    if (2 * r > perSecond || (2 * r == perSecond && (q % 2 != 0))) ++q;
    return q;
}

}  // namespace

Timer::Timer() = default;

Timer::~Timer() {
    if (signalBus) {
        signalBus->TryUnsubscribe<Tovarek::Signal::OnUserLoginSignal>(this, &Timer::OnUserLogin);
        signalBus->TryUnsubscribe<Defined::Signals::OnTimeCalibratedSignal>(this, &Timer::OnTimeCalibrated);
        signalBus->TryUnsubscribe<Defined::Signals::OnGameQuitSignal>(this, &Timer::OnGameQuit);
        signalBus->TryUnsubscribe<Defined::Signals::OnGameFocusChangedSignal>(this, &Timer::OnGameFocusChanged);
    }
    // The routine calls Tick through a raw pointer, so it is stopped before the handles go.
    coroutineHandle.Stop();
    for (HandlePtr& handle : timerHandles) ReleaseHandle(std::move(handle));
}

void Timer::Initialize() {
    // Until OnUserLogin sets this flag, CalibrationHandler charges no time, even if the clock is
    // already calibrated.
    handlesInitialized = false;
    signalBus->SubscribeUnique<Tovarek::Signal::OnUserLoginSignal>(this, &Timer::OnUserLogin);
    signalBus->SubscribeUnique<Defined::Signals::OnTimeCalibratedSignal>(this, &Timer::OnTimeCalibrated);
    signalBus->SubscribeUnique<Defined::Signals::OnGameQuitSignal>(this, &Timer::OnGameQuit);
    signalBus->SubscribeUnique<Defined::Signals::OnGameFocusChangedSignal>(this, &Timer::OnGameFocusChanged);
    CalibrationHandler();
}

void Timer::OnLoaded() {
    // The loaded handles replace the earlier ones; the lists are rebuilt from the handles.
    std::vector<HandlePtr> loaded = std::move(timerHandles);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before being
    // refilled.
    timerHandles.clear();
    timerIds.clear();
    std::unordered_set<std::int32_t> seen;
    for (HandlePtr& handle : loaded) {
        if (!handle) continue;
        // The first handle with an id wins. Ids must stay unique because lookups by id stop at the
        // first match.
        if (!seen.insert(handle->Id).second) {
            TKLog::LogWarning("[Timer]Dropped a second timer with id = {0} from the archive.", handle->Id);
            continue;
        }
        handle->timerDelegate = this;
        // Whether the timer is over gets decided afresh by the next offline charge or tick, which
        // then also notifies its watchers.
        handle->HasFinished = false;
        timerIds.push_back(handle->Id);
        timerHandles.push_back(std::move(handle));
    }
}

Engine::DateTime Timer::Now() const { return dateTime->Now(); }

// The result is valid for both lists, since they share positions; -1 means not live.
std::ptrdiff_t Timer::IndexOf(std::int32_t id) const {
    auto it = std::find(timerIds.begin(), timerIds.end(), id);
    return it == timerIds.end() ? -1 : it - timerIds.begin();
}

// Searches by address rather than id: if a watcher stops a timer and starts another with the same
// id, the new one must not be taken for the old.
std::ptrdiff_t Timer::IndexOf(const TimerHandle* handle) const {
    for (std::size_t i = 0; i < timerHandles.size(); ++i) {
        if (timerHandles[i].get() == handle) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

const TimerHandle* Timer::Handle(std::int32_t id) const {
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? nullptr : timerHandles[static_cast<std::size_t>(i)].get();
}

bool Timer::IsTicking(std::int32_t id) const { return IndexOf(id) >= 0; }

Timer::HandlePtr Timer::ClaimHandle() { return HandlePtr(TK::GameBase::ObjectPool<TimerHandle>::Claim()); }

// While a delivery is running, the handle is parked instead of pooled. Otherwise Deliver could
// still be reading it, or Start could claim it again for another timer.
void Timer::ReleaseHandle(HandlePtr handle) {
    if (!handle) return;
    if (delivering > 0) {
        retired.push_back(std::move(handle));
        return;
    }
    // Ownership is given up first, so the smart pointer does not also dispose of an object that
    // now belongs to the pool.
    TimerHandle* raw = handle.release();
    TK::GameBase::ObjectPool<TimerHandle>::Release(raw);
}

void Timer::Start(std::int32_t id, float seconds, ITimerWatcher* watcher) {
    if (IsTicking(id)) {
        TKLog::LogWarning("[Timer]Already has a timer with same id = {0}, ignore.", id);
        return;
    }
    HandlePtr handle = ClaimHandle();
    // Read once, so begin and finish lie exactly the requested span apart.
    const std::int64_t now = Now().Ticks();
    handle->beginTicks = now;
    // The product is formed in double because a float keeps only about seven digits, too few for
    // large tick counts.
    handle->finishTicks =
        now + static_cast<std::int64_t>(static_cast<double>(seconds) * Engine::TimeSpan::TicksPerSecond);
    handle->Id = id;
    handle->Total = seconds;
    handle->elapsed = 0;
    handle->HasFinished = false;
    handle->version = TimerHandle::kVersion1;
    handle->timerDelegate = this;
    handle->Subscribe(watcher);
    timerIds.push_back(id);
    timerHandles.push_back(std::move(handle));
}

void Timer::Subscribe(std::int32_t id, ITimerWatcher* watcher) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) {
        TKLog::LogWarning("[Timer]Failed to find live timer with id = {0}, cannot continue.", id);
        return;
    }
    timerHandles[static_cast<std::size_t>(i)]->Subscribe(watcher);
}

void Timer::Unsubscribe(std::int32_t id, ITimerWatcher* watcher) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i >= 0) timerHandles[static_cast<std::size_t>(i)]->Unsubscribe(watcher);
}

void Timer::AddTime(std::int32_t id, float seconds) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) {
        TKLog::LogWarning("[Timer]Failed to find live timer with id = {0}, ignore AddTime request.", id);
        return;
    }
    timerHandles[static_cast<std::size_t>(i)]->AddTime(seconds);
}

float Timer::RemainTime(std::int32_t id) const {
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? 0.0f : timerHandles[static_cast<std::size_t>(i)]->RemainTime();
}

void Timer::Stop(std::int32_t id) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) return;
    // Taken out before the erase, so the handle outlives its list entry and ReleaseHandle can park
    // it when a watcher made this call.
    HandlePtr handle = std::move(timerHandles[static_cast<std::size_t>(i)]);
    timerHandles.erase(timerHandles.begin() + i);
    timerIds.erase(timerIds.begin() + i);
    ReleaseHandle(std::move(handle));
}

// Calls each watcher from a copy of the list, because a callback may subscribe or unsubscribe and
// so change the original during the walk.
template <class F>
void Timer::Deliver(TimerHandle& handle, F&& call) {
    const std::vector<ITimerWatcher*>* current = handle.Watchers();
    if (!current || current->empty()) return;
    TK::GameBase::PooledList<ITimerWatcher*> snapshot = TK::GameBase::ListPool<ITimerWatcher*>::Claim(4);
    snapshot->assign(current->begin(), current->end());
    const std::int32_t id = handle.Id;
    ++delivering;
    for (ITimerWatcher* watcher : *snapshot) {
        // Asked again before each call, so a watcher unsubscribed by an earlier one in this round
        // is skipped. One added during the round is not in the copy and waits for the next
        // delivery.
        if (handle.Id != id || !handle.HasWatcher(watcher)) continue;
        call(*watcher);
    }
    EndDelivery();
}

// Deliveries can nest. Going from 2 to 1 releases nothing; only going from 1 to 0 hands the parked
// handles to the pool, as ReleaseHandle then no longer parks them.
void Timer::EndDelivery() {
    if (--delivering > 0) return;
    std::vector<HandlePtr> done = std::move(retired);
    retired.clear();
    for (HandlePtr& h : done) ReleaseHandle(std::move(h));
}

// Removes the timer before telling its watchers, so in OnTimerFinish the id is no longer live and
// can be started again at once. The local handle keeps the watcher list alive until the delivery
// is over.
void Timer::FinishAt(std::size_t index) {
    HandlePtr handle = std::move(timerHandles[index]);
    timerHandles.erase(timerHandles.begin() + static_cast<std::ptrdiff_t>(index));
    timerIds.erase(timerIds.begin() + static_cast<std::ptrdiff_t>(index));
    const std::int32_t id = handle->Id;
    Deliver(*handle, [id](ITimerWatcher& w) { w.OnTimerFinish(id); });
    ReleaseHandle(std::move(handle));
}

// Walks by index because watchers may add or remove timers in the middle of the loop, which would
// invalidate iterators. A timer that runs out sends a last update before its finish.
void Timer::Tick() {
    for (std::size_t i = 0; i < timerHandles.size();) {
        TimerHandle* handle = timerHandles[i].get();
        handle->elapsed += 1;
        const float remain = handle->RemainTime();
        const std::int32_t id = handle->Id;
        Deliver(*handle, [id, remain](ITimerWatcher& w) { w.OnTimerUpdate(id, remain); });
        // Earlier entries may have been removed during the callbacks, so the position is looked up
        // again: if the handle was at 2 and entry 0 was stopped, it is now at 1 and the walk goes
        // on at 2.
        const std::ptrdiff_t at = IndexOf(handle);
        if (at < 0) continue;  // stopped by a watcher: the next one now sits at i
        if (remain <= 0) handle->HasFinished = true;
        if (handle->HasFinished) {
            FinishAt(static_cast<std::size_t>(at));
            // The erase moved the next timer into this slot, so the index does not advance.
            i = static_cast<std::size_t>(at);
        } else {
            i = static_cast<std::size_t>(at) + 1;
        }
    }
}

void Timer::MinusElapsedTime() {
    // Zero means no absence is waiting to be charged.
    if (nowTicks == 0) return;
    const Engine::DateTime now = Now();
    TKLog::LogInfo("[Timer]MinusElapsedTime::时间更新，now = {0}, nowTicks = {1}", now, nowTicks);
    // A clock that went back counts as no time rather than as extra time.
    const std::int64_t seconds = std::max<std::int64_t>(0, RoundToSeconds(now.Ticks() - nowTicks));
    // Cleared before any watcher runs, so one absence is charged once even if calibration and
    // login both arrive. Leaving at second 100 and being charged at 160.4 takes 60 seconds off,
    // and a repeated call returns early.
    nowTicks = 0;
    for (std::size_t i = 0; i < timerHandles.size();) {
        TimerHandle* handle = timerHandles[i].get();
        handle->ApplyOfflineTime(seconds);
        // A timer that ran out during the absence gets its finish call here, without an update
        // before it.
        if (handle->HasFinished) {
            FinishAt(i);  // a watcher may have changed the list: walk on from the same index
        } else {
            ++i;
        }
    }
}

// Login and calibration may come in either order; whichever completes the conditions triggers the
// charge.
void Timer::CalibrationHandler() {
    if (dateTime && dateTime->HasCalibrated() && handlesInitialized) MinusElapsedTime();
}

void Timer::OnTimeCalibrated(const Defined::Signals::OnTimeCalibratedSignal&) { CalibrationHandler(); }

void Timer::OnUserLogin(const Tovarek::Signal::OnUserLoginSignal&) {
    for (HandlePtr& handle : timerHandles) handle->timerDelegate = this;
    handlesInitialized = true;
    CalibrationHandler();
    // A repeated login keeps the running routine; a second one would tick every timer twice a
    // second.
    if (IsRoutineRunning()) return;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        TKLog::LogError("[Timer]no routine scheduler: the timers do not tick");
        return;
    }
    coroutineHandle =
        scheduler->Start(TickEverySecond(this), {.tag = "Timer", .segment = Engine::RoutineSegment::Realtime});
}

bool Timer::IsRoutineRunning() const { return coroutineHandle.IsRunning(); }

void Timer::OnGameQuit(const Defined::Signals::OnGameQuitSignal&) {
    nowTicks = Now().Ticks();
    TKLog::LogInfo("[Timer]退出游戏：更新nowTicks = {0}", nowTicks);
}

void Timer::OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal) {
    // Regaining focus charges nothing by itself; the stamp waits for the next calibration or
    // login, and a later focus loss or quit overwrites it.
    if (signal.HasFocus) return;
    nowTicks = Now().Ticks();
    TKLog::LogInfo("[Timer]失去焦点：更新nowTicks = {0}", nowTicks);
}

}  // namespace Brevant::BusinessLogic::Timer

ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Timer::Timer);

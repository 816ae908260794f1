/*
 * Keeps one countdown in either of two ways, chosen by the version: the clock against finishTicks,
 * or Total against counted elapsed seconds. A change of time here just sets HasFinished; removing
 * the handle and calling its watchers is left to the owner. The watcher list comes from a pool at
 * the first Subscribe and goes back in OnEnterPool.
 */
#include "logic/timer/TimerHandle.h"

#include <algorithm>
#include <cmath>

#include "logic/timer/ITimer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/TimeSpan.h"

namespace Brevant::BusinessLogic::Timer {

std::int64_t TimerHandle::NowTicks() const {
    // Before the clock is set, beginTicks stands in for now, so AddTime marks a V1 handle finished
    // just when its end moves to or before its start.
    return timerDelegate ? timerDelegate->Now().Ticks() : beginTicks;
}

float TimerHandle::RemainTime() const {
    if (IsV1() && timerDelegate) {
        return static_cast<float>(static_cast<double>(finishTicks - NowTicks()) /
                                  static_cast<double>(Engine::TimeSpan::TicksPerSecond));
    }
    // A V1 handle that has no clock yet (loaded, before login) counts its ticks.
    if (IsV1()) return Total - elapsed;
    return std::max(0.0f, Total - elapsed);
}

void TimerHandle::AddTime(float seconds) {
    if (IsV1()) {
        finishTicks += static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) *
                                                              static_cast<double>(Engine::TimeSpan::TicksPerSecond)));
        if (NowTicks() >= finishTicks) HasFinished = true;
        return;
    }
    Total += seconds;
    if (RemainTime() <= 0) HasFinished = true;
}

void TimerHandle::ApplyOfflineTime(std::int64_t seconds) {
    if (IsV1()) {
        // The clock already ran on while the game was away, so subtracting the seconds here would
        // count them twice.
        if (NowTicks() >= finishTicks) HasFinished = true;
        return;
    }
    AddTime(-static_cast<float>(seconds));
}

void TimerHandle::Subscribe(ITimerWatcher* watcher) {
    if (!watcher) return;
    Unsubscribe(watcher);
    if (!watchers) watchers = TK::GameBase::ListPool<ITimerWatcher*>::Claim(4);
    watchers->push_back(watcher);
}

void TimerHandle::Unsubscribe(ITimerWatcher* watcher) {
    if (!watcher || !watchers) return;
    auto& list = *watchers;
    auto it = std::find(list.begin(), list.end(), watcher);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

bool TimerHandle::HasWatcher(const ITimerWatcher* watcher) const {
    return watchers && std::find(watchers->begin(), watchers->end(), watcher) != watchers->end();
}

// Total, version and both moments keep their old values, so whoever claims the handle must set
// them.
void TimerHandle::OnEnterPool() {
    Id = -1;
    elapsed = 0;
    HasFinished = false;
    timerDelegate = nullptr;
    watchers.Release();
}

std::string TimerHandle::ToString() const {
    return Engine::Format("[TimerHandler {0} / {1} / {2} / {3} / {4}]", Id, Total, version,
                          Engine::DateTime(beginTicks, Engine::DateTimeKind::Local),
                          Engine::DateTime(finishTicks, Engine::DateTimeKind::Local));
}

}  // namespace Brevant::BusinessLogic::Timer

ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Timer::TimerHandle);

#pragma once

#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Timer {

// Told of a live timer's remaining seconds once per tick, and once when it runs out. Stop
// calls neither.
class ITimerWatcher {
    ENGINE_TYPE(ITimerWatcher)
    virtual ~ITimerWatcher() = default;
    virtual void OnTimerUpdate(std::int32_t timerId, float remainSeconds) = 0;
    virtual void OnTimerFinish(std::int32_t timerId) = 0;
};

// The clock a handle asks for the current time.
class ITimerHandleDelegate {
    ENGINE_TYPE(ITimerHandleDelegate)
    virtual ~ITimerHandleDelegate() = default;
    virtual Engine::DateTime Now() const = 0;
};

// The game's one countdown service; timers are keyed by id and survive restarts.
class ITimer {
    ENGINE_TYPE(ITimer)
    virtual ~ITimer() = default;
    virtual bool IsTicking(std::int32_t id) const = 0;
    // `watcher` may be null. A live id: warning, the running timer is left as it is.
    virtual void Start(std::int32_t id, float seconds, ITimerWatcher* watcher) = 0;
    // A watcher is registered at most once per timer.
    virtual void Subscribe(std::int32_t id, ITimerWatcher* watcher) = 0;
    virtual void Unsubscribe(std::int32_t id, ITimerWatcher* watcher) = 0;
    // Negative to shorten.
    virtual void AddTime(std::int32_t id, float seconds) = 0;
    // 0 when the timer is not live.
    virtual float RemainTime(std::int32_t id) const = 0;
    // Removes a live timer silently.
    virtual void Stop(std::int32_t id) = 0;
};

}  // namespace Brevant::BusinessLogic::Timer

#pragma once

// One live timer of the timer service. Saved: Id, Total, elapsed, finishTicks, beginTicks,
// version. A "V1" handle (every handle the service starts) measures against the clock:
// remaining = finishTicks - now. Any other version is a legacy handle from an older archive,
// which counts ticks: remaining = Total - elapsed, never below 0.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Timer {

class ITimerWatcher;
class ITimerHandleDelegate;

class TimerHandle final : public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(TimerHandle)
    static constexpr const char* kVersion1 = "V1";

    TimerHandle() = default;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;

    std::int32_t Id = -1;
    float Total = 0;
    bool HasFinished = false;  // not saved

    bool IsV1() const { return version == kVersion1; }
    // Seconds left; a V1 handle may answer a negative value.
    float RemainTime() const;
    // Moves the end by `seconds` (negative to shorten) and marks the handle finished when it
    // has run out.
    void AddTime(float seconds);
    // The seconds the game was closed or in the background.
    void ApplyOfflineTime(std::int64_t seconds);

    // Added at most once (an earlier listing is removed first); null is ignored.
    void Subscribe(ITimerWatcher* watcher);
    // Found by identity and swapped with the last one (order is not kept).
    void Unsubscribe(ITimerWatcher* watcher);
    bool HasWatcher(const ITimerWatcher* watcher) const;
    // The watchers as they stand; callers that call out copy first.
    const std::vector<ITimerWatcher*>* Watchers() const { return watchers ? &*watchers : nullptr; }

    void OnEnterPool() override;
    // "[TimerHandler {Id} / {Total} / {version} / {begin} / {finish}]".
    std::string ToString() const;

    float elapsed = 0;
    std::int64_t finishTicks = 0;
    std::int64_t beginTicks = 0;
    std::string version;  // empty in archives older than versioned handles
    ITimerHandleDelegate* timerDelegate = nullptr;

    static void DescribeType(Engine::TypeBuilder<TimerHandle>& t) {
        t.Field("Id", &TimerHandle::Id)
            .Field("Total", &TimerHandle::Total)
            .Field("elapsed", &TimerHandle::elapsed)
            .Field("finishTicks", &TimerHandle::finishTicks)
            .Field("beginTicks", &TimerHandle::beginTicks)
            .Field("version", &TimerHandle::version);
    }

private:
    std::int64_t NowTicks() const;
    TK::GameBase::PooledList<ITimerWatcher*> watchers;
};

}  // namespace Brevant::BusinessLogic::Timer

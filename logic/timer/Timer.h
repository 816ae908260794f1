#pragma once

// The game's one countdown service. Modules start timers under an id with a duration and an
// optional watcher; after the user's login the service ticks once a second on unscaled time
// and tells each timer's watchers the remaining seconds, then tells them when it runs out.
// Saved under "Timer": timerIds, timerHandles, nowTicks (the moment of the last focus loss
// or quit). Time that passed while the game was closed or in the background is taken off
// once per stored moment: at login when the clock is already calibrated, else at the next
// calibration (offline seconds rounded to the nearest, halves to even; a clock that went
// back counts as no time).
//
// Delivery: a watcher removed during a delivery is not called after its removal, one added
// is first called at the next tick; a finished timer leaves both lists before its watchers
// hear OnTimerFinish, so one may start a new timer under the same id. Watchers are not
// saved: a module whose timer may come from the archive subscribes again after the load.
//
// After every load the handles get their clock and timerIds is rebuilt from the handles
// (a duplicate id is dropped with a warning, the first one wins), so a second load in one
// run or a damaged file never leaves a handle without clock or the two lists out of step.

#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/PersistableObject.h"
#include "logic/timer/ITimer.h"
#include "logic/timer/TimerHandle.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineHandle.h"

namespace Brevant::BusinessLogic::Timer {

class Timer final : public TK::Interface::PersistableObject, public ITimer, public ITimerHandleDelegate {
    ENGINE_TYPE(Timer, TK::Interface::PersistableObject, ITimer, ITimerHandleDelegate)

    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Construct(TK::Date::IDateTime& clock, Engine::SignalBus& bus) {
        dateTime = &clock;
        signalBus = &bus;
    }

    // Subscribes to login, calibration, quit and focus changes, then runs the calibration
    // handler once.
    void Initialize() override;
    void OnLoaded() override;

    bool IsTicking(std::int32_t id) const override;
    void Start(std::int32_t id, float seconds, ITimerWatcher* watcher) override;
    void Subscribe(std::int32_t id, ITimerWatcher* watcher) override;
    void Unsubscribe(std::int32_t id, ITimerWatcher* watcher) override;
    void AddTime(std::int32_t id, float seconds) override;
    float RemainTime(std::int32_t id) const override;
    void Stop(std::int32_t id) override;
    Engine::DateTime Now() const override;

    // One pass of the one-second routine (public for the routine and for tests).
    void Tick();
    // Takes the stored offline time off the handles.
    void MinusElapsedTime();

    std::int64_t NowTicks() const { return nowTicks; }
    const std::vector<std::int32_t>& TimerIds() const { return timerIds; }
    const TimerHandle* Handle(std::int32_t id) const;
    bool IsRoutineRunning() const;

    void OnUserLogin(const Tovarek::Signal::OnUserLoginSignal& signal);
    void OnTimeCalibrated(const Defined::Signals::OnTimeCalibratedSignal& signal);
    void OnGameQuit(const Defined::Signals::OnGameQuitSignal& signal);
    void OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal);

    static void DescribeType(Engine::TypeBuilder<Timer>& t) {
        t.Field("timerIds", &Timer::timerIds)
            .Field("timerHandles", &Timer::timerHandles)
            .Field("nowTicks", &Timer::nowTicks);
    }

private:
    using HandlePtr = std::unique_ptr<TimerHandle>;

    std::ptrdiff_t IndexOf(std::int32_t id) const;
    std::ptrdiff_t IndexOf(const TimerHandle* handle) const;
    void CalibrationHandler();
    // Removes the handle at `index` from both lists, tells its watchers OnTimerFinish and
    // returns it to the pool.
    void FinishAt(std::size_t index);
    // Calls each watcher listed now that is still listed when its turn comes; stops when
    // the handle leaves the service meanwhile.
    template <class F>
    void Deliver(TimerHandle& handle, F&& call);
    void EndDelivery();
    HandlePtr ClaimHandle();
    void ReleaseHandle(HandlePtr handle);

    std::vector<std::int32_t> timerIds;   // saved
    std::vector<HandlePtr> timerHandles;  // saved; same order as timerIds
    std::int64_t nowTicks = 0;            // saved
    Engine::RoutineHandle coroutineHandle;
    bool handlesInitialized = false;
    TK::Date::IDateTime* dateTime = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    // A handle stopped or finished while its watchers are being called waits here until the
    // delivery is over.
    std::vector<HandlePtr> retired;
    int delivering = 0;
};

}  // namespace Brevant::BusinessLogic::Timer

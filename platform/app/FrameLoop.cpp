/*
 * Runs the application's frame: one Step takes the clock, the component callbacks, the routines
 * and the phase hooks through a fixed sequence, and StepFrames and RunRealtime repeat it. Hooks
 * are wrapped when they are added, so an exception from one cannot cut the frame short. Deferred
 * destroys are flushed after the last hooks, so every phase of the frame can still reach those
 * objects.
 */
#include "platform/app/FrameLoop.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>
#include <chrono>
#include <thread>

#include "platform/app/Stopwatch.h"
#include "platform/core/LogMessages.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::EarlyUpdate:
            return "EarlyUpdate";
        case FramePhase::FixedUpdate:
            return "FixedUpdate";
        case FramePhase::Update:
            return "Update";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::Layout:
            return "Layout";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    // Reached only by a value that is none of the named phases.
    return "?";
}

FrameLoop::FrameLoop(Time& time, SceneManager& scenes, RoutineScheduler& routines)
    : time_(time), scenes_(scenes), routines_(routines) {}

HookConnection FrameLoop::AddHook(FramePhase phase, std::function<void()> callback, int order) {
    // An empty function would throw at each call; the caller gets an unconnected HookConnection
    // instead.
    if (!callback) return {};
    // A hook that throws is reported (LogException: the log-message event sees an Exception)
    // and the frame goes on with the next hook; components' callbacks likewise (SceneManager).
    return hooks_[static_cast<int>(phase)].Add(
        [callback = std::move(callback), phase] {
            try {
                callback();
            } catch (const std::exception& e) {
                LogException(std::string("[FrameLoop]Unhandled exception in a ") + FramePhaseName(phase) + " hook: " + e.what());
            } catch (...) {
                LogException(std::string("[FrameLoop]Unhandled exception in a ") + FramePhaseName(phase) + " hook");
            }
        },
        order);
}

void FrameLoop::Step(double unscaledDelta) {
    assert(!inFrame_ && "FrameLoop::Step is not re-entrant: use Defer (a routine or a hook) instead");
    // With asserts compiled out, a nested call is dropped together with its delta.
    if (inFrame_) return;
    inFrame_ = true;
    scenes_.BeginFrame();

    const int fixedTicks = time_.BeginFrame(unscaledDelta);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::EarlyUpdate);
    scenes_.RunStarts();
    // There may be no tick or several. Two due ticks run components, hooks, components, hooks, not
    // both component passes first.
    for (int i = 0; i < fixedTicks; ++i) {
        time_.AdvanceFixedTick();
        scenes_.RunFixedUpdate();
        RunHooks(FramePhase::FixedUpdate);
    }
    scenes_.RunUpdate();
    RunHooks(FramePhase::Update);
    routines_.RunSegment(RoutineSegment::Update);
    routines_.RunSegment(RoutineSegment::Realtime);
    scenes_.RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    routines_.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    scenes_.FlushDestroyed();

    scenes_.EndFrame();
    inFrame_ = false;
}

void FrameLoop::StepFrames(int frames, double unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

std::int64_t FrameLoop::RunRealtime(const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    Clock::time_point last = Clock::now();
    // Asked only between frames, so a stop requested inside a frame lets that frame finish and be
    // counted.
    while (!shouldStop()) {
        const Clock::time_point now = Clock::now();
        // Measured from frame start to frame start, so it includes the sleep. A stall of 2 s
        // counts as 1/3 s, and the rest is not carried over, since `last` takes the uncapped
        // reading.
        const double delta = std::min(std::chrono::duration<double>(now - last).count(), kMaxDeltaTime);
        last = now;
        Step(delta);
        ++frames;
        if (targetFrameRate_ > 0) {
            const auto frameLength = std::chrono::duration<double>(1.0 / targetFrameRate_);
            // The deadline counts from the frame's start: at 60 frames per second, 5 ms of work
            // leaves about 11.7 ms to sleep. A frame that ran over does not wait.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frameLength));
        }
    }
    return frames;
}

}  // namespace Engine

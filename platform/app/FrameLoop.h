#pragma once

#include <cstdint>
#include <functional>

#include "platform/app/HookList.h"

namespace Engine {

class RoutineScheduler;
class SceneManager;
class Time;

// Named points of the frame that other modules hook into. A frame runs, in order:
//
//   1. time advances (frame count, deltas, due fixed ticks)
//   2. Input hooks                 window events, click watchers
//   3. EarlyUpdate hooks           the main-thread queue drain, promise settling
//   4. Start of components enabled since the last frame
//   5. per fixed tick: components' FixedUpdate, then FixedUpdate hooks
//   6. components' Update, then Update hooks
//   7. routines: update segment, then real-time segment
//   8. components' LateUpdate, then LateUpdate hooks
//   9. Tweens hooks                the tween manager
//  10. Layout hooks                UI layout (invalidated cheaply, computed once here)
//  11. Render hooks                drawing; changes nothing
//  12. end-of-frame routines, then EndOfFrame hooks
//  13. deferred destroys (the one flush point), then release of objects destroyed at once
//
// Within a phase, hooks run by ascending order value, then in the order they were added.
enum class FramePhase : int {
    Input,
    EarlyUpdate,
    FixedUpdate,
    Update,
    LateUpdate,
    Tweens,
    Layout,
    Render,
    EndOfFrame
};
inline constexpr int kFramePhaseCount = 9;

const char* FramePhaseName(FramePhase phase);

// The one application loop: tests step frames with chosen deltas
// (deterministic), the game steps in real time.
class FrameLoop {
public:
    FrameLoop(Time& time, SceneManager& scenes, RoutineScheduler& routines);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    HookConnection AddHook(FramePhase phase, std::function<void()> callback, int order = 0);

    // One frame that lasted `unscaledDelta` seconds. Not re-entrant.
    void Step(double unscaledDelta);
    void StepFrames(int frames, double unscaledDelta);
    // Steps in real time (frame delta measured, capped at MaxDeltaTime, paced to
    // the target frame rate) until `shouldStop` says so. Returns the frames run.
    std::int64_t RunRealtime(const std::function<bool()>& shouldStop);

    bool IsInFrame() const { return inFrame_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    // <= 0: as fast as possible.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // A measured frame longer than this (a stall, the app in the background) counts as this long.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

private:
    void RunHooks(FramePhase phase) { hooks_[static_cast<int>(phase)].Invoke(); }

    Time& time_;
    SceneManager& scenes_;
    RoutineScheduler& routines_;
    HookList<> hooks_[kFramePhaseCount];
    bool inFrame_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace Engine

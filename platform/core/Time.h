#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// The frame clock. The frame loop advances it once per frame; everything else
// reads it. All times are seconds in double precision so that tests that step
// fixed deltas stay exact enough to compare. Main thread only.
//
// Scaled time follows the global time scale (skip mode sets 10, a paused dialogue
// may set 0); unscaled time ignores it. Fixed ticks follow scaled time.
class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;

    Time();
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    // The clock of the running application; asserts that one exists.
    static Time& Current();
    static Time* TryCurrent();

    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the clock was made.
    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Frames begun so far; 0 before the first frame.
    std::int64_t FrameCount() const { return frameCount_; }
    // Wall-clock seconds since the clock was made (monotonic, not stepped).
    double RealtimeSinceStartup() const;

    double TimeScale() const { return timeScale_; }
    // Negative and non-finite scales are refused (logged) and leave the scale as it was.
    void SetTimeScale(double scale);

    double FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double seconds);
    double FixedTime() const { return fixedTime_; }

    // Frame loop only: starts a frame that lasted `unscaledDelta` seconds and
    // returns how many fixed ticks are due in it.
    int BeginFrame(double unscaledDelta);
    // Frame loop only: one fixed tick is being delivered.
    void AdvanceFixedTick() { fixedTime_ += fixedDeltaTime_; }

private:
    std::chrono::steady_clock::time_point start_;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    double fixedDeltaTime_ = kDefaultFixedDeltaTime;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
};

}  // namespace Engine

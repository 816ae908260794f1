/*
 * Turns frame durations into scaled time and a count of due fixed ticks. The constructor registers
 * the clock in a file-level pointer that the static accessors read. BeginFrame only counts the
 * ticks; fixed time moves when the loop calls AdvanceFixedTick for each.
 */
#include "platform/core/Time.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/EngineLog.h"

namespace Engine {

namespace {
Time* g_current = nullptr;
// Tolerance for "enough time has passed" so that e.g. five steps of 0.02 make a 0.1 tick.
constexpr double kEpsilon = 1e-9;
}  // namespace

Time::Time() : start_(std::chrono::steady_clock::now()) {
    assert(!g_current && "only one Engine::Time at a time");
    g_current = this;
}

Time::~Time() {
    if (g_current == this) g_current = nullptr;
}

Time& Time::Current() {
    assert(g_current && "no Engine::Time: create an Engine::Application (or a Time) first");
    return *g_current;
}

Time* Time::TryCurrent() {
    return g_current;
}

double Time::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Time::SetTimeScale(double scale) {
    // NaN passes a plain "< 0" test, hence the isfinite check.
    if (!std::isfinite(scale) || scale < 0) {
        LogError("[Time]Refused time scale " + std::to_string(scale) + ": use a value >= 0");
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(double seconds) {
    // A zero step would keep the loop in BeginFrame from ending.
    if (!std::isfinite(seconds) || seconds <= 0) {
        LogError("[Time]Refused fixed time step " + std::to_string(seconds) + ": use a value > 0");
        return;
    }
    fixedDeltaTime_ = seconds;
}

int Time::BeginFrame(double unscaledDelta) {
    // A bad delta still counts as a frame, of zero length.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    scaledTime_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    int ticks = 0;
    // A 0.05 frame at step 0.02 yields 2 ticks and carries 0.01 over.
    while (fixedAccumulator_ + kEpsilon >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++ticks;
    }
    // The tolerance can take a tick slightly early, leaving a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return ticks;
}

}  // namespace Engine

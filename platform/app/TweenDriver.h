#pragma once

#include "platform/app/HookList.h"

namespace Engine {

class FrameLoop;
class Time;
class TweenManager;

// Feeds a tween manager from the frame loop while alive: Fixed with the fixed step
// on every fixed tick; in the Tweens phase Normal and Late with the scaled delta,
// then Unscaled with the real delta (so a time scale of 0 does not freeze fades).
// A routine waits for a tween with `co_await Wait::UntilFinished(handle)`.
class TweenDriver {
public:
    TweenDriver(FrameLoop& loop, const Time& time, TweenManager& tweens);
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

private:
    HookConnection fixed_;
    HookConnection frame_;
};

}  // namespace Engine

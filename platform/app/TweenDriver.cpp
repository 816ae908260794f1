/*
 * Hooks a tween manager into two frame loop phases and passes each update kind its delta from
 * Time.
 */
#include "platform/app/TweenDriver.h"

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

// Both lambdas hold references to time and tweens, so these must outlive the driver, whose
// connections keep the hooks.
TweenDriver::TweenDriver(FrameLoop& loop, const Time& time, TweenManager& tweens)
    : fixed_(loop.AddHook(
          FramePhase::FixedUpdate,
          [&time, &tweens] { tweens.Update(UpdateType::Fixed, static_cast<float>(time.FixedDeltaTime())); })),
      frame_(loop.AddHook(FramePhase::Tweens, [&time, &tweens] {
          const auto scaled = static_cast<float>(time.DeltaTime());
          tweens.Update(UpdateType::Normal, scaled);
          tweens.Update(UpdateType::Late, scaled);
          tweens.Update(UpdateType::Unscaled, static_cast<float>(time.UnscaledDeltaTime()));
      })) {}

}  // namespace Engine

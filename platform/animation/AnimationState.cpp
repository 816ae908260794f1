/*
 * Moves a state's playhead and arms includeStart_ only when a disabled state is enabled at time 0.
 */
#include "platform/animation/AnimationState.h"

namespace Engine {

void AnimationState::SetTime(double seconds) {
    time_ = seconds;
    includeStart_ = false;
}

void AnimationState::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    includeStart_ = enabled && time_ == 0;
}

}  // namespace Engine

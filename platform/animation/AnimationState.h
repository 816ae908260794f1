#pragma once

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/WrapMode.h"

namespace Engine {

// One clip of an Animation component and its playhead. Times are seconds and keep growing
// past the clip's end (a looping state at 2.5 s of a 1 s clip shows 0.5 s); normalised time is
// time / length. Enabled means playing. Owned by its Animation; hand it out for immediate use.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& Name() const { return name_; }
    const AnimationClipPtr& Clip() const { return clip_; }
    double Length() const { return clip_ ? clip_->Length() : 0; }

    double Time() const { return time_; }
    // Events are met again only after the new time.
    void SetTime(double seconds);
    double NormalizedTime() const { return Length() > 0 ? time_ / Length() : 0; }
    void SetNormalizedTime(double t) { SetTime(t * Length()); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool Enabled() const { return enabled_; }
    // Enabling a state at time 0 also meets the events at 0.
    void SetEnabled(bool enabled);
    // Kept for authoring; states are not blended (the last enabled state writes last).
    float Weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    // Default: the Animation's mode, then the clip's.
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

private:
    friend class Animation;

    std::string name_;
    AnimationClipPtr clip_;
    double time_ = 0;
    float speed_ = 1;
    float weight_ = 1;
    bool enabled_ = false;
    bool includeStart_ = false;
    WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace Engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationBinder.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/scene/Component.h"

namespace Engine {

// The clip player: clips by name, each with its own state (time, speed, wrap mode, enabled).
// Playing a state stops the others; playing states move on by the scaled frame time after
// every component's Update (in this component's LateUpdate), then their poses are written
// (in state order, so a later state wins a shared property) and the events they passed run on
// this object's components. A Once state that reaches its end writes its end pose, stops and
// rewinds to 0.
//
// Authored fields: "clip" (the default clip's key), "clips" (more keys), "playAutomatically"
// (play the default clip each time the component is enabled; on by default), "wrapMode".
class Animation : public Component {
    ENGINE_TYPE(Animation, Component)

public:
    // The default clip; it becomes the state of its name.
    const AnimationClipPtr& Clip() const { return clip_; }
    void SetClip(AnimationClipPtr clip);
    // A state named `name` (the clip's name when empty), replacing one of that name.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // For immediate use: null when there is no such state.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    AnimationState& GetStateAt(int index) const { return *states_.at(static_cast<std::size_t>(index)); }

    // The default clip's state. False (logged) without one.
    bool Play();
    // Stops every other state; the named one starts at its beginning unless it already plays
    // (then it goes on). False (logged) when there is no such state.
    bool Play(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Disables and rewinds; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the pose of every enabled state at its current time, now (no events).
    void Sample();

    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    // For states whose own mode is Default; Default here means the clip's mode.
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    static void DescribeType(TypeBuilder<Animation>& t) {
        t.Field("clip", &Animation::clipKey_)
            .Field("clips", &Animation::clipKeys_)
            .Field("playAutomatically", &Animation::playAutomatically_)
            .Field("wrapMode", &Animation::wrapMode_);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnAfterCopy(const Component& source) override;

private:
    WrapMode ModeOf(const AnimationState& state) const;
    void Advance(double deltaTime);
    void Halt(AnimationState& state);

    std::string clipKey_;
    std::vector<std::string> clipKeys_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;

    AnimationClipPtr clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationBinder binder_;
    bool keysResolved_ = false;
    // Moves on with every play, stop or rewind: events of an interrupted step are dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace Engine

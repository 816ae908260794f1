#pragma once

// The second animation contract of the UI, beside UIAnimation: a playable effect with a
// completion action, a stop and a rewind. Screens hold one set in their template (the text
// effect of a dialogue line), play it, stop it when the player taps to skip and ask whether it
// still plays. Tweens and routines are tied to the effect's object: when it is destroyed or
// hidden they end silently and the completion action never runs.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Ref.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Brevant::UI::Effect {

class UiEffect : public Engine::Component {
    ENGINE_TYPE(UiEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UiEffect>& t) {
        t.Field("AutoPlayOnEnable", &UiEffect::AutoPlayOnEnable);
    }

    bool AutoPlayOnEnable = false;

    virtual bool IsPlaying() const = 0;
    // onFinished (may be empty) runs once when the effect ends by itself.
    virtual void Play(std::function<void()> onFinished) = 0;
    virtual void Stop() = 0;
    // Back to the start, paused.
    virtual void Rewind() = 0;
    void Play() { Play(nullptr); }

protected:
    void OnEnable() override {
        if (AutoPlayOnEnable) Play(nullptr);
    }
};

// Plays its children side by side and reports once all of them did, for `loops` passes (a
// negative value: endless). The passes are counted per play, so every Play gets the authored
// number. IsPlaying is true from Play until the last pass completes or Stop.
class UiEffectParallel : public UiEffect {
    ENGINE_TYPE(UiEffectParallel, UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UiEffectParallel>& t) {
        t.Field("effects", &UiEffectParallel::effects).Field("loops", &UiEffectParallel::loops);
    }

    std::vector<Engine::Ref<UiEffect>> effects;
    int loops = 1;

    bool IsPlaying() const override { return playing_; }
    void Play(std::function<void()> onFinished) override;
    void Stop() override;
    void Rewind() override;
    using UiEffect::Play;

private:
    void PlayPass();
    void OnChildFinished(unsigned generation);

    std::function<void()> onFinished_;
    int finishedCount_ = 0;
    int passesLeft_ = 0;
    bool playing_ = false;
    // Moves on with every pass: a child's completion from an earlier pass is not counted.
    unsigned generation_ = 0;
};

// Plays a clip on a clip player and reports when the player stops playing. Stop holds the
// clip's first frame, runs the pending action (once, never twice) and raises OnEnd.
class UiAnimationEffect : public UiEffect {
    ENGINE_TYPE(UiAnimationEffect, UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UiAnimationEffect>& t) {
        t.Field("targetAnimation", &UiAnimationEffect::targetAnimation)
            .Field("clip", &UiAnimationEffect::clip)
            .Field("OnEnd", &UiAnimationEffect::OnEnd);
    }

    Engine::Ref<Engine::Animation> targetAnimation;
    std::string clip;  // the clip's name; empty: the player's default clip
    Engine::UIEvent<> OnEnd;

    bool IsPlaying() const override { return isPlaying_; }
    void Play(std::function<void()> onFinished) override;
    void Stop() override;
    void Rewind() override {}
    using UiEffect::Play;

private:
    static Engine::Routine PlayClip(Engine::Ref<UiAnimationEffect> self);
    void Finish();
    void ResetPose();

    Engine::RoutineHandle handle_;
    std::function<void()> onFinished_;
    bool isPlaying_ = false;
};

struct AnimationExtensions {
    // Plays the named clip and, once it no longer plays, runs callback (may be empty). The
    // routine is tied to nothing; an unknown clip is logged and the callback never runs.
    static Engine::RoutineHandle Play(Engine::Animation& anim, const std::string& clipName,
                                      std::function<void()> callback);
};

}  // namespace Brevant::UI::Effect

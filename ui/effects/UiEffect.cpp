/*
 * Implements two playable effects and a helper that runs a callback when a clip ends.
 * UiEffectParallel gives each child a completion tagged with the pass's generation and counts them
 * in OnChildFinished, which starts the next pass or reports the end. UiAnimationEffect starts its
 * clip and polls the player each frame; the polled end and Stop both go through Finish, which runs
 * the action and raises OnEnd.
 */
#include "ui/effects/UiEffect.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Effect {

// ---- UiEffectParallel ----

void UiEffectParallel::Play(std::function<void()> onFinished) {
    onFinished_ = std::move(onFinished);
    passesLeft_ = loops;
    PlayPass();
}

void UiEffectParallel::PlayPass() {
    // Reset before the first child starts, because a child may finish inside its own Play call.
    finishedCount_ = 0;
    playing_ = true;
    const unsigned generation = ++generation_;
    const Engine::Ref<UiEffectParallel> self(this);
    // A copy: a child's completion may play the next pass, which walks the list again.
    const std::vector<Engine::Ref<UiEffect>> children = effects;
    for (const Engine::Ref<UiEffect>& ref : children) {
        UiEffect* child = ref.Get();
        if (!child) continue;
        child->Play([self, generation] {
            if (UiEffectParallel* parallel = self.Get()) parallel->OnChildFinished(generation);
        });
        // A child's completion can have started a newer pass by now; going on would start the
        // remaining children for a pass that no longer counts.
        if (generation != generation_ || !self.Get()) return;
    }
}

void UiEffectParallel::OnChildFinished(unsigned generation) {
    if (generation != generation_) return;
    ++finishedCount_;
    if (finishedCount_ < static_cast<int>(effects.size())) return;
    // With three children and loops 2, the third completion takes passesLeft_ from 2 to 1 and
    // starts the second pass; the sixth takes it to 0 and ends the play. A negative count is left
    // as it is, so it never reaches 0.
    if (passesLeft_ > 0) --passesLeft_;
    if (passesLeft_ != 0) {
        PlayPass();
        return;
    }
    playing_ = false;
    ++generation_;
    // Called through a copy, since the action may call Play, which replaces onFinished_ while it
    // runs.
    if (std::function<void()> done = onFinished_) done();
}

void UiEffectParallel::Stop() {
    playing_ = false;
    const std::vector<Engine::Ref<UiEffect>> children = effects;
    for (const Engine::Ref<UiEffect>& ref : children) {
        if (UiEffect* child = ref.Get()) child->Stop();
    }
}

void UiEffectParallel::Rewind() {
    const std::vector<Engine::Ref<UiEffect>> children = effects;
    for (const Engine::Ref<UiEffect>& ref : children) {
        if (UiEffect* child = ref.Get()) child->Rewind();
    }
}

// ---- UiAnimationEffect ----

namespace {
// The state the effect plays: the named clip, or the player's default one.
Engine::AnimationState* StateOf(const Engine::Animation& anim, const std::string& clip) {
    if (!clip.empty()) return anim.GetState(clip);
    const Engine::AnimationClipPtr& fallback = anim.Clip();
    return fallback ? anim.GetState(fallback->Name()) : nullptr;
}
}  // namespace

void UiAnimationEffect::Play(std::function<void()> onFinished) {
    Engine::Animation* anim = targetAnimation.Get();
    if (!anim || !StateOf(*anim, clip)) {
        // Nothing has changed yet: the new action is dropped and a play already running goes on.
        TK::TKLog::LogError(this, "[UiAnimationEffect] 没有可播放的动画片段: {0}",
                            clip.empty() ? std::string("(默认)") : clip);
        return;
    }
    // Activated before the action is stored: OnEnable with AutoPlayOnEnable calls Play(nullptr),
    // which would otherwise replace the action with an empty one.
    GetGameObject().SetActive(true);
    onFinished_ = std::move(onFinished);
    isPlaying_ = true;
    // The watcher of an earlier play would otherwise finish this one too.
    handle_.Stop();
    handle_ = StartRoutine(PlayClip(Engine::Ref<UiAnimationEffect>(this)));
}

Engine::Routine UiAnimationEffect::PlayClip(Engine::Ref<UiAnimationEffect> self) {
    {
        UiAnimationEffect* effect = self.Get();
        Engine::Animation* anim = effect ? effect->targetAnimation.Get() : nullptr;
        if (!anim) co_return;
        if (effect->clip.empty()) {
            anim->Play();
        } else {
            anim->Play(effect->clip);
        }
    }
    while (true) {
        co_await Engine::Wait::NextFrame();
        UiAnimationEffect* effect = self.Get();
        if (!effect) co_return;
        Engine::Animation* anim = effect->targetAnimation.Get();
        // A player that is gone counts as finished, so the action still runs.
        if (anim && anim->IsPlaying()) continue;
        effect->Finish();
        co_return;
    }
}

void UiAnimationEffect::Finish() {
    // Taken out before the call, so a second Finish finds nothing to run and a Play made by the
    // action keeps its own.
    std::function<void()> done = std::exchange(onFinished_, nullptr);
    isPlaying_ = false;
    if (done) done();
    OnEnd.Invoke();
}

void UiAnimationEffect::Stop() {
    handle_.Stop();
    handle_ = {};
    ResetPose();
    Finish();
}

void UiAnimationEffect::ResetPose() {
    Engine::Animation* anim = targetAnimation.Get();
    if (!anim) return;
    Engine::AnimationState* state = StateOf(*anim, clip);
    if (!state) return;
    anim->Play(state->Name());
    state->SetTime(0);
    // Sample applies time 0 at once; disabling the state afterwards keeps the clip from running on
    // from there.
    anim->Sample();
    state->SetEnabled(false);
}

// ---- AnimationExtensions ----

namespace {
Engine::Routine PlayThenCall(Engine::Ref<Engine::Animation> anim, std::string clipName,
                             std::function<void()> callback) {
    while (true) {
        co_await Engine::Wait::NextFrame();
        Engine::Animation* a = anim.Get();
        if (a && a->IsPlaying(clipName)) continue;
        if (callback) callback();
        co_return;
    }
}
}  // namespace

Engine::RoutineHandle AnimationExtensions::Play(Engine::Animation& anim, const std::string& clipName,
                                                std::function<void()> callback) {
    if (!anim.Play(clipName)) return {};
    return Engine::RoutineScheduler::Current().Start(
        PlayThenCall(Engine::Ref<Engine::Animation>(&anim), clipName, std::move(callback)));
}

}  // namespace Brevant::UI::Effect

ENGINE_REGISTER_TYPE(Brevant::UI::Effect::UiEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::UiEffectParallel);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::UiAnimationEffect);

namespace {
const bool kInvokables = [] {
    using Brevant::UI::Effect::UiEffect;
    // Play is overloaded, so the cast picks the one without arguments, which leads to the effect's
    // own virtual Play with an empty action.
    Engine::RegisterInvokable<UiEffect>("Play", static_cast<void (UiEffect::*)()>(&UiEffect::Play));
    Engine::RegisterInvokable<UiEffect>("Stop", &UiEffect::Stop);
    Engine::RegisterInvokable<UiEffect>("Rewind", &UiEffect::Rewind);
    return true;
}();
}  // namespace

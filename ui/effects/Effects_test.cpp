#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/testing/AnimationProbe.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/effects/FeedbackPlayer.h"
#include "platform/ui/effects/SpriteBlur.h"
#include "ui/effects/BlinkAndBlurEffects.h"
#include "ui/effects/RectTransformEffects.h"
#include "ui/effects/ShakeEffects.h"
#include "ui/effects/TriggerActions.h"
#include "ui/effects/UiEffect.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI::Effect {
namespace {

using UIAnimation::UIAnchorPosYEffect;
using UIAnimation::UISizeDeltaEffect;

class EffectsTest : public Testing::MotionTest {
protected:
    // A height effect of `seconds` on its own object.
    UIAnchorPosYEffect& Height(const std::string& name, float seconds, float endHeight = 100) {
        Engine::GameObject& go = Object(name);
        UIAnchorPosYEffect& effect = go.AddComponent<UIAnchorPosYEffect>();
        effect.target = go.GetRectTransform();
        effect.duration = seconds;
        effect.endHeight = endHeight;
        return effect;
    }
};

// ---- trigger actions ----

class CountingAction : public TriggerAction::ActionBase {
    ENGINE_TYPE(CountingAction, TriggerAction::ActionBase)
public:
    std::vector<double> times;
    void Execute() override { times.push_back(Engine::Time::Current().ScaledTime()); }
};

// A counted loop of 3 every 0.5 s: at 0, 0.5, 1 (with the wait first: 0.5, 1, 1.5), then it
// ends one interval after the last; StartLoop again restarts the count; an endless loop runs
// until stopped; hiding the object ends it for good.
TEST_F(EffectsTest, LoopTriggersExecuteAtTheirIntervals) {
    struct Case {
        bool wait;
        std::vector<double> at;
    };
    for (const Case& c : {Case{false, {0, 0.5, 1}}, Case{true, {0.5, 1, 1.5}}}) {
        SCOPED_TRACE(c.wait);
        Engine::GameObject& go = Object("Loop");
        CountingAction& action = go.AddComponent<CountingAction>();
        TriggerAction::LoopTrigger& loop = go.AddComponent<TriggerAction::LoopTrigger>();
        loop.infiniteLoop = false;
        loop.loopTime = 3;
        loop.interval = 0.5f;
        loop.waitThenTrigger = c.wait;
        loop.actionBase = &action;
        const double start = Engine::Time::Current().ScaledTime();
        loop.StartLoop();
        Run(3);
        ASSERT_EQ(action.times.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(action.times[i] - start, c.at[i], 1e-6);
        EXPECT_FALSE(loop.IsLooping());
        Engine::DestroyImmediate(go);
    }

    Engine::GameObject& go = Object("Loop");
    CountingAction& action = go.AddComponent<CountingAction>();
    TriggerAction::LoopTrigger& loop = go.AddComponent<TriggerAction::LoopTrigger>();
    loop.infiniteLoop = false;
    loop.loopTime = 2;
    loop.interval = 1;
    loop.actionBase = &action;
    loop.StartLoop();
    Run(0.5);
    loop.StartLoop();  // one loop, counted again
    Run(3);
    EXPECT_EQ(action.times.size(), 3u);

    action.times.clear();
    loop.infiniteLoop = true;
    loop.StartLoop();
    Run(4.5);
    EXPECT_EQ(action.times.size(), 5u);
    go.SetActive(false);
    go.SetActive(true);
    Run(3);
    EXPECT_EQ(action.times.size(), 5u);
    EXPECT_FALSE(loop.IsLooping());

    loop.loopTime = 0;
    loop.infiniteLoop = false;
    loop.StartLoop();
    Run(1);
    EXPECT_EQ(action.times.size(), 5u);
}

// Toggle: true, false, true...; the tween-player action replays from the start; enable and
// disable triggers raise their events each time.
TEST_F(EffectsTest, ToggleTweenAndShowTriggersRaiseTheirEvents) {
    Engine::GameObject& go = Object("Actions");
    TriggerAction::ToggleAction& toggle = go.AddComponent<TriggerAction::ToggleAction>();
    std::string calls;
    toggle.evtTrue.AddListener([&] { calls += "T"; });
    toggle.evtFalse.AddListener([&] { calls += "F"; });
    for (int i = 0; i < 3; ++i) toggle.Execute();
    EXPECT_EQ(calls, "TFT");

    Engine::TweenPlayer& player = go.AddComponent<Engine::TweenPlayer>();
    player.SetDuration(1);
    player.SetNormalizedTime(0.7f);
    player.SetEnabled(false);
    TriggerAction::TweenPlayerAction& replay = go.AddComponent<TriggerAction::TweenPlayerAction>();
    replay.tweenPlayer = &player;
    replay.Execute();
    EXPECT_TRUE(player.IsEnabled());
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0);
    Run(0.5);
    EXPECT_NEAR(player.NormalizedTime(), 0.5f, 0.02f);

    Engine::GameObject& shown = Object("Shown");
    shown.SetActive(false);
    auto& onEnable = shown.AddComponent<TriggerAction::EnableTrigger>();
    auto& onDisable = shown.AddComponent<TriggerAction::DisableTrigger>();
    int enabled = 0, disabled = 0;
    onEnable.evtOnEnable.AddListener([&] { ++enabled; });
    onDisable.evtOnDisable.AddListener([&] { ++disabled; });
    for (int i = 0; i < 2; ++i) {
        shown.SetActive(true);
        shown.SetActive(false);
    }
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(disabled, 2);
}

// ---- the effect contract ----

// Two children of 0.5 s and 1 s complete once, after the longer one; loops 3 plays three
// passes on every Play (the count is not spent); an empty list never completes and plays on
// until stopped.
TEST_F(EffectsTest, AParallelEffectCompletesAfterItsLongestChildForEachPass) {
    Engine::GameObject& go = Object("Parallel");
    UiEffectParallel& parallel = go.AddComponent<UiEffectParallel>();
    UIAnchorPosYEffect& shorter = Height("Short", 0.5f);
    UIAnchorPosYEffect& longer = Height("Long", 1);
    parallel.effects = {&shorter, &longer};
    int done = 0;
    parallel.Play([&] { ++done; });
    EXPECT_TRUE(parallel.IsPlaying());
    Run(0.75);
    EXPECT_EQ(done, 0);
    Run(0.35);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(parallel.IsPlaying());

    parallel.loops = 3;
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        done = 0;
        parallel.Play([&] { ++done; });
        Run(2.9);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(parallel.IsPlaying());
        Run(0.2);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(parallel.IsPlaying());
    }

    UiEffectParallel& empty = Object("Empty").AddComponent<UiEffectParallel>();
    done = 0;
    empty.Play([&] { ++done; });
    Run(1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(empty.IsPlaying());
    empty.Stop();
    EXPECT_FALSE(empty.IsPlaying());
}

// Height: not playing before a play; it reaches its end; Rewind puts it back paused; Stop
// forgets the tween. Size: relative adds to the start.
TEST_F(EffectsTest, RectTransformEffectsTweenTheirTargets) {
    UIAnchorPosYEffect& height = Height("Height", 0.5f, 300);
    EXPECT_FALSE(height.IsPlaying());
    int done = 0;
    height.Play([&] { ++done; });
    Run(0.25);
    EXPECT_TRUE(height.IsPlaying());
    const float midway = height.target.Get()->AnchoredPosition().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    height.Rewind();
    Frame();
    EXPECT_FLOAT_EQ(height.target.Get()->AnchoredPosition().y, 0);
    EXPECT_FALSE(height.IsPlaying());
    height.Stop();
    height.Play([&] { ++done; });
    Run(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(height.target.Get()->AnchoredPosition().y, 300);

    Engine::GameObject& go = Object("Size", {100, 50});
    UISizeDeltaEffect& size = go.AddComponent<UISizeDeltaEffect>();
    size.target = go.GetRectTransform();
    size.targetValue = {20, 10};
    size.isRelative = true;
    size.duration = 0.2f;
    size.Play();
    Run(0.3);
    EXPECT_EQ(go.GetRectTransform()->SizeDelta(), Engine::Vector2(120, 60));
    EXPECT_FALSE(size.IsPlaying());
}

// A clip effect activates its object, completes when the clip ends (OnEnd raised), and Stop
// holds the clip's first frame, runs the pending action once and raises OnEnd again.
TEST_F(EffectsTest, AClipEffectReportsTheClipsEndAndStopHoldsTheFirstFrame) {
    Engine::Testing::RegisterAnimationProbe();
    Engine::GameObject& go = Object("Clip");
    auto& probe = go.AddComponent<Engine::Testing::AnimationProbe>();
    Engine::Animation& anim = go.AddComponent<Engine::Animation>();
    anim.SetPlayAutomatically(false);
    auto clip = std::make_shared<Engine::AnimationClip>("pop");
    Engine::Testing::AddProbeCurve(*clip, "", 2, 8, 1);
    anim.AddClip(clip);
    UiAnimationEffect& effect = go.AddComponent<UiAnimationEffect>();
    effect.targetAnimation = &anim;
    effect.clip = "pop";
    int ends = 0, done = 0;
    effect.OnEnd.AddListener([&] { ++ends; });
    go.SetActive(false);
    effect.Play([&] { ++done; });
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(effect.IsPlaying());
    Run(0.5);
    EXPECT_EQ(done, 0);
    Run(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play([&] { ++done; });
    Run(0.5);
    EXPECT_GT(probe.x, 2);
    effect.Stop();
    EXPECT_FLOAT_EQ(probe.x, 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(ends, 2);
    Run(1);
    EXPECT_FLOAT_EQ(probe.x, 2);
    EXPECT_EQ(done, 2);
    effect.Stop();  // already over: no action, OnEnd again
    EXPECT_EQ(done, 2);
    EXPECT_EQ(ends, 3);

    // An unknown clip: one error naming it, nothing plays, nothing completes.
    effect.clip = "missing";
    effect.Play([&] { ++done; });
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "missing"));
    EXPECT_FALSE(effect.IsPlaying());
    Run(0.5);
    EXPECT_EQ(done, 2);
}

// An effect set to play on enable plays each time its object is shown.
TEST_F(EffectsTest, AutoPlayOnEnablePlaysEachTimeItIsShown) {
    UIAnchorPosYEffect& height = Height("Auto", 0.2f, 50);
    height.GetGameObject().SetActive(false);
    height.AutoPlayOnEnable = true;
    for (int i = 0; i < 2; ++i) {
        height.target.Get()->SetAnchoredPosition({0, 0});
        height.GetGameObject().SetActive(true);
        EXPECT_TRUE(height.IsPlaying());
        Run(0.3);
        EXPECT_FLOAT_EQ(height.target.Get()->AnchoredPosition().y, 50);
        height.GetGameObject().SetActive(false);
    }
}

// ---- shakes ----

TEST_F(EffectsTest, ShakesFollowTheirPresetsAndTheJoltEndsAtTheNegativeStrength) {
    Engine::GameObject& go = Object("Shaken");
    go.GetRectTransform()->SetAnchoredPosition({5, 5});
    ShakeEffect& shake = go.AddComponent<ShakeEffect>();
    shake.target = &go.GetTransform();
    ShakeEffect::Setting preset;
    preset.Duration = 0.5f;
    preset.Strength = {30, 30};
    shake.presets = {preset};
    const Engine::Vector3 rest = go.GetTransform().LocalPosition();
    for (int index : {-1, 1}) {
        shake.Play(index);
        Run(0.2);
        EXPECT_EQ(go.GetTransform().LocalPosition(), rest) << index;
    }
    shake.Play(0);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        Frame();
        moved = moved || go.GetTransform().LocalPosition() != rest;
    }
    EXPECT_TRUE(moved);
    Run(0.5);
    EXPECT_EQ(go.GetTransform().LocalPosition(), rest);

    ShakeOnceEffect& jolt = go.AddComponent<ShakeOnceEffect>();
    jolt.target = &go.GetTransform();
    jolt.setting.Duration = 1;
    jolt.setting.Cycles = 2;
    jolt.setting.Strength = {10, 4};
    bool ended = false;
    const Engine::Ref<Engine::GameObject> ref(&go);
    auto wait = [](ShakeOnceEffect* j, bool* flag) -> Engine::Routine {
        co_await j->IPlay();
        *flag = true;
    };
    Engine::RoutineScheduler::Current().Start(wait(&jolt, &ended));
    Run(0.25);
    const Engine::Vector3 quarter = go.GetTransform().LocalPosition();
    EXPECT_GT(quarter.x, rest.x);
    Run(1.7);
    EXPECT_FALSE(ended);
    Run(0.1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Engine::Vector3(-10, -4, 0));
}

// The feedbacks play two frames after the object is shown, never when it is hidden before.
TEST_F(EffectsTest, FeedbacksStartTwoFramesAfterShowingAndStopWhenHidden) {
    Engine::GameObject& go = Object("Feedbacks");
    go.SetActive(false);
    Engine::TweenPlayer& tween = go.AddComponent<Engine::TweenPlayer>();
    tween.SetDuration(1);
    tween.SetEnabled(false);
    Engine::FeedbackPlayer& player = go.AddComponent<Engine::FeedbackPlayer>();
    player.feedbacks = {&tween};
    AutoPlayAndStopMMFeedBacks& auto_ = go.AddComponent<AutoPlayAndStopMMFeedBacks>();
    auto_.feedbacks = &player;
    go.SetActive(true);
    Frame();
    go.SetActive(false);
    go.SetActive(true);
    Frame();
    auto_.SetEnabled(false);
    Run(0.2);
    EXPECT_FALSE(player.IsPlaying());
    auto_.SetEnabled(true);
    Frame();
    EXPECT_FALSE(player.IsPlaying());
    Frame();
    Frame();
    EXPECT_TRUE(player.IsPlaying());
    go.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(tween.IsEnabled());
}

// ---- eye blink and blur ----

class BlinkTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        Engine::GameObject& go = Object("Eyes", {1080, 1920});
        image = &go.AddComponent<Engine::Image>();
        own = std::make_shared<Engine::Material>("UI/Default", "own");
        image->SetMaterial(own);
        blink = &go.AddComponent<BlinkEyeEffect>();
        blink->image = image;
        blink->blinkEyeMaterial = std::make_shared<Engine::Material>(Engine::Material::kEyeLidsShader);
    }
    Engine::Image* image = nullptr;
    std::shared_ptr<Engine::Material> own;
    BlinkEyeEffect* blink = nullptr;
};

// Opening: _X from xOpenInit and _Y from 0 through the stages (a stage of no duration jumps at
// once), the last stage moves both; the image gets its own material back at the end.
TEST_F(BlinkTest, OpeningRunsItsStagesAndGivesTheMaterialBack) {
    blink->xOpenInit = 0.4f;
    blink->paramOpen1Forth = {Engine::Ease::Linear, 0.5f, 0.6f};
    blink->paramOpen1Back = {Engine::Ease::Linear, 0, 0.2f};
    blink->paramOpen2Forth = {Engine::Ease::Linear, 0.5f, 0.8f};
    blink->paramOpen2Back = {Engine::Ease::Linear, 0.5f, 0.5f};
    blink->paramOpen3Forth = {Engine::Ease::Linear, 0.5f, 1};
    blink->PlayOpenEyeAnimation();
    EXPECT_EQ(image->GetMaterial(), blink->blinkEyeMaterial);
    EXPECT_FLOAT_EQ(blink->GetX(), 0.4f);
    EXPECT_FLOAT_EQ(blink->GetY(), 0);
    Run(0.25);
    EXPECT_NEAR(blink->GetY(), 0.3f, 0.02f);
    Run(0.3);  // the first stage is over, the second has jumped to 0.2, the third runs
    EXPECT_GT(blink->GetY(), 0.2f);
    EXPECT_LT(blink->GetY(), 0.4f);
    Run(1.05);  // into the last stage, 1.5 s of stages and a frame for each wait
    EXPECT_GT(blink->GetX(), 0.4f);
    EXPECT_EQ(image->GetMaterial(), blink->blinkEyeMaterial);
    Run(0.6);
    EXPECT_FLOAT_EQ(blink->GetX(), 1);
    EXPECT_FLOAT_EQ(blink->GetY(), 1);
    EXPECT_EQ(image->GetMaterial(), own);

    blink->Reset();
    EXPECT_FALSE(image->HasOwnMaterial());
}

// Closing starts wide open; hiding the object mid-way ends it where it is.
TEST_F(BlinkTest, ClosingStartsOpenAndEndsWithItsObject) {
    blink->paramCloseInit = {Engine::Ease::Linear, 1, 0.3f};
    blink->paramClose1Back = {Engine::Ease::Linear, 0.5f, 0.2f};
    blink->paramClose1Forth = {Engine::Ease::Linear, 0.5f, 0.5f};
    blink->paramClose2Back = {Engine::Ease::Linear, 0.5f, 0.1f};
    blink->paramClose2Forth = {Engine::Ease::Linear, 0.5f, 0.3f};
    blink->paramClose3Back = {Engine::Ease::Linear, 0.5f, 0};
    blink->PlayCloseEyeAnimation();
    EXPECT_FLOAT_EQ(blink->GetX(), 1);
    EXPECT_FLOAT_EQ(blink->GetY(), 1);
    Run(0.5);
    EXPECT_NEAR(blink->GetX(), 0.65f, 0.02f);
    EXPECT_NEAR(blink->GetY(), 0.2f, 0.02f);
    Run(2.1);
    EXPECT_FLOAT_EQ(blink->GetY(), 0);
    EXPECT_EQ(image->GetMaterial(), own);

    blink->PlayCloseEyeAnimation();
    Run(0.2);
    blink->GetGameObject().SetActive(false);
    blink->GetGameObject().SetActive(true);
    Run(3);
    EXPECT_EQ(image->GetMaterial(), blink->blinkEyeMaterial);
}

// SetDelay(1): the blur holds `from` for a second, then moves to `to`; the next play starts at
// once; Clear hides it and a later play shows it again from `from`.
TEST_F(EffectsTest, BlurHoldsForItsDelayOnceAndClearHidesIt) {
    const Testing::LinearDefaultEase linear;
    Engine::GameObject& go = Object("Blurred");
    go.AddComponent<Engine::Image>();
    Engine::SpriteBlur& sprite = go.AddComponent<Engine::SpriteBlur>();
    sprite.SetEnabled(false);
    BlurEffect& blur = go.AddComponent<BlurEffect>();
    blur.blur = &sprite;
    blur.from = 8;
    blur.to = 0;
    blur.duration = 0.5f;
    blur.SetDelay(1).Play();
    EXPECT_TRUE(sprite.IsEnabled());
    Run(0.9);
    EXPECT_FLOAT_EQ(sprite.BlurAmount(), 8);
    Run(0.35);
    EXPECT_LT(sprite.BlurAmount(), 8);
    Run(0.3);
    EXPECT_FLOAT_EQ(sprite.BlurAmount(), 0);
    EXPECT_FLOAT_EQ(blur.delay, 0);

    blur.Play();
    Run(0.25);
    EXPECT_NEAR(sprite.BlurAmount(), 4, 0.3f);
    blur.Clear();
    EXPECT_FALSE(sprite.IsEnabled());
    blur.Play();
    EXPECT_TRUE(sprite.IsEnabled());
    EXPECT_FLOAT_EQ(sprite.BlurAmount(), 8);
}

}  // namespace
}  // namespace Brevant::UI::Effect



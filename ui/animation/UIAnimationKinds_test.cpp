/*
 * Drives the UI animation kinds through real scene objects: each test builds objects, fills in a
 * kind's public fields, starts it, lets time pass with Run or Frame, and then reads back alpha,
 * position, fill, text or angle. Counters captured by reference in the actions and event listeners
 * show which callbacks ran and how often. Sample times are picked a little before or after the
 * moment something ends, so a changed default duration in the header shifts the expected values
 * here. Restarting, stopping and disabling get as much attention as a plain run, because that is
 * where an old tween or routine could still act.
 */
#include "ui/animation/UIAnimationKinds.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI::UIAnimation {
namespace {

// Object, Run, Frame and log_ come from the MotionTest base; only the helpers for images and
// angles are added here.
class UIAnimationKindsTest : public Testing::MotionTest {
protected:
    // Returns a reference to the component inside the scene, so callers can take its address
    // straight into a list of Refs.
    Engine::Image& Dot(const std::string& name, Engine::Transform* parent = nullptr) {
        return Object(name, {20, 20}, parent).AddComponent<Engine::Image>();
    }
    static float Alpha(const Engine::Ref<Engine::Image>& image) { return image.Get()->GetAlpha(); }
    // fmod keeps the sign of its first argument, so a negative angle is lifted by a turn: -90
    // stays -90 after fmod and becomes 270. Without this, equal orientations could compare as
    // different numbers.
    static float WorldZ(const Engine::Transform& t) {
        float z = std::fmod(t.EulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }
};

// Three dots from point 1, fading 0.2 s with 0.1 s after each: dot 0 stays lit, dots 1 and 2
// come in one after the other, and each 0.6 s cycle starts again from them at 0.
TEST_F(UIAnimationKindsTest, TheEllipsisFadesItsDotsInTurnAndStartsAgain) {
    // Must stay a named local so that it lasts for the whole test: the half-way alphas in the
    // samples hold only for a linear ease.
    const Testing::LinearDefaultEase linear;
    Engine::GameObject& go = Object("Ellipsis");
    UIAnimationEllipsisFade& ellipsis = go.AddComponent<UIAnimationEllipsisFade>();
    ellipsis.imgPoints = {&Dot("D0"), &Dot("D1"), &Dot("D2")};
    ellipsis.fadeDuration = 0.2f;
    ellipsis.fadeInterval = 0.1f;
    ellipsis.fadeBeginPoint = 1;
    // completions has to stay 0 to the end, since an endless kind has no moment at which to run
    // the start's action.
    int starts = 0, stops = 0, completions = 0;
    ellipsis.evtOnStart.AddListener([&] { ++starts; });
    ellipsis.evtOnStop.AddListener([&] { ++stops; });
    ellipsis.StartAnimation(&ellipsis, [&] { ++completions; });
    // The start event is raised inside StartAnimation itself, before any frame has passed.
    EXPECT_EQ(starts, 1);
    // `at` counts from the start of the animation, not from the previous sample.
    struct Sample {
        double at;
        float d1, d2;
    };
    // A cycle: dot 1 from 0 to 0.2, interval, dot 2 from 0.3 to 0.5, interval to 0.6.
    const Sample samples[] = {{0.1, 0.5f, 0},  {0.25, 1, 0},  {0.4, 1, 0.5f},
                              {0.55, 1, 1},    {0.7, 0.5f, 0}, {1.15, 1, 1}};
    // Run takes a length of time, so the loop passes the difference: 0.1 first, then 0.15 four
    // times, then 0.45 to reach 1.15. That last point is 0.55 into the second cycle and so matches
    // the fourth sample.
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        Run(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(Alpha(ellipsis.imgPoints[0]), 1);
        // A 0.2 s fade changes alpha by 5 per second, so 0.05 allows about 0.01 s of offset from
        // frame boundaries.
        EXPECT_NEAR(Alpha(ellipsis.imgPoints[1]), s.d1, 0.05f);
        EXPECT_NEAR(Alpha(ellipsis.imgPoints[2]), s.d2, 0.05f);
        // The samples at 0.25 and 0.55 fall into the pauses between fades, so the pauses must
        // count as running too.
        EXPECT_TRUE(ellipsis.IsRunning());
    }
    ellipsis.StopAndResetAnimation();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ellipsis.IsRunning());
    for (const auto& dot : ellipsis.imgPoints) EXPECT_FLOAT_EQ(Alpha(dot), 1);
    EXPECT_EQ(completions, 0);
}

// The wheel turns forward to angle 0: 270 degrees from z 90, a full turn from 0.
TEST_F(UIAnimationKindsTest, TheWheelTurnsForwardToRest) {
    // The start angle and the angle expected at half time.
    struct Case {
        float z;
        float halfway;  // the angle after half the time, linear
    };
    const Testing::LinearDefaultEase linear;
    // Half of what is left is added to the start: from 90 there are 270 degrees to go, so 90 + 135
    // = 225; from 0 there are 360, so 180. A turn the short way back from 90 would read 45
    // instead.
    for (const Case& c : {Case{90, 225}, Case{0, 180}}) {
        SCOPED_TRACE(c.z);
        Engine::GameObject& go = Object("Wheel");
        go.GetTransform().SetLocalEulerAngles({0, 0, c.z});
        UIAnimationRotateCycleToDestination& wheel = go.AddComponent<UIAnimationRotateCycleToDestination>();
        wheel.transCycle = &go.GetTransform();
        int done = 0;
        wheel.StartAnimation(&wheel, [&] { ++done; });
        // Half of stopRotateDuration, which is left at its default of 1 second; the second Run
        // goes to 1.05, just past the end.
        Run(0.5);
        EXPECT_NEAR(WorldZ(go.GetTransform()), c.halfway, 1);
        EXPECT_TRUE(wheel.IsRunning());
        Run(0.55);
        EXPECT_EQ(done, 1);
        const float z = WorldZ(go.GetTransform());
        // Rest can read as slightly above 0 or slightly below 360 after rounding, so both ends of
        // the range are accepted.
        EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
        Engine::DestroyImmediate(go);
    }
}

// The fill starts from its start amount and goes back to it when the component is disabled.
TEST_F(UIAnimationKindsTest, AFillReturnsToItsStartWhenDisabled) {
    Engine::GameObject& go = Object("Fill");
    Engine::Image& image = go.AddComponent<Engine::Image>();
    UIAnimationChangeFillImageAmount& fill = go.AddComponent<UIAnimationChangeFillImageAmount>();
    // Before the first start the tween handle is still empty, and asking it must give false.
    EXPECT_FALSE(fill.IsRunning());
    fill.imgTarget = &image;
    fill.startFillAmount = 0.2f;
    fill.endFillAmount = 1;
    fill.duration = 0.5f;
    int done = 0;
    fill.StartAnimation(&fill, [&] { ++done; });
    // The start amount is written during StartAnimation, so no frame shows the old fill.
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.2f);
    Run(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    // The run is already over here, so the return to 0.2 comes from OnDisable and not from ending
    // a tween.
    fill.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.2f);
}

// Started twice, the fade-and-move goes back to its cached start first (never drifting by more
// than one offset) and only the second start completes, waitDuration after its move.
TEST_F(UIAnimationKindsTest, FadeAndMoveStartedTwiceStartsFromRestAgain) {
    Engine::GameObject& go = Object("Entrance");
    // Has to be set before the object is activated, because this is the position the component
    // caches as its rest.
    go.GetRectTransform()->SetAnchoredPosition({10, 20});
    Engine::CanvasGroup& group = go.AddComponent<Engine::CanvasGroup>();
    // The object is off while the component is added and filled in, so Awake finds
    // targetRectTransform set when the object is switched on again.
    go.SetActive(false);
    UIAnimationFadeInAndMove& entrance = go.AddComponent<UIAnimationFadeInAndMove>();
    entrance.canvasGroup = &group;
    entrance.targetRectTransform = go.GetRectTransform();
    entrance.fadeInDuration = 0.2f;
    entrance.moveDuration = 0.4f;
    entrance.waitDuration = 0.5f;
    entrance.offset = {0, 100};
    go.SetActive(true);
    EXPECT_EQ(entrance.CachedStartPosition(), Engine::Vector2(10, 20));
    int first = 0, second = 0;
    entrance.StartAnimation(&entrance, [&] { ++first; });
    EXPECT_FLOAT_EQ(group.Alpha(), 0.15f);
    // At 0.3 the 0.2 s fade is over but the 0.4 s move is still under way, so the second start
    // interrupts a displaced object.
    Run(0.3);
    entrance.StartAnimation(&entrance, [&] { ++second; });
    // Starting from the displaced position instead would carry the object past 120, further with
    // every restart.
    EXPECT_EQ(go.GetRectTransform()->AnchoredPosition(), Engine::Vector2(10, 20));
    Run(0.45);
    EXPECT_EQ(go.GetRectTransform()->AnchoredPosition(), Engine::Vector2(10, 120));
    // IsRunning looks at the fade and the move only, so it is already false during the closing
    // wait, although the completion is still to come. Callers cannot take false to mean completed.
    EXPECT_FALSE(entrance.IsRunning());
    EXPECT_EQ(second, 0);
    // The second run completes at 0.4 + 0.5 = 0.9 after its start; this brings the time to 0.95.
    Run(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);

    // A stop during the closing wait does not complete afterwards; disabling puts it at rest.
    entrance.StartAnimation(&entrance, [&] { ++second; });
    // Again past the 0.4 s move but before 0.9, so the waiting routine is all that is left to
    // stop.
    Run(0.45);
    entrance.StopAnimation(nullptr);
    Run(1);
    EXPECT_EQ(second, 1);
    entrance.SetEnabled(false);
    EXPECT_EQ(go.GetRectTransform()->AnchoredPosition(), Engine::Vector2(10, 20));
    // Rest means startAlpha, not full alpha: the object is left as it looks at the beginning of an
    // entrance.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.15f);
}

// Copy and fly started twice: the second start empties the target and begins again from alpha
// 1 and scale 1; at the end the completion event, then the target is empty again.
TEST_F(UIAnimationKindsTest, CopyAndFlyStartedTwiceBeginsAgain) {
    Engine::GameObject& go = Object("Fly");
    Engine::Text& source = Object("Source").AddComponent<Engine::Text>();
    Engine::Text& target = Object("Target").AddComponent<Engine::Text>();
    source.SetText("+5");
    UIAnimationCopyTextThenFly& fly = go.AddComponent<UIAnimationCopyTextThenFly>();
    fly.txtSource = &source;
    fly.txtTarget = &target;
    fly.duration = 0.5f;
    fly.scaleSize = 2;
    int completed = 0, actions = 0;
    // The text is checked inside the listener because the target is emptied once the event has
    // been raised; a listener can still read what flew off.
    fly.evtOnCompleted.AddListener([&] {
        ++completed;
        EXPECT_EQ(target.GetText(), "+6");
    });
    fly.StartAnimation(&fly, [&] { ++actions; });
    Run(0.3);
    EXPECT_LT(target.GetAlpha(), 1);
    EXPECT_GT(target.GetGameObject().GetTransform().LocalScale().x, 1);
    // Changed between the starts to show that each start copies the source afresh.
    source.SetText("+6");
    fly.StartAnimation(&fly, nullptr);
    EXPECT_EQ(target.GetText(), "+6");
    EXPECT_FLOAT_EQ(target.GetAlpha(), 1);
    EXPECT_FLOAT_EQ(target.GetGameObject().GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(fly.IsRunning());
    // Counted from the second start. The first run would have ended 0.2 s into this time, so a
    // single completion proves that it was dropped.
    Run(0.55);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(target.GetText(), "");
    EXPECT_FLOAT_EQ(target.GetAlpha(), 0);
    EXPECT_FLOAT_EQ(target.GetGameObject().GetTransform().LocalScale().x, 1);
}

// The damped approach: already within f it completes on its first step without moving; after
// a first frame of no scaled time it still moves and arrives.
TEST_F(UIAnimationKindsTest, TheDampedApproachArrivesAndCompletesWithoutSnapping) {
    Engine::GameObject& go = Object("Approach");
    UIAnimationChangeAnchorPositionFromCurrent& approach = go.AddComponent<UIAnimationChangeAnchorPositionFromCurrent>();
    approach.target = go.GetRectTransform();
    // Within f of the start for a frame longer than about 5 ms: at speed 10, 1 - e^(-10 * 0.0052)
    // is just over 0.05.
    approach.endPos = {0.05f, -0.05f};
    // The step size comes from the frame time, and a frame time of 0 would make f 0, with no
    // distance inside it.
    Frame();
    int done = 0;
    approach.StartAnimation(&approach, [&] { ++done; });
    // No frame lies between the start and this check, so the first step runs inside StartAnimation
    // and the action can run before that call returns.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go.GetRectTransform()->AnchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_FALSE(approach.IsRunning());

    approach.endPos = {300, 0};
    // With no scaled time f is 1 - e^0 = 0, so the first step neither moves nor completes. The
    // scale is set back to 1 before the approach is given time to run.
    Engine::Time::Current().SetTimeScale(0);
    Frame();
    approach.StartAnimation(&approach, [&] { ++done; });
    Frame();
    Engine::Time::Current().SetTimeScale(1);
    Run(0.5);
    // What is left shrinks by e^(-speed * time) whatever the frame length: after 0.5 s it is 300 *
    // e^-5, about 2, so x is far beyond 100.
    EXPECT_GT(go.GetRectTransform()->AnchoredPosition().x, 100);
    Run(3);
    EXPECT_EQ(done, 2);
    // Without snapping it may stop up to f short of the end, about 0.15 for a frame of 1/60 s,
    // hence the wide tolerance.
    EXPECT_NEAR(go.GetRectTransform()->AnchoredPosition().x, 300, 0.2f);
    EXPECT_FALSE(approach.IsRunning());

    // Stopped, it runs the stop's action and never its own.
    approach.endPos = {0, 0};
    approach.StartAnimation(&approach, [&] { ++done; });
    int stopped = 0;
    approach.StopAnimation([&] { ++stopped; });
    Run(3);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(done, 2);
}

// A second start of any kind ends the first run without its completion: an endless kind
// started twice stops for good, and an old tween never runs the new start's action early.
TEST_F(UIAnimationKindsTest, ASecondStartEndsTheFirstRun) {
    Engine::GameObject& sky = Object("Sky");
    UIAnimationTwinkleStars& stars = sky.AddComponent<UIAnimationTwinkleStars>();
    // The stars sit under an object of their own because stopping switches that object off; the
    // component's object stays active.
    Engine::GameObject& group = Object("Stars", {100, 100}, &sky.GetTransform());
    stars.goStars = &group;
    stars.imgStars = {&Dot("S0", &group.GetTransform()), &Dot("S1", &group.GetTransform())};
    stars.twinkleStarInterval = 0.5f;
    stars.StartAnimation(&stars, nullptr);
    stars.StartAnimation(&stars, nullptr);
    Run(1);
    int stopped = 0;
    stars.StopAnimation([&] { ++stopped; });
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(stars.IsRunning());
    EXPECT_FALSE(group.ActiveSelf());

    Engine::GameObject& go = Object("Mover");
    UIAnimationChangeAnchorPosition& move = go.AddComponent<UIAnimationChangeAnchorPosition>();
    move.target = go.GetRectTransform();
    move.startPos = {0, 0};
    move.endPos = {100, 0};
    move.duration = 1;
    int first = 0, second = 0;
    // The first run would end at 1.0. The second starts at 0.5 and ends at 1.5, so the check after
    // the next 0.7 s, at 1.2, lies between the two ends.
    move.StartAnimation(&move, [&] { ++first; });
    Run(0.5);
    move.StartAnimation(&move, [&] { ++second; });
    Run(0.7);
    EXPECT_EQ(first, 0);
    // The kind keeps its action in a single member, which the second start overwrites. A surviving
    // first tween would therefore call the second action at 1.0, and this count would show it.
    EXPECT_EQ(second, 0);
    Run(0.4);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(go.GetRectTransform()->AnchoredPosition(), Engine::Vector2(100, 0));
}

// StopAnimation runs its action for the kinds that say so, never for the others.
TEST_F(UIAnimationKindsTest, StopRunsItsActionForTheKindsThatSaySo) {
    // `make` adds the kind to an object and returns it as the base type; `stopAction` tells
    // whether its StopAnimation runs the action it is given.
    struct Case {
        std::string name;
        std::function<UIAnimation&(Engine::GameObject&)> make;
        bool stopAction;
    };
    // A new kind needs a row here. The lambdas spell out their return type because a deduced one
    // would be a value, not a reference to the component in the scene.
    const std::vector<Case> cases = {
        {"anchor", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationChangeAnchorPosition>(); }, false},
        {"from current", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationChangeAnchorPositionFromCurrent>(); }, true},
        {"fill", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationChangeFillImageAmount>(); }, false},
        {"gradient", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationChangeGradient>(); }, true},
        {"copy", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationCopyTextThenFly>(); }, false},
        {"ellipsis", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationEllipsisFade>(); }, false},
        {"eye", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationEyeBallTurnAround>(); }, true},
        {"fade and move", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationFadeInAndMove>(); }, false},
        {"portrait", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationPortraitToEyeTransition>(); }, true},
        {"wheel", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationRotateCycleToDestination>(); }, true},
        {"slide", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationSlide>(); }, false},
        {"stars", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationTwinkleStars>(); }, true},
        {"tween player", [](Engine::GameObject& g) -> UIAnimation& { return g.AddComponent<UIAnimationUseTweenPlayer>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& go = Object(c.name);
        UIAnimation& animation = c.make(go);
        int ran = 0;
        // Nothing was started and no field was filled in, so each kind's StopAnimation must also
        // cope with unset references and empty handles.
        animation.StopAnimation([&] { ++ran; });
        EXPECT_EQ(ran, c.stopAction ? 1 : 0);
        EXPECT_FALSE(animation.IsRunning());
    }
}

// A kind without a rest state logs that and changes nothing; the tween-player kind rewinds.
TEST_F(UIAnimationKindsTest, StopAndResetOfAKindWithoutItOnlyLogs) {
    Engine::GameObject& go = Object("Slide");
    UIAnimationSlide& slide = go.AddComponent<UIAnimationSlide>();
    // The slide does not override StopAndResetAnimation, so the call further down reaches the base
    // class.
    slide.target = go.GetRectTransform();
    slide.targetAnchorMin = {0, 1};
    slide.targetAnchorMax = {1, 1};
    slide.duration = 0.4f;
    slide.StartAnimation(&slide, nullptr);
    Run(0.2);
    const Engine::Vector2 midway = go.GetRectTransform()->AnchorMin();
    slide.StopAndResetAnimation();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIAnimation]当前使用的动画并没有实现这个接口"));
    // The base version does not even stop the run: the slide goes on and reaches its anchors at
    // 0.4 s as if nothing had been called.
    EXPECT_TRUE(slide.IsRunning());
    Run(0.3);
    EXPECT_NE(go.GetRectTransform()->AnchorMin(), midway);
    EXPECT_EQ(go.GetRectTransform()->AnchorMin(), Engine::Vector2(0, 1));
    EXPECT_FALSE(slide.IsRunning());

    Engine::TweenPlayer& player = go.AddComponent<Engine::TweenPlayer>();
    player.SetDuration(0.5f);
    // Disabled beforehand, so that any playing seen below comes from StartAnimation.
    player.SetEnabled(false);
    UIAnimationUseTweenPlayer& replay = go.AddComponent<UIAnimationUseTweenPlayer>();
    replay.tweenPlayer = &player;
    int resets = 0;
    replay.evtOnResetChanged.AddListener([&] { ++resets; });
    replay.StartAnimation(&replay, nullptr);  // no action: nothing is registered
    EXPECT_EQ(player.forwardArrived.ListenerCount(), 0u);
    EXPECT_TRUE(replay.IsRunning());
    Run(0.25);
    replay.StopAndResetAnimation();
    EXPECT_FALSE(replay.IsRunning());
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0);
    // The counter listens from before the start, so the single call belongs to the reset and the
    // start raised none.
    EXPECT_EQ(resets, 1);

    int done = 0;
    replay.StartAnimation(&replay, [&] { ++done; });
    Run(0.6);
    EXPECT_EQ(done, 1);
    // The handler is taken off again after the arrival; left on, it would run a finished start's
    // action on the player's next arrival.
    EXPECT_EQ(player.forwardArrived.ListenerCount(), 0u);
    EXPECT_FALSE(replay.IsRunning());
}

// The portrait shows for its time, then cross-fades into the eye; a stop jumps to the end.
TEST_F(UIAnimationKindsTest, ThePortraitDissolvesIntoTheEye) {
    // The component has an object of its own, since the transition switches both the portrait's
    // and the eye's objects on and off.
    Engine::GameObject& go = Object("Transition");
    Engine::Image& portrait = Object("Portrait").AddComponent<Engine::Image>();
    Engine::GameObject& eye = Object("Eye");
    Engine::CanvasGroup& eyeGroup = eye.AddComponent<Engine::CanvasGroup>();
    eyeGroup.SetAlpha(0);
    UIAnimationPortraitToEyeTransition& transition = go.AddComponent<UIAnimationPortraitToEyeTransition>();
    transition.imgPortrait = &portrait;
    transition.uiEye = &eye;
    transition.eyeCanvasGroup = &eyeGroup;
    int done = 0;
    transition.StartAnimation(&transition, [&] { ++done; });
    EXPECT_TRUE(transition.IsRunning());
    EXPECT_FALSE(eye.ActiveSelf());
    // With the default times the portrait stands alone until 1.0 and the cross-fade lasts until
    // 1.3. The checks fall at 0.9, at 1.15 with both visible, and at 1.4.
    Run(0.9);
    EXPECT_FALSE(eye.ActiveSelf());
    Run(0.25);
    EXPECT_TRUE(eye.ActiveSelf());
    EXPECT_TRUE(portrait.GetGameObject().ActiveSelf());
    Run(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(transition.IsRunning());
    EXPECT_FALSE(portrait.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(eyeGroup.Alpha(), 1);

    // Set back to 0 so that the full alpha found after the stop must have been written by the
    // stop.
    eyeGroup.SetAlpha(0);
    transition.StartAnimation(&transition, [&] { ++done; });
    // Still in the portrait's time, before the eye has been shown, so the stop has to do all the
    // switching itself.
    Run(0.5);
    int stopped = 0;
    transition.StopAnimation([&] { ++stopped; });
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(transition.IsRunning());
    EXPECT_TRUE(eye.ActiveSelf());
    EXPECT_FALSE(portrait.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(eyeGroup.Alpha(), 1);
    // Runs well past 1.3 s from the second start, so a routine or tween left behind would have
    // raised `done` to 2.
    Run(1.5);
    EXPECT_EQ(done, 1);
}

// The eye glances every 2 s along one of its segments, endlessly, and ends with its host.
TEST_F(UIAnimationKindsTest, TheEyeGlancesEveryTwoSecondsUntilItsHostGoes) {
    Engine::GameObject& go = Object("EyeView");
    // The three points and the eyeball share one parent, so their positions can be compared in the
    // same local space.
    auto point = [&](const std::string& name, Engine::Vector2 at) -> Engine::Transform& {
        Engine::GameObject& p = Object(name, {10, 10}, &go.GetTransform());
        p.GetRectTransform()->SetAnchoredPosition(at);
        return p.GetTransform();
    };
    UIAnimationEyeBallTurnAround& eye = go.AddComponent<UIAnimationEyeBallTurnAround>();
    eye.transformLeft = &point("Left", {-100, 0});
    eye.transformMiddle = &point("Middle", {0, 50});
    eye.transformRight = &point("Right", {100, 0});
    eye.rectEyeball = Object("Ball", {30, 30}, &go.GetTransform()).GetRectTransform();
    // Separate from the eye's own object, to tell the lifetime of the host from that of the
    // component. Its CanvasGroup merely serves as a component to pass.
    Engine::GameObject& host = Object("Host");
    Engine::Component& hostComponent = host.AddComponent<Engine::CanvasGroup>();
    eye.StartAnimation(&hostComponent, nullptr);
    std::vector<Engine::Vector3> targets;
    for (int glance = 0; glance < 4; ++glance) {
        Run(2);
        targets.push_back(eye.rectEyeball.Get()->LocalPosition());
        EXPECT_TRUE(eye.IsRunning());
    }
    // Any segment between the three points stays inside their bounding box, x from -100 to 100 and
    // y from 0 to 50, so the check holds whichever segment and point are drawn; the 0.01 is for
    // rounding.
    for (const Engine::Vector3& p : targets) {
        EXPECT_GE(p.x, -100.01f);
        EXPECT_LE(p.x, 100.01f);
        EXPECT_GE(p.y, -0.01f);
        EXPECT_LE(p.y, 50.01f);
    }
    EXPECT_NE(targets[0], targets[1]);
    // The routine belongs to the host passed to StartAnimation: it ends although the eye's own
    // object is still active.
    host.SetActive(false);
    EXPECT_FALSE(eye.IsRunning());
}

// The list starts in order with the component as host and no action; an empty list is fine.
TEST_F(UIAnimationKindsTest, AutoStartStartsItsListWhenItsObjectStarts) {
    Engine::GameObject& go = Object("Auto");
    // Kept off while the components are added and the list is filled, so that Start does not come
    // before there is anything to start.
    go.SetActive(false);
    AutoStartUIAnimation& empty = go.AddComponent<AutoStartUIAnimation>();
    AutoStartUIAnimation& autoStart = go.AddComponent<AutoStartUIAnimation>();
    UIAnimationEllipsisFade& ellipsis = go.AddComponent<UIAnimationEllipsisFade>();
    ellipsis.imgPoints = {&Dot("A"), &Dot("B")};
    ellipsis.fadeDuration = 0.1f;
    autoStart.uiAnimations = {&ellipsis};
    (void)empty;
    go.SetActive(true);
    // Activating the object does not run Start at once; the list begins with the frames that
    // follow, so code that activates it cannot count on a running animation yet.
    EXPECT_FALSE(ellipsis.IsRunning());
    Frame();
    Frame();
    EXPECT_TRUE(ellipsis.IsRunning());
}

}  // namespace
}  // namespace Brevant::UI::UIAnimation

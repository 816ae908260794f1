/*
 * Plays small UI effects such as moves, fills, fades, colour cycles and turns, in one of two ways.
 * Some kinds build a tween or sequence and keep its handle; others run a routine that wakes after
 * a wait, does one step and waits again. A start first ends or detaches the earlier run, so that
 * two runs do not report for one component. Callbacks and routines hold a Ref to their component
 * and look it up again when they wake, since it may be gone by then. Before a completion callback
 * runs, several kinds copy it and clear their state, because the callback may start the animation
 * anew.
 */
#include "ui/animation/UIAnimationKinds.h"

#include <cmath>
#include <utility>

#include "framework/extensions/GeometryExtensions.h"
#include "framework/extensions/MathExtensions.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::UIAnimation {

namespace {
// Routines of an animation run tied to its host (the animation itself when none is given).
Engine::RoutineHandle StartOn(Engine::Component* host, Engine::Component& fallback, Engine::Routine routine) {
    // The cast gives both branches the common base type. The owner decides how long the routine
    // lives: with a host given, it ends with the host and not with the animation.
    const Engine::Object& owner = host ? static_cast<const Engine::Object&>(*host) : fallback;
    return Engine::RoutineScheduler::Current().Start(owner, std::move(routine));
}

void Run(const std::function<void()>& action) {
    // Calling an empty std::function throws, and callers may pass none.
    if (action) action();
}
}  // namespace

// ---- UIAnimationChangeAnchorPosition ----

void UIAnimationChangeAnchorPosition::DescribeType(Engine::TypeBuilder<UIAnimationChangeAnchorPosition>& t) {
    t.Field("target", &UIAnimationChangeAnchorPosition::target)
        .Field("startPos", &UIAnimationChangeAnchorPosition::startPos)
        .Field("endPos", &UIAnimationChangeAnchorPosition::endPos)
        .Field("duration", &UIAnimationChangeAnchorPosition::duration)
        .Field("ease", &UIAnimationChangeAnchorPosition::ease);
}

void UIAnimationChangeAnchorPosition::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    tween.Kill();
    Engine::RectTransform* rect = target.Get();
    // Without a target nothing starts and the callback is not run. The earlier tween has been
    // killed by then all the same.
    if (!rect) return;
    actOnComplete = std::move(onComplete);
    rect->SetAnchoredPosition(startPos);
    // The lambda holds a Ref instead of `this`, so a callback arriving after the component is gone
    // finds null and does nothing.
    const Engine::Ref<UIAnimationChangeAnchorPosition> self(this);
    tween = Engine::UiTween::AnchorPosTo(*rect, endPos, duration).SetEase(ease).SetLink(*this).OnComplete([self] {
        if (UIAnimationChangeAnchorPosition* a = self.Get()) Run(a->actOnComplete);
    });
}

// The target stays where the kill caught it, and neither this callback nor the one given at the
// start is run.
void UIAnimationChangeAnchorPosition::StopAnimation(std::function<void()>) { tween.Kill(); }

// ---- UIAnimationChangeAnchorPositionFromCurrent ----

void UIAnimationChangeAnchorPositionFromCurrent::DescribeType(
    Engine::TypeBuilder<UIAnimationChangeAnchorPositionFromCurrent>& t) {
    t.Field("target", &UIAnimationChangeAnchorPositionFromCurrent::target)
        .Field("endPos", &UIAnimationChangeAnchorPositionFromCurrent::endPos)
        .Field("speed", &UIAnimationChangeAnchorPositionFromCurrent::speed);
}

void UIAnimationChangeAnchorPositionFromCurrent::StartAnimation(Engine::Component* host,
                                                                std::function<void()> onComplete) {
    // Two approach routines on one target would overwrite each other's position every frame, so
    // the old one goes first.
    handle.Stop();
    actOnComplete = std::move(onComplete);
    handle = StartOn(host, *this, Approach(Engine::Ref<UIAnimationChangeAnchorPositionFromCurrent>(this)));
}

// Each frame closes the share f of the remaining distance, and f is also the tolerance for
// arrival. With f = 0.2 and 100 units to go, 80 remain after one step and 64 after two; the 28th
// step leaves about 0.19, which is within 0.2, and the next pass reports the end.
Engine::Routine UIAnimationChangeAnchorPositionFromCurrent::Approach(
    Engine::Ref<UIAnimationChangeAnchorPositionFromCurrent> self) {
    UIAnimationChangeAnchorPositionFromCurrent* a = self.Get();
    Engine::RectTransform* rect = a ? a->target.Get() : nullptr;
    if (!rect) co_return;
    Engine::Vector2 p = rect->AnchoredPosition();
    float f = 0;
    while (true) {
        // Looked up again after each wait, because the component or its target may have been
        // destroyed between two frames.
        a = self.Get();
        rect = a ? a->target.Get() : nullptr;
        if (!rect) co_return;
        // Computed once; a first frame of no (scaled) time would give 0 and stall for good.
        if (f == 0) f = TK::Extensions::LerpHelper::GetDampenFactor(a->speed, static_cast<float>(Engine::Time::Current().DeltaTime()));
        const Engine::Vector2 actual = rect->AnchoredPosition();
        // Read anew each frame, so an end position changed during the run is followed.
        const Engine::Vector2 end = a->endPos;
        // While f is still 0, a target already standing on the end would pass the distance tests,
        // so arrival is not accepted until a frame with time has given a real f. Both axes must be
        // within it.
        if (f > 0 && std::fabs(actual.x - end.x) <= f && std::fabs(actual.y - end.y) <= f) {
            // The callback may start this animation again, which replaces both fields. The copy
            // keeps the running function alive, and clearing the handle beforehand means a new
            // run's handle is not wiped afterwards.
            std::function<void()> done = a->actOnComplete;
            a->handle = {};
            Run(done);
            co_return;
        }
        p.x += (end.x - p.x) * f;
        p.y += (end.y - p.y) * f;
        rect->SetAnchoredPosition(p);
        co_await Engine::Wait::NextFrame();
    }
}

// Runs the callback passed here, not the one given to StartAnimation. The target stays at the
// point it has reached.
void UIAnimationChangeAnchorPositionFromCurrent::StopAnimation(std::function<void()> onComplete) {
    handle.Stop();
    handle = {};
    Run(onComplete);
}

// ---- UIAnimationChangeFillImageAmount ----

void UIAnimationChangeFillImageAmount::DescribeType(Engine::TypeBuilder<UIAnimationChangeFillImageAmount>& t) {
    t.Field("imgTarget", &UIAnimationChangeFillImageAmount::imgTarget)
        .Field("startFillAmount", &UIAnimationChangeFillImageAmount::startFillAmount)
        .Field("endFillAmount", &UIAnimationChangeFillImageAmount::endFillAmount)
        .Field("duration", &UIAnimationChangeFillImageAmount::duration)
        .Field("ease", &UIAnimationChangeFillImageAmount::ease);
}

void UIAnimationChangeFillImageAmount::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    tween.Kill();
    Engine::Image* image = imgTarget.Get();
    if (!image) return;
    actOnComplete = std::move(onComplete);
    // Each run begins from the start amount, whatever an earlier or stopped run left on the image.
    image->SetFillAmount(startFillAmount);
    const Engine::Ref<UIAnimationChangeFillImageAmount> self(this);
    tween = Engine::UiTween::FillAmountTo(*image, endFillAmount, duration).SetEase(ease).SetLink(*this).OnComplete([self] {
        if (UIAnimationChangeFillImageAmount* a = self.Get()) Run(a->actOnComplete);
    });
}

void UIAnimationChangeFillImageAmount::StopAnimation(std::function<void()>) { tween.Kill(); }

// Puts the fill back to its start amount on every disable, also after a finished run, so the image
// does not keep its filled look while the component is off.
void UIAnimationChangeFillImageAmount::OnDisable() {
    if (Engine::Image* image = imgTarget.Get()) image->SetFillAmount(startFillAmount);
}

// ---- UIAnimationChangeGradient ----

void UIAnimationChangeGradient::DescribeType(Engine::TypeBuilder<UIAnimationChangeGradient>& t) {
    t.Field("gradient", &UIAnimationChangeGradient::gradient)
        .Field("duration", &UIAnimationChangeGradient::duration)
        .Field("colors", &UIAnimationChangeGradient::colors)
        .Field("graphic", &UIAnimationChangeGradient::graphic);
}

void UIAnimationChangeGradient::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    sequence.Kill();
    Engine::UIGradient* g = gradient.Get();
    if (!g) return;
    sequence = Engine::TweenManager::Default().Sequence();
    // One step per colour, played in turn, each taking the full duration. Three colours at 0.5 s
    // make a pass of 1.5 s.
    for (const Engine::Color& color : colors) {
        sequence.Append(Engine::UiTween::Property(
            *g, [](Engine::UIGradient& x) { return x.Color1(); },
            [](Engine::UIGradient& x, Engine::Color c) { x.SetColor1(c); }, color, duration));
    }
    const Engine::Ref<Engine::Graphic> drawn = graphic;
    // Yoyo plays the steps backwards on every second pass, so the colours flow back without a
    // jump. The drawn graphic is marked dirty on each update so that its vertices are rebuilt with
    // the new colour.
    sequence.SetLoops(-1, Engine::LoopType::Yoyo).SetLink(*this).OnUpdate([drawn] {
        if (Engine::Graphic* gr = drawn.Get()) gr->SetVerticesDirty();
    });
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

// The gradient keeps the colour it had at the kill; no starting colour is restored.
void UIAnimationChangeGradient::StopAnimation(std::function<void()> onComplete) {
    sequence.Kill();
    Run(onComplete);
}

// ---- UIAnimationCopyTextThenFly ----

void UIAnimationCopyTextThenFly::DescribeType(Engine::TypeBuilder<UIAnimationCopyTextThenFly>& t) {
    t.Field("txtSource", &UIAnimationCopyTextThenFly::txtSource)
        .Field("txtTarget", &UIAnimationCopyTextThenFly::txtTarget)
        .Field("duration", &UIAnimationCopyTextThenFly::duration)
        .Field("scaleSize", &UIAnimationCopyTextThenFly::scaleSize)
        .Field("evtOnCompleted", &UIAnimationCopyTextThenFly::evtOnCompleted);
}

// Puts the copy back to its hidden state: transparent, empty and at scale 1. It serves both before
// a flight and after one.
void UIAnimationCopyTextThenFly::ResetText() {
    Engine::Text* text = txtTarget.Get();
    if (!text) return;
    text->SetAlpha(0);
    text->SetText({});
    text->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
}

void UIAnimationCopyTextThenFly::StartAnimation(Engine::Component*, std::function<void()>) {
    // Also resets the scale to 1. Without it, a restart in mid-flight would grow from the size
    // already reached.
    StopAnimation(nullptr);
    Engine::Text* target = txtTarget.Get();
    if (!target) return;
    const Engine::Text* source = txtSource.Get();
    // A missing source gives an empty text, but the flight still runs and still fires its event.
    target->SetText(source ? source->GetText() : std::string());
    target->SetAlpha(1);
    const Engine::Ref<UIAnimationCopyTextThenFly> self(this);
    sequence = Engine::TweenManager::Default().Sequence();
    // Both tweens are inserted at time 0, so the text grows while it fades and the sequence lasts
    // one duration, not two.
    sequence.Insert(0, Engine::UiTween::Fade(*target, 0, duration))
        .Insert(0, Engine::UiTween::ScaleTo(target->GetGameObject().GetTransform(), scaleSize, duration))
        .SetLink(*this)
        .OnComplete([self] {
            if (UIAnimationCopyTextThenFly* a = self.Get()) {
                // The event comes before the reset, so listeners can still read the copied text. A
                // listener may destroy the component, hence the second lookup before ResetText.
                a->evtOnCompleted.Invoke();
                if ((a = self.Get())) a->ResetText();
            }
        });
}

// A stopped flight clears the text at once and does not fire evtOnCompleted.
void UIAnimationCopyTextThenFly::StopAnimation(std::function<void()>) {
    ResetText();
    sequence.Kill();
}

// ---- UIAnimationEllipsisFade ----

void UIAnimationEllipsisFade::DescribeType(Engine::TypeBuilder<UIAnimationEllipsisFade>& t) {
    t.Field("evtOnStart", &UIAnimationEllipsisFade::evtOnStart)
        .Field("evtOnStop", &UIAnimationEllipsisFade::evtOnStop)
        .Field("imgPoints", &UIAnimationEllipsisFade::imgPoints)
        .Field("fadeDuration", &UIAnimationEllipsisFade::fadeDuration)
        .Field("fadeInterval", &UIAnimationEllipsisFade::fadeInterval)
        .Field("fadeBeginPoint", &UIAnimationEllipsisFade::fadeBeginPoint);
}

// Lights the points one after another and starts over, without end. With three points and
// fadeBeginPoint 1, the first stays lit, the second fades in, a pause follows, then the third and
// another pause, after which the loop restarts.
void UIAnimationEllipsisFade::StartAnimation(Engine::Component*, std::function<void()>) {
    sequence.Kill();
    evtOnStart.Invoke();
    for (int i = 0; i < PointsCount(); ++i) {
        // Points before the begin point are lit from the outset and get no tween below; the others
        // start dark.
        if (Engine::Image* dot = imgPoints[static_cast<std::size_t>(i)].Get()) dot->SetAlpha(i < fadeBeginPoint ? 1.0f : 0.0f);
    }
    sequence = Engine::TweenManager::Default().Sequence();
    // A negative begin point counts as 0, since j is used as an index.
    for (int j = fadeBeginPoint < 0 ? 0 : fadeBeginPoint; j < PointsCount(); ++j) {
        Engine::Image* dot = imgPoints[static_cast<std::size_t>(j)].Get();
        if (dot) sequence.Append(Engine::UiTween::Fade(*dot, 1, fadeDuration));
        // Added for a missing image too, so a gap in the list keeps its pause in the rhythm.
        sequence.AppendInterval(fadeInterval);
    }
    sequence.SetLoops(-1, Engine::LoopType::Restart).SetLink(*this);
}

void UIAnimationEllipsisFade::StopAnimation(std::function<void()>) {
    // Fires on every stop, also when nothing was running, so listeners must bear repeated calls.
    evtOnStop.Invoke();
    sequence.Kill();
}

void UIAnimationEllipsisFade::StopAndResetAnimation() {
    // The sequence has to end first, or its next update would write over the alpha set below. Rest
    // means all points fully lit.
    StopAnimation(nullptr);
    for (const Engine::Ref<Engine::Image>& ref : imgPoints) {
        if (Engine::Image* dot = ref.Get()) dot->SetAlpha(1);
    }
}

// ---- UIAnimationEyeBallTurnAround ----

void UIAnimationEyeBallTurnAround::DescribeType(Engine::TypeBuilder<UIAnimationEyeBallTurnAround>& t) {
    t.Field("rectEyeball", &UIAnimationEyeBallTurnAround::rectEyeball)
        .Field("transformRight", &UIAnimationEyeBallTurnAround::transformRight)
        .Field("transformMiddle", &UIAnimationEyeBallTurnAround::transformMiddle)
        .Field("transformLeft", &UIAnimationEyeBallTurnAround::transformLeft);
}

void UIAnimationEyeBallTurnAround::StartAnimation(Engine::Component* host, std::function<void()>) {
    handle.Stop();
    // The last move is a tween of its own and would go on after its routine has stopped, so both
    // are ended.
    moveTweenHandle.Kill();
    handle = StartOn(host, *this, Glance(Engine::Ref<UIAnimationEyeBallTurnAround>(this)));
}

Engine::Routine UIAnimationEyeBallTurnAround::Glance(Engine::Ref<UIAnimationEyeBallTurnAround> self) {
    if (UIAnimationEyeBallTurnAround* a = self.Get()) a->moveTweenHandle.Kill();
    while (true) {
        UIAnimationEyeBallTurnAround* a = self.Get();
        if (!a) co_return;
        Engine::Random& random = Engine::Random::Global();
        Engine::Transform* from = a->transformLeft.Get();
        Engine::Transform* to = a->transformMiddle.Get();
        // Draws are whole numbers from 0 to 99. In 30 of 100 cases the eye looks between left and
        // middle. Otherwise the line ends at the right, and the second draw starts it from the
        // middle in 40 of 100: that makes 28% middle to right and 42% left to right.
        if (random.Range(0, 100) >= 30) {
            if (random.Range(0, 100) >= 60) from = a->transformMiddle.Get();
            to = a->transformRight.Get();
        }
        Engine::RectTransform* eyeball = a->rectEyeball.Get();
        if (from && to && eyeball) {
            const Engine::Vector3 s = from->LocalPosition();
            const Engine::Vector3 e = to->LocalPosition();
            // The point is taken from the markers' local positions and used as the eyeball's local
            // position, so it fits only if they share the same parent space.
            const Engine::Vector2 point = TK::Extensions::LineExtension::GetRandomPointFromLine({s.x, s.y}, {e.x, e.y});
            a->moveTweenHandle.Kill();
            // A whole number drawn from [2, 3): always 2 seconds.
            const float seconds = static_cast<float>(random.Range(2, 3));
            a->moveTweenHandle = Engine::UiTween::LocalMoveTo(*eyeball, {point.x, point.y, 0}, seconds)
                                     .SetEase(Engine::Ease::OutSine)
                                     .SetLink(*a);
        }
        // Stands outside the check, so that with a marker missing the loop still waits instead of
        // spinning without a pause.
        co_await Engine::Wait::Seconds(2);
    }
}

void UIAnimationEyeBallTurnAround::StopAnimation(std::function<void()> onComplete) {
    // The routine goes before the tween, as it is what starts new moves.
    handle.Stop();
    handle = {};
    moveTweenHandle.Kill();
    Run(onComplete);
}

// ---- UIAnimationFadeInAndMove ----

void UIAnimationFadeInAndMove::DescribeType(Engine::TypeBuilder<UIAnimationFadeInAndMove>& t) {
    t.Field("canvasGroup", &UIAnimationFadeInAndMove::canvasGroup)
        .Field("targetRectTransform", &UIAnimationFadeInAndMove::targetRectTransform)
        .Field("fadeInDuration", &UIAnimationFadeInAndMove::fadeInDuration)
        .Field("moveDuration", &UIAnimationFadeInAndMove::moveDuration)
        .Field("waitDuration", &UIAnimationFadeInAndMove::waitDuration)
        .Field("offset", &UIAnimationFadeInAndMove::offset)
        .Field("startAlpha", &UIAnimationFadeInAndMove::startAlpha);
}

void UIAnimationFadeInAndMove::Awake() {
    const Engine::RectTransform* rect = targetRectTransform.Get();
    // A squared length below 1e-10, that is within 0.00001 of zero, counts as "not stored yet". A
    // start position that is already set is kept.
    const float squared = cachedStartPosition.x * cachedStartPosition.x + cachedStartPosition.y * cachedStartPosition.y;
    if (rect && squared < 1e-10f) cachedStartPosition = rect->AnchoredPosition();
}

void UIAnimationFadeInAndMove::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    StopAnimation(nullptr);
    Engine::RectTransform* rect = targetRectTransform.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!rect || !group) return;
    // Starting from the stored position keeps repeated runs from drifting: with start (0, -50) and
    // offset (0, 50), each run ends at (0, 0) and not 50 higher than the last.
    rect->SetAnchoredPosition(cachedStartPosition);
    actOnComplete = std::move(onComplete);
    group->SetAlpha(startAlpha);
    fadeInTween = Engine::UiTween::Fade(*group, 1, fadeInDuration).SetLink(*this);
    const Engine::Ref<UIAnimationFadeInAndMove> self(this);
    // The move, not the fade, leads on to the end. With a move of 0.5 s and a wait of 1 s the
    // callback comes after about 1.5 s, whether or not the fade is done.
    moveTween = Engine::UiTween::AnchorPosTo(*rect, rect->AnchoredPosition() + offset, moveDuration)
                    .SetEase(Engine::Ease::InSine)
                    .SetLink(*this)
                    .OnComplete([self] {
                        if (UIAnimationFadeInAndMove* a = self.Get()) {
                            a->waitHandle = a->StartRoutine(WaitThenComplete(self, a->waitDuration));
                        }
                    });
}

// Both parameters are taken by value, so the routine has its own copies and touches the component
// only after the wait, once it is known to exist.
Engine::Routine UIAnimationFadeInAndMove::WaitThenComplete(Engine::Ref<UIAnimationFadeInAndMove> self, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (UIAnimationFadeInAndMove* a = self.Get()) Run(a->actOnComplete);
}

void UIAnimationFadeInAndMove::StopAnimation(std::function<void()>) {
    fadeInTween.Kill();
    moveTween.Kill();
    // A stop during the closing wait must not complete afterwards.
    waitHandle.Stop();
    waitHandle = {};
}

// Rest here is the look before the run: the stored position and the start alpha, not the shown end
// state.
void UIAnimationFadeInAndMove::StopAndResetAnimation() {
    StopAnimation(nullptr);
    if (Engine::RectTransform* rect = targetRectTransform.Get()) rect->SetAnchoredPosition(cachedStartPosition);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(startAlpha);
}

// ---- UIAnimationPortraitToEyeTransition ----

void UIAnimationPortraitToEyeTransition::DescribeType(Engine::TypeBuilder<UIAnimationPortraitToEyeTransition>& t) {
    t.Field("imgPortrait", &UIAnimationPortraitToEyeTransition::imgPortrait)
        .Field("uiEye", &UIAnimationPortraitToEyeTransition::uiEye)
        .Field("eyeCanvasGroup", &UIAnimationPortraitToEyeTransition::eyeCanvasGroup)
        .Field("showPortraitDuration", &UIAnimationPortraitToEyeTransition::showPortraitDuration)
        .Field("fadeDuration", &UIAnimationPortraitToEyeTransition::fadeDuration);
}

// These tweens are made with auto-kill off, so they are removed here by hand, after a run as well
// as on a stop.
void UIAnimationPortraitToEyeTransition::KillTweens() {
    portraitFadeOut.Kill();
    eyeFadeIn.Kill();
}

void UIAnimationPortraitToEyeTransition::StartAnimation(Engine::Component* host, std::function<void()> onComplete) {
    handle.Stop();
    KillTweens();
    onAnimationComplete = std::move(onComplete);
    isRunning = true;
    handle = StartOn(host, *this, Transition(Engine::Ref<UIAnimationPortraitToEyeTransition>(this)));
}

// Shows the portrait alone for a while, then fades it out as the eye fades in, and finally hides
// it. The component is looked up again after both waits, since it may have been destroyed
// meanwhile.
Engine::Routine UIAnimationPortraitToEyeTransition::Transition(Engine::Ref<UIAnimationPortraitToEyeTransition> self) {
    UIAnimationPortraitToEyeTransition* a = self.Get();
    if (!a) co_return;
    if (Engine::Image* portrait = a->imgPortrait.Get()) portrait->GetGameObject().SetActive(true);
    if (Engine::GameObject* eye = a->uiEye.Get()) eye->SetActive(false);
    co_await Engine::Wait::Seconds(a->showPortraitDuration);
    if (!(a = self.Get())) co_return;
    // The eye object is made active before its group starts to fade, so that the fade can be seen.
    if (Engine::GameObject* eye = a->uiEye.Get()) eye->SetActive(true);
    if (Engine::Image* portrait = a->imgPortrait.Get())
        a->portraitFadeOut = Engine::UiTween::Fade(*portrait, 0, a->fadeDuration).SetAutoKill(false);
    if (Engine::CanvasGroup* group = a->eyeCanvasGroup.Get())
        a->eyeFadeIn = Engine::UiTween::Fade(*group, 1, a->fadeDuration).SetAutoKill(false);
    // A copy in the routine's own frame, so the wait does not read a member of a component that
    // may vanish. Both fades last equally long, so waiting for the eye's covers the portrait's.
    const Engine::TweenHandle eyeFade = a->eyeFadeIn;
    co_await Engine::Wait::UntilFinished(eyeFade);
    if (!(a = self.Get())) co_return;
    if (Engine::Image* portrait = a->imgPortrait.Get()) portrait->GetGameObject().SetActive(false);
    // All state is cleared before the callback runs, so a callback that starts the transition
    // again does not have its new handle and running flag wiped.
    a->KillTweens();
    a->isRunning = false;
    a->handle = {};
    const std::function<void()> done = a->onAnimationComplete;
    Run(done);
}

// Jumps to the look of a finished run, with the portrait hidden and the eye fully shown, so a stop
// at any stage leaves the same picture.
void UIAnimationPortraitToEyeTransition::StopAnimation(std::function<void()> onComplete) {
    if (Engine::Image* portrait = imgPortrait.Get()) portrait->GetGameObject().SetActive(false);
    if (Engine::GameObject* eye = uiEye.Get()) eye->SetActive(true);
    if (Engine::CanvasGroup* group = eyeCanvasGroup.Get()) group->SetAlpha(1);
    KillTweens();
    handle.Stop();
    handle = {};
    isRunning = false;
    Run(onComplete);
}

// ---- UIAnimationRotateCycleToDestination ----

void UIAnimationRotateCycleToDestination::DescribeType(Engine::TypeBuilder<UIAnimationRotateCycleToDestination>& t) {
    t.Field("transCycle", &UIAnimationRotateCycleToDestination::transCycle)
        .Field("stopRotateDuration", &UIAnimationRotateCycleToDestination::stopRotateDuration);
}

void UIAnimationRotateCycleToDestination::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    tween.Kill();
    Engine::Transform* cycle = transCycle.Get();
    if (!cycle) return;
    float z = std::fmod(cycle->EulerAngles().z, 360.0f);
    // fmod keeps the sign, so -90 becomes 270 here. The turn below is then 90 degrees forward;
    // from exactly 0 it is a whole 360.
    if (z < 0) z += 360;
    turned_ = 0;
    const Engine::Ref<UIAnimationRotateCycleToDestination> self(this);
    // The setter runs on later frames, when the wheel may be gone, so it holds a Ref and not the
    // pointer.
    const Engine::Ref<Engine::Transform> wheel(cycle);
    // The turn is added step by step about the world z axis, so the wheel keeps going forward.
    tween = Engine::TweenManager::Default()
                .To([self] { return self.Get() ? self.Get()->turned_ : 0.0f; },
                    [self, wheel](float angle) {
                        UIAnimationRotateCycleToDestination* a = self.Get();
                        Engine::Transform* w = wheel.Get();
                        if (!a || !w) return;
                        // The tween hands over the total angle so far, while Rotate adds to the
                        // present one, so just the difference is applied. Calls with 30 and then
                        // 75 turn the wheel by 30 and by 45.
                        w->Rotate({0, 0, angle - a->turned_}, Engine::Space::World);
                        a->turned_ = angle;
                    },
                    360.0f - z, stopRotateDuration)
                .SetTarget(cycle)
                .SetLink(*this);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

// The wheel stays at the angle it has reached. A later start measures the rest of the turn from
// there.
void UIAnimationRotateCycleToDestination::StopAnimation(std::function<void()> onComplete) {
    tween.Kill();
    Run(onComplete);
}

// ---- UIAnimationSlide ----

void UIAnimationSlide::DescribeType(Engine::TypeBuilder<UIAnimationSlide>& t) {
    t.Field("target", &UIAnimationSlide::target)
        .Field("targetAnchorMin", &UIAnimationSlide::targetAnchorMin)
        .Field("targetAnchorMax", &UIAnimationSlide::targetAnchorMax)
        .Field("duration", &UIAnimationSlide::duration)
        .Field("ease", &UIAnimationSlide::ease);
}

// Moves the rect by its anchors, from where they are now to the target pair. No start state is
// set, so a run after a stop covers what is left in a full duration.
void UIAnimationSlide::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    sequence.Kill();
    sequence = {};
    Engine::RectTransform* rect = target.Get();
    if (!rect) return;
    actOnComplete = std::move(onComplete);
    const Engine::Ref<UIAnimationSlide> self(this);
    sequence = Engine::TweenManager::Default().Sequence();
    // Both anchors start at time 0 with the same duration and ease, so the rect's spread between
    // them changes evenly instead of one edge running ahead.
    sequence.Insert(0, Engine::UiTween::AnchorMinTo(*rect, targetAnchorMin, duration).SetEase(ease))
        .Insert(0, Engine::UiTween::AnchorMaxTo(*rect, targetAnchorMax, duration).SetEase(ease))
        .SetLink(*this)
        .OnComplete([self] {
            UIAnimationSlide* a = self.Get();
            if (!a) return;
            // Cleared before the callback, which may call StartAnimation and store a new sequence
            // here. The callback is copied for the same reason, as that call replaces it.
            a->sequence = {};
            const std::function<void()> done = a->actOnComplete;
            Run(done);
        });
}

// The anchors stay half-way and no callback is run.
void UIAnimationSlide::StopAnimation(std::function<void()>) {
    sequence.Kill();
    sequence = {};
}

// ---- UIAnimationTwinkleStars ----

void UIAnimationTwinkleStars::DescribeType(Engine::TypeBuilder<UIAnimationTwinkleStars>& t) {
    t.Field("imgStars", &UIAnimationTwinkleStars::imgStars)
        .Field("goStars", &UIAnimationTwinkleStars::goStars)
        .Field("twinkleStarInterval", &UIAnimationTwinkleStars::twinkleStarInterval)
        .Field("twinkleStarFadeDuration", &UIAnimationTwinkleStars::twinkleStarFadeDuration);
}

void UIAnimationTwinkleStars::StartAnimation(Engine::Component* host, std::function<void()>) {
    handle.Stop();
    handle = StartOn(host, *this, Twinkle(Engine::Ref<UIAnimationTwinkleStars>(this)));
}

// Shows the stars, then gives them new brightness at every interval until it is stopped or the
// component is gone.
Engine::Routine UIAnimationTwinkleStars::Twinkle(Engine::Ref<UIAnimationTwinkleStars> self) {
    if (UIAnimationTwinkleStars* a = self.Get()) {
        if (Engine::GameObject* stars = a->goStars.Get()) stars->SetActive(true);
    }
    while (true) {
        UIAnimationTwinkleStars* a = self.Get();
        if (!a) co_return;
        Engine::Random& random = Engine::Random::Global();
        for (const Engine::Ref<Engine::Image>& ref : a->imgStars) {
            Engine::Image* star = ref.Get();
            if (!star) continue;
            // The draw is a whole number from 0 to 9, so about 4 stars in 10 go dark and the
            // others get an alpha between 0.8 and 1. Each star draws for itself, which keeps them
            // out of step.
            const float alpha = random.Range(0, 10) < 4 ? 0.0f : random.Range(0.8f, 1.0f);
            Engine::UiTween::Fade(*star, alpha, a->twinkleStarFadeDuration);
        }
        co_await Engine::Wait::Seconds(a->twinkleStarInterval);
    }
}

void UIAnimationTwinkleStars::StopAnimation(std::function<void()> onComplete) {
    if (Engine::GameObject* stars = goStars.Get()) stars->SetActive(false);
    // The routine must stop before the fades are killed, as it is what creates them.
    handle.Stop();
    handle = {};
    for (const Engine::Ref<Engine::Image>& ref : imgStars) {
        // The fades are kept in no handle, so they are found through the star they act on.
        if (Engine::Image* star = ref.Get()) Engine::TweenManager::Default().Kill(star);
    }
    Run(onComplete);
}

// ---- UIAnimationUseTweenPlayer ----

void UIAnimationUseTweenPlayer::DescribeType(Engine::TypeBuilder<UIAnimationUseTweenPlayer>& t) {
    t.Field("tweenPlayer", &UIAnimationUseTweenPlayer::tweenPlayer)
        .Field("evtOnResetChanged", &UIAnimationUseTweenPlayer::evtOnResetChanged);
}

float UIAnimationUseTweenPlayer::Duration() const {
    const Engine::TweenPlayer* player = tweenPlayer.Get();
    // With no player set, the duration reads as 0.
    return player ? player->Duration() : 0.0f;
}

void UIAnimationUseTweenPlayer::SetDuration(float seconds) {
    if (Engine::TweenPlayer* player = tweenPlayer.Get()) player->SetDuration(seconds);
}

bool UIAnimationUseTweenPlayer::IsRunning() const {
    const Engine::TweenPlayer* player = tweenPlayer.Get();
    // The player's enabled state is the running state, so this is also true when something else
    // has started the same player.
    return player && player->IsEnabled();
}

void UIAnimationUseTweenPlayer::RemoveArrivalHandler() {
    // Removes the listener from the player it was added to. The tweenPlayer field may point to
    // another one by now.
    if (Engine::TweenPlayer* player = listenedPlayer_.Get()) player->forwardArrived.RemoveListener(arrival_);
    listenedPlayer_ = {};
    arrival_ = {};
    actOnComplete = nullptr;
}

void UIAnimationUseTweenPlayer::StartAnimation(Engine::Component*, std::function<void()> onComplete) {
    RemoveArrivalHandler();
    Engine::TweenPlayer* player = tweenPlayer.Get();
    if (!player) return;
    // PlayForward follows a rewind, so a start in the middle of a run plays from the beginning
    // again.
    player->SetNormalizedTime(0);
    player->PlayForward();
    // Without a callback no listener is added, and the run ends unreported.
    if (!onComplete) return;
    actOnComplete = std::move(onComplete);
    listenedPlayer_ = player;
    const Engine::Ref<UIAnimationUseTweenPlayer> self(this);
    arrival_ = player->forwardArrived.AddListener([self] {
        UIAnimationUseTweenPlayer* a = self.Get();
        if (!a) return;
        // Copied first because RemoveArrivalHandler empties actOnComplete. The listener is gone
        // before the callback runs, so one start reports at most once and a restart from the
        // callback adds its own listener.
        const std::function<void()> done = a->actOnComplete;
        a->RemoveArrivalHandler();
        Run(done);
    });
}

void UIAnimationUseTweenPlayer::StopAnimation(std::function<void()> onComplete) {
    // The stopped run must not complete when the player is played again by someone else.
    RemoveArrivalHandler();
    // Disabling holds the player where it is and makes IsRunning false.
    if (Engine::TweenPlayer* player = tweenPlayer.Get()) player->SetEnabled(false);
    Run(onComplete);
}

void UIAnimationUseTweenPlayer::StopAndResetAnimation() {
    StopAnimation(nullptr);
    // Rewinds after the stop. The event that follows fires even when no player is set.
    if (Engine::TweenPlayer* player = tweenPlayer.Get()) player->SetNormalizedTime(0);
    evtOnResetChanged.Invoke();
}

// ---- AutoStartUIAnimation ----

void AutoStartUIAnimation::Start() {
    // Works on a copy, so the loop stays valid if a started animation changes the list or destroys
    // this component.
    const std::vector<Engine::Ref<UIAnimation>> list = uiAnimations;
    for (const Engine::Ref<UIAnimation>& ref : list) {
        // This component is the host, so routines started here end with it, even if the animation
        // sits on another object.
        if (UIAnimation* animation = ref.Get()) animation->StartAnimation(this, nullptr);
    }
}

}  // namespace Brevant::UI::UIAnimation

ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationChangeAnchorPosition);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationChangeAnchorPositionFromCurrent);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationChangeFillImageAmount);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationChangeGradient);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationCopyTextThenFly);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationEllipsisFade);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationEyeBallTurnAround);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationFadeInAndMove);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationPortraitToEyeTransition);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationRotateCycleToDestination);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationSlide);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationTwinkleStars);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationUseTweenPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::AutoStartUIAnimation);

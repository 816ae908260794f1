#pragma once

// The kinds of UIAnimation that templates carry: a move between two points or towards one, a
// fill, a gradient's colours, a copied text flying off, the typing ellipsis, an eye glancing
// around, a fade-and-move entrance, a portrait dissolving into an eye, a wheel turning back to
// rest, a slide of the anchors, twinkling stars and a replayed tween player. Every kind starts
// by ending its own previous run (without completion), so a second start never leaves an old
// tween or routine running. AutoStartUIAnimation starts a list of them when its object starts.

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/effects/UIGradient.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/UIEvent.h"
#include "ui/animation/UIAnimation.h"

namespace Brevant::UI::UIAnimation {

class UIAnimationChangeAnchorPosition : public UIAnimation {
    ENGINE_TYPE(UIAnimationChangeAnchorPosition, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationChangeAnchorPosition>& t);
    Engine::Ref<Engine::RectTransform> target;
    Engine::Vector2 startPos{};
    Engine::Vector2 endPos{};
    float duration = 0;
    Engine::Ease ease = Engine::Ease::Unset;

    bool IsRunning() const override { return tween.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    std::function<void()> actOnComplete;
    Engine::TweenHandle tween;
};

// Approaches endPos by a damped step each frame (f = 1 - e^(-speed * frame time)) and completes
// once within f of it on both axes, without snapping.
class UIAnimationChangeAnchorPositionFromCurrent : public UIAnimation {
    ENGINE_TYPE(UIAnimationChangeAnchorPositionFromCurrent, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationChangeAnchorPositionFromCurrent>& t);
    Engine::Ref<Engine::RectTransform> target;
    Engine::Vector2 endPos{};
    float speed = 10;

    bool IsRunning() const override { return handle.IsRunning(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    static Engine::Routine Approach(Engine::Ref<UIAnimationChangeAnchorPositionFromCurrent> self);
    std::function<void()> actOnComplete;
    Engine::RoutineHandle handle;
};

class UIAnimationChangeFillImageAmount : public UIAnimation {
    ENGINE_TYPE(UIAnimationChangeFillImageAmount, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationChangeFillImageAmount>& t);
    Engine::Ref<Engine::Image> imgTarget;
    float startFillAmount = 0;
    float endFillAmount = 1;
    float duration = 0;
    Engine::Ease ease = Engine::Ease::Unset;

    bool IsRunning() const override { return tween.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

protected:
    void OnDisable() override;

private:
    std::function<void()> actOnComplete;
    Engine::TweenHandle tween;
};

// Endless: the gradient's first colour through `colors` and back.
class UIAnimationChangeGradient : public UIAnimation {
    ENGINE_TYPE(UIAnimationChangeGradient, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationChangeGradient>& t);
    Engine::Ref<Engine::UIGradient> gradient;
    float duration = 0;
    std::vector<Engine::Color> colors;
    Engine::Ref<Engine::Graphic> graphic;

    bool IsRunning() const override { return sequence.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    Engine::SequenceHandle sequence;
};

// Copies the source text into the target, which fades out while it grows; then
// evtOnCompleted and the target is emptied again (the start's action is not used).
class UIAnimationCopyTextThenFly : public UIAnimation {
    ENGINE_TYPE(UIAnimationCopyTextThenFly, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationCopyTextThenFly>& t);
    Engine::Ref<Engine::Text> txtSource;
    Engine::Ref<Engine::Text> txtTarget;
    float duration = 0;
    float scaleSize = 1;
    Engine::UIEvent<> evtOnCompleted;

    bool IsRunning() const override { return sequence.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

protected:
    void OnEnable() override { ResetText(); }

private:
    void ResetText();
    Engine::SequenceHandle sequence;
};

// Endless: the dots from fadeBeginPoint on fade in one after the other, then start again.
class UIAnimationEllipsisFade : public UIAnimation {
    ENGINE_TYPE(UIAnimationEllipsisFade, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationEllipsisFade>& t);
    Engine::UIEvent<> evtOnStart;
    Engine::UIEvent<> evtOnStop;
    std::vector<Engine::Ref<Engine::Image>> imgPoints;
    float fadeDuration = 0;
    float fadeInterval = 0;
    int fadeBeginPoint = 0;

    int PointsCount() const { return static_cast<int>(imgPoints.size()); }
    bool IsRunning() const override { return sequence.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;
    void StopAndResetAnimation() override;

private:
    Engine::SequenceHandle sequence;
};

// Endless: the eyeball glances to a random point of one of three segments every 2 seconds.
class UIAnimationEyeBallTurnAround : public UIAnimation {
    ENGINE_TYPE(UIAnimationEyeBallTurnAround, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationEyeBallTurnAround>& t);
    Engine::Ref<Engine::RectTransform> rectEyeball;
    Engine::Ref<Engine::Transform> transformRight;
    Engine::Ref<Engine::Transform> transformMiddle;
    Engine::Ref<Engine::Transform> transformLeft;

    bool IsRunning() const override { return handle.IsRunning(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;
    void Clean() { moveTweenHandle.Kill(); }

private:
    static Engine::Routine Glance(Engine::Ref<UIAnimationEyeBallTurnAround> self);
    Engine::RoutineHandle handle;
    Engine::TweenHandle moveTweenHandle;
};

// From the cached start position: fades in from startAlpha and moves by offset; completes
// waitDuration after the move ends. Disabling puts it back at rest.
class UIAnimationFadeInAndMove : public UIAnimation {
    ENGINE_TYPE(UIAnimationFadeInAndMove, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationFadeInAndMove>& t);
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> targetRectTransform;
    float fadeInDuration = 0;
    float moveDuration = 0;
    float waitDuration = 1;
    Engine::Vector2 offset{};
    float startAlpha = 0.15f;

    bool IsRunning() const override { return fadeInTween.IsPlaying() || moveTween.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;
    void StopAndResetAnimation() override;
    Engine::Vector2 CachedStartPosition() const { return cachedStartPosition; }

protected:
    void Awake() override;
    void OnDisable() override { StopAndResetAnimation(); }

private:
    static Engine::Routine WaitThenComplete(Engine::Ref<UIAnimationFadeInAndMove> self, double seconds);
    Engine::TweenHandle fadeInTween;
    Engine::TweenHandle moveTween;
    Engine::RoutineHandle waitHandle;
    std::function<void()> actOnComplete;
    Engine::Vector2 cachedStartPosition{};
};

// Shows the portrait, then cross-fades it into the eye view (the investigation's eye object).
class UIAnimationPortraitToEyeTransition : public UIAnimation {
    ENGINE_TYPE(UIAnimationPortraitToEyeTransition, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationPortraitToEyeTransition>& t);
    Engine::Ref<Engine::Image> imgPortrait;
    Engine::Ref<Engine::GameObject> uiEye;
    Engine::Ref<Engine::CanvasGroup> eyeCanvasGroup;
    float showPortraitDuration = 1;
    float fadeDuration = 0.3f;

    bool IsRunning() const override { return isRunning; }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    // Jumps to the end: portrait hidden, eye shown at full alpha.
    void StopAnimation(std::function<void()> onComplete) override;

private:
    static Engine::Routine Transition(Engine::Ref<UIAnimationPortraitToEyeTransition> self);
    void KillTweens();
    Engine::RoutineHandle handle;
    Engine::TweenHandle portraitFadeOut;
    Engine::TweenHandle eyeFadeIn;
    std::function<void()> onAnimationComplete;
    bool isRunning = false;
};

// Turns the wheel forward about the world z axis until it stands at angle 0 (a full turn from 0).
class UIAnimationRotateCycleToDestination : public UIAnimation {
    ENGINE_TYPE(UIAnimationRotateCycleToDestination, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationRotateCycleToDestination>& t);
    Engine::Ref<Engine::Transform> transCycle;
    float stopRotateDuration = 1;

    bool IsRunning() const override { return tween.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    Engine::TweenHandle tween;
    float turned_ = 0;
};

class UIAnimationSlide : public UIAnimation {
    ENGINE_TYPE(UIAnimationSlide, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationSlide>& t);
    Engine::Ref<Engine::RectTransform> target;
    Engine::Vector2 targetAnchorMin{};
    Engine::Vector2 targetAnchorMax{};
    float duration = 0;
    Engine::Ease ease = Engine::Ease::InSine;

    bool IsRunning() const override { return sequence.IsPlaying(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    Engine::SequenceHandle sequence;
    std::function<void()> actOnComplete;
};

// Endless: every interval each star fades out (40 %) or to a random brightness.
class UIAnimationTwinkleStars : public UIAnimation {
    ENGINE_TYPE(UIAnimationTwinkleStars, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationTwinkleStars>& t);
    std::vector<Engine::Ref<Engine::Image>> imgStars;
    Engine::Ref<Engine::GameObject> goStars;
    float twinkleStarInterval = 1;
    float twinkleStarFadeDuration = 0.5f;

    bool IsRunning() const override { return handle.IsRunning(); }
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;

private:
    static Engine::Routine Twinkle(Engine::Ref<UIAnimationTwinkleStars> self);
    Engine::RoutineHandle handle;
};

// Replays a tween player from its start; completes when the player arrives forward.
class UIAnimationUseTweenPlayer : public UIAnimation {
    ENGINE_TYPE(UIAnimationUseTweenPlayer, UIAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationUseTweenPlayer>& t);
    Engine::Ref<Engine::TweenPlayer> tweenPlayer;
    Engine::UIEvent<> evtOnResetChanged;

    float Duration() const;
    void SetDuration(float seconds);
    bool IsRunning() const override;
    void StartAnimation(Engine::Component* host, std::function<void()> onComplete) override;
    void StopAnimation(std::function<void()> onComplete) override;
    void StopAndResetAnimation() override;

private:
    void RemoveArrivalHandler();
    std::function<void()> actOnComplete;
    Engine::EventHandlerId arrival_{};
    Engine::Ref<Engine::TweenPlayer> listenedPlayer_;
};

class AutoStartUIAnimation : public Engine::Component {
    ENGINE_TYPE(AutoStartUIAnimation, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoStartUIAnimation>& t) {
        t.Field("uiAnimations", &AutoStartUIAnimation::uiAnimations);
    }
    std::vector<Engine::Ref<UIAnimation>> uiAnimations;

protected:
    void Start() override;
};

}  // namespace Brevant::UI::UIAnimation

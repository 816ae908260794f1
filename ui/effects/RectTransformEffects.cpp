/*
 * Builds and starts the tweens behind three rect transform effects, and describes their settings
 * for reflection. The Play methods share one path: resolve the target, build a tween from the
 * fields as they stand, link it to the effect, then attach the callback. The handle is stored in
 * the member that IsPlaying, Stop and Rewind use, so those calls reach the latest Play.
 */
#include "ui/effects/RectTransformEffects.h"

#include <utility>

#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::UIAnimation {

// The private tween is left out: it belongs to a running play, not to the settings.
void UIAnchorPosYEffect::DescribeType(Engine::TypeBuilder<UIAnchorPosYEffect>& t) {
    t.Field("target", &UIAnchorPosYEffect::target)
        .Field("duration", &UIAnchorPosYEffect::duration)
        .Field("ease", &UIAnchorPosYEffect::ease)
        .Field("endHeight", &UIAnchorPosYEffect::endHeight);
}

void UIAnchorPosYEffect::Play(std::function<void()> onFinished) {
    Engine::RectTransform* rect = target.Get();
    // With no target nothing starts, the previous handle stays and onFinished is not called.
    if (!rect) return;
    // The setter reads x afresh at each step, so only y is driven: from (30, 10) with endHeight 50
    // the rect ends at (30, 50).
    tween = Engine::UiTween::Property(
                *rect, [](Engine::RectTransform& r) { return r.AnchoredPosition().y; },
                [](Engine::RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); },
                endHeight, duration)
                .SetEase(ease)
                .SetLink(*this);
    // Keeps an empty std::function, which throws when invoked, off the tween.
    if (onFinished) tween.OnComplete(std::move(onFinished));
}

void UIAnchorPosYEffect::Stop() {
    tween.Kill();
    tween = {};
}

void UISizeDeltaEffect::DescribeType(Engine::TypeBuilder<UISizeDeltaEffect>& t) {
    t.Field("target", &UISizeDeltaEffect::target)
        .Field("targetValue", &UISizeDeltaEffect::targetValue)
        .Field("duration", &UISizeDeltaEffect::duration)
        .Field("isRelative", &UISizeDeltaEffect::isRelative)
        .Field("ease", &UISizeDeltaEffect::ease);
}

void UISizeDeltaEffect::Play(std::function<void()> onFinished) {
    Engine::RectTransform* rect = target.Get();
    if (!rect) return;
    tween = Engine::UiTween::SizeDeltaTo(*rect, targetValue, duration).SetEase(ease).SetRelative(isRelative).SetLink(*this);
    if (onFinished) tween.OnComplete(std::move(onFinished));
}

void UIOffsetEffect::DescribeType(Engine::TypeBuilder<UIOffsetEffect>& t) {
    t.Field("target", &UIOffsetEffect::target)
        .Field("duration", &UIOffsetEffect::duration)
        .Field("ease", &UIOffsetEffect::ease)
        .Field("isRelative", &UIOffsetEffect::isRelative)
        .Field("offsetMin", &UIOffsetEffect::offsetMin)
        .Field("offsetMax", &UIOffsetEffect::offsetMax);
}

void UIOffsetEffect::Play(std::function<void()> onFinished) {
    Engine::RectTransform* rect = target.Get();
    if (!rect) return;
    tween = Engine::TweenManager::Default().Sequence();
    // Both offsets start at time 0, so they run side by side and take one duration, not two. The
    // callback sits on the sequence and so covers both.
    tween.Insert(0, Engine::UiTween::OffsetMinTo(*rect, offsetMin, duration).SetEase(ease).SetRelative(isRelative))
        .Insert(0, Engine::UiTween::OffsetMaxTo(*rect, offsetMax, duration).SetEase(ease).SetRelative(isRelative))
        .SetLink(*this);
    if (onFinished) tween.OnComplete(std::move(onFinished));
}

}  // namespace Brevant::UI::UIAnimation

ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnchorPosYEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UISizeDeltaEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIOffsetEffect);

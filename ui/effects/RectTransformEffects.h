/*
 * Declares three effects behind the common UiEffect interface. Callers fill in the public fields
 * first, since Play reads them when it builds the tween; the private handle then links that Play
 * to later IsPlaying, Stop and Rewind calls.
 */
#pragma once

// Effects that tween a rect transform: its anchored height, its size or its two offsets. Each
// holds its last tween; a new Play replaces it without killing the one before.

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/UiEffect.h"

namespace Brevant::UI::UIAnimation {

class UIAnchorPosYEffect : public Effect::UiEffect {
    ENGINE_TYPE(UIAnchorPosYEffect, Effect::UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnchorPosYEffect>& t);

    Engine::Ref<Engine::RectTransform> target;
    float duration = 0;
    Engine::Ease ease = Engine::Ease::Unset;
    // The end value of the anchored position's y, not the rect's own height. It is passed on as an
    // end value with no relative switch, unlike in the other two effects.
    float endHeight = 0;

    bool IsPlaying() const override { return tween.IsPlaying(); }
    // Declaring this override hides other Play overloads of the base, so the using line below
    // brings them back.
    void Play(std::function<void()> onFinished) override;
    void Stop() override;
    void Rewind() override { tween.Rewind(); }
    using UiEffect::Play;

private:
    Engine::TweenHandle tween;
};

class UISizeDeltaEffect : public Effect::UiEffect {
    ENGINE_TYPE(UISizeDeltaEffect, Effect::UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UISizeDeltaEffect>& t);

    Engine::Ref<Engine::RectTransform> target;
    Engine::Vector2 targetValue{};
    float duration = 0;
    bool isRelative = false;
    Engine::Ease ease = Engine::Ease::Unset;

    bool IsPlaying() const override { return tween.IsPlaying(); }
    void Play(std::function<void()> onFinished) override;
    // Kills the tween but keeps its handle, whereas UIAnchorPosYEffect also resets its own.
    void Stop() override { tween.Kill(); }
    void Rewind() override { tween.Rewind(); }
    using UiEffect::Play;

private:
    Engine::TweenHandle tween;
};

class UIOffsetEffect : public Effect::UiEffect {
    ENGINE_TYPE(UIOffsetEffect, Effect::UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UIOffsetEffect>& t);

    Engine::Ref<Engine::RectTransform> target;
    float duration = 0;
    Engine::Ease ease = Engine::Ease::Unset;
    // One flag for both offsets: they are relative together or not at all.
    bool isRelative = false;
    Engine::Vector2 offsetMin{};
    Engine::Vector2 offsetMax{};

    bool IsPlaying() const override { return tween.IsPlaying(); }
    void Play(std::function<void()> onFinished) override;
    void Stop() override { tween.Kill(); }
    void Rewind() override { tween.Rewind(); }
    using UiEffect::Play;

private:
    // A sequence, so that one handle stops, rewinds and reports on both offset tweens.
    Engine::SequenceHandle tween;
};

}  // namespace Brevant::UI::UIAnimation

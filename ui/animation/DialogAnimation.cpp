/*
 * Moves a dialog's panel in or out by its own size while fading it, or just fades a canvas group.
 * Play picks the direction and hands over to Slide, which puts the panel back at the resting
 * position stored by Awake, asks Offset for the side and starts two tweens, one for position and
 * one for alpha. The move tween carries the completion callback. The plain fade keeps its tween in
 * a handle, so that a new Play or a disable can end it.
 */
#include "ui/animation/DialogAnimation.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::Animation {

void SlideDialogAnimation::Setting::DescribeType(Engine::TypeBuilder<Setting>& t) {
    t.Field("AlignDirection", &Setting::AlignDirection)
        .Field("SlideType", &Setting::SlideType)
        .Field("Duration", &Setting::Duration)
        .Field("MoveEase", &Setting::MoveEase)
        .Field("FadeEase", &Setting::FadeEase);
}

void SlideDialogAnimation::Awake() {
    // The zero vector stands for "not stored yet". A panel that rests at (0, 0) simply stores the
    // same zero again.
    if (cachedStartPosition == Engine::Vector3{}) {
        if (const Engine::RectTransform* rect = GetGameObject().GetRectTransform()) {
            const Engine::Vector2 p = rect->AnchoredPosition();
            cachedStartPosition = {p.x, p.y, 0};
        }
    }
}

Engine::Vector2 SlideDialogAnimation::Offset() const {
    const Engine::RectTransform* rect = GetGameObject().GetRectTransform();
    const Engine::Vector2 size = rect ? rect->Size() : Engine::Vector2{};
    // A 400 x 300 panel gives (-400, 0) for Left and (0, 300) for Top. Without a rect the size is
    // zero, so the offset is zero as well.
    switch (setting.AlignDirection) {
        case AlignDirection::Right: return {size.x, 0};
        case AlignDirection::Top: return {0, size.y};
        case AlignDirection::Left: return {-size.x, 0};
        case AlignDirection::Bottom: return {0, -size.y};
    }
    return {};
}

void SlideDialogAnimation::Play(std::function<void()> onComplete) {
    switch (setting.SlideType) {
        case SlideType::In: Slide(true, std::move(onComplete)); break;
        case SlideType::Out: Slide(false, std::move(onComplete)); break;
    }
}

void SlideDialogAnimation::Slide(bool in, std::function<void()> onComplete) {
    Engine::RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) {
        // With nothing to move, the end is reported at once, so a caller waiting for it still goes
        // on.
        if (onComplete) onComplete();
        return;
    }
    // A slide started while another runs starts from rest too, never from half-way.
    Engine::TweenManager::Default().Kill(rect);
    Engine::CanvasGroup& group = Engine::CanvasGroup::GetOrAdd(GetGameObject());
    // The fade is not kept in a handle, so an earlier one is reached through its target, the
    // group.
    Engine::TweenManager::Default().Kill(&group);
    rect->SetAnchoredPosition({cachedStartPosition.x, cachedStartPosition.y});
    const Engine::Vector2 offset = Offset();
    // Read after the panel is back at rest. Taken earlier, a half-way position would become the
    // new rest.
    const Engine::Vector3 rest = rect->LocalPosition();
    Engine::TweenHandle move;
    if (in) {
        rect->SetLocalPosition(rest + Engine::Vector3{offset.x, offset.y, 0});
        move = Engine::UiTween::LocalMoveTo(*rect, rest, setting.Duration);
        group.SetAlpha(0);
        Engine::UiTween::Fade(group, 1, setting.Duration).SetEase(setting.FadeEase);
    } else {
        // The way out sets no alpha first: the fade begins from whatever the group shows now.
        move = Engine::UiTween::LocalMoveTo(*rect, rest + Engine::Vector3{offset.x, offset.y, 0}, setting.Duration);
        Engine::UiTween::Fade(group, 0, setting.Duration).SetEase(setting.FadeEase);
    }
    move.SetEase(setting.MoveEase);
    if (onComplete) move.OnComplete(std::move(onComplete));
}

void FadeAnimation::DescribeType(Engine::TypeBuilder<FadeAnimation>& t) {
    t.Field("canvasGroup", &FadeAnimation::canvasGroup)
        .Field("useCustomFromAlpha", &FadeAnimation::useCustomFromAlpha)
        .Field("fromAlpha", &FadeAnimation::fromAlpha)
        .Field("toAlpha", &FadeAnimation::toAlpha)
        .Field("duration", &FadeAnimation::duration);
}

void FadeAnimation::Play(std::function<void()> onComplete) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // The group found here is not written back to the field, so an empty field is resolved again
    // at the next Play.
    if (!group) group = &Engine::CanvasGroup::GetOrAdd(GetGameObject());
    // Without a set start alpha the fade goes on from the current one, which is how a hide can
    // follow a show.
    if (useCustomFromAlpha) group->SetAlpha(fromAlpha);
    tween.Kill();
    tween = Engine::UiTween::Fade(*group, toAlpha, duration).SetLink(*this);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

}  // namespace Brevant::UI::Animation

ENGINE_REGISTER_TYPE(Brevant::UI::Animation::DialogAnimation);
ENGINE_REGISTER_TYPE(Brevant::UI::Animation::SlideDialogAnimation);
ENGINE_REGISTER_TYPE(Brevant::UI::Animation::FadeAnimation);

/*
 * Sends a dialog's show and hide through PlayDialogAnimation, which runs the follow-up step when
 * the animation ends, or immediately if there is none.
 */
#include "ui/animation/UiDialogWithCustomAnimation.h"

#include <utility>

namespace Brevant::UI::Animation {

void PlayDialogAnimation(DialogAnimation* animation, TK::GameBase::UiDialog& owner, std::function<void()> then) {
    if (!animation) {
        if (then) then();
        return;
    }
    const Engine::Ref<TK::GameBase::UiDialog> alive(&owner);
    animation->Play([alive, then = std::move(then)] {
        if (alive && then) then();
    });
}

void UiDialogWithCustomAnimation::ShowCustom(const std::any& param) {
    // The lambda holds a raw `this` and relies on the owner check in PlayDialogAnimation; param is
    // copied because the animation ends after this call returns.
    PlayDialogAnimation(aniShow.Get(), *this, [this, param] { OnDidShow(param); });
}

void UiDialogWithCustomAnimation::HideCustom(std::function<void()> onDidHide) {
    PlayDialogAnimation(aniHide.Get(), *this, std::move(onDidHide));
}

}  // namespace Brevant::UI::Animation

ENGINE_REGISTER_TYPE(Brevant::UI::Animation::UiDialogWithCustomAnimation);

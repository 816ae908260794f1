#pragma once

#include <any>
#include <functional>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "ui/animation/DialogAnimation.h"

namespace Brevant::UI::Animation {

// A dialog that shows by playing aniShow (its did-show step runs at the animation's end) and
// hides by playing aniHide (the hide is done at its end). A missing animation ends at once.
class UiDialogWithCustomAnimation : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UiDialogWithCustomAnimation, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UiDialogWithCustomAnimation>& t) {
        t.Field("aniShow", &UiDialogWithCustomAnimation::aniShow).Field("aniHide", &UiDialogWithCustomAnimation::aniHide);
    }

    Engine::Ref<DialogAnimation> aniShow;
    Engine::Ref<DialogAnimation> aniHide;

    bool NeedCustomShow() override { return true; }
    void ShowCustom(const std::any& param) override;
    bool NeedCustomHide() override { return true; }
    void HideCustom(std::function<void()> onDidHide) override;
};

// Plays `animation` (none: completes at once) and runs `then` at its end while `owner` lives.
void PlayDialogAnimation(DialogAnimation* animation, TK::GameBase::UiDialog& owner, std::function<void()> then);

}  // namespace Brevant::UI::Animation

#pragma once

// The tip dialogs: a short text that hides by itself `duration` seconds (game time) after the
// show began, and the kinds with their own entrance and exit animations or a button.

#include <any>
#include <functional>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/DialogAnimation.h"
#include "ui/animation/UIAnimation.h"

namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Story {
class SpecialScheduleTipContactCacheQueue;
}

namespace Brevant::UI::MessageBox::TipUi {

class TipUiDialog : public TK::GameBase::UiDialog {
    ENGINE_TYPE(TipUiDialog, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiDialog>& t);

    Engine::Ref<Engine::Text> txtContent;
    bool autoHideEnabled = true;
    float duration = 2;

    // The argument is the text (a std::string); an empty one keeps the template's.
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;

private:
    static Engine::Routine AutoHide(Engine::Ref<TipUiDialog> tip, double seconds);
    Engine::RoutineHandle handle;
};

// Slides (or fades) in and out with its two dialog animations.
class TipUiDialogWithCustomAnimation : public TipUiDialog {
    ENGINE_TYPE(TipUiDialogWithCustomAnimation, TipUiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiDialogWithCustomAnimation>& t);

    Engine::Ref<Animation::DialogAnimation> aniShow;
    Engine::Ref<Animation::DialogAnimation> aniHide;

    bool NeedCustomShow() override { return true; }
    void ShowCustom(const std::any& param) override;
    bool NeedCustomHide() override { return true; }
    void HideCustom(std::function<void()> onDidHide) override;
};

// The shop and coin tips: a UI animation in, and a tap hides them with a quicker exit, once.
class TipUiWithQuickHide : public TipUiDialog {
    ENGINE_TYPE(TipUiWithQuickHide, TipUiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiWithQuickHide>& t);

    Engine::Ref<UIAnimation::UIAnimation> aniShow;
    Engine::Ref<Animation::DialogAnimation> aniHide;
    Engine::Ref<Animation::DialogAnimation> aniQuicklyHide;

    bool NeedCustomShow() override { return true; }
    void ShowCustom(const std::any& param) override;
    bool NeedCustomHide() override { return true; }
    void HideCustom(std::function<void()> onDidHide) override;
    // Bound to a tap on the tip.
    void HideQuickly();

private:
    bool hideQuickly = false;
};

class TipUIShop : public TipUiWithQuickHide {
    ENGINE_TYPE(TipUIShop, TipUiWithQuickHide)
};

class TipUiCoinNumChanged : public TipUiWithQuickHide {
    ENGINE_TYPE(TipUiCoinNumChanged, TipUiWithQuickHide)
};

// Shows, then after a delay plays a "click" animation that reveals an object.
class TipUiScheduleFinish : public TipUiDialog {
    ENGINE_TYPE(TipUiScheduleFinish, TipUiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiScheduleFinish>& t);

    Engine::Ref<Animation::DialogAnimation> aniShow;
    Engine::Ref<Animation::DialogAnimation> aniHide;
    float aniShowClickDelay = 0;
    Engine::Ref<UIAnimation::UIAnimation> aniShowClick;
    Engine::Ref<Engine::GameObject> goSetActiveAfterClickAnimation;

    bool NeedCustomShow() override { return true; }
    void ShowCustom(const std::any& param) override;
    void OnDidShow(const std::any& param) override;
    bool NeedCustomHide() override { return true; }
    void HideCustom(std::function<void()> onDidHide) override;

private:
    static Engine::Routine ClickLater(Engine::Ref<TipUiScheduleFinish> tip, double seconds);
};

// A tip with a button that opens the cloud-save upload and hides the tip.
class TipUIJumpToUploadOnCommodityPurchased : public TipUiDialog {
    ENGINE_TYPE(TipUIJumpToUploadOnCommodityPurchased, TipUiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<TipUIJumpToUploadOnCommodityPurchased>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { uiDialogLauncher = &launcher; }

    Engine::Ref<Engine::Button> btn;
    void OnClick();

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* uiDialogLauncher = nullptr;
};

// The special-chat tip: its button opens the story list of the oldest contact waiting in the
// special-schedule contact queue (nothing when none waits).
class TipUISpecialChat : public TipUiDialogWithCustomAnimation {
    ENGINE_TYPE(TipUISpecialChat, TipUiDialogWithCustomAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<TipUISpecialChat>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher,
                   BusinessLogic::Story::SpecialScheduleTipContactCacheQueue& queue) {
        uiDialogLauncher = &launcher;
        specialScheduleTipContactCacheQueue = &queue;
    }

    Engine::Ref<Engine::Button> btn;
    void OnClick();

private:
    Defined::Interfaces::IUIDialogLauncher* uiDialogLauncher = nullptr;
    BusinessLogic::Story::SpecialScheduleTipContactCacheQueue* specialScheduleTipContactCacheQueue = nullptr;
};

// Not a dialog: a panel toggled in place that hides itself after `duration` seconds.
class TipUILoadArchiveSuccess : public Engine::Component {
    ENGINE_TYPE(TipUILoadArchiveSuccess, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TipUILoadArchiveSuccess>& t);

    float duration = 2;
    Engine::Ref<Engine::Button> btn;

    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    static Engine::Routine HideLater(Engine::Ref<TipUILoadArchiveSuccess> tip, double seconds);
    Engine::RoutineHandle handle;
};

}  // namespace Brevant::UI::MessageBox::TipUi

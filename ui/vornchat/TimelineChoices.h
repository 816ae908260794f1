#pragma once

// The pop-ups that answer a post: the options of the pending reply choice, built in config
// order from a pool; a tap (never with two fingers) blocks the rest, plays the option's click and
// sends the option's index. The anonymous pop-up also plays its tip bubble and has a button that
// only advises against leaving anonymity ("不建议对TA解除匿名"). A pop-up that hides without a
// choice, or is destroyed while it shows, disposes its reply record; the reply stays pending in
// the post.
// The follow confirmation shows its text argument.

#include <any>
#include <string>

#include "platform/core/Ref.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimation.h"
#include "ui/animation/UiDialogWithCustomAnimation.h"
#include "ui/vornchat/ChatChoice.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {
class PlayerReply;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::VornChat::Timeline::Reply {

// The chat's option behaviour: expand 0.3 s after it shows, one selection per setup.
class UITimelineReplyOption : public Chat::Choice::UIChatOption {
    ENGINE_TYPE(UITimelineReplyOption, Chat::Choice::UIChatOption)
};

class UITimelineReplyChoice : public Animation::UiDialogWithCustomAnimation {
    ENGINE_TYPE(UITimelineReplyChoice, Animation::UiDialogWithCustomAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineReplyChoice>& t);

    Engine::Ref<Engine::Text> txtReceiverName;  // may be unset
    Engine::Ref<Engine::GameObject> transOptionParent;
    Engine::Ref<Engine::GameObject> optionPrefab;
    Engine::Ref<Engine::SpawnPool> optionPool;
    Engine::Ref<Chat::Choice::UIImageBlocker> uiImageBlocker;
    Engine::Ref<Engine::Image> imgOptionCurtain;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Setup(BusinessLogic::VornChat::Timeline::PlayerReply* reply);
    void OnSelectOption(int index);
    void SetChoiceBlockerState(bool on);
    int OptionCount() const;

protected:
    virtual void OnOptionMade(Engine::GameObject&) {}
    // Torn down while it shows (the game closed over it): the record still goes back.
    void OnDestroy() override;
    void ReleaseReply();

    BusinessLogic::VornChat::Timeline::PlayerReply* reply = nullptr;
};

class UITimelineReplyChoiceAnonymous final : public UITimelineReplyChoice {
    ENGINE_TYPE(UITimelineReplyChoiceAnonymous, UITimelineReplyChoice)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineReplyChoiceAnonymous>& t) {
        t.Field("aniShowTipBubble", &UITimelineReplyChoiceAnonymous::aniShowTipBubble);
    }
    Engine::Ref<UIAnimation::UIAnimation> aniShowTipBubble;
    void OnDidShow(const std::any& param) override;
    void HideCustom(std::function<void()> onDidHide) override;
    void StopBubbleAnimation();

protected:
    void OnOptionMade(Engine::GameObject& option) override { option.SetAsLastSibling(); }
};

class UITimelineReplyChoiceExitAnonymous : public Engine::Component {
    ENGINE_TYPE(UITimelineReplyChoiceExitAnonymous, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineReplyChoiceExitAnonymous>& t) {
        t.Field("btnExitAnonymous", &UITimelineReplyChoiceExitAnonymous::btnExitAnonymous);
    }
    void Construct(MessageBox::TipUi::ITipUi& tips) { tip = &tips; }
    Engine::Ref<Engine::Button> btnExitAnonymous;
    void OnShowSuggestion();

protected:
    void Start() override;

private:
    MessageBox::TipUi::ITipUi* tip = nullptr;
};

class UITimelineFollowConfirm : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UITimelineFollowConfirm, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineFollowConfirm>& t) {
        t.Field("txtContent", &UITimelineFollowConfirm::txtContent);
    }
    Engine::Ref<Engine::Text> txtContent;
    void OnWillShow(const std::any& param) override;
};

}  // namespace Brevant::UI::VornChat::Timeline::Reply

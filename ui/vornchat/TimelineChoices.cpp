/*
 * Runs the pop-ups in which the player picks a reply. A PlayerReply record arrives inside the
 * std::any given to OnWillShow, Setup turns its options into pooled views, and a tap comes back
 * through OnSelectOption. The pop-up holds the record in one pointer and must dispose it once,
 * whichever way it ends: choice, hiding, destruction or a new record. To keep this, each path that
 * gives the record up swaps the pointer to null before it calls Dispose.
 */
#include "ui/vornchat/TimelineChoices.h"

#include <utility>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/scene/GameObject.h"
#include "ui/shell/TipUi.h"

namespace Brevant::UI::VornChat::Timeline::Reply {

using BusinessLogic::VornChat::Timeline::PlayerReply;

void UITimelineReplyChoice::DescribeType(Engine::TypeBuilder<UITimelineReplyChoice>& t) {
    t.Field("txtReceiverName", &UITimelineReplyChoice::txtReceiverName)
        .Field("transOptionParent", &UITimelineReplyChoice::transOptionParent)
        .Field("optionPrefab", &UITimelineReplyChoice::optionPrefab)
        .Field("optionPool", &UITimelineReplyChoice::optionPool)
        .Field("uiImageBlocker", &UITimelineReplyChoice::uiImageBlocker)
        .Field("imgOptionCurtain", &UITimelineReplyChoice::imgOptionCurtain);
}

void UITimelineReplyChoice::OnWillShow(const std::any& param) {
    UiDialogWithCustomAnimation::OnWillShow(param);
    // any_cast matches the exact type, so an empty or differently typed argument gives null. Setup
    // then receives null and the pop-up shows no name and no options.
    PlayerReply* const* held = std::any_cast<PlayerReply*>(&param);
    Setup(held ? *held : nullptr);
    // The options share this curtain, so each show starts with it off, whatever the last one left.
    if (Engine::Image* curtain = imgOptionCurtain.Get()) curtain->SetEnabled(false);
}

// Accepts null, which releases the old record, blanks the name and clears the options. Passing the
// record already held rebuilds the views without disposing it; without the comparison the code
// below would read a record that had just been given back.
void UITimelineReplyChoice::Setup(PlayerReply* held) {
    // Shown again over a record it still holds: that one goes back first.
    if (reply != held) ReleaseReply();
    reply = held;
    const Config::ReplyChoiceConfig* choice = reply ? reply->ReplyChoiceConfig : nullptr;
    const Config::ContactConfig* receiver = choice ? choice->Receiver.Get() : nullptr;
    if (Engine::Text* name = txtReceiverName.Get()) name->SetText(receiver ? receiver->Name : std::string());
    Engine::SpawnPool* pool = optionPool.Get();
    Engine::GameObject* parent = transOptionParent.Get();
    if (!pool || !parent) return;
    // Cleared before the test for a choice, so that a record without one doesn't leave the
    // previous options on screen.
    pool->DespawnAll();
    const Engine::GameObject* prefab = optionPrefab.Get();
    if (!choice || !prefab) return;
    // The index is the place in Options, not the number of views made. If the second of three
    // spawns gives null, the other two still report 0 and 2, which is what OnChoiceMade expects.
    for (std::size_t i = 0; i < choice->Options.size(); ++i) {
        Engine::GameObject* view = pool->Spawn(*prefab, parent);
        auto* option = view ? view->GetComponent<UITimelineReplyOption>() : nullptr;
        if (!option) continue;
        // Runs before Setup. The anonymous pop-up moves the view to the end here; done for 0, 1, 2
        // in turn, this puts reused views back in config order.
        OnOptionMade(*view);
        // The callbacks hold a Ref and not a bare this, so an option that reports after the pop-up
        // is destroyed finds null and does nothing.
        const Engine::Ref<UITimelineReplyChoice> self(this);
        option->Setup(
            choice->Options[i], static_cast<int>(i),
            [self](int index) {
                if (UITimelineReplyChoice* pop = self.Get()) pop->OnSelectOption(index);
            },
            [self](bool on) {
                if (UITimelineReplyChoice* pop = self.Get()) pop->SetChoiceBlockerState(on);
            },
            imgOptionCurtain);
    }
}

// Counts what the pool has out now, not the config's options; 0 without a pool.
int UITimelineReplyChoice::OptionCount() const {
    const Engine::SpawnPool* pool = optionPool.Get();
    return pool ? pool->SpawnedCount() : 0;
}

void UITimelineReplyChoice::SetChoiceBlockerState(bool on) {
    if (Chat::Choice::UIImageBlocker* blocker = uiImageBlocker.Get()) on ? blocker->Enable() : blocker->Disable();
}

// The record is taken out of the member first. A second tap, or the ReleaseReply that runs when
// Hide leads to OnWillHide, then finds null, so the choice is reported once and the record
// disposed once.
void UITimelineReplyChoice::OnSelectOption(int index) {
    PlayerReply* held = std::exchange(reply, nullptr);
    if (held) {
        // Must come before Dispose, as it still reads the callback and the config from the record.
        if (held->OnChoiceMade) held->OnChoiceMade(held->ReplyChoiceConfig, index);
        held->Dispose();
    }
    Hide(std::any());
}

// Can be called repeatedly: after the first call there is nothing left to dispose. It doesn't call
// OnChoiceMade.
void UITimelineReplyChoice::ReleaseReply() {
    if (PlayerReply* held = std::exchange(reply, nullptr)) held->Dispose();
}

void UITimelineReplyChoice::OnWillHide() {
    // Hidden without a choice: the record goes back to its pool, the reply stays pending.
    ReleaseReply();
    UiDialogWithCustomAnimation::OnWillHide();
}

void UITimelineReplyChoice::OnDestroy() {
    // Does nothing if OnWillHide already ran.
    ReleaseReply();
    UiDialogWithCustomAnimation::OnDestroy();
}

void UITimelineReplyChoiceAnonymous::OnDidShow(const std::any& param) {
    UITimelineReplyChoice::OnDidShow(param);
    if (UIAnimation::UIAnimation* bubble = aniShowTipBubble.Get()) bubble->StartAnimation(this, {});
}

void UITimelineReplyChoiceAnonymous::StopBubbleAnimation() {
    if (UIAnimation::UIAnimation* bubble = aniShowTipBubble.Get()) bubble->StopAndResetAnimation();
}

void UITimelineReplyChoiceAnonymous::HideCustom(std::function<void()> onDidHide) {
    // Stopped before the hide animation starts, so the bubble doesn't play on while the pop-up
    // closes.
    StopBubbleAnimation();
    UITimelineReplyChoice::HideCustom(std::move(onDidHide));
}

void UITimelineReplyChoiceExitAnonymous::Start() {
    if (Engine::Button* button = btnExitAnonymous.Get()) {
        button->onClick.AddListenerOnce(this, &UITimelineReplyChoiceExitAnonymous::OnShowSuggestion);
    }
}

void UITimelineReplyChoiceExitAnonymous::OnShowSuggestion() {
    if (tip) tip->Show("不建议对TA解除匿名", Defined::TipUiType::Warning);
}

void UITimelineFollowConfirm::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Only a std::string matches. A string literal put straight into std::any is stored as const
    // char* and would show an empty text.
    const auto* text = std::any_cast<std::string>(&param);
    if (Engine::Text* content = txtContent.Get()) content->SetText(text ? *text : std::string());
}

}  // namespace Brevant::UI::VornChat::Timeline::Reply

namespace VTR = Brevant::UI::VornChat::Timeline::Reply;
ENGINE_REGISTER_TYPE(VTR::UITimelineReplyOption);
ENGINE_REGISTER_TYPE(VTR::UITimelineReplyChoice);
ENGINE_REGISTER_TYPE(VTR::UITimelineReplyChoiceAnonymous);
ENGINE_REGISTER_TYPE(VTR::UITimelineReplyChoiceExitAnonymous);
// Of the classes registered here, this is the one with a Construct to be injected.
ENGINE_INJECTABLE(VTR::UITimelineReplyChoiceExitAnonymous);
ENGINE_REGISTER_TYPE(VTR::UITimelineFollowConfirm);

namespace {
// The value is never read; initialising it runs the lambda, which registers the handler at program
// start under the name "OnClick". That name is a plain string and doesn't follow a rename of the
// method.
const bool kInvokables = [] {
    Engine::RegisterInvokable<VTR::UITimelineReplyOption>("OnClick", &VTR::UITimelineReplyOption::OnClick);
    return true;
}();
}  // namespace

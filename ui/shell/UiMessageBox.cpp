/*
 * Fills a message box through chained setters and carries out the answer when a button is tapped.
 * Text setters write straight to their labels and skip a label that is not there, while callbacks
 * and the cancel flag are only stored. Both buttons end in Answer, which picks the confirm or
 * cancel set of callback, event and hide flag. The registrations at the end let authored events
 * call the two button methods by name.
 */
#include "ui/shell/UiMessageBox.h"

#include "platform/scene/AuthoredEvent.h"

namespace Brevant::UI::MessageBox {

void UiMessageBox::DescribeType(Engine::TypeBuilder<UiMessageBox>& t) {
    t.Field("txtTitle", &UiMessageBox::txtTitle)
        .Field("txtContent", &UiMessageBox::txtContent)
        .Field("evtOnConfirm", &UiMessageBox::evtOnConfirm)
        .Field("evtOnCancel", &UiMessageBox::evtOnCancel)
        .Field("btnCancel", &UiMessageBox::btnCancel)
        .Field("hideOnConfirm", &UiMessageBox::hideOnConfirm)
        .Field("hideOnCancel", &UiMessageBox::hideOnCancel)
        .Field("txtConfirm", &UiMessageBox::txtConfirm)
        .Field("txtCancel", &UiMessageBox::txtCancel)
        .Field("showBtnCancel", &UiMessageBox::showBtnCancel);
}

UiMessageBox& UiMessageBox::SetTitle(const std::string& text) {
    if (Engine::Text* label = txtTitle.Get()) label->SetText(text);
    return *this;
}

UiMessageBox& UiMessageBox::SetContent(const std::string& text) {
    if (Engine::Text* label = txtContent.Get()) label->SetText(text);
    return *this;
}

UiMessageBox& UiMessageBox::SetConfirmCallback(std::function<void()> callback) {
    // Replaces any earlier callback; an empty function clears it, as Answer tests before calling.
    actOnConfirm = std::move(callback);
    return *this;
}

UiMessageBox& UiMessageBox::SetCancelCallback(std::function<void()> callback) {
    actOnCancel = std::move(callback);
    return *this;
}

UiMessageBox& UiMessageBox::SetConfirmButtonText(const std::string& text) {
    if (Engine::Text* label = txtConfirm.Get()) label->SetText(text);
    return *this;
}

UiMessageBox& UiMessageBox::SetCancelButtonText(const std::string& text) {
    if (Engine::Text* label = txtCancel.Get()) label->SetText(text);
    return *this;
}

UiMessageBox& UiMessageBox::ShowCancelButton(bool show) {
    // Only noted here: the button itself is switched in OnWillShow, so a change made while the box
    // is open waits for the next showing.
    showBtnCancel = show;
    return *this;
}

void UiMessageBox::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (Engine::GameObject* cancel = btnCancel.Get()) cancel->SetActive(showBtnCancel);
}

void UiMessageBox::OnConfirm() { Answer(true); }
void UiMessageBox::OnCancel() { Answer(false); }

// With hideOnCancel false, Answer(false) runs actOnCancel, raises evtOnCancel and leaves the box
// open.
void UiMessageBox::Answer(bool confirm) {
    // The caller's callback may close or destroy the box: it runs on a copy, and the rest
    // only while the box is still there.
    const Engine::Ref<UiMessageBox> self(this);
    if (std::function<void()> callback = confirm ? actOnConfirm : actOnCancel) callback();
    if (!self) return;
    Engine::InvokeAuthoredEvent(confirm ? evtOnConfirm : evtOnCancel);
    // Checked a second time because the authored event's listeners may destroy the box as well.
    if (!self) return;
    if (confirm ? hideOnConfirm : hideOnCancel) Hide();
}

}  // namespace Brevant::UI::MessageBox

ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::UiMessageBox);

namespace {
// The constant exists only so that its initializer registers the methods during static
// initialization.
const bool kInvokables = [] {
    using Brevant::UI::MessageBox::UiMessageBox;
    Engine::RegisterInvokable<UiMessageBox>("OnConfirm", &UiMessageBox::OnConfirm);
    Engine::RegisterInvokable<UiMessageBox>("OnCancel", &UiMessageBox::OnCancel);
    return true;
}();
}  // namespace

/*
 * Collects the texts, callbacks and cancel button choice of a message box and hands them over just
 * before the box is shown. The setters only store values and return the setting for chaining;
 * nothing reaches a box until OnWillShow.
 */
#include "ui/shell/UIMessageBoxLaunchSetting.h"

#include <utility>

#include "ui/shell/UiMessageBox.h"

namespace Brevant::UI::DialogLauncher {

using Defined::Interfaces::IUIMessageBoxLaunchSetting;

std::string UIMessageBoxLaunchSetting::ToString() const {
    return "[UIMessageBoxLaunchSetting " + UIDialogLaunchSetting::ToString() + "]";
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetConfirmCallback(std::function<void()> callback) {
    onConfirm = std::move(callback);
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetCancelCallback(std::function<void()> callback) {
    onCancel = std::move(callback);
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetCancelButtonText(std::string text) {
    cancelText = std::move(text);
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::HideCancelButton() {
    // One way: no setter here turns the button on again for this setting.
    showCancelButton = false;
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetTitle(std::string text) {
    title = std::move(text);
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetContent(std::string text) {
    content = std::move(text);
    return *this;
}

IUIMessageBoxLaunchSetting& UIMessageBoxLaunchSetting::SetConfirmButtonText(std::string text) {
    confirmText = std::move(text);
    return *this;
}

void UIMessageBoxLaunchSetting::OnWillShow(TK::GameBase::UiDialog& dialog) {
    // The base step runs first and for any dialog, so the general settings apply even when the
    // template turns out not to be a message box.
    UIDialogLaunchSetting::OnWillShow(dialog);
    auto* box = dynamic_cast<MessageBox::UiMessageBox*>(&dialog);
    if (!box) return;
    // An unset callback is skipped, not passed on as an empty function, so it does not overwrite
    // what the box holds.
    if (onConfirm) box->SetConfirmCallback(onConfirm);
    if (onCancel) box->SetCancelCallback(onCancel);
    // Applied without a condition: a box whose last use hid the button would otherwise come back
    // without it.
    box->ShowCancelButton(showCancelButton);
    if (!title.empty()) box->SetTitle(title);
    if (!content.empty()) box->SetContent(content);
    if (!confirmText.empty()) box->SetConfirmButtonText(confirmText);
    if (!cancelText.empty()) box->SetCancelButtonText(cancelText);
}

std::shared_ptr<UIDialogLaunchSetting> UIMessageBoxLaunchSetting::Factory::Create(
    Defined::UiDialogType dialogType, Engine::Ref<Engine::GameObject> pfbDialog, std::string prefabName) const {
    // The result is returned as a pointer to the base, but the object is a message box setting,
    // which the launcher's downcast depends on.
    return std::make_shared<UIMessageBoxLaunchSetting>(std::move(dialogType), pfbDialog, std::move(prefabName),
                                                       context_);
}

}  // namespace Brevant::UI::DialogLauncher

ENGINE_INJECTABLE(Brevant::UI::DialogLauncher::UIMessageBoxLaunchSetting::Factory);

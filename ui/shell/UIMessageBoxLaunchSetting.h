/*
 * Declares the message box variant of a launch setting and the factory that makes it. The class
 * joins the dialog setting's implementation with the message box interface, so the general calls
 * are forwarded to the base and the box's own values are kept in fields until the dialog is about
 * to show. The factory fits wherever a dialog setting factory is expected.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "ui/shell/UIDialogLaunchSetting.h"

namespace Brevant::UI::DialogLauncher {

// A launch setting that also fills a message box: callbacks when set, the cancel button's
// visibility always, title, content and button texts when not empty. What is not set stays
// as the (recycled) box holds it. A template that is no UiMessageBox is shown untouched.
class UIMessageBoxLaunchSetting : public UIDialogLaunchSetting,
                                  public Defined::Interfaces::IUIMessageBoxLaunchSetting {
    ENGINE_TYPE(UIMessageBoxLaunchSetting, UIDialogLaunchSetting, Defined::Interfaces::IUIMessageBoxLaunchSetting)
public:
    // Declared here so that the name means this class's factory and not the one inherited from the
    // dialog setting; its definition follows the class.
    class Factory;
    using UIDialogLaunchSetting::UIDialogLaunchSetting;

    // "[UIMessageBoxLaunchSetting " + the dialog setting's form + "]"
    std::string ToString() const override;

    // This and the following overrides do their work in the base and return the message box
    // interface, so a chain such as SetArguments(...).SetTitle(...) compiles. The qualified call
    // matters: an unqualified one would call this override again without end.
    IUIMessageBoxLaunchSetting& SetArguments(std::vector<std::any> arguments) override {
        UIDialogLaunchSetting::SetArguments(std::move(arguments));
        return *this;
    }
    IUIMessageBoxLaunchSetting& AddQuitCallback(std::function<void()> callback) override {
        UIDialogLaunchSetting::AddQuitCallback(std::move(callback));
        return *this;
    }
    IUIMessageBoxLaunchSetting& SetShowOption(std::int32_t showModalOption) override {
        UIDialogLaunchSetting::SetShowOption(showModalOption);
        return *this;
    }
    IUIMessageBoxLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel level) override {
        UIDialogLaunchSetting::SetDisplayLevel(level);
        return *this;
    }
    IUIMessageBoxLaunchSetting& Enqueue() override {
        UIDialogLaunchSetting::Enqueue();
        return *this;
    }
    IUIMessageBoxLaunchSetting& Launch() override {
        UIDialogLaunchSetting::Launch();
        return *this;
    }
    // Implements the interface's query with the base's answer; the message box adds no state of
    // its own to it.
    bool Shown() const override { return UIDialogLaunchSetting::Shown(); }

    IUIMessageBoxLaunchSetting& SetConfirmCallback(std::function<void()> callback) override;
    IUIMessageBoxLaunchSetting& SetCancelCallback(std::function<void()> callback) override;
    IUIMessageBoxLaunchSetting& SetCancelButtonText(std::string text) override;
    IUIMessageBoxLaunchSetting& HideCancelButton() override;
    IUIMessageBoxLaunchSetting& SetTitle(std::string text) override;
    IUIMessageBoxLaunchSetting& SetContent(std::string text) override;
    IUIMessageBoxLaunchSetting& SetConfirmButtonText(std::string text) override;

protected:
    void OnWillShow(TK::GameBase::UiDialog& dialog) override;

private:
    // An empty function means not set.
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // For the four texts, empty means not set, so passing an empty string cannot blank a text of
    // the box.
    std::string content;
    std::string title;
    std::string confirmText;
    std::string cancelText;
    // Has no unset state: its value is applied to the box each time, hence the default of a
    // visible button.
    bool showCancelButton = true;
};

class UIMessageBoxLaunchSetting::Factory : public UIDialogLaunchSetting::Factory {
    ENGINE_TYPE(Factory, UIDialogLaunchSetting::Factory)
public:
    // Overrides the base's Create, so code holding only a reference to the base factory still gets
    // a message box setting.
    std::shared_ptr<UIDialogLaunchSetting> Create(Defined::UiDialogType dialogType,
                                                  Engine::Ref<Engine::GameObject> pfbDialog,
                                                  std::string prefabName) const override;
};

}  // namespace Brevant::UI::DialogLauncher

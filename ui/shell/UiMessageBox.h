#pragma once

#include <any>
#include <functional>
#include <string>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::MessageBox {

// The generic message box: title, rich content, a confirm button and an optional cancel
// button, whose taps are wired in the template to OnConfirm and OnCancel. Texts and callbacks
// stay on the instance: a recycled box keeps what earlier callers set until someone sets it
// again.
class UiMessageBox : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UiMessageBox, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UiMessageBox>& t);

    // ---- authored ----
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtContent;
    Engine::AuthoredEvent evtOnConfirm;
    Engine::AuthoredEvent evtOnCancel;
    Engine::Ref<Engine::GameObject> btnCancel;  // may be absent
    bool hideOnConfirm = true;
    bool hideOnCancel = true;
    Engine::Ref<Engine::Text> txtConfirm;
    Engine::Ref<Engine::Text> txtCancel;
    // Whether the cancel button shows (ShowCancelButton sets it).
    bool showBtnCancel = true;

    UiMessageBox& SetTitle(const std::string& text);
    UiMessageBox& SetContent(const std::string& text);
    UiMessageBox& SetConfirmCallback(std::function<void()> callback);
    UiMessageBox& SetCancelCallback(std::function<void()> callback);
    UiMessageBox& SetConfirmButtonText(const std::string& text);
    UiMessageBox& SetCancelButtonText(const std::string& text);
    UiMessageBox& ShowCancelButton(bool show);

    // The buttons: the callback, then the authored event, then the hide when the flag says so.
    void OnConfirm();
    void OnCancel();

    void OnWillShow(const std::any& param) override;

    bool CancelButtonShown() const { return showBtnCancel; }

private:
    void Answer(bool confirm);

    std::function<void()> actOnConfirm;
    std::function<void()> actOnCancel;
};

}  // namespace Brevant::UI::MessageBox

/*
 * Brings up dialogs, a web link or a delayed completion for a screen, and tells the caller when it
 * is over. The dialog components go through ShowTemplate, which yields a handle or null;
 * completions hang on the handle's Hidden event, while confirm callbacks are set on the box
 * itself. Construct must have supplied the manager before Show, otherwise nothing opens and the
 * callback is dropped.
 */
#include "ui/shell/PopUi.h"

#include <utility>

#include "definitions/defined/RecordUrl.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "ui/shell/UiMessageBox.h"

namespace Brevant::UI::MessageBox {

using TK::GameBase::UiDialogHandlePtr;

// uiManager, handle and completion_ are left out because Construct and Show fill them at run time.
void PopUiDialog::DescribeType(Engine::TypeBuilder<PopUiDialog>& t) {
    t.Field("uiPrefab", &PopUiDialog::uiPrefab)
        .Field("option", &PopUiDialog::option)
        .Field("recycleEnabled", &PopUiDialog::recycleEnabled)
        .Field("AutoShowOnStart", &PopUiDialog::AutoShowOnStart);
}

namespace {
UiDialogHandlePtr ShowTemplate(TK::GameBase::UiManager* manager, const Engine::GameObject* prefab, bool recycle,
                               const std::any& argument, TK::GameBase::UiManager::ShowModalOption option,
                               const char* who) {
    // The manager is tested first in the message too, so with both missing the log says "no dialog
    // manager".
    if (!manager || !prefab) {
        TK::TKLog::LogError("[{0}]{1}", who, manager ? "no template" : "no dialog manager");
        return nullptr;
    }
    return manager->ShowModalPrefab(*prefab, recycle, argument, option);
}
}  // namespace

void PopUiDialog::Start() {
    // Show is virtual, so a PopSceneChatUiDialog that inherits this Start opens through its own
    // override.
    if (AutoShowOnStart) Show(std::any(), {});
}

void PopUiDialog::Show(const std::any& argument, std::function<void()> onComplete) {
    handle = ShowTemplate(uiManager.Get(), uiPrefab.Get(), recycleEnabled, argument, option, "PopUiDialog");
    // One connection is kept per component: each Show drops the one before, even when nothing
    // opened this time.
    completion_ = {};
    if (!handle || !onComplete) return;
    completion_ = handle->Hidden.Connect([onComplete = std::move(onComplete)](TK::GameBase::UiDialog*, const std::any&) {
        onComplete();
    });
}

void PopSceneChatUiDialog::Show(const std::any& argument, std::function<void()> onComplete) {
    // Recycling is off whatever recycleEnabled says, and handle follows just the latest of several
    // open dialogs.
    UiDialogHandlePtr shown = ShowTemplate(uiManager.Get(), uiPrefab.Get(), false, argument, option, "PopSceneChatUiDialog");
    handle = shown;
    if (!shown || !onComplete) return;
    // A fresh instance per show: each keeps its own completion until its dialog hid.
    (void)shown->Hidden.Add([onComplete = std::move(onComplete)](TK::GameBase::UiDialog*, const std::any&) { onComplete(); });
}

void PopUiJumpToLink::Show(const std::any&, std::function<void()> onComplete) {
    if (const Config::JumpToShoppingLinkConfig* link = targetConfig.Get()) {
        if (Engine::Status opened = Defined::OpenRecordUrl(link->URL); !opened) {
            TK::TKLog::LogWarning("[PopUiJumpToLink]{0}", opened.ErrorText());
        }
    } else {
        TK::TKLog::LogWarning("[PopUiJumpToLink]no link");
    }
    // Runs whether the link opened, failed to open or was missing, so a caller waiting on it goes
    // on.
    if (onComplete) onComplete();
}

void PopUiConsole::Show(const std::any&, std::function<void()> onComplete) {
    if (onComplete) StartRoutine(CompleteLater(std::move(onComplete)));
}

// Takes the callback by value: the coroutine's own copy outlives the caller's across the wait.
// Show has already ruled out an empty one.
Engine::Routine PopUiConsole::CompleteLater(std::function<void()> onComplete) {
    co_await Engine::Wait::Seconds(0.5);
    onComplete();
}

void ConfirmUiDialog::DescribeType(Engine::TypeBuilder<ConfirmUiDialog>& t) {
    t.Field("uiPrefab", &ConfirmUiDialog::uiPrefab)
        .Field("option", &ConfirmUiDialog::option)
        .Field("recycleEnabled", &ConfirmUiDialog::recycleEnabled);
}

UiMessageBox* ConfirmUiDialog::ShowBox() {
    UiDialogHandlePtr shown = ShowTemplate(uiManager.Get(), uiPrefab.Get(), recycleEnabled, std::any(), option, "ConfirmUiDialog");
    return shown ? shown->GetDialog<UiMessageBox>() : nullptr;
}

void ConfirmUiDialog::Show(std::function<void()> onConfirm) {
    // The callback is set once the box is up. The text is not touched, so a recycled box keeps its
    // earlier content.
    if (UiMessageBox* box = ShowBox()) box->SetConfirmCallback(std::move(onConfirm));
}

void ConfirmUiDialog::Show() { (void)ShowBox(); }

void ConfirmUiDialog::Show(const std::string& text, std::function<void()> onConfirm) {
    if (UiMessageBox* box = ShowBox()) box->SetContent(text).SetConfirmCallback(std::move(onConfirm));
}

}  // namespace Brevant::UI::MessageBox

namespace MessageBoxNs = Brevant::UI::MessageBox;
// Just the classes with a Construct method, which receives their manager, are also marked
// injectable.
ENGINE_REGISTER_TYPE(MessageBoxNs::PopUi);
ENGINE_REGISTER_TYPE(MessageBoxNs::PopUiDialog);
ENGINE_INJECTABLE(MessageBoxNs::PopUiDialog);
ENGINE_REGISTER_TYPE(MessageBoxNs::PopSceneChatUiDialog);
ENGINE_INJECTABLE(MessageBoxNs::PopSceneChatUiDialog);
ENGINE_REGISTER_TYPE(MessageBoxNs::PopUiJumpToLink);
ENGINE_REGISTER_TYPE(MessageBoxNs::PopUiConsole);
ENGINE_REGISTER_TYPE(MessageBoxNs::ConfirmUi);
ENGINE_REGISTER_TYPE(MessageBoxNs::ConfirmUiDialog);
ENGINE_INJECTABLE(MessageBoxNs::ConfirmUiDialog);

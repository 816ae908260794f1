/*
 * Takes the place of the dialog launcher in tests, showing nothing and keeping what was asked for.
 * Each request makes a new Setting, the code under test fills it in, and launching it adds its
 * name to Opened and calls OnLaunch. The test then looks the Setting up by name and runs its
 * callbacks. No callback runs by itself: a press or a close comes from the test or its OnLaunch.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/dialogs/IUIDialogLauncher.h"

namespace Brevant::Support::Testing {

// Records every dialog the code under test opens, with the callbacks it set, so that a test
// can press confirm, cancel or close.
class RecordingDialogLauncher final : public Defined::Interfaces::IUIDialogLauncher {
public:
    // The fields are public so that a test can read and call them directly. Confirm and Cancel
    // stay empty until the code under test sets them, and calling an empty std::function throws.
    struct Setting final : Defined::Interfaces::IUIMessageBoxLaunchSetting {
        std::string Name;
        // Quit callbacks add up, while setting a confirm or cancel callback again replaces the
        // earlier one.
        std::vector<std::function<void()>> QuitCallbacks;
        std::function<void()> Confirm, Cancel;
        std::string Title, Content, ConfirmText;
        bool CancelHidden = false;
        std::vector<std::any> Arguments;
        // Tells a dialog that was launched from one that was only prepared.
        bool Launched = false;
        // Set by Make before the Setting is handed out; Launch uses it without a check.
        RecordingDialogLauncher* Owner = nullptr;

        IUIDialogLaunchSetting& SetArguments(std::vector<std::any> arguments) override {
            Arguments = std::move(arguments);
            return *this;
        }
        IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> callback) override {
            QuitCallbacks.push_back(std::move(callback));
            return *this;
        }
        // Show option, display level and the cancel button's text are accepted but not recorded,
        // so a test cannot check them.
        IUIDialogLaunchSetting& SetShowOption(std::int32_t) override { return *this; }
        IUIDialogLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel) override { return *this; }
        IUIDialogLaunchSetting& Enqueue() override { return Launch(); }
        IUIDialogLaunchSetting& Launch() override {
            Launched = true;
            // Recorded before the hook runs: if OnLaunch for dialog A launches B, Opened reads A,
            // B. Launching one Setting twice adds its name twice.
            Owner->Opened.push_back(Name);
            if (Owner->OnLaunch) Owner->OnLaunch(*this);
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetConfirmCallback(std::function<void()> callback) override {
            Confirm = std::move(callback);
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetCancelCallback(std::function<void()> callback) override {
            Cancel = std::move(callback);
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetCancelButtonText(std::string) override { return *this; }
        IUIMessageBoxLaunchSetting& HideCancelButton() override {
            CancelHidden = true;
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetTitle(std::string text) override {
            Title = std::move(text);
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetContent(std::string text) override {
            Content = std::move(text);
            return *this;
        }
        IUIMessageBoxLaunchSetting& SetConfirmButtonText(std::string text) override {
            ConfirmText = std::move(text);
            return *this;
        }
    };

    void Launch(const Defined::UiDialogType& type) override { Prepare(type).Launch(); }
    // A plain dialog is kept as a message box Setting too, so Last finds both kinds in the same
    // list.
    Defined::Interfaces::IUIDialogLaunchSetting& Prepare(const Defined::UiDialogType& type) override { return Make(type); }
    Defined::Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const Defined::UiDialogType& type) override { return Make(type); }
    void Hide(const Defined::UiDialogType&) override {}

    // The last setting of that name, or null.
    Setting* Last(const std::string& name) {
        // Searches from the newest, so after two dialogs of one name the second is returned. A
        // Setting that was prepared but not launched is found as well.
        for (auto it = settings_.rbegin(); it != settings_.rend(); ++it) {
            if ((*it)->Name == name) return it->get();
        }
        return nullptr;
    }
    // Runs the quit callbacks of the last dialog of that name (as closing it would).
    void Close(const std::string& name) {
        if (Setting* s = Last(name)) {
            // Runs over a copy, because a callback may add another quit callback to the same
            // Setting and so move the vector during the loop. The addition waits for the next
            // Close, which also runs the earlier callbacks again. An unknown name does nothing.
            auto callbacks = s->QuitCallbacks;
            for (auto& callback : callbacks) callback();
        }
    }

    std::vector<std::string> Opened;
    // Called with each setting as it launches (a test's stand-in for the dialog itself).
    std::function<void(Setting&)> OnLaunch;

private:
    Setting& Make(const Defined::UiDialogType& type) {
        auto setting = std::make_unique<Setting>();
        setting->Name = type.Name();
        setting->Owner = this;
        settings_.push_back(std::move(setting));
        return *settings_.back();
    }
    // Holds pointers so that references from Prepare and results of Last stay valid as more
    // dialogs are added; entries are kept for the launcher's whole life.
    std::vector<std::unique_ptr<Setting>> settings_;
};

}  // namespace Brevant::Support::Testing

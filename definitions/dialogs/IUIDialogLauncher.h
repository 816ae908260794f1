#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/UiDialogType.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The dialog manager's display flags (UiManager::ShowModalOption bits). A launch starts
// with BlackCurtain | TransparentBlock.
inline constexpr std::int32_t kDefaultLaunchShowOption = 0x1100;

// The argument a dialog receives from a launch: nothing for no arguments, the one
// argument itself, or the whole list for two or more.
std::any LaunchArgument(const std::vector<std::any>& arguments);

// A prepared showing of a dialog; every setter returns the setting for chaining.
class IUIDialogLaunchSetting {
    ENGINE_TYPE(IUIDialogLaunchSetting)
    virtual ~IUIDialogLaunchSetting() = default;

    virtual IUIDialogLaunchSetting& SetArguments(std::vector<std::any> arguments) = 0;
    // Called after the dialog has hidden; several may be added.
    virtual IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> callback) = 0;
    virtual IUIDialogLaunchSetting& SetShowOption(std::int32_t showModalOption) = 0;
    virtual IUIDialogLaunchSetting& SetDisplayLevel(UiDialogDisplayLevel level) = 0;
    // Hands the setting to the scene's launch queue (one shown at a time, in order).
    virtual IUIDialogLaunchSetting& Enqueue() = 0;
    // Shows the dialog now; a setting without template shows nothing.
    virtual IUIDialogLaunchSetting& Launch() = 0;
    // After Launch: whether a dialog came up. A setting without template answers false, and
    // its quit callbacks never run, so whoever waits on them must not wait.
    virtual bool Shown() const { return true; }
};

class IUIMessageBoxLaunchSetting : public IUIDialogLaunchSetting {
    ENGINE_TYPE(IUIMessageBoxLaunchSetting, IUIDialogLaunchSetting)

    virtual IUIMessageBoxLaunchSetting& SetConfirmCallback(std::function<void()> callback) = 0;
    virtual IUIMessageBoxLaunchSetting& SetCancelCallback(std::function<void()> callback) = 0;
    virtual IUIMessageBoxLaunchSetting& SetCancelButtonText(std::string text) = 0;
    virtual IUIMessageBoxLaunchSetting& HideCancelButton() = 0;
    // Empty texts leave the template's text.
    virtual IUIMessageBoxLaunchSetting& SetTitle(std::string text) = 0;
    virtual IUIMessageBoxLaunchSetting& SetContent(std::string text) = 0;
    virtual IUIMessageBoxLaunchSetting& SetConfirmButtonText(std::string text) = 0;
};

// Opens dialogs by name; implemented by the phone shell's launcher component.
class IUIDialogLauncher {
    ENGINE_TYPE(IUIDialogLauncher)
    virtual ~IUIDialogLauncher() = default;

    virtual void Launch(const UiDialogType& dialogType) = 0;
    // A missing text becomes the empty name, not NotSpecified.
    void Launch(const char* dialogType) { Launch(UiDialogType(dialogType)); }
    void Launch(std::string dialogType) { Launch(UiDialogType(std::move(dialogType))); }
    // The launcher keeps the setting until the dialog has hidden.
    virtual IUIDialogLaunchSetting& Prepare(const UiDialogType& dialogType) = 0;
    virtual IUIMessageBoxLaunchSetting& PrepareMessageBox(const UiDialogType& dialogType) = 0;
    // Every launched dialog of that name still shown hides as its close button would.
    virtual void Hide(const UiDialogType& dialogType) = 0;
};

}  // namespace Brevant::Defined::Interfaces

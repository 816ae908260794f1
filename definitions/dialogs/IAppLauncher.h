#pragma once

// The phone's apps as the logic and the screens see them; the phone shell's app launcher
// implements IAppLauncher, IUrlLauncher and IAppKiller, every app screen IApp.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "definitions/defined/Enums.h"
#include "definitions/dialogs/Uri.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class AppConfig;
}

namespace Brevant::BusinessLogic::App {

class IApp {
    ENGINE_TYPE(IApp)
    virtual ~IApp() = default;

    // Hides the app.
    virtual void Quit() = 0;
    // Sets the app up from its configuration (its name label).
    virtual void Configure(const Config::AppConfig& config) = 0;
    // A link opened the app: the app reads the host (the messenger's tab, the memoir's character).
    virtual void HandleUri(const Defined::Uri& uri) = 0;
};

class IAppKiller {
    ENGINE_TYPE(IAppKiller)
    virtual ~IAppKiller() = default;
    // Hides every open app; the desktop stays.
    virtual void KillAll() = 0;
};

// One launch of an app with arguments after its configuration.
class IAppLaunchSettings {
    ENGINE_TYPE(IAppLaunchSettings)
    virtual ~IAppLaunchSettings() = default;

    // The app receives [config, arguments...]; an empty list gives [config].
    virtual IAppLaunchSettings& SetArguments(std::vector<std::any> arguments) = 0;
    // Launches with the stored list (none when SetArguments was never called).
    virtual void Launch() = 0;
    virtual const Config::AppConfig* AppConfig() const = 0;
    // Null before SetArguments.
    virtual const std::vector<std::any>* Param() const = 0;
};

class IAppLauncher {
    ENGINE_TYPE(IAppLauncher)
    virtual ~IAppLauncher() = default;

    // Shows the app with the argument list [config].
    virtual void Launch(const Config::AppConfig& config) = 0;
    // Settings for the app of that id (its config is null when there is none). The launcher
    // keeps them until they have launched, or until the next frame.
    virtual IAppLaunchSettings& Prepare(std::int32_t appId) = 0;
    virtual void Launch(std::int32_t appId) = 0;
    // Whether the app of that id is open.
    virtual bool IsAppAlive(std::int32_t appId) const = 0;

    // A launched app has shown (with the config on top of the stack).
    Engine::Event<const Config::AppConfig*> OnAppShowedEvent;
    // A launched app starts to hide (with its config, or null when it was not on the stack).
    Engine::Event<const Config::AppConfig*> OnAppWillHideEvent;
};

// Opens the app a jump target leads to.
class IUrlLauncher {
    ENGINE_TYPE(IUrlLauncher)
    virtual ~IUrlLauncher() = default;
    virtual void Launch(Defined::JumpTarget target) = 0;
};

}  // namespace Brevant::BusinessLogic::App

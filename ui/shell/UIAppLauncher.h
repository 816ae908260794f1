#pragma once

// The phone's app launcher: every app opens here, by config, by id (with arguments through
// launch settings) or by an in-game link naming the app by its scheme. Apps are shown recycled
// on the launcher's own dialog manager with its show option, each with the argument list
// [config, arguments...]. The launcher keeps a stack of the open apps' configs (newest on top)
// and tells listeners when a launched app has shown and when one starts to hide.
//
// - Launching an app that is already open removes its old stack entry before pushing, so the
//   stack holds each open app once and IsAppAlive answers true only for open apps.
// - An app that starts to hide takes its own topmost entry off the stack (not just the top one,
//   which may be another app's when apps below the top close) and the will-hide event carries
//   its config; an app that is not on the stack raises it with null.
// - An app whose template names nothing (empty, not catalogued) opens nothing, pushes nothing
//   and logs one error naming the app and the template.
// - Links: parsed as absolute URIs (failure: "url解析失败," + the link); the app is the first
//   AppConfig, by id, whose UrlScheme matches the scheme case-insensitively (none: "未找到
//   UrlScheme 为 " + scheme + " 的 App"); it is shown with [config] and then handed the link.
// - KillAll hides every open UIApp; the desktop is no UIApp and stays.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definitions/dialogs/IAppLauncher.h"
#include "framework/dialogs/UiManager.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/shell/UiTemplates.h"

namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}

namespace Brevant::UI::AppLauncher {

class UIAppLauncher;

class UIAppLaunchSettings final : public BusinessLogic::App::IAppLaunchSettings {
    ENGINE_TYPE(UIAppLaunchSettings, BusinessLogic::App::IAppLaunchSettings)
public:
    UIAppLaunchSettings(UIAppLauncher& launcher, const Config::AppConfig* appConfig);

    IAppLaunchSettings& SetArguments(std::vector<std::any> arguments) override;
    void Launch() override;
    const Config::AppConfig* AppConfig() const override { return appConfig; }
    const std::vector<std::any>* Param() const override { return hasParam ? &param : nullptr; }

    bool Launched() const { return launched_; }
    std::int64_t PreparedFrame() const { return preparedFrame_; }

private:
    Engine::Ref<UIAppLauncher> launcher;
    const Config::AppConfig* appConfig = nullptr;
    std::vector<std::any> param;
    bool hasParam = false;
    bool launched_ = false;
    std::int64_t preparedFrame_ = 0;
};

class UIAppLauncher : public Engine::Component,
                      public BusinessLogic::App::IAppLauncher,
                      public BusinessLogic::App::IUrlLauncher,
                      public BusinessLogic::App::IAppKiller {
    ENGINE_TYPE(UIAppLauncher, Engine::Component, BusinessLogic::App::IAppLauncher, BusinessLogic::App::IUrlLauncher,
                BusinessLogic::App::IAppKiller)
public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;
    static void DescribeType(Engine::TypeBuilder<UIAppLauncher>& t) {
        t.Field("showOption", &UIAppLauncher::showOption).Field("uiManager", &UIAppLauncher::uiManager);
    }
    void Construct(TK::Interface::IConfigGetter& configGetter, Config::Helper::ConfigCollectionFactory& configCollectionFactory);
    ~UIAppLauncher() override;

    // ---- authored ----
    ShowModalOption showOption = ShowModalOption::BlackCurtain | ShowModalOption::TransparentBlock;
    Engine::Ref<TK::GameBase::UiManager> uiManager;

    // IAppLauncher
    void Launch(const Config::AppConfig& config) override;
    BusinessLogic::App::IAppLaunchSettings& Prepare(std::int32_t appId) override;
    void Launch(std::int32_t appId) override;
    bool IsAppAlive(std::int32_t appId) const override;
    // IUrlLauncher
    void Launch(Defined::JumpTarget target) override;
    // IAppKiller
    void KillAll() override;

    // Opens the app the link's scheme names and hands it the parsed link.
    void OpenUrl(std::string_view url);
    // The first AppConfig (by id) with that scheme, case-insensitively; null (logged) for none.
    const Config::AppConfig* FindAppByScheme(std::string_view scheme) const;

    // The configs of the open apps, bottom first.
    const std::vector<const Config::AppConfig*>& OpenedApps() const { return openedApps; }

    // The one launch path: shows the app with `argument` (the list, handed over as it is).
    // The shown dialog, or null when nothing opened.
    TK::GameBase::UiDialog* LaunchWith(const Config::AppConfig& config, const std::any& argument);

protected:
    void OnDestroy() override;

private:
    struct Wiring {
        Engine::Ref<TK::GameBase::UiDialog> dialog;
        const Config::AppConfig* config = nullptr;
        Engine::EventHandlerId didShow{};
        Engine::EventHandlerId willHide{};
    };
    void Wire(TK::GameBase::UiDialog& dialog, const Config::AppConfig& config);
    void Unwire(Wiring& wiring);
    void OnAppShowed();
    void OnAppWillHide(const TK::GameBase::UiDialog* dialog);
    void SweepSettings();

    TK::Interface::IConfigGetter* configGetter = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    std::vector<const Config::AppConfig*> openedApps;
    std::vector<Wiring> wirings_;
    std::vector<std::unique_ptr<UIAppLaunchSettings>> settings_;
    Shell::UiTemplates templates_;
};

}  // namespace Brevant::UI::AppLauncher

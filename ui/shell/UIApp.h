#pragma once

#include <any>

#include "definitions/dialogs/IAppLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::App {

// Base of every phone app screen. The app launcher shows it with an argument list whose first
// element is its AppConfig (const Config::AppConfig*): OnWillShow configures it from that.
class UIApp : public TK::GameBase::UiDialog, public BusinessLogic::App::IApp {
    ENGINE_TYPE(UIApp, TK::GameBase::UiDialog, BusinessLogic::App::IApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIApp>& t) { t.Field("txtName", &UIApp::txtName); }

    // ---- authored ----
    Engine::Ref<Engine::Text> txtName;  // may be absent

    void OnWillShow(const std::any& param) override;
    // The config's name into txtName.
    void Configure(const Config::AppConfig& config) final;
    void HandleUri(const Defined::Uri&) override {}
    // Hides the app with no return value.
    void Quit() override { Hide(); }

    // The config the last showing brought, or null.
    const Config::AppConfig* ShownConfig() const { return config_; }

private:
    const Config::AppConfig* config_ = nullptr;
};

// The app config at the head of an app's argument list, or null.
const Config::AppConfig* AppConfigOf(const std::any& argument);

}  // namespace Brevant::UI::App

#include "startup/standins/StandInAppLauncher.h"

#include "framework/config/BaseConfig.h"
#include "framework/logging/TKLog.h"
#include "online/sessionutils/LoginProcessor.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace Brevant::Installers::StandIns {

void StandInAppLauncher::Launch(const TK::GameBase::BaseConfig* app) {
    launched_ = app ? app->Name : std::string("?");
    TK::TKLog::LogInfo("[StandInAppLauncher]Launch {0}", launched_);
    if (Engine::Text* text = label.Get()) text->SetText("启动应用：" + launched_);
}

void StandInLoginScreen::Show() {
    if (Engine::GameObject* p = panel.Get()) p->SetActive(true);
    TK::TKLog::LogInfo("[StandInLoginScreen]Show");
    if (options_ && options_->pressAutomatically) Press();
}

void StandInLoginScreen::Press() {
    TK::TKLog::LogInfo("[StandInLoginScreen]Press");
    if (!login_) {
        Engine::InvokeAuthoredEvent(onStart);
        return;
    }
    if (checking_) return;
    checking_ = true;
    login_->CheckSession([this, alive = std::weak_ptr<bool>(alive_)](bool ok, const std::string& userId) {
        if (alive.expired()) return;
        checking_ = false;
        if (!ok) {
            TK::TKLog::LogWarning("[StandInLoginScreen]the session check failed; press again to retry");
            return;
        }
        TK::TKLog::LogInfo("[StandInLoginScreen]session ok: {0}", userId);
        Engine::InvokeAuthoredEvent(onStart);
    });
}

}  // namespace Brevant::Installers::StandIns

ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInAppLauncher);
ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInLoginScreen);
ENGINE_INJECTABLE(Brevant::Installers::StandIns::StandInLoginScreen);

namespace {
const bool kInvokables = [] {
    using Brevant::Installers::StandIns::StandInLoginScreen;
    Engine::RegisterInvokable<StandInLoginScreen>("Show", &StandInLoginScreen::Show);
    Engine::RegisterInvokable<StandInLoginScreen>("Press", &StandInLoginScreen::Press);
    return true;
}();
}  // namespace

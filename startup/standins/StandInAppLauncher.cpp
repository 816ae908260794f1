#include "startup/standins/StandInAppLauncher.h"

#include "framework/config/BaseConfig.h"
#include "framework/logging/TKLog.h"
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
    Engine::InvokeAuthoredEvent(onStart);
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

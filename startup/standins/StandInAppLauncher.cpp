/*
 * Runs the login screen and raises onStart once the player may go on. With a channel, a press
 * leads through the privacy agreement, if still open, to ChannelLogin; without one it leads to the
 * login processor's session check, and with neither straight to onStart. Both login paths share
 * checking_, which turns away presses while an answer is pending.
 */
#include "startup/standins/StandInAppLauncher.h"

#include "framework/logging/TKLog.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "online/channel/ChannelApi.h"
#include "online/channel/HalvoApi.h"
#include "online/channel/SessionData.h"
#include "online/sessionutils/LoginProcessor.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace Brevant::Installers::StandIns {

void StandInLoginScreen::Show() {
    if (Engine::GameObject* p = panel.Get()) p->SetActive(true);
    TK::TKLog::LogInfo("[StandInLoginScreen]Show");
    if (options_ && options_->pressAutomatically) Press();
}

void StandInLoginScreen::Press() {
    TK::TKLog::LogInfo("[StandInLoginScreen]Press");
    if (channel_) {
        if (checking_) return;
        if (user_ && !user_->PrivacyAgreed() && launcher_) {
            // The message box may outlast this screen, so the callback tests this token before it
            // touches the object.
            std::weak_ptr<bool> alive = alive_;
            launcher_->PrepareMessageBox(Defined::UiDialogType("UIUserAgreementHalvorn"))
                .SetConfirmCallback([this, alive] {
                    if (!alive.expired()) ChannelLogin();
                })
                .SetCancelCallback([] {
                    TK::TKLog::LogWarning("退出游戏");
                    Engine::RequestApplicationQuit("the privacy agreement was refused");
                })
                .Launch();
            // The login continues from the confirm callback.
            return;
        }
        ChannelLogin();
        return;
    }
    if (!login_) {
        Engine::InvokeAuthoredEvent(onStart);
        return;
    }
    if (checking_) return;
    checking_ = true;
    login_->CheckSession([this, alive = std::weak_ptr<bool>(alive_)](bool ok, const std::string& userId) {
        if (alive.expired()) return;
        // Cleared before the result is looked at, so a failed check can be retried with another
        // press.
        checking_ = false;
        if (!ok) {
            TK::TKLog::LogWarning("[StandInLoginScreen]the session check failed; press again to retry");
            return;
        }
        TK::TKLog::LogInfo("[StandInLoginScreen]session ok: {0}", userId);
        Engine::InvokeAuthoredEvent(onStart);
    });
}

void StandInLoginScreen::ChannelLogin() {
    // Checked again here because the confirmation arrives later than the press, when a login may
    // already be running.
    if (checking_) return;
    // Recorded before the login starts, so a retry after a failed login does not depend on a new
    // confirmation.
    if (user_) user_->AgreePrivacy();
    checking_ = true;
    channel_->Login({*this, [this](bool ok, const std::string& userId) {
                         checking_ = false;
                         TK::TKLog::LogInfo("登陆结果:{0} userId={1}", ok, userId);
                         if (!ok) {
                             TK::TKLog::LogWarning("[StandInLoginScreen]登陆失败，点此重试");
                             return;
                         }
                         Engine::InvokeAuthoredEvent(onStart);
                     }});
}

}  // namespace Brevant::Installers::StandIns

ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInLoginScreen);
ENGINE_INJECTABLE(Brevant::Installers::StandIns::StandInLoginScreen);

namespace {
const bool kInvokables = [] {
    using Brevant::Installers::StandIns::StandInLoginScreen;
    // Authored events call these methods by the given names, so a changed name must be changed in
    // the content too.
    Engine::RegisterInvokable<StandInLoginScreen>("Show", &StandInLoginScreen::Show);
    Engine::RegisterInvokable<StandInLoginScreen>("Press", &StandInLoginScreen::Press);
    return true;
}();
}  // namespace

/*
 * Runs the session check as a chain of dialogs and asynchronous calls: privacy consent,
 * refresh-token login, real-name and age check, block query, then the callback given to
 * CheckSession. A successful login comes back through the listener call and not through the
 * login's promise, so the listener has to be added before Login runs. Declined consent and a
 * blocked account end in a quit request, without the callback being called.
 */
#include "online/sessionutils/LoginProcessor.h"

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "online/remoterequest/HalvoRequestException.h"
#include "online/antiaddiction/AntiAddictionService.h"
#include "online/share/ShareApi.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/device/IKeyValueStore.h"
#include "platform/di/CodedError.h"

namespace Brevant::Support::SessionUtils {

using Defined::UiDialogType;

LoginProcessor::LoginProcessor(Defined::Interfaces::IUIDialogLauncher& launcher, Defined::Interfaces::IUser& user,
                               RemoteRequest::IUserApi& userApi, Share::ShareApi& shareApi,
                               AntiAddiction::AntiAddictionService& antiAddictionService, Engine::IKeyValueStore& prefs,
                               std::function<void()> quit)
    : launcher_(launcher),
      user_(user),
      userApi_(userApi),
      shareApi_(shareApi),
      antiAddictionService_(antiAddictionService),
      prefs_(prefs),
      quit_(std::move(quit)) {}

LoginProcessor::~LoginProcessor() {
    *alive_ = false;
}

// The returned function holds the flag weakly, so a dialog or promise that keeps it does not keep
// the flag alive. After destruction the lock fails and the call does nothing.
std::function<void()> LoginProcessor::Guarded(void (LoginProcessor::*method)()) {
    return [this, method, alive = std::weak_ptr<bool>(alive_)] {
        if (const auto held = alive.lock(); held && *held) (this->*method)();
    };
}

void LoginProcessor::Initialize() {
    userApi_.AddListener(*this);
}

void LoginProcessor::CheckSession(SessionFinished onFinished) {
    if (!hasInitialized_) {
        Initialize();
        hasInitialized_ = true;
    }
    // A newer check takes over the callback: a step still running from an earlier check then
    // reports to the new one.
    onFinished_ = std::move(onFinished);
    if (user_.PrivacyAgreed()) {
        Login();
        return;
    }
    launcher_.PrepareMessageBox(UiDialogType("UIUserAgreementHalvorn"))
        .SetConfirmCallback(Guarded(&LoginProcessor::Login))
        .SetCancelCallback(Guarded(&LoginProcessor::QuitGame))
        .Launch();
}

void LoginProcessor::Login() {
    // The stored flag keeps later logins from sending the share report again. A failed save is
    // only logged, and the login goes on.
    if (prefs_.GetInt(kSharePrivacyReported, 0) == 0) {
        shareApi_.UploadPrivacyPermissionStatus();
        prefs_.SetInt(kSharePrivacyReported, 1);
        if (auto saved = prefs_.Save(); !saved) TK::TKLog::LogWarning("[UserSession]preferences not saved");
    }
    user_.AgreePrivacy();
    // Success continues in OnUserLogin (the client calls its listener); any failure opens the
    // phone login.
    userApi_.LoginByRefreshToken().Catch([phoneLogin = Guarded(&LoginProcessor::OpenPhoneLogin)] { phoneLogin(); });
}

void LoginProcessor::OpenPhoneLogin() {
    launcher_.Launch(UiDialogType("UILoginByPhone"));
}

// The id is not used here; the later steps read it from user_.
void LoginProcessor::OnUserLogin(const std::string&) {
    CheckAntiAddiction();
}

// Also runs when either real-name dialog closes. Only success is handled: if the check does not
// pass, the chain stops here and the session callback is not called.
void LoginProcessor::OnRealNameAuth() {
    antiAddictionService_.CheckInternal().Then(Guarded(&LoginProcessor::OnAntiAddictionOk));
}

void LoginProcessor::OnRealNameAuth3rdParty() {
    OnRealNameAuth();
}

void LoginProcessor::CheckAntiAddiction() {
    std::weak_ptr<bool> alive = alive_;
    antiAddictionService_.Query().Then(Guarded(&LoginProcessor::OnAntiAddictionOk),
                                       [this, alive](const std::exception_ptr& error) {
                                           if (alive.expired()) return;
                                           // An error without a code counts as 0 and takes the
                                           // last branch. So -3 opens the partner dialog, while -2
                                           // and 0 both open the ordinary one.
                                           const int code = Engine::ErrorCode(error).value_or(0);
                                           if (code == -3) {
                                               launcher_.Prepare(UiDialogType("UIRealNameAuth3rdParty"))
                                                   .AddQuitCallback(Guarded(&LoginProcessor::OnRealNameAuth))
                                                   .Launch();
                                           } else if (code == RemoteRequest::HalvoRequestError::AntiAddictionFailed) {
                                               Finish(false, "");
                                           } else {
                                               launcher_.Prepare(UiDialogType("UIRealNameAuth"))
                                                   .AddQuitCallback(Guarded(&LoginProcessor::OnRealNameAuth))
                                                   .Launch();
                                           }
                                       });
}

void LoginProcessor::OnAntiAddictionOk() {
    TK::TKLog::LogInfo("[UserSession]防沉迷验证成功，查询是否封号");
    std::weak_ptr<bool> alive = alive_;
    userApi_.QueryBlockStatus().Then(
        [this, alive](bool blocked) {
            if (alive.expired()) return;
            TK::TKLog::LogInfo("[UserSession]用户封号状态={0} / userId={1}", blocked ? "True" : "False", user_.Id());
            if (blocked) {
                // The session callback is not called for a blocked account; confirming the box
                // leads to the quit request.
                launcher_.PrepareMessageBox(UiDialogType("UIUserBlockedTip"))
                    .SetConfirmCallback(Guarded(&LoginProcessor::QuitGame))
                    .Launch();
            } else {
                Finish(true, user_.Id());
            }
        },
        // No status was read: a failed block query does not stop play.
        [this, alive]() {
            if (alive.expired()) return;
            Finish(true, user_.Id());
        });
}

// The callback stays stored after the call, so a further login that passes the checks reports to
// it again. Without a callback the result is dropped.
void LoginProcessor::Finish(bool ok, const std::string& userId) {
    if (onFinished_) {
        // Copied: the callback may start another check that replaces it.
        SessionFinished callback = onFinished_;
        callback(ok, userId);
    }
}

void LoginProcessor::QuitGame() {
    TK::TKLog::LogWarning("退出游戏");
    if (quit_) {
        quit_();
    } else {
        Engine::RequestApplicationQuit("the player declined or is blocked");
    }
}

}  // namespace Brevant::Support::SessionUtils

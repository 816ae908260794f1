/*
 * Takes the player from the login button through agreement, sign-in and update offer to the
 * notices. A press and the automatic start both end in Login, and the adapter and the local
 * account both report to OnLogin, which either moves on to CheckUpdate or makes the button usable
 * again. The blinking sequence is the state shared between attempts: a failure starts it, and the
 * next Login or the control's destruction stops it. Callbacks given to dialogs and promises hold a
 * Ref, since the control may be gone when they run.
 */
#include "ui/account/UIChannelLogin.h"

#include <memory>

#include "config/AppUpdateConfig.h"
#include "config/RemoteConfig.h"
#include "config/RemoteLinks.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "logic/notice/NoticeCaller.h"
#include "online/channel/ChannelApi.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::BeginGame {

// The adapter and the options come as pointers because either may be null: no adapter means the
// local account, no options means no automatic press. The rest are required.
void UIChannelLogin::Construct(Support::Channel::ChannelApi* api_, BusinessLogic::NoticeUtils::NoticeCaller& noticeCaller_,
                               Defined::Interfaces::IUIDialogLauncher& launcher_, Defined::Interfaces::IUser& user_,
                               Config::RemoteConfig& remoteConfig_, ChannelLoginOptions* options) {
    api = api_;
    noticeCaller = &noticeCaller_;
    launcher = &launcher_;
    user = &user_;
    remoteConfig = &remoteConfig_;
    options_ = options;
}

void UIChannelLogin::Awake() {
    // The listener captures a bare this, so its id is kept for OnDestroy to remove exactly this
    // one.
    if (Engine::Button* button = btnLogin.Get()) clickListener_ = button->onClick.AddListener([this] { OnTryToLogin(); });
}

void UIChannelLogin::OnDestroy() {
    if (Engine::Button* button = btnLogin.Get()) button->onClick.RemoveListener(clickListener_);
    seq.Kill();
}

void UIChannelLogin::Start() {
    TK::TKLog::LogInfo("[UIChannelLogin]显示登录");
    if (!options_ || !options_->pressAutomatically) return;
    // The headless start stands in for the player: 登录 with 同意, then 进入游戏 once it shows.
    TK::TKLog::LogInfo("[UIChannelLogin]自动登录");
    // Goes straight to Login, past the agreement box that OnTryToLogin would open; Login records
    // the agreement itself.
    Login();
    StartRoutine(PressEnterWhenShown(Engine::Ref<UIChannelLogin>(this)));
}

// Static and given a Ref, so that it touches no member across a suspension: each frame fetches the
// control afresh and ends quietly once it is gone. After a failed login it keeps waiting, and a
// later success still gets its press.
Engine::Routine UIChannelLogin::PressEnterWhenShown(Engine::Ref<UIChannelLogin> self) {
    while (true) {
        UIChannelLogin* login = self.Get();
        if (!login) co_return;
        Engine::Button* enter = login->btnEnter.Get();
        // Tests the whole parent chain, as a button that is itself active stays hidden under an
        // inactive parent.
        if (enter && enter->GetGameObject().ActiveInHierarchy()) {
            enter->Press();
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
}

void UIChannelLogin::OnTryToLogin() {
    TK::TKLog::LogInfo("[UIChannelLogin]点击登录");
    if (user->PrivacyAgreed()) {
        Login();
        return;
    }
    Engine::Ref<UIChannelLogin> self(this);
    launcher->PrepareMessageBox(Defined::UiDialogType(kAgreementDialog))
        .SetConfirmCallback([self] {
            if (UIChannelLogin* login = self.Get()) login->Login();
        })
        .SetCancelCallback([self] {
            if (UIChannelLogin* login = self.Get()) login->QuitGame();
        })
        .Launch();
}

void UIChannelLogin::Login() {
    // Reached only with the agreement given, confirmed in the box or assumed by the automatic
    // start, so it is recorded here for all three.
    user->AgreePrivacy();
    if (Engine::Text* tip = txtTip.Get()) tip->SetText("");
    seq.Kill();
    // Stays disabled until OnLogin reports a failure, so a second press cannot start another
    // sign-in meanwhile.
    if (Engine::Button* button = btnLogin.Get()) button->SetInteractable(false);
    if (!api) {
        // The local account: nothing to sign in to.
        OnLogin(true, user->Id());
        return;
    }
    api->Login({*this, [this](bool success, const std::string& userId) { OnLogin(success, userId); }});
}

void UIChannelLogin::OnLogin(bool success, const std::string& userId) {
    TK::TKLog::LogInfo("登陆结果:{0} userId={1}", success, userId);
    if (success) {
        if (Engine::Button* button = btnLogin.Get()) button->GetGameObject().SetActive(false);
        Engine::Ref<UIChannelLogin> self(this);
        // Needs no rejection handler, because CheckUpdate only ever resolves; while its promise
        // stays open, the notices are not fetched.
        CheckUpdate().Then([self] {
            if (UIChannelLogin* login = self.Get()) login->noticeCaller->Initialize();
        });
        return;
    }
    if (Engine::Button* button = btnLogin.Get()) button->SetInteractable(true);
    if (Engine::Text* tip = txtTip.Get()) tip->SetText(kRetryText);
    Blink();
}

void UIChannelLogin::Blink() {
    // Ends an earlier sequence first, so that two never fade the same text at once.
    seq.Kill();
    Engine::Text* tip = txtTip.Get();
    if (!tip) return;
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    seq = tweens.Sequence();
    // One round fades to 0 and back to 1, so the next starts where this one ended; -1 repeats it
    // without end, which is why Kill is needed to stop it.
    seq.Append(Engine::UiTween::Fade(*tip, 0, 1, tweens).SetEase(Engine::Ease::InQuad))
        .Append(Engine::UiTween::Fade(*tip, 1, 1, tweens).SetEase(Engine::Ease::OutQuad))
        .SetLoops(-1)
        .SetLink(*tip);
}

bool UIChannelLogin::Blinking() const {
    return seq.IsActive();
}

// The promise resolves at once without an update configuration, on cancel, or when the box fails
// to show. The cancel callback holds a copy, which settles the same promise the caller received.
Engine::Promise<void> UIChannelLogin::CheckUpdate() {
    Engine::Promise<void> promise;
    const Config::AppUpdateConfig* config = remoteConfig->GetAppUpdateConfig();
    if (!config) {
        promise.Resolve();
        return promise;
    }
    auto& box = launcher->PrepareMessageBox(Defined::UiDialogType(kUpdateDialog))
                    .SetTitle(config->Title)
                    .SetContent(config->Content)
                    .SetConfirmCallback([url = config->Url] {
                        // Outside data: only a plain web address reaches the browser.
                        if (Engine::Status opened = Config::OpenRemoteLink(Engine::UrlOpener::Shared(), url); !opened) {
                            TK::TKLog::LogWarning("[UIChannelLogin]更新地址无法打开: {0}", opened.ErrorText());
                        }
                    })
                    .SetCancelCallback([promise] { promise.Resolve(); });
    // With cancel hidden, nothing resolves the promise while the box is up.
    if (config->ForceUpdate) box.HideCancelButton();
    box.Launch();
    // A box that cannot come up (no template) keeps nobody out: the error names it.
    if (!box.Shown()) promise.Resolve();
    return promise;
}

void UIChannelLogin::QuitGame() {
    TK::TKLog::LogWarning("退出游戏");
    Engine::RequestApplicationQuit("退出游戏");
}

}  // namespace Brevant::UI::BeginGame

ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::UIChannelLogin);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::UIChannelLogin);

#pragma once

// The start scene's login control (登录 and the tip line under it).
//
// A press asks for the privacy agreement until it was given ("UIUserAgreementHalvorn": 同意
// logs in, 不同意 quits), then signs in through the channel adapter. Success hides the login
// button (whose object's DisableTrigger shows the start menu's 进入游戏), offers the update the
// remote configuration names ("UIUpdateApp": confirm opens its address and keeps the box, so a
// forced update, without cancel, keeps the player out; cancel goes on) and then fetches the
// notices. Failure shows "登陆失败，点此重试", blinking until the next press.
//
// Without a channel adapter (the game without online services) the login is the local
// account's and succeeds at once. Headless runs may let the control stand in for the player
// (ChannelLoginOptions): it presses 登录, agrees, and presses 进入游戏 once that shows.

#include <string>

#include "platform/core/Ref.h"
#include "platform/di/Promise.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::Support::Channel {
class ChannelApi;
}
namespace Brevant::BusinessLogic::NoticeUtils {
class NoticeCaller;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
class IUser;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::Config {
class RemoteConfig;
}

namespace Brevant::UI::BeginGame {

// Set by the play command and the test sessions for headless runs.
struct ChannelLoginOptions {
    ENGINE_STRUCT(ChannelLoginOptions)
    bool pressAutomatically = false;
};

class UIChannelLogin : public Engine::Component {
    ENGINE_TYPE(UIChannelLogin, Engine::Component)
public:
    static constexpr const char* kAgreementDialog = "UIUserAgreementHalvorn";
    static constexpr const char* kUpdateDialog = "UIUpdateApp";
    static constexpr const char* kRetryText = "登陆失败，点此重试";

    static void DescribeType(Engine::TypeBuilder<UIChannelLogin>& t) {
        t.Field("btnLogin", &UIChannelLogin::btnLogin)
            .Field("txtTip", &UIChannelLogin::txtTip)
            .Field("btnEnter", &UIChannelLogin::btnEnter);
    }
    void Construct(Support::Channel::ChannelApi* api, BusinessLogic::NoticeUtils::NoticeCaller& noticeCaller,
                   Defined::Interfaces::IUIDialogLauncher& launcher, Defined::Interfaces::IUser& user,
                   Config::RemoteConfig& remoteConfig, ChannelLoginOptions* options);

    // ---- authored ----
    Engine::Ref<Engine::Button> btnLogin;
    Engine::Ref<Engine::Text> txtTip;
    // The start menu's 进入游戏: only the automatic press uses it.
    Engine::Ref<Engine::Button> btnEnter;

    void OnTryToLogin();
    void Login();
    void OnLogin(bool success, const std::string& userId);
    // Resolves when the player may go on without updating.
    Engine::Promise<void> CheckUpdate();
    void QuitGame();

    // Whether the retry text is blinking (tests).
    bool Blinking() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Blink();
    static Engine::Routine PressEnterWhenShown(Engine::Ref<UIChannelLogin> self);

    Support::Channel::ChannelApi* api = nullptr;
    BusinessLogic::NoticeUtils::NoticeCaller* noticeCaller = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    Defined::Interfaces::IUser* user = nullptr;
    Config::RemoteConfig* remoteConfig = nullptr;
    ChannelLoginOptions* options_ = nullptr;
    Engine::SequenceHandle seq;
    Engine::EventHandlerId clickListener_{};
};

}  // namespace Brevant::UI::BeginGame

#pragma once

// The components that drive a run, in the order things happen:
//   start scene  EnterGame (at start: initialises the channel adapter, once, before the start
//                button shows; fetches the remote configuration; Enter registers the
//                persisted services, starts analytics and ads, raises onUserLoginSuccess,
//                which switches to the game scene);
//   game scene   LoginOnGameScene (on creation: FastLogin, then the first-login commands and
//                the unlock watcher), GlobalInitializer (at start: the config getter),
//                GameSceneInitializer (at start: start date, start-up app, onUserLoginSuccess,
//                OnUserLoginSignal);
//   any scene    GameFocusWatcher (quit, pause and focus reports become signals and saves).
// Nothing here decides anything beyond the order of calls into other services.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
class Text;
class GameObject;
}  // namespace Engine
namespace TK::Interface {
class IConfigGetter;
class IRequest;
}  // namespace TK::Interface
namespace TK::GameBase {
class BaseConfig;
}
namespace Brevant::Defined::Interfaces {
class IUser;
}
namespace Brevant::BusinessLogic::GameInit {
class FirstLoginCommandExecutor;
}
namespace Brevant::Business::Condition {
class TkUnlockConditionWatcher;
}
namespace Brevant::Support::Channel {
class ChannelApi;
}
namespace Brevant::Support::Ads {
class AdsController;
}
namespace Brevant::BusinessLogic::Archive {
class ArchiveInitializer;
}
namespace Brevant::BusinessLogic::DateTimeUtils {
class StartDate;
}
namespace Brevant::BusinessLogic::GameStatistics {
class GameStatGA;
class GameStatUMeng;
}  // namespace Brevant::BusinessLogic::GameStatistics
namespace Brevant::BusinessLogic::App {
class IAppLauncher;
}

namespace Brevant::Support::RemoteRequest {
class ICloudArchiveApi;
}

namespace Brevant::UI::BeginGame {

class EnterGame : public Engine::Component {
    ENGINE_TYPE(EnterGame, Engine::Component)
public:
    Engine::AuthoredEvent onUserLoginSuccess;
    static void DescribeType(Engine::TypeBuilder<EnterGame>& t) {
        t.Field("onUserLoginSuccess", &EnterGame::onUserLoginSuccess);
    }
    void Construct(BusinessLogic::Archive::ArchiveInitializer& initializer, Support::RemoteRequest::ICloudArchiveApi& api,
                   BusinessLogic::GameStatistics::GameStatGA& gameStatGa, BusinessLogic::GameStatistics::GameStatUMeng& gameStatUMeng,
                   Support::Ads::AdsController& adsController, Support::Channel::ChannelApi* channel);

    // Once per run, after the channel login; a second call logs a warning and does nothing.
    void Enter();

protected:
    void Start() override;

private:
    BusinessLogic::Archive::ArchiveInitializer* initializer_ = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* api_ = nullptr;
    BusinessLogic::GameStatistics::GameStatGA* gameStatGa_ = nullptr;
    BusinessLogic::GameStatistics::GameStatUMeng* gameStatUMeng_ = nullptr;
    Support::Ads::AdsController* adsController_ = nullptr;
    Support::Channel::ChannelApi* channel_ = nullptr;
    bool entered_ = false;
};

class LoginOnGameScene : public Engine::Component {
    ENGINE_TYPE(LoginOnGameScene, Engine::Component)
public:
    void Construct(TK::Interface::IRequest& request,
                   BusinessLogic::GameInit::FirstLoginCommandExecutor& executor,
                   Business::Condition::TkUnlockConditionWatcher& watcher, Defined::Interfaces::IUser& user);
    void OnUserLogin();

protected:
    void Awake() override;

private:
    TK::Interface::IRequest* request_ = nullptr;
    BusinessLogic::GameInit::FirstLoginCommandExecutor* executor_ = nullptr;
    Business::Condition::TkUnlockConditionWatcher* watcher_ = nullptr;
    Defined::Interfaces::IUser* user_ = nullptr;
};

// The service statics publish the config getter as soon as the project container exists
// (config holders resolve records during the login, before this starts); this checks it is
// this container's and sets it when not.
class GlobalInitializer : public Engine::Component {
    ENGINE_TYPE(GlobalInitializer, Engine::Component)
public:
    void Construct(TK::Interface::IConfigGetter& configGetter) { configGetter_ = &configGetter; }

protected:
    void Start() override;

private:
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
};

class GameSceneInitializer : public Engine::Component {
    ENGINE_TYPE(GameSceneInitializer, Engine::Component)
public:
    // The app shown first (an AppConfig record id, authored as {"record": id}).
    std::int32_t startupAppConfig = 0;
    Engine::AuthoredEvent onUserLoginSuccess;
    static void DescribeType(Engine::TypeBuilder<GameSceneInitializer>& t) {
        t.Field("startupAppConfig", &GameSceneInitializer::startupAppConfig)
            .Field("onUserLoginSuccess", &GameSceneInitializer::onUserLoginSuccess);
    }
    void Construct(BusinessLogic::App::IAppLauncher& appLauncher, BusinessLogic::DateTimeUtils::StartDate& startDate,
                   Engine::SignalBus& signalBus, Defined::Interfaces::IUser& user,
                   TK::Interface::IConfigGetter& configGetter);

protected:
    void Start() override;

private:
    BusinessLogic::App::IAppLauncher* appLauncher_ = nullptr;
    BusinessLogic::DateTimeUtils::StartDate* startDate_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    Defined::Interfaces::IUser* user_ = nullptr;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
};

class GameFocusWatcher : public Engine::Component {
    ENGINE_TYPE(GameFocusWatcher, Engine::Component)
public:
    void Construct(TK::Interface::IRequest& request, Engine::SignalBus& signalBus) {
        request_ = &request;
        signalBus_ = &signalBus;
    }
    void OnLostFocus();
    void OnGainFocus();

protected:
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    TK::Interface::IRequest* request_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
};

}  // namespace Brevant::UI::BeginGame

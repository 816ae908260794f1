/*
 * Forwards engine callbacks and one authored call to injected services in a fixed order. Each
 * Construct only stores the addresses it is given, so it has to run before the callbacks, which
 * use the pointers unchecked except for the channel, and the services must outlive the component.
 * EnterGame and GameSceneInitializer tell their listeners last, after their own service calls have
 * returned. GameFocusWatcher keeps no state of its own and turns each report into a signal,
 * followed by a save when the game is being left.
 */
#include "startup/begingame/GameEntry.h"

#include "definitions/defined/Signals.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/User.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IRequest.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/clock/StartDate.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "online/ads/AdsController.h"
#include "online/hms/HmsApi.h"
#include "config/RemoteConfig.h"
#include "online/channel/ChannelApi.h"
#include "logic/gamestatistics/GameStatSinks.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::UI::BeginGame {

using TK::TKLog;

// The channel comes as a pointer because it may be null, in which case Start skips its set-up; the
// references stand for services that must exist.
void EnterGame::Construct(BusinessLogic::Archive::ArchiveInitializer& initializer,
                          Support::RemoteRequest::ICloudArchiveApi& api, BusinessLogic::GameStatistics::GameStatGA& gameStatGa,
                          BusinessLogic::GameStatistics::GameStatUMeng& gameStatUMeng,
                          Support::Ads::AdsController& adsController,
                          Support::Channel::ChannelApi* channel) {
    channel_ = channel;
    initializer_ = &initializer;
    api_ = &api;
    gameStatGa_ = &gameStatGa;
    gameStatUMeng_ = &gameStatUMeng;
    adsController_ = &adsController;
}

void EnterGame::Start() {
    // Before the start button can be pressed: the adapter hears the channel's answers.
    if (channel_ && !channel_->IsInitialized()) channel_->Initialize();
    TKLog::LogInfo("下载配置文件RemoteConfig");
    // Copied to a local so that the continuation holds the service itself and not this component,
    // which may be gone when the first download ends.
    Support::RemoteRequest::ICloudArchiveApi* api = api_;
    // The common file only after the channel file, so its sections win. A failure is logged
    // (the start-up goes on with what the configuration had) and nothing retries it.
    api->DownloadConfiguration()
        .Then([api] { return api->DownloadCommonConfiguration(); })
        .Catch([](std::exception_ptr error) {
            TKLog::LogWarning("[EnterGame]下载配置文件失败: code {0}, {1}",
                              Engine::ErrorCode(error).value_or(-1), Engine::ErrorMessage(error));
        });
}

void EnterGame::Enter() {
    if (entered_) {
        TKLog::LogWarning("[EnterGame]Enter was called again; the game was already entered");
        return;
    }
    // Set before the calls below, so an Enter made from within one of them, or from a listener of
    // the event, is refused too.
    entered_ = true;
    TKLog::LogInfo("[EnterGame]Go");
    initializer_->Run();
    gameStatGa_->Initialize();
    gameStatUMeng_->Initialize();
    adsController_->Initialize();
    // Raised last, so listeners find the archive, statistics and ads calls already made.
    Engine::InvokeAuthoredEvent(onUserLoginSuccess);
}

void LoginOnGameScene::Construct(TK::Interface::IRequest& request,
                                 BusinessLogic::GameInit::FirstLoginCommandExecutor& executor,
                                 Business::Condition::TkUnlockConditionWatcher& watcher,
                                 Defined::Interfaces::IUser& user) {
    request_ = &request;
    executor_ = &executor;
    watcher_ = &watcher;
    user_ = &user;
}

void LoginOnGameScene::Awake() {
    request_->FastLogin(user_->Id(), [this] { OnUserLogin(); });
}

void LoginOnGameScene::OnUserLogin() {
    TKLog::LogInfo("LoginOnGameScene::登陆成功:" + user_->Id());
    executor_->Run();
    watcher_->Run();
}

void GlobalInitializer::Start() {
    using Configs::Helpers::Global;
    // Compares addresses, not contents: another getter with equal data is still replaced.
    if (Global::ConfigGetter != configGetter_) {
        TKLog::LogWarning("[GlobalInitializer]the config getter was not this project's; set now");
        Global::ConfigGetter = configGetter_;
    }
}

void GameSceneInitializer::Construct(BusinessLogic::App::IAppLauncher& appLauncher,
                                     BusinessLogic::DateTimeUtils::StartDate& startDate, Engine::SignalBus& signalBus,
                                     Defined::Interfaces::IUser& user,
                                     TK::Interface::IConfigGetter& configGetter) {
    appLauncher_ = &appLauncher;
    startDate_ = &startDate;
    signalBus_ = &signalBus;
    user_ = &user;
    configGetter_ = &configGetter;
}

// The start date is settled before the app launches. A missing app record is only logged and the
// login is announced either way, so listeners can't take it as proof that an app is showing.
void GameSceneInitializer::Start() {
    startDate_->InitializeIfNecessary();
    if (const auto* app = configGetter_->GetConfig<Config::AppConfig>(startupAppConfig)) {
        appLauncher_->Launch(*app);
    } else {
        TKLog::LogError("[GameSceneInitializer]no start-up app {0}", startupAppConfig);
    }
    Engine::InvokeAuthoredEvent(onUserLoginSuccess);
    signalBus_->Fire(Tovarek::Signal::OnUserLoginSignal{user_->Id()});
}

void GameFocusWatcher::OnApplicationQuit() {
    TKLog::LogInfo("[GameFocusWatcher]退出游戏");
    // Fired ahead of the save, so that what subscribers change during Fire is in place when Save
    // runs.
    signalBus_->Fire(Defined::Signals::OnGameQuitSignal{});
    request_->Save();
}

void GameFocusWatcher::OnApplicationPause(bool paused) {
    if (paused) {
        TKLog::LogInfo("[GameFocusWatcher]游戏进入后台");
        OnLostFocus();
    } else {
        TKLog::LogInfo("[GameFocusWatcher]游戏从后台恢复");
        OnGainFocus();
    }
}

// Pause and focus reports share the same two handlers and nothing merges them. If the platform
// sends both for one switch to the background, the signal is fired twice and two saves are made,
// so subscribers have to accept repeats.
void GameFocusWatcher::OnApplicationFocus(bool focused) {
    if (focused) {
        TKLog::LogInfo("[GameFocusWatcher]游戏获得Focus");
        OnGainFocus();
    } else {
        TKLog::LogInfo("[GameFocusWatcher]游戏丢失Focus");
        OnLostFocus();
    }
}

void GameFocusWatcher::OnLostFocus() {
    signalBus_->Fire(Defined::Signals::OnGameFocusChangedSignal(false));
    request_->Save();
}

void GameFocusWatcher::OnGainFocus() {
    signalBus_->Fire(Defined::Signals::OnGameFocusChangedSignal(true));
}

}  // namespace Brevant::UI::BeginGame

ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::EnterGame);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::EnterGame);
ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::LoginOnGameScene);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::LoginOnGameScene);
ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::GlobalInitializer);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::GlobalInitializer);
ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::GameSceneInitializer);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::GameSceneInitializer);
ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::GameFocusWatcher);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::GameFocusWatcher);

namespace {
// The lambda runs during static initialisation, and the bool exists only to give it a place to
// run. Authored events name the method by this string, so changing it breaks scenes that call
// "Enter".
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::BeginGame::EnterGame>("Enter",
                                                                 &Brevant::UI::BeginGame::EnterGame::Enter);
    return true;
}();
}  // namespace

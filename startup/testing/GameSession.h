#pragma once

// The game as a player runs it, for end-to-end tests: the game's own composition over the
// sample content (content/), the real archive (EasySaveArchive) and the preferences in a
// temporary persistent folder that outlives each game, the debug clock at a chosen date on
// the stepped frame clock. Each game has an Application of its own, as a fresh process would.
//
//   class MyStoryTest : public Testing::GameSessionTest {};
//   TEST_F(MyStoryTest, ...) {
//       GameSession& game = Open();            // headless through the real start-up, up to the
//                                              // login (boot, splash, start menu, game scene)
//       game.Resolve<T>(); game.Inventory(); game.Request(); game.Bus(); game.Count(id);
//       game.Buy(commodityId, count);
//       game.Frames(10); game.Seconds(4);      // stepped: 1/60 s frames; 0.25 s frames
//       game.Pass(Engine::TimeSpan::FromHours(2));  // one frame that long (timers, discounts)
//       Close();                               // as the player quits: quit callbacks and the
//                                              // save, scenes, project container, application
//       Pass(Engine::TimeSpan::FromSeconds(30));    // the device's clock moves while closed
//       GameSession& again = Open();           // a fresh game over the same folder; its clock
//   }                                          // starts where the last one stopped (+ Pass)
//
// Options (GameSessionOptions): `startUp = StartUp::Project` builds only the project
// container (no scenes): call game.Login() for the start scene's archive registration and the
// game scene's login step, game.EnterGame() first for the start scene's downloads and the
// statistics' start. `prepare` edits the records and the tunables before the composition
// (Project only); `sampleFirstLoginCommands` takes the first-login list of
// content/startup/GameDefaultSetting.json (the game's own list in content/settings grants the
// player's starting items only).
// The user id: "localplayer" through the start-up (the local account), `userId` otherwise.
//
// Opening a game while one is open closes it first. `log_` holds every line of the test;
// the engine objects still alive when the test ends fail it. Closing ends the scenes before
// the project container their objects were injected from.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/persistence/IRequest.h"
#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/core/DateTime.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/GameStartup.h"
#include "startup/ProjectComposition.h"
#include "startup/ProjectSettings.h"

namespace Brevant::Installers::Testing {

struct GameSessionOptions {
    enum class StartUp {
        Headless,  // GameStartup: the scenes from the first of the build, the start pressed by itself
        Project,   // the project container only; the test logs in (Login)
    };
    StartUp startUp = StartUp::Headless;
    // The first game's clock; a later game starts where the last one stopped.
    std::string debugDate = "2026-07-15 09:30:00";
    // Project only: the archive's user id.
    std::string userId = "player";
    // Project only: the first-login list of content/startup/GameDefaultSetting.json.
    bool sampleFirstLoginCommands = false;
    // Project only: runs after the content is read, before the composition; `start` is the
    // game clock's start.
    std::function<void(TK::GameBase::ConfigContainer&, GameDefaultSetting&, Engine::DateTime start)> prepare;
    // Runs once the project container has started, before the first frame: connect the
    // listeners that must hear the start-up here.
    std::function<void(Engine::Container&)> started;
    // Empty: <content>/testdata/remote.
    std::filesystem::path remoteConfigFolder;
    // Headless: frames (1/60 s) to wait for the login before giving up.
    int loginFrames = 1800;
    // Headless: false leaves the start menu to the test, which taps its button through the
    // real input (Engine::Testing::PointerDriver): Open returns once the start-up has begun,
    // not logged in; RunToLogin() then waits for the login.
    bool pressStartAutomatically = true;
    // Headless: once logged in, a new game's start is played by taps as a player plays it (S0,
    // then the schedule guide up to S1's go-to, the messenger and the app left again:
    // StoryPlayer::PlayNewbieStart), so the test begins on the desktop; false leaves them to
    // the test.
    bool playNewbieStart = true;
};

class GameSession {
public:
    using StartUp = GameSessionOptions::StartUp;

    // Starts the game; Opened() tells whether it came up (and, headless with the start pressed
    // by itself, logged in).
    GameSession(const std::filesystem::path& folder, GameSessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Opened() const { return opened_; }
    const std::string& UserId() const { return userId_; }

    Engine::Application& App() { return *app_; }
    Engine::Container& Project();
    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return Project().Resolve<T>(id);
    }
    Engine::SignalBus& Bus() { return Resolve<Engine::SignalBus>(); }
    TK::GameBase::Inventory& Inventory() { return Resolve<TK::GameBase::Inventory>(); }
    TK::Interface::IRequest& Request() { return Resolve<TK::Interface::IRequest>(); }
    TK::GameBase::ConfigContainer& Configs();
    // Project only: the settings assets read from the content (build, channel, splash ...).
    const Content::SettingsStore& SettingsAssets() const { return settings_; }
    std::int32_t Count(std::int32_t itemId) { return Inventory().ItemCount(itemId); }
    // Through the game scene's purchase entry while that scene runs, else through the rules'
    // stand-in (logic/testing/PurchaseEntry.h): true when the purchase went through.
    bool Buy(std::int32_t commodityId, std::int32_t count = 1);
    // The game clock's now.
    Engine::DateTime Now();
    // The game scene's newbie guides switched off, as the debug tools switch them, for runs about
    // other screens (every guide has runs of its own); whether the scene's manager was there.
    bool SwitchOffGuides();

    void Frame(double seconds = 1.0 / 60.0) { app_->Step(seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) { app_->StepFrames(count, seconds); }
    // `seconds` of game time in frames of `step` seconds.
    void Seconds(double seconds, double step = 0.25);
    void Pass(Engine::TimeSpan span) { Frame(span.TotalSeconds()); }
    // Frames (1/60 s) until `done` holds, at most `frames`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, int frames);
    // What a schedule node does once its finish condition holds: the schedule picked if it is
    // not yet, then finished. False when it cannot be picked.
    bool FinishSchedule(std::int32_t scheduleId);
    // Headless: frames until the login is announced (at most the options' loginFrames), then
    // the new game's start unless the options leave it to the test.
    bool RunToLogin();

    // Project only. The start scene's step before it enters the game: the remote
    // configuration's downloads, the archive's registration and the statistics' start.
    void EnterGame();
    // Project only. The archive's registration (once), the game scene's login step (FastLogin,
    // then the first-login commands and the unlock watcher), then OnUserLoginSignal.
    void Login();

    // Quits as the player does (Application::Shutdown: quit callbacks, the save, every scene),
    // then ends the project container and the application. Called by the destructor.
    void Close();

private:
    void StartHeadless(const std::filesystem::path& folder);
    void StartProject(const std::filesystem::path& folder);

    GameSessionOptions options_;
    std::string userId_;
    bool opened_ = false;
    std::unique_ptr<Engine::Application> app_;
    Engine::Prefs prefs_;
    // Project only.
    TK::GameBase::ConfigContainer configs_;
    Content::SettingsStore settings_;
    GameDefaultSetting defaults_;
    ProjectSettings project_;
    Engine::Dialogue::DialogueTreeLibrary dialogueTrees_;
    std::unique_ptr<ProjectComposition> composition_;
    // Headless only.
    std::unique_ptr<GameStartup> startup_;
};

// The sample content's records and settings, and the first-login list of the sample tunables
// (content/startup/GameDefaultSetting.json) into `defaults`; false (with a test failure) when
// either has errors.
bool LoadSampleContent(TK::GameBase::ConfigContainer& configs, Content::SettingsStore& settings,
                       GameDefaultSetting* defaults);

// A copy of the configuration files in `from` (every file, sub-folders too) into `to`, where
// the "AppUpdate" section of each "RemoteConfig.json" becomes `appUpdate` (a JSON object's
// text): the update prompt a test wants. False (with a test failure) when it cannot.
bool CopyRemoteConfiguration(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string_view appUpdate);

// The start scene's archive registration (once), then the game scene's login step: FastLogin,
// then on success the first-login commands and the unlock watcher.
void LoginOnGameScene(Engine::Container& project, const std::string& userId);

// A test over GameSessions sharing one persistent folder.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameSession& Open(GameSessionOptions options = {});
    void Close();
    // The time that passes while no game is open: the next game's clock starts that much later.
    void Pass(Engine::TimeSpan span) { away_ = away_ + span; }

    GameSession& Game() { return *game_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    Engine::Testing::LogCapture log_;

private:
    Engine::Testing::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<GameSession> game_;
    std::optional<Engine::DateTime> stoppedAt_;
    Engine::TimeSpan away_;
    std::size_t baseline_ = 0;
};

}  // namespace Brevant::Installers::Testing

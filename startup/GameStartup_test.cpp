// The game's start over the real container, content and scenes, headless: from the first
// scene through the splash and the start menu into the game scene, then the application's
// pause, focus and quit reports.

#include "startup/GameStartup.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/Signals.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/clock/StartDate.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/story/Stories.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/SignalBus.h"
#include "platform/io/SaveData.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

using Testing::FirstLineOf;

class GameStartupTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The archive writes into the persistent folder: a fresh one per test.
        previousFolder_ = Engine::DataFolders::PersistentDataPath();
        Engine::DataFolders::SetPersistentDataPath(folder_.Path());
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "startup-game-tests-prefs-never-written.json");
    }
    void TearDown() override {
        App().Shutdown();
        game_.reset();
        Engine::DataFolders::SetPersistentDataPath(previousFolder_);
        EngineTest::TearDown();
    }
    void StartGame(std::filesystem::path remoteConfig = {}) {
        GameOptions options;
        options.contentRoot = Testing::ContentFolder();
        options.remoteConfigFolder = std::move(remoteConfig);
        options.pressStartAutomatically = true;
        options.prefs = prefs_.get();
        game_ = std::make_unique<GameStartup>(App(), options);
        game_->OnLogin([this](const std::string& id) { loginId_ = id; });
        Engine::Status started = game_->Start();
        ASSERT_TRUE(started.Ok()) << started.ErrorText();
        auto& bus = game_->Project().Resolve<Engine::SignalBus>();
        connections_.push_back(bus.Connect<Tovarek::Signal::OnInventoryLoadedSignal>(
            [] { TK::TKLog::LogInfo("(test) OnInventoryLoadedSignal"); }));
        connections_.push_back(bus.Connect<Defined::Signals::OnGameFocusChangedSignal>(
            [this](const Defined::Signals::OnGameFocusChangedSignal& s) { focus_.push_back(s.HasFocus); }));
        connections_.push_back(bus.Connect<Defined::Signals::OnGameQuitSignal>([this] { ++quits_; }));
    }
    // Frames until the login is announced (at most 30 s of game time).
    bool RunToLogin() {
        for (int i = 0; i < 1800 && loginId_.empty(); ++i) Frame();
        return !loginId_.empty();
    }
    std::size_t Saves() const { return Testing::CountLines(log_, "EasySaveArchive save."); }

    Engine::Testing::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<GameStartup> game_;
    std::vector<Engine::SignalConnection> connections_;
    std::string loginId_;
    std::vector<bool> focus_;
    int quits_ = 0;
};

TEST_F(GameStartupTest, FromTheSplashToTheGameSceneInTheDesignedOrder) {
    StartGame();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(loginId_, "localplayer");
    const std::vector<std::string> steps = {
        "下载配置文件RemoteConfig",
        "[StandInCloudArchiveApi]Download RemoteConfig.json",
        "[StandInCloudArchiveApi]Download RemoteConfigCommon.json",
        "[StandInLoginScreen]Press",
        "[EnterGame]Go",
        "[GameStatGA]Initialize",
        "[GameStatUMeng]Initialize",
        "[AdsController]",
        "(test) OnInventoryLoadedSignal",
        "LoginOnGameScene::登陆成功:localplayer",
        // The first-login list of the sample settings is empty; the unlock watcher grants the
        // sample's gift, whose condition always holds.
        "itemId=129001002",
        "[StandInAppLauncher]Launch 桌面",
    };
    const std::vector<std::size_t> at = FirstLineOf(log_, steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_LT(at[i], log_.Lines().size()) << steps[i] << " never logged";
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << steps[i - 1] << " then " << steps[i];
        }
    }
    EXPECT_EQ(Testing::CountLines(log_, "Install PreloadScene bindings."), 1u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
    // The remote configuration was parsed; the persisted services joined the archive and the
    // start date was taken when the game scene started.
    Engine::Container& project = game_->Project();
    EXPECT_TRUE(project.Resolve<Config::RemoteConfig>().HasInitialized());
    EXPECT_TRUE(project.Resolve<BusinessLogic::Archive::ArchiveInitializer>().HasRun());
    EXPECT_GT(project.Resolve<BusinessLogic::DateTimeUtils::StartDate>().Get().Ticks(), 0);
    // The game scene's story components, started after the login.
    EXPECT_NE(App().Scenes().FindObjectOfType<BusinessLogic::Story::StoryUnlocker>(), nullptr);
    EXPECT_NE(App().Scenes().FindObjectOfType<BusinessLogic::Story::AutoLockStoryHasMark>(), nullptr);
    auto& archive = project.Resolve<BusinessLogic::Archive::EasySaveArchive>();
    EXPECT_EQ(archive.CurrentArchiveName(), "localplayer");
    EXPECT_EQ(archive.Folder(), folder_.Path());

    // Background: a focus loss and a pause each fire the signal and save; back: no save.
    const std::size_t saves = Saves();
    App().SetFocused(false);
    App().SetPaused(true);
    EXPECT_EQ(focus_, (std::vector<bool>{false, false}));
    EXPECT_EQ(Saves(), saves + 2);
    App().SetPaused(false);
    EXPECT_EQ(focus_, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Saves(), saves + 2);
    App().Shutdown();
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(Saves(), saves + 3);

    // The player's archive is on disk, whole, with the inventory and the summary.
    auto index = Engine::SaveDataDocument::Open(folder_.Path(), BusinessLogic::Archive::ArchiveNames::KeyFileName());
    ASSERT_TRUE(index.Ok());
    EXPECT_TRUE(index->HasKey("localplayer"));
    auto saved = Engine::SaveDataDocument::Open(folder_.Path(), "localplayer");
    ASSERT_TRUE(saved.Ok());
    EXPECT_TRUE(saved->HasKey("Inventory"));
    EXPECT_TRUE(saved->HasKey("ModTs"));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

TEST_F(GameStartupTest, ARejectedChannelDownloadIsLoggedAndTheGameGoesOn) {
    StartGame(std::filesystem::temp_directory_path() / "startup-tests-no-remote-config-here");
    ASSERT_TRUE(RunToLogin());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[EnterGame]下载配置文件失败: code 404"));
    auto& api = game_->Project().Resolve<StandIns::StandInCloudArchiveApi>();
    EXPECT_EQ(api.ChannelRequests(), 1);
    EXPECT_EQ(api.CommonRequests(), 0);
    EXPECT_FALSE(game_->Project().Resolve<Config::RemoteConfig>().HasInitialized());
}

TEST_F(GameStartupTest, ASecondGameOnTheSameApplicationEndsBeforeItsProjectContainer) {
    StartGame();
    ASSERT_TRUE(RunToLogin());
    App().Shutdown();
    connections_.clear();
    game_.reset();
    loginId_.clear();
    // The application has shut down once and stays: the second game's scenes end with the
    // game, before its project container, not after it with the application.
    StartGame();
    ASSERT_TRUE(RunToLogin());
    EXPECT_FALSE(game_->Project().Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get()) << "the first run's archive";
    connections_.clear();
    game_.reset();
    EXPECT_TRUE(Scenes().GetLoadedScenes().empty());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// Closed and started again in the same process over the same folder, as a restart of the
// game: the second start reads the first one's archive.
class GameRestartTest : public Testing::GameSessionTest {};

TEST_F(GameRestartTest, ASecondStartOverTheSameFolderFindsTheFirstOnesArchive) {
    constexpr std::int32_t kGift = 129001002;  // granted by the unlock watcher at the first login
    Testing::GameSession& first = Open();
    ASSERT_TRUE(first.Opened());
    EXPECT_EQ(first.UserId(), "localplayer");
    EXPECT_TRUE(first.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get());
    EXPECT_EQ(first.Count(kGift), 1);
    const Engine::DateTime firstStart = first.Resolve<BusinessLogic::DateTimeUtils::StartDate>().Get();
    Close();
    Pass(Engine::TimeSpan::FromMinutes(5));

    Testing::GameSession& second = Open();
    ASSERT_TRUE(second.Opened());
    EXPECT_EQ(second.UserId(), "localplayer");
    EXPECT_FALSE(second.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get());
    EXPECT_EQ(second.Count(kGift), 1);
    EXPECT_GE(second.Resolve<BusinessLogic::DateTimeUtils::StartDate>().Get(), firstStart + Engine::TimeSpan::FromMinutes(5));
    second.Frames(60);
    Close();
    EXPECT_EQ(Testing::CountLines(log_, "Install PreloadScene bindings."), 2u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers

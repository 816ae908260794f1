// The game's start over the real container, content and scenes, headless: from the first
// scene through the splash and the start menu into the game scene, then the application's
// pause, focus and quit reports.

#include "startup/GameStartup.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "definitions/defined/Signals.h"
#include "framework/inventory/User.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/clock/StartDate.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/story/Stories.h"
#include "online/archive/ArchiveReceiver.h"
#include "online/errorhandle/ExceptionHandler.h"
#include "online/simulated/SimulatedSaveImport.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/AtomicFile.h"
#include "platform/di/SignalBus.h"
#include "platform/io/SaveData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "definitions/configs/PhoneConfigs.h"
#include "ui/shell/UIAppLauncher.h"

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
        "[UIChannelLogin]自动登录",
        "登陆结果:True userId=localplayer",
        "[EnterGame]Go",
        "[GameStatGA]Initialize",
        "[GameStatUMeng]Initialize",
        "[AdsController]",
        "(test) OnInventoryLoadedSignal",
        "LoginOnGameScene::登陆成功:localplayer",
        // After the first-login list (the player, coins, batteries) the unlock watcher grants
        // the sample's gift, whose condition always holds.
        "itemId=129001002",
    };
    const std::vector<std::size_t> at = FirstLineOf(log_, steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_LT(at[i], log_.Lines().size()) << steps[i] << " never logged";
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << steps[i - 1] << " then " << steps[i];
        }
    }
    EXPECT_EQ(Testing::CountLines(log_, "Install PreloadScene bindings."), 1u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << Testing::ErrorLines(log_);
    // The remote configuration was parsed; the persisted services joined the archive and the
    // start date was taken when the game scene started.
    Engine::Container& project = game_->Project();
    EXPECT_TRUE(project.Resolve<Config::RemoteConfig>().HasInitialized());
    EXPECT_TRUE(project.Resolve<BusinessLogic::Archive::ArchiveInitializer>().HasRun());
    EXPECT_GT(project.Resolve<BusinessLogic::DateTimeUtils::StartDate>().Get().Ticks(), 0);
    // The start-up app was launched through the phone shell's app launcher: the stack's bottom.
    auto* apps = App().Scenes().FindObjectOfType<UI::AppLauncher::UIAppLauncher>();
    ASSERT_NE(apps, nullptr);
    ASSERT_FALSE(apps->OpenedApps().empty());
    EXPECT_EQ(apps->OpenedApps().front()->Id, 101002001);
    EXPECT_TRUE(apps->IsAppAlive(101002001));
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
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << Testing::ErrorLines(log_);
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

TEST_F(GameStartupTest, AFolderWithoutTheGamesContentIsRefusedNamingTheDataOption) {
    // A game binary copied alone finds some other "content" folder, or none.
    GameOptions options;
    options.contentRoot = folder_.Path() / "content";
    GameStartup game(App(), options);
    const Engine::Status started = game.Start();
    ASSERT_FALSE(started.Ok());
    EXPECT_EQ(started.ErrorText(), "no game content in " + options.contentRoot.string() +
                                       " (it has no catalogue.json): name the game's content folder with --data-dir DIR");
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
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << Testing::ErrorLines(log_);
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
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << Testing::ErrorLines(log_);
}

// The start menu as a player meets it: the splash has faded out above it; a tap through the
// real input on 登录 (not the headless start's own press) asks for the agreement, 同意 logs in,
// the login control gives way to 进入游戏, whose tap enters the game scene. A tap beside the
// button starts nothing.
class StartMenuTapTest : public Testing::GameSessionTest {};

TEST_F(StartMenuTapTest, LoginAgreementAndEnterTappedThroughTheInputReachTheGameScene) {
    Engine::Testing::TempFolder remote;
    ASSERT_TRUE(Testing::CopyRemoteConfiguration(Testing::ContentFolder() / "testdata" / "remote", remote.Path(),
                                                 R"({"Enabled": false})"));
    Testing::GameSessionOptions options;
    options.pressStartAutomatically = false;
    options.remoteConfigFolder = remote.Path();
    Testing::GameSession& game = Open(options);
    ASSERT_TRUE(game.Opened());
    auto shown = [this](const char* path, int frames = 1800) {
        Engine::GameObject* object = nullptr;
        const bool came = Game().RunUntil(
            [&] {
                object = Engine::GameObject::Find(path);
                return object && object->ActiveInHierarchy();
            },
            frames);
        return came ? object : nullptr;
    };
    Engine::GameObject* login = shown("SceneContext/Canvas/StartMenu/Login/LoginButton");
    ASSERT_NE(login, nullptr) << "the start menu never showed";
    game.Frames(30);
    EXPECT_TRUE(game.UserId().empty()) << "the start pressed itself";
    EXPECT_FALSE(Engine::GameObject::Find("SceneContext/Canvas/StartMenu/StartButton")) << "进入游戏 waits for the login";

    Engine::Testing::PointerDriver pointer;
    const Engine::Vector2 centre = Engine::Testing::PointerDriver::ScreenCenterOf(*login);
    const auto corners = login->GetRectTransform()->GetWorldCorners();  // an overlay: screen pixels
    pointer.TapAt({centre.x, centre.y + (corners[2].y - corners[0].y)});  // half a button above it
    game.Frames(30);
    EXPECT_EQ(Testing::CountLines(log_, "[UIChannelLogin]点击登录"), 0u) << "a tap beside the button";

    pointer.Tap(*login);
    Engine::GameObject* agree = shown("SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm");
    ASSERT_NE(agree, nullptr) << "no agreement box";
    game.Frames(30);
    EXPECT_EQ(Testing::CountLines(log_, "[UIChannelLogin]点击登录"), 1u);
    EXPECT_FALSE(game.Resolve<Defined::Interfaces::IUser>().PrivacyAgreed());
    pointer.Tap(*agree);
    Engine::GameObject* enter = shown("SceneContext/Canvas/StartMenu/StartButton");
    ASSERT_NE(enter, nullptr) << "进入游戏 never showed";
    EXPECT_TRUE(game.Resolve<Defined::Interfaces::IUser>().PrivacyAgreed());
    EXPECT_FALSE(login->ActiveSelf()) << "the login button gave way";
    EXPECT_EQ(Testing::CountLines(log_, "登陆结果:True userId=localplayer"), 1u);
    game.Frames(30);

    // The notices come over it first, one after another: each closed by its button.
    int notices = 0;
    constexpr const char* kNoticeConfirm = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UINotice/Confirm";
    for (Engine::GameObject* confirm = shown(kNoticeConfirm); confirm && notices < 5; confirm = shown(kNoticeConfirm, 120)) {
        ++notices;
        game.Frames(30);
        pointer.Tap(*confirm);
        game.Frames(30);
    }
    EXPECT_GE(notices, 1) << "the stand-in's notices";
    pointer.Tap(*enter);
    ASSERT_TRUE(game.RunToLogin());
    EXPECT_EQ(game.UserId(), "localplayer");
    EXPECT_EQ(Testing::CountLines(log_, "LoginOnGameScene::登陆成功:localplayer"), 1u);
    std::vector<std::string> scenes;
    for (Engine::Scene* scene : game.App().Scenes().GetLoadedScenes()) scenes.push_back(scene->GetName());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Game"), scenes.end());
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Start"), scenes.end());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << Testing::ErrorLines(log_);

    // The next start over the same folder: the consent was kept, 登录 signs in at once.
    Close();
    Testing::GameSession& again = Open(options);
    ASSERT_TRUE(again.Opened());
    login = shown("SceneContext/Canvas/StartMenu/Login/LoginButton");
    ASSERT_NE(login, nullptr);
    again.Frames(120);  // the splash fades off it
    pointer.Tap(*login);
    ASSERT_NE(shown("SceneContext/Canvas/StartMenu/StartButton"), nullptr) << "进入游戏 never showed";
    EXPECT_EQ(Testing::CountLines(log_, "登陆结果:True userId=localplayer"), 2u);
    EXPECT_EQ(Testing::CountLines(log_, "[UIChannelLogin]点击登录"), 2u);
    EXPECT_EQ(Engine::GameObject::Find("SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn"), nullptr)
        << "no agreement box the second time";
}

// The start scene's receivers of a handed-over save and of errors live on in the game scene: a
// save delivered through the bridge replaces the player's, and an exception out of the frame
// reaches the error report.
TEST_F(GameStartupTest, TheImportAndErrorReceiversOutliveTheStartScene) {
    Engine::NativeBridge bridge;
    Engine::NativeBridge::ScopedCurrent current(bridge);
    Engine::NativeBridgePump pump(App().Loop(), bridge);
    StartGame();
    ASSERT_TRUE(RunToLogin());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(App().Scenes().GetActiveScene().GetName(), "Game");
    ASSERT_NE(App().Scenes().FindObjectOfType<Support::Archive::ArchiveReceiver>(), nullptr);
    ASSERT_NE(App().Scenes().FindObjectOfType<Support::ErrorHandle::ExceptionHandler>(), nullptr);

    // Another install's save of the same game, handed over by the desktop's native side.
    TK::Notification::NotificationCenter notifications;
    BusinessLogic::Archive::EasySaveArchive other(folder_.Path() / "other");
    other.Construct(notifications, nullptr, nullptr);
    other.CreateAndLoad("user9");
    other.Save();
    const std::filesystem::path received = folder_.Path() / "received-save.json";
    ASSERT_TRUE(Engine::WriteFileAtomically(received, Engine::ReadWholeFile(folder_.Path() / "other" / "user9").Value()));
    Support::Simulated::SimulatedSaveImport import(bridge, App().Loop(), received, folder_.Path());
    ASSERT_FALSE(import.Copy().empty());
    Frames(3);
    EXPECT_FALSE(import.Sent()) << "not before it is told to";
    import.SendWhenReady();
    Frames(3);
    EXPECT_TRUE(import.Sent());
    auto& archive = game_->Project().Resolve<BusinessLogic::Archive::EasySaveArchive>();
    EXPECT_EQ(Engine::ReadWholeFile(archive.CurrentArchivePath()).Value(), Engine::ReadWholeFile(received).Value());
    EXPECT_FALSE(archive.IsEnabled());
    EXPECT_TRUE(std::filesystem::exists(received)) << "the player's own file stays";
    EXPECT_FALSE(std::filesystem::exists(import.Copy())) << "the inbox copy is taken";

    // The remote settings ask for reports.
    game_->Project().Resolve<Config::RemoteConfig>().Initialize(R"({"ExtendedCommodities": [], "Settings": {"ReportOnError": true}})");
    ASSERT_TRUE(game_->Project().Resolve<Config::RemoteConfig>().GetSettingConfig()->ReportOnError);
    Engine::HookConnection broken =
        App().Loop().AddHook(Engine::FramePhase::LateUpdate, [] { throw std::runtime_error("a broken hook"); });
    Frame();
    broken = {};
    const std::filesystem::path reports = folder_.Path() / Support::ErrorHandle::ErrorReport::kFolder;
    ASSERT_TRUE(std::filesystem::exists(reports));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(reports)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].filename().string().find("_Exception.txt"), std::string::npos);
    EXPECT_NE(Engine::ReadWholeFile(files[0]).Value().find("a broken hook"), std::string::npos);
    // Its box opens on the game scene's launcher, never on the start scene's that is gone.
    Frames(10);
    EXPECT_NE(Engine::GameObject::Find("UIShareErrorLog"), nullptr);
}

}  // namespace
}  // namespace Brevant::Installers

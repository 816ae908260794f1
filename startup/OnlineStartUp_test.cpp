// Headless start-up over the real local publisher service (a child process): the project
// composition with the online services, the start scene's login processor and development
// dialogs. The first run registers a development account by phone; the second logs in with
// the stored refresh token. And the game's own start (content, scenes) over the same
// service: the start button checks the session before it enters the game.
#include <any>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "framework/config/ConfigContainer.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/User.h"
#include "framework/testing/InMemoryArchive.h"
#include "logic/testing/ItemClassStandIns.h"
#include "online/channel/SessionData.h"
#include "online/install/OnlineInstallers.h"
#include "config/RemoteConfig.h"
#include "definitions/defined/Mail.h"
#include "definitions/interfaces/IMailApi.h"
#include "logic/notice/NoticeCaller.h"
#include "logic/notice/NoticeGetter.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "logic/cipher/CipherSettings.h"
#include "online/local/LocalPublisherProcess.h"
#include "online/local/OnlineServicesLauncher.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "online/remoterequest/IUserApi.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/standins/DevelopmentDialogLauncher.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "online/timeutils/ServerTime.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/scene/SceneManager.h"
#include "startup/standins/StandInAppLauncher.h"
#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Time.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/routines/RoutineScheduler.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/GameStartup.h"
#include "startup/ProjectComposition.h"
#include "startup/ProjectSettings.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

struct StartUp {
    StartUp(const std::filesystem::path& data, Support::Local::LocalPublisherProcess& service)
        : prefs(data / "prefs.json"), secrets(data / "secrets") {
        online.Settings = service.Settings();
        online.Prefs = &store;
        online.Secrets = &secrets;
        online.Queue = &queue;
        online.Scheduler = &scheduler;
        online.UnscaledSeconds = [this] { return time.UnscaledTime(); };
        settings.configContainer = &configs;
        settings.archive = &archive;
        settings.prefs = &prefs;
        settings.online = &online;
        BusinessLogic::Testing::RegisterItemClassStandIns();
        composition.Run();
        Engine::Container& project = composition.GetContainer();
        launcher = std::make_unique<Support::StandIns::DevelopmentDialogLauncher>(
            queue, project.Resolve<Support::RemoteRequest::IUserApi>(),
            project.Resolve<Support::Channel::SessionData>(), service.DevelopmentCode());
        scene = std::make_unique<Engine::Container>(&project);
        scene->Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(launcher.get());
        Support::Install::InstallLoginProcessor(*scene, online, [this] { quit = true; });
        scene->Start();
    }
    ~StartUp() {
        scene->End();
        (void)prefs.Save();
    }

    // What the start button does: one session check, run until it ends.
    std::optional<std::pair<bool, std::string>> PressStart() {
        std::optional<std::pair<bool, std::string>> finished;
        scene->Resolve<Support::SessionUtils::ILoginProcessor>().CheckSession(
            [&](bool ok, const std::string& id) { finished = std::make_pair(ok, id); });
        const auto& clock = composition.GetContainer().Resolve<TK::Date::IDateTime>();
        for (int i = 0; i < 10000 && (!finished || !clock.HasCalibrated()) && !quit; ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            time.BeginFrame(0.001);
            scheduler.RunSegment(Engine::RoutineSegment::Realtime);
        }
        return finished;
    }

    Engine::Prefs prefs;
    Engine::PrefsKeyValueStore store{prefs};
    Engine::SecretStore secrets;
    Engine::MainThreadQueue queue;
    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    Support::Install::OnlineEnvironment online;
    TK::Testing::InMemoryArchive archive;
    TK::GameBase::ConfigContainer configs;
    GameDefaultSetting defaults;
    ProjectSettings settings;
    ProjectComposition composition{settings, defaults};
    std::unique_ptr<Support::StandIns::DevelopmentDialogLauncher> launcher;
    std::unique_ptr<Engine::Container> scene;
    bool quit = false;
};

TEST(OnlineStartUpTest, FirstRunRegistersByPhoneSecondRunByRefreshToken) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    std::string platformId;
    {
        StartUp run(data.Path(), **started);
        const auto finished = run.PressStart();
        ASSERT_TRUE(finished.has_value());
        ASSERT_TRUE(finished->first);
        platformId = finished->second;
        auto& project = run.composition.GetContainer();
        EXPECT_EQ(project.Resolve<Defined::Interfaces::IUser>().Id(), platformId);
        EXPECT_TRUE(project.Resolve<Defined::Interfaces::IUser>().IsLogin());
        EXPECT_EQ(&project.Resolve<TK::Date::IDateTime>(), &project.Resolve<Support::TimeUtils::ServerTime>());
        EXPECT_TRUE(project.Resolve<TK::Date::IDateTime>().HasCalibrated());
        // A new account has no real name yet: the real-name dialog opens (and, closed by the
        // stand-in, the re-check reads the stored age).
        EXPECT_EQ(run.launcher->Shown(),
                  (std::vector<std::string>{"UIUserAgreementHalvorn", "UILoginByPhone", "UIRealNameAuth"}));
    }
    {
        StartUp run(data.Path(), **started);
        const auto finished = run.PressStart();
        ASSERT_TRUE(finished.has_value());
        EXPECT_EQ(*finished, std::make_pair(true, platformId));
        EXPECT_EQ(run.launcher->Shown(), (std::vector<std::string>{"UIRealNameAuth"})) << "no login dialog";
    }
}

// The game's own start over the real local service and the simulated channel SDK: the start
// button, the privacy box, the channel's sign-in chain, the publisher login that gets a session
// of the service, the game scene.
class OnlineGameStartTest : public Engine::Testing::EngineTest {
protected:
    struct Run {
        std::string loginId;
        std::string storedId;
        bool agreementShown = false;
    };

    // One run of the game over the same folder (preferences, secrets, service).
    using AfterLogin = std::function<void(GameStartup&, const std::function<void()>& frame)>;

    // `afterLogin` runs in the game scene once logged in; `frame` steps one frame and the queue.
    Run StartGame(Support::Local::LocalPublisherProcess& service, const std::filesystem::path& data,
                  const std::function<void(Support::Simulated::SimulatedChannelSdk&)>& script = {}, int maxFrames = 10000,
                  const AfterLogin& afterLogin = {}) {
        Engine::NativeBridge bridge;
        Engine::NativeBridge::ScopedCurrent current(bridge);
        Engine::NativeBridgePump pump(App().Loop(), bridge);
        Engine::Prefs prefs(data / "prefs.json");
        Engine::PrefsKeyValueStore store{prefs};
        Engine::SecretStore secrets(data / "secrets");
        Engine::MainThreadQueue queue;
        Engine::HookConnection drain = App().Loop().AddHook(Engine::FramePhase::EarlyUpdate, [&queue] { queue.Drain(); });
        Support::Install::OnlineEnvironment online;
        online.Settings = service.Settings();
        online.Prefs = &store;
        online.Secrets = &secrets;
        online.Queue = &queue;
        Support::Simulated::SimulatedChannelSdk sdk(
            bridge, {online.Settings.Account, online.Settings.CaFile, service.DevelopmentKey(),
                     Support::Simulated::SimulatedChannelSdk::PlayerToken(secrets)});
        if (script) script(sdk);
        TK::Testing::InMemoryArchive archive;

        GameOptions options;
        options.contentRoot = Testing::ContentFolder();
        options.pressStartAutomatically = true;
        options.prefs = &prefs;
        options.archive = &archive;
        options.online = &online;
        options.developmentCode = service.DevelopmentCode();
        Run run;
        {
            GameStartup game(App(), options);
            game.OnLogin([&](const std::string& id) { run.loginId = id; });
            EXPECT_TRUE(game.Start().Ok());
            const std::function<void()> frame = [&] {
                Frame();
                if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            for (int i = 0; i < maxFrames && run.loginId.empty(); ++i) frame();
            if (afterLogin && !run.loginId.empty()) afterLogin(game, frame);
            auto& user = game.Project().Resolve<Defined::Interfaces::IUser>();
            run.storedId = user.Id();
            EXPECT_EQ(user.IsLogin(), !run.loginId.empty());
            App().Shutdown();
        }

        run.agreementShown = Testing::FirstLineOf(log_, {"[DevDialogs]UIUserAgreementHalvorn"})[0] < log_.Lines().size();
        return run;
    }
};

TEST_F(OnlineGameStartTest, TheStartButtonSignsInThroughTheChannelAndEntersTheGame) {
    Engine::Testing::TempFolder data;
    // The play command's service: new accounts get the welcome mail.
    const std::filesystem::path content = Testing::ContentFolder();
    auto started = Support::Local::LocalPublisherProcess::Start(
        data.Path() / "publisher", {content / Support::Local::OnlineServicesLauncher::kPlaySeedFile, {}});
    ASSERT_TRUE(started) << started.ErrorText();
    // Test values only; the game's come from its settings file.
    Business::Safety::CipherSettings::Install(
        *Business::Safety::CipherSettings::Parse(R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})"));
    struct Cleared {
        ~Cleared() { Business::Safety::CipherSettings::Clear(); }
    } cleared;
    // In the game scene, the channel's session lists the account's mail and keeps its archive in
    // the cloud, over HTTPS with the tokens of the publisher's SDK.
    std::size_t mails = 0;
    std::string notice;
    std::string downloaded;
    const std::string archive = R"({"saveData":1,"keys":{"名字":"张三"}})";
    const AfterLogin cloud = [&](GameStartup& game, const std::function<void()>& frame) {
        auto settle = [&](const auto& promise) {
            for (int i = 0; i < 10000 && promise.IsPending(); ++i) frame();
            EXPECT_TRUE(promise.IsResolved());
        };
        auto listed = game.Project().Resolve<Defined::Interfaces::IMailApi>().QueryAllMails(100);
        settle(listed);
        listed.Then([&](const Defined::Interfaces::IMailApi::MailList& value) { mails = value.size(); });
        // The seed's notice reaches the caller, which opens its dialog.
        BusinessLogic::Testing::FakeDialogLauncher launcher;
        BusinessLogic::NoticeUtils::NoticeCaller caller;
        caller.Construct(&launcher, game.Project().Resolve<BusinessLogic::NoticeUtils::NoticeGetter>(),
                         game.Project().Resolve<Config::RemoteConfig>());
        caller.Initialize();
        for (int i = 0; i < 10000 && launcher.launches.empty(); ++i) frame();
        for (const auto& launch : launcher.launches) {
            if (launch.name == "UINotice") notice = std::any_cast<Defined::Notice>(launch.argument).Content;
        }
        auto& cloudApi = game.Project().Resolve<Support::RemoteRequest::ICloudArchiveApi>();
        auto uploaded = cloudApi.UploadArchive(archive);
        settle(uploaded);
        auto down = cloudApi.DownloadArchive();
        settle(down);
        down.Then([&](const std::string& value) { downloaded = value; });
    };
    Run first = StartGame(**started, data.Path(), {}, 10000, cloud);
    EXPECT_EQ(mails, 1u) << "the welcome mail";
    EXPECT_NE(notice.find("手机物语"), std::string::npos) << notice;
    EXPECT_EQ(downloaded, archive);
    ASSERT_FALSE(first.loginId.empty());
    EXPECT_EQ(first.storedId, first.loginId);
    EXPECT_TRUE(first.agreementShown);
    const std::vector<std::string> steps = {"[StandInLoginScreen]Press", "[DevDialogs]UIUserAgreementHalvorn",
                                            "[ChannelApi]Login", "[HmsApi]Init", "[HmsApi]Login",
                                            "[HmsApi]GetUserPlayState", "[HmsHalvoCallback]玩家成年",
                                            "[HmsApi]GetPlayerInfo", "[HalvoHmsApi]LoginByHms",
                                            "登陆结果:True userId=" + first.loginId, "[EnterGame]Go",
                                            "LoginOnGameScene::登陆成功:" + first.loginId};
    const std::vector<std::size_t> at = Testing::FirstLineOf(log_, steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_LT(at[i], log_.Lines().size()) << steps[i] << " never logged";
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << steps[i - 1] << " then " << steps[i];
        }
    }
    // No token of the session, nor the channel's, reached the log.
    Engine::SecretStore secrets(data.Path() / "secrets");
    const std::string channelToken = Support::Simulated::SimulatedChannelSdk::PlayerToken(secrets);
    for (const auto& line : log_.Lines()) {
        EXPECT_EQ(line.message.find(channelToken), std::string::npos) << line.message;
        for (const char* key : {Support::Channel::SessionData::kAccessToken, Support::Channel::SessionData::kStarToken,
                                Support::Channel::SessionData::kRefreshToken}) {
            const std::string token = secrets.ReadOr(key);
            if (!token.empty()) {
                EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
            }
        }
    }
}

TEST_F(OnlineGameStartTest, ACancelledSignInIsRetried) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    // The player cancels the sign-in: false; the start button is pressed again and it succeeds.
    int presses = 0;
    Engine::HookConnection retry = App().Loop().AddHook(Engine::FramePhase::LateUpdate, [&] {
        if (Testing::FirstLineOf(log_, {"登陆失败，点此重试"})[0] < log_.Lines().size() && presses == 0) {
            presses = 1;
            if (auto* screen = App().Scenes().FindObjectOfType<StandIns::StandInLoginScreen>()) screen->Press();
        }
    });
    Run cancelled = StartGame(**started, data.Path(), [](Support::Simulated::SimulatedChannelSdk& sdk) {
        sdk.Hms().Script("signIn", Engine::NativeAnswer::Failure(2012));
    });
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(cancelled.loginId.empty());
    EXPECT_LT(Testing::FirstLineOf(log_, {"登陆结果:False"})[0], Testing::FirstLineOf(log_, {"登陆结果:True"})[0]);
    retry = {};
}

TEST_F(OnlineGameStartTest, AMinorNeverGetsThePlayerInformationNorTheGame) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    Run minor = StartGame(**started, data.Path(),
                          [](Support::Simulated::SimulatedChannelSdk& sdk) { sdk.SetMinor(true); }, 600);
    EXPECT_TRUE(minor.loginId.empty());
    EXPECT_LT(Testing::FirstLineOf(log_, {"[HmsHalvoCallback]玩家未成年"})[0], log_.Lines().size());
    EXPECT_EQ(Testing::FirstLineOf(log_, {"[HmsApi]GetPlayerInfo"})[0], log_.Lines().size());
    // The minors' rules answer with their quit-only box.
    EXPECT_LT(Testing::FirstLineOf(log_, {"[DevDialogs]UICommonMessageTipSmall"})[0], log_.Lines().size());
}

}  // namespace
}  // namespace Brevant::Installers

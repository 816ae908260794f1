// Headless start-up over the real local publisher service (a child process): the project
// composition with the online services, the start scene's login processor and development
// dialogs. The first run registers a development account by phone; the second logs in with
// the stored refresh token. And the game's own start (content, scenes) over the same
// service: the start button checks the session before it enters the game.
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
#include "online/local/LocalPublisherProcess.h"
#include "online/remoterequest/IUserApi.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/standins/DevelopmentDialogLauncher.h"
#include "online/timeutils/ServerTime.h"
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

class OnlineGameStartTest : public Engine::Testing::EngineTest {};

TEST_F(OnlineGameStartTest, TheStartButtonEntersTheGameOnceTheSessionIsChecked) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    Engine::Prefs prefs(data.Path() / "prefs.json");
    Engine::PrefsKeyValueStore store{prefs};
    Engine::SecretStore secrets(data.Path() / "secrets");
    Engine::MainThreadQueue queue;
    Engine::HookConnection drain = App().Loop().AddHook(Engine::FramePhase::EarlyUpdate, [&queue] { queue.Drain(); });
    Support::Install::OnlineEnvironment online;
    online.Settings = (*started)->Settings();
    online.Prefs = &store;
    online.Secrets = &secrets;
    online.Queue = &queue;
    TK::Testing::InMemoryArchive archive;

    GameOptions options;
    options.contentRoot = Testing::ContentFolder();
    options.pressStartAutomatically = true;
    options.prefs = &prefs;
    options.archive = &archive;
    options.online = &online;
    options.developmentCode = (*started)->DevelopmentCode();
    GameStartup game(App(), options);
    std::string loginId;
    game.OnLogin([&](const std::string& id) { loginId = id; });
    ASSERT_TRUE(game.Start().Ok());
    for (int i = 0; i < 10000 && loginId.empty(); ++i) {
        Frame();
        if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(loginId.empty());
    auto& user = game.Project().Resolve<Defined::Interfaces::IUser>();
    EXPECT_EQ(user.Id(), loginId);
    EXPECT_TRUE(user.IsLogin());
    const std::vector<std::string> steps = {"[StandInLoginScreen]Press", "[DevDialogs]UILoginByPhone",
                                            "[StandInLoginScreen]session ok: " + loginId, "[EnterGame]Go"};
    const std::vector<std::size_t> at = Testing::FirstLineOf(log_, steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_LT(at[i], log_.Lines().size()) << steps[i] << " never logged";
        if (i > 0) EXPECT_LT(at[i - 1], at[i]) << steps[i - 1] << " then " << steps[i];
    }
    App().Shutdown();
}

}  // namespace
}  // namespace Brevant::Installers

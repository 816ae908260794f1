/*
 * Plays the login of the game against a real child service, twice over the same data folder.
 * GameRun builds the project and scene containers, answers dialogs through a queue, and pumps
 * queue, time and scheduler by hand until the login reports back. What the first run leaves in
 * preferences and secrets is what lets the second one skip the login box. A separate test covers a
 * service program that does not exist.
 */
#include "online/local/LocalPublisherProcess.h"

#include <signal.h>

#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "definitions/defined/Signals.h"
#include "online/channel/SessionData.h"
#include "logic/signals/ShellSignals.h"
#include "online/install/OnlineInstallers.h"
#include "online/install/TimeUtilsInstaller.h"
#include "online/remoterequest/IUserApi.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/testing/RecordingDialogLauncher.h"
#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::Local {
namespace {

// One start of the game's online part: project services, the start scene with its login
// processor, over the service running as a child process. The dialogs are answered as a player
// would, on the next drain of the queue: the privacy box is agreed to, the phone login registers
// a new number with the service's development code, the real-name dialog is closed.
struct GameRun {
    // The environment must be filled before the installers run and the project started before the
    // scene, whose container has the project as its parent.
    GameRun(const std::filesystem::path& data, LocalPublisherProcess& service)
        : prefs(data / "prefs.json"), secrets(data / "secrets") {
        environment.Settings = service.Settings();
        environment.Prefs = &store;
        environment.Secrets = &secrets;
        environment.Queue = &queue;
        environment.Scheduler = &scheduler;
        environment.UnscaledSeconds = [this] { return time.UnscaledTime(); };
        project.InstallSignalBus();
        project.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
        project.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
        project.DeclareSignal<BusinessLogic::Signals::OnNewDayArrivedSignal>();
        Install::InstallAntiAddictionService(project);
        Install::InstallChannelServices(project, environment);
        project.Install<TimeUtils::TimeUtilsInstaller>(environment);
        Install::InstallShareApi(project);
        project.Start();
        // The answer is posted, not given inside the launch call, so the launching code finishes
        // first. Name and code are copied because the closure runs later.
        launcher.OnLaunch = [this, code = service.DevelopmentCode()](Testing::RecordingDialogLauncher::Setting& setting) {
            const std::string name = setting.Name;
            queue.Post([this, name, code] { Answer(name, code); });
        };
        scene.Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(&launcher);
        Install::InstallLoginProcessor(scene, environment, [this] { quit = true; });
        scene.Start();
    }
    ~GameRun() {
        // The scene ends before the project it resolves from. Preferences are saved last, so that
        // values written while ending also reach prefs.json for the next run.
        scene.End();
        project.End();
        (void)prefs.Save();
    }

    void Answer(const std::string& name, const std::string& code) {
        if (name == "UIUserAgreementHalvorn") {
            if (auto* box = launcher.Last(name); box && box->Confirm) box->Confirm();
        } else if (name == "UILoginByPhone") {
            // As a player would: the code is asked for first, then the account registered.
            auto& users = project.Resolve<RemoteRequest::IUserApi>();
            (void)users.PhoneVerify("13900000077").Then([&users, code]() -> Engine::Promise<std::string> {
                return users.RegisterByPhone("13900000077", "a-new-password", code);
            });
        } else {
            launcher.Close(name);
        }
    }

    // Returns nothing if the game asks to quit or the 8000 passes run out. Each pass moves game
    // time by 1 ms, 8 seconds at most, and sleeps only when the queue was empty, which gives the
    // service real time to reply.
    std::optional<std::pair<bool, std::string>> CheckSession() {
        std::optional<std::pair<bool, std::string>> finished;
        scene.Resolve<SessionUtils::ILoginProcessor>().CheckSession(
            [&](bool ok, const std::string& id) { finished = std::make_pair(ok, id); });
        for (int i = 0; i < 8000 && !finished && !quit; ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            time.BeginFrame(0.001);
            scheduler.RunSegment(Engine::RoutineSegment::Realtime);
        }
        return finished;
    }

    // Declaration order matters: store refers to prefs, scheduler to time and scene to project,
    // and members are destroyed in reverse. The environment's pointers lead to members too, so the
    // containers come after it.
    Engine::Prefs prefs;
    Engine::PrefsKeyValueStore store{prefs};
    Engine::SecretStore secrets;
    Engine::MainThreadQueue queue;
    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    Install::OnlineEnvironment environment;
    Engine::Container project;
    Testing::RecordingDialogLauncher launcher;
    Engine::Container scene{&project};
    bool quit = false;
};

TEST(LocalPublisherProcessTest, FirstRunRegistersSecondRunUsesTheRefreshToken) {
    Engine::Testing::TempFolder data;
    // No executable is passed, so the test needs publisher_service to be found by FindExecutable.
    auto started = LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    LocalPublisherProcess& service = **started;
    EXPECT_GT(service.Port(), 0);
    EXPECT_FALSE(service.DevelopmentCode().empty());

    // Kept outside the blocks because the first run must be destroyed, and so saved, before the
    // second loads the same folder.
    std::string firstId;
    {
        GameRun first(data.Path(), service);
        const auto finished = first.CheckSession();
        ASSERT_TRUE(finished.has_value());
        EXPECT_TRUE(finished->first);
        firstId = finished->second;
        EXPECT_EQ(firstId.size(), 32u);
        const auto& shown = first.launcher.Opened;
        // The new account has no real name yet: the real-name dialog comes last.
        EXPECT_EQ(shown, (std::vector<std::string>{"UIUserAgreementHalvorn", "UILoginByPhone", "UIRealNameAuth"}));
        EXPECT_EQ(first.project.Resolve<Channel::SessionData>().AccountPassIOS(), "");
    }
    {
        GameRun second(data.Path(), service);
        const auto finished = second.CheckSession();
        ASSERT_TRUE(finished.has_value());
        // The same id proves that the second run entered the existing account and did not register
        // another.
        EXPECT_EQ(*finished, std::make_pair(true, firstId));
        EXPECT_EQ(second.launcher.Opened, (std::vector<std::string>{"UIRealNameAuth"}))
            << "the refresh token logs in without a login box";
    }

    // Copied first, since Stop resets the stored pid to -1, and kill with -1 addresses a whole set
    // of processes. Signal 0 only tests for existence, and it fails here because Stop has also
    // reaped the child.
    const pid_t pid = service.Pid();
    service.Stop();
    EXPECT_NE(::kill(pid, 0), 0) << "the child is gone";
}

// A given path skips the search and goes straight to the spawn, so the error must come from
// starting it.
TEST(LocalPublisherProcessTest, AMissingExecutableIsAClearError) {
    Engine::Testing::TempFolder data;
    auto started = LocalPublisherProcess::Start(data.Path(), {}, data.Path() / "no-such-service");
    ASSERT_FALSE(started);
    EXPECT_FALSE(started.ErrorText().empty());
}

}  // namespace
}  // namespace Brevant::Support::Local

/*
 * Builds a project container and a child scene container with the real install functions, then
 * logs in against the local service. The fixture supplies the store, secrets, queue and server;
 * the test drives time and replies by hand through Pump. It checks that the parts found each
 * other: one clock, the stored session, a finished login, and a project that still works after the
 * scene has ended.
 */
#include "online/install/OnlineInstallers.h"
#include "online/install/TimeUtilsInstaller.h"

#include <optional>

#include <gtest/gtest.h>

#include "definitions/defined/Signals.h"
#include "logic/signals/ShellSignals.h"
#include "framework/helpers/IDateTime.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/testing/OnlineFixture.h"
#include "online/testing/RecordingDialogLauncher.h"
#include "online/timeutils/ServerTime.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::Install {
namespace {

// The online services wired through their install functions, as the game's containers do,
// over the real local service.
class OnlineInstallersTest : public Support::Testing::OnlineFixture {
protected:
    // One turn delivers queued replies, moves the clock by 0.01 s and runs the real-time routines.
    // The 1 ms sleep gives the service real time to answer.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            queue.Drain();
            time.BeginFrame(0.01);
            scheduler.RunSegment(Engine::RoutineSegment::Realtime);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before scheduler, whose initializer uses it.
    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    Support::Testing::RecordingDialogLauncher launcher;
};

TEST_F(OnlineInstallersTest, ProjectAndStartSceneServicesLogInOverTheService) {
    RegisterAccount("13700000001");
    session.AgreePrivacy();
    // Kept for comparison: the project makes its own SessionData over the same store and secrets
    // and must read this id back.
    const std::string id = session.HalvoUserId();

    // Declared before the containers, so it is destroyed after them; their factories keep a
    // reference to it.
    OnlineEnvironment environment;
    environment.Settings = Settings();
    environment.Prefs = &store;
    environment.Secrets = &secrets;
    environment.Queue = &queue;
    environment.Scheduler = &scheduler;
    environment.UnscaledSeconds = [this] { return time.UnscaledTime(); };
    environment.DeviceId = "0123456789abcdef0123456789abcdef";

    Engine::Container project;
    project.InstallSignalBus();
    project.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
    project.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
    project.DeclareSignal<BusinessLogic::Signals::OnNewDayArrivedSignal>();
    // Installed before the API it needs is bound, which works because its factory runs only on the
    // first resolve.
    InstallAntiAddictionService(project);
    InstallChannelServices(project, environment);
    project.Install<TimeUtils::TimeUtilsInstaller>(environment);
    InstallShareApi(project);
    project.Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(&launcher);
    project.Start();

    auto& clock = project.Resolve<TK::Date::IDateTime>();
    // Compares addresses: the interface and the concrete type must lead to the same clock, or one
    // calibration would not serve both.
    EXPECT_EQ(&clock, &project.Resolve<TimeUtils::ServerTime>());
    auto& user = project.Resolve<Defined::Interfaces::IUser>();
    EXPECT_EQ(user.Id(), id) << "the stored session is read";
    EXPECT_FALSE(user.IsLogin());

    // A new account has no real name: the player closes the real-name dialog, and the re-check
    // reads the stored age (18 when never set).
    launcher.OnLaunch = [this](Support::Testing::RecordingDialogLauncher::Setting& setting) {
        if (setting.Name == "UIRealNameAuth") {
            // Posted rather than called directly, so the dialog closes on a queue drain after
            // OnLaunch has returned.
            queue.Post([this] { launcher.Close("UIRealNameAuth"); });
        }
    };
    // The project is the parent, from which the login processor gets the user, the API and the
    // launcher.
    Engine::Container scene(&project);
    InstallLoginProcessor(scene, environment);
    scene.Start();
    std::optional<std::pair<bool, std::string>> finished;
    scene.Resolve<SessionUtils::ILoginProcessor>().CheckSession(
        [&](bool ok, const std::string& userId) { finished = std::make_pair(ok, userId); });
    // Login and clock calibration finish independently, so the loop waits for both. Its limit of
    // 3000 turns is 30 s on the test clock and at least 3 s of real time, after which the
    // assertions report what is missing.
    for (int i = 0; i < 3000 && (!finished || !clock.HasCalibrated()); ++i) Pump(1);
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(*finished, std::make_pair(true, id));
    EXPECT_TRUE(user.IsLogin());
    EXPECT_TRUE(clock.HasCalibrated());
    // Both values are in milliseconds, so the clock may differ from the server's by up to 5 s.
    EXPECT_NEAR(static_cast<double>(clock.Now().ToUniversalTime().ToUnixTimeMilliseconds()),
                static_cast<double>(server->NowMs()), 5000.0);

    // The start scene ends; a later login does not reach its processor.
    scene.End();
    // Only the scene's container has ended; the client belongs to the project and must still
    // complete a login.
    auto later = project.Resolve<RemoteRequest::IUserApi>().LoginByRefreshToken();
    Settle(later);
    EXPECT_TRUE(later.IsResolved());
}

}  // namespace
}  // namespace Brevant::Support::Install

// Headless start-up over the real local publisher service (a child process): the project
// composition with the online services and the start scene's login processor, its dialogs
// answered as a player would. The first run registers an account by phone; the second logs in
// with the stored refresh token. And the game's own start (content, scenes) over the same
// service: the login control signs in through the channel before 进入游戏 enters the game.
#include <algorithm>
#include <any>
#include <chrono>
#include <cstdlib>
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
#include "online/idcard/IdCardForm.h"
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
#include "online/testing/RecordingDialogLauncher.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "online/timeutils/ServerTime.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/scene/SceneManager.h"
#include "startup/GameCommandLine.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Json.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/Framebuffer.h"
#include "ui/account/PhoneAccountScreens.h"
#include "ui/account/UIChannelLogin.h"
#include "platform/ui/text/InputField.h"
#include "platform/scene/SceneManager.h"
#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Time.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/ContainerContext.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/routines/RoutineScheduler.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/GameStartup.h"
#include "startup/ProjectComposition.h"
#include "startup/ProjectSettings.h"
#include "startup/testing/LogLines.h"
#if GAME_DEVELOPER_BUILD
#include "debug/DebugConsole.h"
#include "debug/EditorDebugTools.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "startup/testing/DebugPanelTaps.h"
#endif
#include "startup/testing/GameSession.h"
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
        // The dialogs, answered on the next drain of the queue: the privacy box is agreed to, the
        // phone login registers a new number with the service's development code, any other
        // dialog is closed.
        launcher.OnLaunch = [this, code = service.DevelopmentCode()](Support::Testing::RecordingDialogLauncher::Setting& opened) {
            queue.Post([this, name = opened.Name, code] {
                if (name == "UIUserAgreementHalvorn") {
                    if (auto* box = launcher.Last(name); box && box->Confirm) box->Confirm();
                } else if (name == "UILoginByPhone") {
                    // The code is asked for first, then the account registered.
                    auto& users = composition.GetContainer().Resolve<Support::RemoteRequest::IUserApi>();
                    (void)users.PhoneVerify("13900000078").Then([&users, code]() -> Engine::Promise<std::string> {
                        return users.RegisterByPhone("13900000078", "a-new-password", code);
                    });
                } else {
                    launcher.Close(name);
                }
            });
        };
        scene = std::make_unique<Engine::Container>(&project);
        scene->Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(&launcher);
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
    Support::Testing::RecordingDialogLauncher launcher;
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
        // A new account has no real name yet: the real-name dialog opens (and, closed, the
        // re-check reads the stored age).
        EXPECT_EQ(run.launcher.Opened,
                  (std::vector<std::string>{"UIUserAgreementHalvorn", "UILoginByPhone", "UIRealNameAuth"}));
    }
    {
        StartUp run(data.Path(), **started);
        const auto finished = run.PressStart();
        ASSERT_TRUE(finished.has_value());
        EXPECT_EQ(*finished, std::make_pair(true, platformId));
        EXPECT_EQ(run.launcher.Opened, (std::vector<std::string>{"UIRealNameAuth"})) << "no login dialog";
    }
}

// Shown and on top, so that a tap reaches it (not the splash or a box over it).
Engine::GameObject* ShownOnTop(const char* path) {
    Engine::GameObject* object = Engine::GameObject::Find(path);
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    const auto hits = Engine::EventSystem::Current().RaycastAll(Engine::Testing::PointerDriver::ScreenCenterOf(*object));
    if (hits.empty()) return nullptr;
    for (Engine::GameObject* hit = hits.front().gameObject.Get(); hit; hit = hit->GetParent()) {
        if (hit == object) return object;
    }
    return nullptr;
}

// Whether a tip with this text shows.
bool TipShows(std::string_view text) {
    for (Engine::Text* label : Engine::FindObjectsOfType<Engine::Text>())
        if (label->GetText() == text && label->GetGameObject().ActiveInHierarchy()) return true;
    return false;
}

// The game's own start over the real local service and the simulated channel SDK: the start
// button, the privacy box, the channel's sign-in chain, the publisher login that gets a session
// of the service, the game scene.
class OnlineGameStartTest : public Engine::Testing::EngineTest {
protected:
    // False: the test taps 登录 and 进入游戏 itself.
    bool pressAutomatically_ = true;
    // True: the test runs the start scene's session check itself and never enters the game.
    bool sessionByTest_ = false;

    // True: the phone's screen, for pictures.
    bool phoneScreen_ = false;

    // The screen now, drawn by the software renderer, into the tests' output folder
    // ($GAME_TEST_OUTPUT_DIR, else test-output/ in the working folder).
    void Screenshot(const std::string& name) {
        Engine::Canvas::ForceUpdateCanvases();
        renderer_.Invalidate();
        renderer_.Render(frame_);
        const char* set = std::getenv("GAME_TEST_OUTPUT_DIR");
        const std::filesystem::path folder =
            set && *set ? std::filesystem::path(set) : std::filesystem::current_path() / "test-output";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto picture = frame_.ToTexture();
        const Engine::Status saved =
            picture ? Engine::Png::Save(*picture, folder / (std::string(info->test_suite_name()) + "." + info->name() + "-" +
                                                           name + ".png"))
                    : Engine::Error("no picture");
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
    // A pixel of the last screenshot, from the top-left corner.
    Engine::Color32 PixelAt(Engine::Vector2 topLeft) const {
        return frame_.GetPixel(static_cast<int>(topLeft.x), 2340 - 1 - static_cast<int>(topLeft.y));
    }
    // Dark (glyph) pixels inside an object's rectangle in the last screenshot.
    int InkIn(const Engine::GameObject& object) const {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int ink = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 2)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 2) {
                const Engine::Color32 c = frame_.GetPixel(x, y);
                if (c.r < 140 && c.g < 140 && c.b < 140) ++ink;
            }
        return ink;
    }

    // A later start runs in an application of its own, as a new process would.
    void NewApplication() {
        restarted_.reset();
        restarted_ = std::make_unique<Engine::Application>(Engine::ApplicationOptions{.reportLeaks = false});
    }
    Engine::Application& App() { return restarted_ ? *restarted_ : EngineTest::App(); }
    void Frame(double delta = kFrame) { App().Step(delta); }
    void Frames(int count, double delta = kFrame) { App().StepFrames(count, delta); }
    void TearDown() override {
        restarted_.reset();
        EngineTest::TearDown();
    }

    struct Run {
        std::string loginId;
        std::string storedId;
    };

    // One run of the game over the same folder (preferences, secrets, service).
    using AfterLogin = std::function<void(GameStartup&, const std::function<void()>& frame)>;

    // `afterLogin` runs in the game scene once logged in; `frame` steps one frame and the queue;
    // `eachFrame` runs between the frames until then (a test's taps).
    Run StartGame(Support::Local::LocalPublisherProcess& service, const std::filesystem::path& data,
                  const std::function<void(Support::Simulated::SimulatedChannelSdk&)>& script = {}, int maxFrames = 10000,
                  const AfterLogin& afterLogin = {}, const std::function<void()>& eachFrame = {}) {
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
        options.pressStartAutomatically = pressAutomatically_;
        options.prefs = &prefs;
        options.archive = &archive;
        options.online = &online;
        Run run;
        {
            if (phoneScreen_) App().GetScreen().SetSize(1080, 2340);
            GameStartup game(App(), options);
            game.OnLogin([&](const std::string& id) { run.loginId = id; });
            EXPECT_TRUE(game.Start().Ok());
            const std::function<void()> frame = [&] {
                Frame();
                if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            for (int i = 0; i < maxFrames && run.loginId.empty(); ++i) {
                frame();
                if (eachFrame) eachFrame();
            }
            if (afterLogin && !run.loginId.empty()) afterLogin(game, frame);
            auto& user = game.Project().Resolve<Defined::Interfaces::IUser>();
            run.storedId = user.Id();
            if (!sessionByTest_) {
                EXPECT_EQ(user.IsLogin(), !run.loginId.empty());
            }
            App().Shutdown();
        }
        return run;
    }

private:
    std::unique_ptr<Engine::Application> restarted_;
    Engine::Renderer renderer_;
    Engine::Framebuffer frame_{1080, 2340};
};

TEST_F(OnlineGameStartTest, TheStartButtonSignsInThroughTheChannelAndEntersTheGame) {
    Engine::Testing::TempFolder data;
    // The play command's service: new accounts get the welcome mail.
    const std::filesystem::path content = Testing::ContentFolder();
    auto started = Support::Local::LocalPublisherProcess::Start(
        data.Path() / "publisher", {content / Support::Local::OnlineServicesLauncher::kPlaySeedFile, {}});
    ASSERT_TRUE(started) << started.ErrorText();
    // The play command's default run: no cipher settings named, so the game's own serve.
    {
        std::vector<std::string> args;
        GameOptions named;
        named.contentRoot = content;
        const char* env = std::getenv(Business::Safety::CipherSettings::kEnvironment);
        ASSERT_TRUE(env == nullptr || *env == '\0') << "the test runs without cipher settings named";
        ASSERT_TRUE(ApplyGameCommandLine(args, named).Ok());
        ASSERT_TRUE(Business::Safety::CipherSettings::IsInstalled());
    }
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
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "EncryptData failed") ||
                 log_.Contains(Engine::LogLevel::Error, "EncryptData failed"));
    ASSERT_FALSE(first.loginId.empty());
    EXPECT_EQ(first.storedId, first.loginId);
    const std::vector<std::string> steps = {"[UIChannelLogin]自动登录", "[ChannelApi]Login", "[HmsApi]Init", "[HmsApi]Login",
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

TEST_F(OnlineGameStartTest, ACancelledSignInBlinksItsRetryTextAndATapRetries) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    // The player cancels the sign-in: the retry text blinks; a tap on 登录 signs in.
    int taps = 0;
    bool blinked = false;
    const auto tapWhenFailed = [&] {
        if (taps > 0 || Testing::FirstLineOf(log_, {"登陆结果:False"})[0] == log_.Lines().size()) return;
        auto* control = App().Scenes().FindObjectOfType<UI::BeginGame::UIChannelLogin>();
        ASSERT_NE(control, nullptr);
        blinked = control->Blinking() && control->txtTip.Get()->GetText() == "登陆失败，点此重试";
        taps = 1;
        Engine::Testing::PointerDriver().Tap(control->btnLogin.Get()->GetGameObject());
    };
    Run cancelled = StartGame(
        **started, data.Path(),
        [](Support::Simulated::SimulatedChannelSdk& sdk) { sdk.Hms().Script("signIn", Engine::NativeAnswer::Failure(2012)); },
        10000, {}, tapWhenFailed);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(cancelled.loginId.empty());
    EXPECT_LT(Testing::FirstLineOf(log_, {"登陆结果:False"})[0], Testing::FirstLineOf(log_, {"[UIChannelLogin]点击登录"})[0]);
    EXPECT_LT(Testing::FirstLineOf(log_, {"[UIChannelLogin]点击登录"})[0], Testing::FirstLineOf(log_, {"登陆结果:True"})[0]);
}

// A player's first start, by taps through the real input over the simulated native side and the
// local service: 登录, the agreement, 同意 (stored); a cancelled sign-in blinks its retry text;
// 登录 again signs in; the optional update the served configuration names is cancelled; the two
// notices one after another; 进入游戏 reaches the game scene. A second start over the same
// folder shows no agreement box.
TEST_F(OnlineGameStartTest, TheFirstStartByTapsAgreesRetriesDeclinesTheUpdateReadsTheNoticesAndEnters) {
    Engine::Testing::TempFolder data;
    const std::filesystem::path served = data.Path() / "configuration";
    ASSERT_TRUE(Testing::CopyRemoteConfiguration(
        Testing::ContentFolder() / "testdata" / "publisher" / "configuration", served,
        R"({"Enabled": true, "LatestVersion": "1.0.1", "Title": "新版本", "Content": "修复问题",
            "Url": "https://example.com/download", "Force": false})"));
    // The play seed with two notices.
    auto seed = Engine::ParseJson(
        Engine::ReadWholeFile(Testing::ContentFolder() / Support::Local::OnlineServicesLauncher::kPlaySeedFile).Value());
    ASSERT_TRUE(seed) << seed.ErrorText();
    auto notices = Engine::ParseJson(R"([{"notice": "第一条公告", "orderId": 1, "startDays": -1, "endDays": 365},
                                          {"notice": "第二条公告", "orderId": 2, "startDays": -1, "endDays": 365}])");
    ASSERT_TRUE(notices) << notices.ErrorText();
    (*seed)["notices"] = *notices;
    const std::filesystem::path seedFile = data.Path() / "seed.json";
    ASSERT_TRUE(Engine::WriteFileAtomically(seedFile, seed->dump()).Ok());
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher", {seedFile, served});
    ASSERT_TRUE(started) << started.ErrorText();
    pressAutomatically_ = false;

    constexpr const char* kLogin = "SceneContext/Canvas/StartMenu/Login/LoginButton";
    constexpr const char* kAgree = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm";
    constexpr const char* kCancelUpdate = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUpdateApp/Buttons/Cancel";
    constexpr const char* kEnter = "SceneContext/Canvas/StartMenu/StartButton";
    constexpr const char* kNotice = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UINotice/Confirm";
    struct Player {
        std::vector<std::string> steps;
        bool agreementSeen = false;
        bool blinked = false;
        std::vector<std::string> notices;
    };
    // Taps whatever the screen offers next, one step a frame.
    const auto playing = [this](Player& player) {
        return [this, &player] {
            const auto shown = ShownOnTop;
            // Lets the entrance end, then taps what is still there (nothing once the scene went).
            auto tap = [this, &player, &shown](const char* path, const char* step, int settle = 20) {
                Frames(settle);
                Engine::GameObject* object = shown(path);
                if (!object) return;
                player.steps.push_back(step);
                Engine::Testing::PointerDriver().Tap(*object);
            };
            if (!player.steps.empty() && player.steps.back() == "enter") return;
            auto* control = App().Scenes().FindObjectOfType<UI::BeginGame::UIChannelLogin>();
            if (shown(kAgree)) {
                player.agreementSeen = true;
                return tap(kAgree, "agree");
            }
            if (shown(kCancelUpdate)) return tap(kCancelUpdate, "cancel update");
            // The notices come over 进入游戏 first, one after another.
            if (Engine::GameObject* notice = shown(kNotice)) {
                player.notices.push_back(
                    notice->GetParent()->FindByPath("Scroll/Viewport/Content/Text")->GetComponent<Engine::Text>()->GetText());
                tap(kNotice, "notice");
                Frames(30);  // its exit
                return;
            }
            if (shown(kEnter) && !shown(kCancelUpdate)) return tap(kEnter, "enter");
            Engine::GameObject* login = shown(kLogin);
            if (!login || !control || !login->GetComponent<Engine::Button>()->IsInteractable()) return;
            if (player.steps.empty()) return tap(kLogin, "login", 0);
            if (control->Blinking()) {
                player.blinked = control->txtTip.Get()->GetText() == "登陆失败，点此重试";
                return tap(kLogin, "retry", 30);
            }
        };
    };
    Player first;
    const Run run = StartGame(
        **started, data.Path(),
        [](Support::Simulated::SimulatedChannelSdk& sdk) { sdk.Hms().Script("signIn", Engine::NativeAnswer::Failure(2012)); },
        10000, {}, playing(first));
    ASSERT_FALSE(run.loginId.empty());
    EXPECT_EQ(first.steps,
              (std::vector<std::string>{"login", "agree", "retry", "cancel update", "notice", "notice", "enter"}));
    EXPECT_TRUE(first.agreementSeen);
    EXPECT_EQ(first.notices, (std::vector<std::string>{"第二条公告", "第一条公告"})) << "one after another, higher order first";
    EXPECT_TRUE(first.blinked);
    EXPECT_LT(Testing::FirstLineOf(log_, {"登陆结果:False"})[0], Testing::FirstLineOf(log_, {"登陆结果:True"})[0]);

    // The second start over the same folder: the stored consent, no agreement box.
    Player second;
    NewApplication();
    const Run again = StartGame(**started, data.Path(), {}, 10000, {}, playing(second));
    EXPECT_EQ(again.loginId, run.loginId);
    EXPECT_FALSE(second.agreementSeen);
    EXPECT_EQ(second.steps, (std::vector<std::string>{"login", "cancel update", "notice", "notice", "enter"}));
}

TEST_F(OnlineGameStartTest, AMinorNeverGetsThePlayerInformationNorTheGame) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    bool boxShown = false;
    Run minor = StartGame(
        **started, data.Path(), [](Support::Simulated::SimulatedChannelSdk& sdk) { sdk.SetMinor(true); }, 600, {},
        [&boxShown] { boxShown = boxShown || Engine::GameObject::Find("UICommonMessageTipSmall") != nullptr; });
    EXPECT_TRUE(minor.loginId.empty());
    EXPECT_LT(Testing::FirstLineOf(log_, {"[HmsHalvoCallback]玩家未成年"})[0], log_.Lines().size());
    EXPECT_EQ(Testing::FirstLineOf(log_, {"[HmsApi]GetPlayerInfo"})[0], log_.Lines().size());
    // The minors' rules answer with their quit-only box.
    EXPECT_TRUE(boxShown);
}

// The session check of the start scene over the real dialogs and the local service: a refresh
// token the service no longer knows opens the phone login; a 10-digit number is refused before
// any request; 注册 leads to the registration, whose code button counts down on the game's
// clock while the service's development code is typed; the new account has no real name yet:
// a bad ID number gives its tip; an adult's is accepted with the age and the check ends
// logged in; a minor's is accepted too, but the under-age box stops the game and its
// 退出游戏 quits. The adult's account then logs in by phone on later starts.
TEST_F(OnlineGameStartTest, AnExpiredSessionRegistersByPhoneThroughTheRealDialogsAndChecksTheRealName) {
    struct Case {
        const char* who;
        const char* idNumber;  // the trailing "x" goes as "X"
        Support::IdCard::BirthDate birth;  // the number's, so the age follows the service's own day
        bool minor;
        bool pictures;
    };
    const Case cases[] = {{"an adult", "11010519491231002x", {1949, 12, 31}, false, true},
                          {"a minor", "11010520110101123x", {2011, 1, 1}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        if (&c != &cases[0]) NewApplication();
        const size_t phoneLoginsBefore = Testing::CountLines(log_, "[UILoginByPhone]手机号登录");
        Engine::Testing::TempFolder data;
        auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
        ASSERT_TRUE(started) << started.ErrorText();
        {
            Engine::SecretStore secrets(data.Path() / "secrets");
            ASSERT_TRUE(secrets.Write(Support::Channel::SessionData::kRefreshToken, "a-token-the-service-forgot").Ok());
        }
        pressAutomatically_ = false;
        const std::string code = (*started)->DevelopmentCode();
        constexpr const char* kRoot = "SceneContext/Canvas/UiManagerDefault/DialogRoot/";
        const auto at = [&](const std::string& path) { return std::string(kRoot) + path; };
        const auto type = [&](const std::string& path, const std::string& text) {
            Engine::GameObject* field = Engine::GameObject::Find(at(path));
            ASSERT_NE(field, nullptr) << path;
            field->GetComponent<Engine::InputField>()->SetText(text);
        };
        const auto tap = [&](const std::string& path) {
            Engine::GameObject* object = ShownOnTop(at(path).c_str());
            ASSERT_NE(object, nullptr) << path << " is not on top";
            Engine::Testing::PointerDriver().Tap(*object);
        };
        std::vector<std::string> steps;
        std::vector<std::string> countdown;
        std::optional<std::pair<bool, std::string>> finished;
        int frame = 0, waitUntil = 0;
        int passwordInk = 0, countdownInk = 0, nameInk = 0;
        std::string passwordText, boxText;
        bool quitRequested = false;
        const auto player = [&] {
            ++frame;
            if (frame < waitUntil || finished) return;
            waitUntil = frame + 20;  // entrances and answers between the steps
            if (steps.empty()) {
                if (!ShownOnTop("SceneContext/Canvas/StartMenu/Login/LoginButton")) return;
                auto* context = Engine::GameObject::Find("SceneContext")->GetComponent<Engine::ContainerContext>();
                context->GetContainer()->Resolve<Support::SessionUtils::ILoginProcessor>().CheckSession(
                    [&](bool ok, const std::string& id) { finished = std::make_pair(ok, id); });
                steps.push_back("check");
            } else if (ShownOnTop(at("UIUserAgreementHalvorn/Buttons/Confirm").c_str())) {
                tap("UIUserAgreementHalvorn/Buttons/Confirm");
                steps.push_back("agree");
            } else if (ShownOnTop(at("UILoginByPhone/Login").c_str())) {
                if (std::find(steps.begin(), steps.end(), "short number") == steps.end()) {
                    type("UILoginByPhone/Phone", "1390000007");
                    type("UILoginByPhone/Password", "pw");
                    if (c.pictures) Screenshot("phone-login");
                    passwordInk = InkIn(*Engine::GameObject::Find(at("UILoginByPhone/Password/Text")));
                    passwordText = Engine::GameObject::Find(at("UILoginByPhone/Password/Text"))->GetComponent<Engine::Text>()->GetText();
                    tap("UILoginByPhone/Login");
                    steps.push_back("short number");
                } else if (std::find(steps.begin(), steps.end(), "to registration") == steps.end()) {
                    tap("UILoginByPhone/Links/Register");
                    steps.push_back("to registration");
                }
            } else if (Engine::GameObject* verify = ShownOnTop(at("UIRegisterByPhone/CodeRow/Verify").c_str())) {
                auto* counter = verify->GetComponent<UI::Channel::UIVerifyPhone>();
                if (!counter->CountingDown() && countdown.empty()) {
                    type("UIRegisterByPhone/Phone", "13900000091");
                    tap("UIRegisterByPhone/CodeRow/Verify");
                    waitUntil = frame + 1;
                    steps.push_back("code asked");
                } else if (countdown.size() < 3) {
                    countdown.push_back(counter->text.Get()->GetText());
                    if (countdown.size() == 2) {
                        if (c.pictures) Screenshot("registration-countdown");
                        countdownInk = InkIn(counter->text.Get()->GetGameObject());
                    }
                    waitUntil = frame + 60;  // a second of the game's clock
                } else if (steps.back() == "code asked") {
                    type("UIRegisterByPhone/CodeRow/Code", code);
                    type("UIRegisterByPhone/Password", "a-new-password");
                    tap("UIRegisterByPhone/Buttons/Register");
                    steps.push_back("register");
                }
            } else if (ShownOnTop(at("UIRealNameAuth/Submit").c_str())) {
                if (std::find(steps.begin(), steps.end(), "bad id") == steps.end()) {
                    type("UIRealNameAuth/Name", "张三");
                    type("UIRealNameAuth/IdNumber", "11010519491231002");
                    tap("UIRealNameAuth/Submit");
                    waitUntil = frame + 60;  // the registration's exit and the tip
                    steps.push_back("bad id");
                } else if (std::find(steps.begin(), steps.end(), "adult") == steps.end()) {
                    type("UIRealNameAuth/IdNumber", c.idNumber);
                    if (c.pictures) Screenshot("real-name");
                    nameInk = InkIn(*Engine::GameObject::Find(at("UIRealNameAuth/Name/Text")));
                    tap("UIRealNameAuth/Submit");
                    steps.push_back("id accepted");
                }
            } else if (steps.back() != "under-age box" && ShownOnTop(at("UICommonMessageTipSmall/Buttons/Confirm").c_str())) {
                // One tap: the quit it asks for may take a few more frames than the wait, and the box stays up.
                boxText = Engine::GameObject::Find(at("UICommonMessageTipSmall/Content"))->GetComponent<Engine::Text>()->GetText();
                tap("UICommonMessageTipSmall/Buttons/Confirm");
                steps.push_back("under-age box");
            }
        };
        // The tips of the way, in the order they first show (they queue one after another).
        std::vector<std::string> tips;
        const auto watchTips = [&] {
            for (const char* text : {"手机号不合法", "已发送验证码，请查收。", "身份证号校验失败，请确认输入无误", "实名认证成功"})
                if (std::find(tips.begin(), tips.end(), text) == tips.end() && TipShows(text)) tips.push_back(text);
        };
        std::string userId;
        int age = 0;
        const AfterLogin none;
        sessionByTest_ = true;
        phoneScreen_ = c.pictures;
        StartGame(**started, data.Path(), {}, 3000, none, [&] {
            player();
            watchTips();
            if (App().IsQuitRequested()) quitRequested = true;
            if ((finished || !boxText.empty()) && userId.empty()) {
                auto* context = Engine::GameObject::Find("SceneContext")->GetComponent<Engine::ContainerContext>();
                auto& user = context->GetContainer()->Resolve<Defined::Interfaces::IUser>();
                userId = user.Id();
                age = user.Age();
            }
        });
        std::vector<std::string> expected{"check", "agree", "short number", "to registration", "code asked",
                                          "register", "bad id", "id accepted"};
        if (c.minor) expected.push_back("under-age box");
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(tips, (std::vector<std::string>{"手机号不合法", "已发送验证码，请查收。", "身份证号校验失败，请确认输入无误",
                                                  "实名认证成功"}));
        EXPECT_EQ(countdown, (std::vector<std::string>{"60秒后重发", "59秒后重发", "58秒后重发"}));
        EXPECT_EQ(Testing::CountLines(log_, "[UILoginByPhone]手机号登录"), phoneLoginsBefore) << "the short number sent nothing";
        // The service reckons the age on its own clock's day (UTC).
        const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
        EXPECT_EQ(age, Support::IdCard::AgeOn(c.birth, int(today.year()), int(unsigned(today.month())), int(unsigned(today.day()))))
            << "on the service's clock";
        if (c.minor) {
            EXPECT_FALSE(finished.has_value()) << "a minor's check never lets the game in";
            EXPECT_EQ(boxText.rfind("本游戏不支持实名认证18周岁以下的用户登录体验", 0), 0u) << boxText;
            EXPECT_TRUE(quitRequested) << "its 退出游戏 quits";
        } else {
            ASSERT_TRUE(finished.has_value());
            EXPECT_TRUE(finished->first);
            EXPECT_EQ(finished->second, userId);
            EXPECT_FALSE(quitRequested);
        }
        EXPECT_EQ(passwordText, "**");
        if (!c.pictures) continue;
        // The pictures: the password field draws only its mask, the countdown and the typed name draw.
        EXPECT_GT(passwordInk, 4) << "the mask's glyphs";
        EXPECT_GT(countdownInk, 20) << "59秒后重发 drawn";
        EXPECT_GT(nameInk, 10) << "张三 drawn";

        // Two later openings, each after the stored refresh token went stale: the first logs in by
        // phone through the dialog; the next opens it with that number in and the password empty,
        // and the password alone logs in.
        const auto laterOpening = [&](bool typeNumber, std::string& shownPhone, std::string& shownPassword) {
            NewApplication();
            {
                Engine::SecretStore secrets(data.Path() / "secrets");
                ASSERT_TRUE(secrets.Write(Support::Channel::SessionData::kRefreshToken, "another-forgotten-token").Ok());
            }
            std::optional<std::pair<bool, std::string>> done;
            bool checked = false, typed = false;
            int step = 0, next = 0;
            StartGame(**started, data.Path(), {}, 3000, none, [&] {
                if (++step < next || done) return;
                next = step + 20;
                if (!checked) {
                    if (!ShownOnTop("SceneContext/Canvas/StartMenu/Login/LoginButton")) return;
                    auto* context = Engine::GameObject::Find("SceneContext")->GetComponent<Engine::ContainerContext>();
                    context->GetContainer()->Resolve<Support::SessionUtils::ILoginProcessor>().CheckSession(
                        [&](bool ok, const std::string& id) { done = std::make_pair(ok, id); });
                    checked = true;
                } else if (!typed && ShownOnTop(at("UILoginByPhone/Login").c_str())) {
                    const auto textOf = [&](const char* path) {
                        return Engine::GameObject::Find(at(path))->GetComponent<Engine::InputField>()->GetText();
                    };
                    shownPhone = textOf("UILoginByPhone/Phone");
                    shownPassword = textOf("UILoginByPhone/Password");
                    if (typeNumber) type("UILoginByPhone/Phone", "13900000091");
                    type("UILoginByPhone/Password", "a-new-password");
                    tap("UILoginByPhone/Login");
                    typed = true;
                }
            });
            EXPECT_TRUE(typed) << "the phone login opened";
            ASSERT_TRUE(done.has_value());
            EXPECT_TRUE(done->first);
            EXPECT_EQ(done->second, userId) << "the registered account";
        };
        std::string phone, password;
        laterOpening(true, phone, password);
        laterOpening(false, phone, password);
        EXPECT_EQ(phone, "13900000091");
        EXPECT_EQ(password, "");
    }
}

#if GAME_DEVELOPER_BUILD
// The account dialogs of the developer tools need the online services: over them, each of the
// tools' rows tapped in the console's panel shows its dialog in the game scene.
TEST_F(OnlineGameStartTest, TheDeveloperToolsAccountRowsShowTheirDialogsByTaps) {
    Engine::Testing::TempFolder data;
    auto started = Support::Local::LocalPublisherProcess::Start(data.Path() / "publisher");
    ASSERT_TRUE(started) << started.ErrorText();
    phoneScreen_ = true;
    std::vector<std::string> shown, missing;
    const AfterLogin tools = [&](GameStartup& game, const std::function<void()>& frame) {
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) frame();
        };
        game.Project().Resolve<BusinessLogic::CustomReward::IDebugConsoleSwitch>().SwitchOn();
        frames(5);
        auto* tool = Engine::FindObjectOfType<EditorOnly::UserSessionDebugger>();
        UI::Debugging::DebugConsoleHost* host = game.Project().Resolve<UI::Debugging::DebugConsole>().Host();
        ASSERT_TRUE(tool && host && host->Trigger());
        // The game scene's own launcher, to close each dialog again.
        Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
        for (auto* context : Engine::FindObjectsOfType<Engine::ContainerContext>())
            if (&context->GetGameObject().GetScene() == &tool->GetGameObject().GetScene() && context->GetContainer())
                launcher = context->GetContainer()->TryResolve<Defined::Interfaces::IUIDialogLauncher>();
        ASSERT_NE(launcher, nullptr);
        Engine::Testing::PointerDriver pointer;
        const auto showing = [](const std::string& name) {
            Engine::GameObject* object = Engine::GameObject::Find(name);
            return object && object->ActiveInHierarchy() && object->GetComponent<TK::GameBase::UiDialog>();
        };
        for (const auto& [row, dialog] : {std::pair{"ShowLoginByPhone", "UILoginByPhone"},
                                          std::pair{"ShowRegisterByPhone", "UIRegisterByPhone"},
                                          std::pair{"ResetPassword", "UIResetPassword"},
                                          std::pair{"DebugRealNameAuth", "UIRealNameAuth"}}) {
            Engine::DebugOptionsPanel* panel = host->Panel();
            if (!panel->IsOpen()) pointer.Tap(*host->Trigger());
            frames(2);
            ASSERT_TRUE(Testing::TapDebugOption(*panel, "UserSessionDebugger", row, pointer)) << row;
            panel->Close();
            frames(60);
            if (showing(dialog)) {
                shown.push_back(dialog);
                Screenshot(std::string("developer-tools-") + dialog);
            } else {
                missing.push_back(dialog);
            }
            launcher->Hide(Defined::UiDialogType(dialog));
            frames(60);
        }
    };
    Run run = StartGame(**started, data.Path(), {}, 10000, tools);
    ASSERT_FALSE(run.loginId.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"UILoginByPhone", "UIRegisterByPhone", "UIResetPassword", "UIRealNameAuth"}))
        << "not shown: " << ::testing::PrintToString(missing) << Testing::ErrorLines(log_);
}
#endif  // GAME_DEVELOPER_BUILD

}  // namespace
}  // namespace Brevant::Installers

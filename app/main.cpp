// The game: builds the project container, then plays the scenes of the build: the boot scene
// (loading percentage), the start scene (splash, start menu with the version label), the
// game scene through the transition scene. In a window when a display is present, headless
// otherwise (then the start button presses itself). Without a server named in the online
// settings, the local publisher service runs as a child for as long as the game.
//
//   game [--window | --headless] [--frames N] [--stop-at-login] [--log-level LEVEL]
//        [--screenshot PATH] [--data-dir DIR] [--persistent-dir DIR] [--online-settings FILE]
//        [--cipher-settings FILE] [--debug-date DATE] [--import-save FILE] [--redeem CODE] [--help]
//   game --smoke ...   the engine smoke program (game --smoke --help for its options)

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SmokeProgram.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/logging/TKLog.h"
#include "online/install/OnlineInstallers.h"
#include "online/local/OnlineServicesLauncher.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "online/simulated/SimulatedSaveImport.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/app/DataFolders.h"
#include "platform/app/FolderLock.h"
#include "platform/app/ProcessSignals.h"
#include "platform/app/Prefs.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/net/HttpClient.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/events/WindowInput.h"
#include "platform/window/DisplayMode.h"
#include "platform/window/GameView.h"
#include "platform/window/ScreenCapture.h"
#include "startup/GameCommandLine.h"
#include "startup/GameStartup.h"
#include "startup/PlayThrough.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shop/UIExchangeReward.h"

namespace {

using namespace Engine;

// Printed to stdout for --help and to stderr after a bad argument. It goes through fputs or a %s
// and is not a format itself, so a percent sign added here needs no doubling. kSavesHelp, in
// contrast, is a format and takes one path.
constexpr const char* kUsage =
    "usage: game [--window | --headless] [--frames N] [--stop-at-login] [--log-level LEVEL]\n"
    "            [--screenshot PATH] [--data-dir DIR] [--persistent-dir DIR]\n"
    "            [--online-settings FILE] [--cipher-settings FILE] [--debug-date DATE]\n"
    "            [--import-save FILE] [--help]\n"
    "       game --smoke [--frames N] ...   the engine smoke program\n"
    "\n"
    "Starts the game: the splash, the start menu, then the game scene.\n"
    "  --window, --headless  show a window, or draw off screen (default: a window when a\n"
    "                        display is there); headless, the start button presses itself\n"
    "  --frames N            stop after N frames (default: run until closed; headless 3600)\n"
    "  --stop-at-login       stop once the login is announced in the game scene\n"
    "  --log-level LEVEL     error, warning, info (default) or debug\n"
    "  --screenshot PATH     write the last frame to PATH as a PNG\n"
    "  --data-dir DIR        the content folder\n"
    "  --persistent-dir DIR  where saves and preferences go (default below)\n"
    "  --online-settings FILE  the online settings (default: PHONESTORY_ONLINE_SETTINGS;\n"
    "                        naming no server: the local service runs as a child)\n"
    "  --cipher-settings FILE  the text cipher's pass phrase and salt (default:\n"
    "                        PHONESTORY_CIPHER_SETTINGS, else the game's own in the content)\n"
    "  --debug-date DATE     a developer clock from DATE (yyyy-MM-dd or \"yyyy-MM-dd HH:mm:ss\")\n"
    "  --import-save FILE    hand FILE to the game as a received save (copied into the import\n"
    "                        inbox; in place of the current save at the next start)\n"
#if GAME_DEVELOPER_BUILD
    "  --play-through        developer builds: headless at 1080x2340, the play-through robots\n"
    "                        play the story after the start menu's taps; exit 0 once it has\n"
    "                        ended (again over an ended story: once nothing is left for them)\n"
#endif
    "  --redeem CODE         once in the game scene, enter CODE in the redeem dialog and\n"
    "                        exchange it; each tip shown is printed (checks of a build)\n"
    "  --smoke               run the engine smoke program instead (its own options follow)\n"
    "  --help, -h            print this and exit\n";

// After the usage: the default persistent folder as this user's environment gives it.
constexpr const char* kSavesHelp =
    "\n"
    "Saves: the player's save (one file per account), its backups and the preferences are kept in\n"
    "  %s\n"
    "($XDG_DATA_HOME/PhoneStory, else ~/.local/share/PhoneStory, unless --persistent-dir names\n"
    "another folder). To start over, quit the game and move that folder aside (or start with\n"
    "--persistent-dir NEW_FOLDER): the next start is a new player's, and the old save stays\n"
    "where you moved it.\n";

// --redeem: the code goes through the game scene's redeem dialog as a player's typing and tap
// would, a second after the login; every tip shown from then on is printed.
class RedeemOnce {
public:
    RedeemOnce(Application& app, std::string code) : app_(app), code_(std::move(code)) {}
    // Arms the timer and subscribes to shown dialogs. With the login at frame 500, Frame()
    // launches the dialog at 560 and exchanges the code at 590. The connection is kept in a member
    // so that tips arriving after this call are still printed.
    void LoggedIn(SignalBus& bus) {
        at_ = app_.GetTime().FrameCount() + 60;
        tips_ = bus.Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            auto* tip = dynamic_cast<Brevant::UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get());
            if (!tip || !tip->txtContent.Get()) return;
            std::printf("game: tip %s\n", tip->txtContent.Get()->GetText().c_str());
            std::fflush(stdout);
        });
    }
    // Two steps driven by at_: the first due frame launches the dialog and moves at_ on by 30
    // frames, the second types the code and exchanges it. The pause gives the dialog time to open
    // before it is looked up. A negative at_ means not logged in yet, finished or failed.
    void Frame() {
        if (at_ < 0 || app_.GetTime().FrameCount() < at_) return;
        if (!launched_) {
            launched_ = true;
            at_ += 30;
            Brevant::UI::DialogLauncher::UIDialogLauncher* launcher = nullptr;
            // The search can return launchers from other loaded scenes, so only one in the active
            // scene is taken.
            Scene& active = SceneManager::Current().GetActiveScene();
            for (auto* l : FindObjectsOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>())
                if (&l->GetGameObject().GetScene() == &active) launcher = l;
            if (!launcher) return Fail("no dialog launcher in the game scene");
            launcher->Launch("UIExchangeRewards");
            return;
        }
        // Disarmed before the outcome is known, so the code is tried once, whether or not the
        // dialog is found.
        at_ = -1;
        auto* dialog = FindObjectOfType<Brevant::UI::Shop::UIExchangeReward>();
        InputField* field = dialog ? dialog->inputFieldCDKey.Get() : nullptr;
        if (!field || !dialog->GetGameObject().ActiveInHierarchy()) return Fail("the redeem dialog did not open");
        field->ActivateInputField();
        field->ProcessTextInput(code_);
        dialog->Exchange();
    }

private:
    // Returns void so that Frame() can report and leave in one return statement. The game itself
    // keeps running; only the redeeming ends.
    void Fail(const char* why) {
        at_ = -1;
        std::fprintf(stderr, "game: --redeem: %s\n", why);
    }
    Application& app_;
    std::string code_;
    // Frame number at which the next step is due, or -1 when nothing is.
    long long at_ = -1;
    bool launched_ = false;
    SignalConnection tips_;
};

// The comma operator assigns the level and then yields true. Unknown text returns false and leaves
// out as it was.
bool ParseLevel(std::string_view text, TK::TKLog::LogLevel& out) {
    using L = TK::TKLog::LogLevel;
    if (text == "error") return out = L::Error, true;
    if (text == "warning") return out = L::Warning, true;
    if (text == "info") return out = L::Info, true;
    if (text == "debug") return out = L::Debug, true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Collects the arguments without --smoke itself, argv[0] kept first, since the smoke program
    // receives them as its own command line.
    std::vector<char*> smokeArgs{argv[0]};
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--smoke") {
            smoke = true;
        } else {
            smokeArgs.push_back(argv[i]);
        }
    }
    // A second pass, so the position of --smoke does not matter: "game --help --smoke" prints the
    // smoke usage. It runs before any folder option is applied or checked, so help needs no
    // content folder and shows the default saves folder even next to --persistent-dir.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(smoke ? SmokeProgramUsage() : kUsage, stdout);
            if (!smoke) std::printf(kSavesHelp, DataFolders::PersistentDataPath().c_str());
            return 0;
        }
    }
    if (smoke) return RunSmokeProgram(static_cast<int>(smokeArgs.size()), smokeArgs.data());

    // Applied first because the content check and the folder claim below depend on the paths it
    // sets. Exit code 2 marks a bad command line or an unusable folder, 1 a failed start.
    const DataFolders::CommandLine args = DataFolders::ApplyCommandLine(argc, argv);
    if (!args.ok) {
        std::fprintf(stderr, "game: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }
    if (Status content = Brevant::Installers::GameStartup::CheckContentRoot(DataFolders::DataPath()); !content) {
        std::fprintf(stderr, "game: %s\n", std::string(content.ErrorText()).c_str());
        return 2;
    }
    long long frames = 0;
    bool stopAtLogin = false;
    std::string screenshot;
    std::string importSave;
    bool playThrough = false;
    std::string redeem;
    TK::TKLog::LogLevel level = TK::TKLog::LogLevel::Info;
    // A copy that the next calls can take options out of. --window and --debug-date have no branch
    // in the loop below, so they must be gone from the list before it starts or they would be
    // reported as unknown.
    std::vector<std::string> rest = args.rest;
    const DisplayMode displayMode = ChooseDisplayMode(rest);
    Brevant::Installers::GameOptions options;
    if (Status applied = Brevant::Installers::ApplyGameCommandLine(rest, options); !applied) {
        std::fprintf(stderr, "game: %s\n%s", std::string(applied.ErrorText()).c_str(), kUsage);
        return 2;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // The value is tested inside the condition, so an option with a missing or malformed value
        // falls through to the last else: "--frames abc" is reported as a bad '--frames'. On a
        // match, ++i skips the value.
        if (a == "--frames" && i + 1 < rest.size() && ParseFrames(rest[i + 1], frames)) {
            ++i;
        } else if (a == "--stop-at-login") {
            stopAtLogin = true;
#if GAME_DEVELOPER_BUILD
        } else if (a == "--play-through") {
            playThrough = true;
#endif
        } else if (a == "--log-level" && i + 1 < rest.size() && ParseLevel(rest[i + 1], level)) {
            ++i;
        } else if (a == "--online-settings" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            ++i;  // read by the online services' launcher
        } else if (a == "--import-save" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            importSave = rest[++i];
            std::error_code ec;
            // With the error_code overload, a path that cannot be examined counts as no file
            // instead of throwing.
            if (!std::filesystem::is_regular_file(importSave, ec)) {
                std::fprintf(stderr, "game: --import-save needs a save file, not '%s'\n%s", importSave.c_str(), kUsage);
                return 2;
            }
        } else if (a == "--redeem" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            redeem = rest[++i];
        } else if (a == "--screenshot" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            screenshot = rest[++i];
        } else {
            std::fprintf(stderr, "game: unknown or bad argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    TK::TKLog::logLevel = level;
    // Held by this local until main returns, so the claim outlasts the objects built below that
    // work in the folder, their destructors included.
    Result<FolderLock> folderLock = Brevant::Installers::ClaimPersistentFolder();
    if (!folderLock) {
        std::fprintf(stderr, "game: %s\n", std::string(folderLock.ErrorText()).c_str());
        return 2;
    }
    IgnoreFileSizeLimitSignal();

    Application app;
    app.GetScreen().SetSize(WindowOptions{}.width, WindowOptions{}.height);
    GameViewOptions viewOptions;
    viewOptions.mode = displayMode;
    if (playThrough) {
        // A phone's screen, drawn through the real renderer every 30th frame and the last.
        app.GetScreen().SetSize(1080, 2340);
        // Overrides --window: a play-through runs headless whatever display mode was chosen.
        viewOptions.mode = DisplayMode::Headless;
        viewOptions.drawEvery = 30;
    }
    GameView view(app, viewOptions);
    view.SetInputSink(FeedWindowInput);
    const bool headless = view.IsHeadless();
    // At 60 steps per second, 3600 frames are one minute of game time. A play-through gets the
    // largest value, so in practice the robots decide when it ends. A nonzero --frames value wins
    // over both.
    if (headless && frames == 0) frames = playThrough ? std::numeric_limits<long long>::max() : 3600;
    NativeBridgePump nativeBridgePump(app.Loop(), NativeBridge::ProcessDefault());
    MainThreadQueue mainThread;
    // Queued work runs here, in the loop's EarlyUpdate phase. The hook refers to mainThread and is
    // declared after it, so it is destroyed first.
    HookConnection drain = app.Loop().AddHook(FramePhase::EarlyUpdate, [&mainThread] { mainThread.Drain(); });

    // Before the composition; it outlives the project container (the game below goes first).
    Engine::PrefsKeyValueStore prefsStore(Prefs::Shared());
    // Prefs and Queue are set before the launcher receives the environment; Settings is read from
    // it only afterwards, for the channel. The game's options hold its address, so it must outlive
    // the game.
    Brevant::Support::Install::OnlineEnvironment online;
    online.Prefs = &prefsStore;
    online.Queue = &mainThread;
    // Gets the raw arguments rather than the reduced list, since it reads --online-settings
    // itself; the loop above only checks and skips that option.
    Brevant::Support::Local::OnlineServicesLauncher onlineServices(std::vector<std::string>(argv + 1, argv + argc),
                                                                  DataFolders::PersistentDataPath(), online,
                                                                  DataFolders::DataPath());

    // The channel's native side on a desktop: its logins go to the local service.
    Brevant::Support::Simulated::SimulatedChannelSdk channelSdk(
        NativeBridge::ProcessDefault(),
        {online.Settings.Account, online.Settings.CaFile, onlineServices.DevelopmentKey(),
         Brevant::Support::Simulated::SimulatedChannelSdk::PlayerToken(SecretStore::Shared())});

    options.online = &online;
    options.contentRoot = DataFolders::DataPath();
    // A play-through is headless too but taps through the start menu itself, so automatic pressing
    // stays off.
    options.pressStartAutomatically = headless && !playThrough;
    options.audioBackend = headless ? AudioBackend::Headless : AudioBackend::Auto;
    // The desktop's native side of a received save: handed over once the player's save is loaded.
    std::optional<Brevant::Support::Simulated::SimulatedSaveImport> saveImport;
    if (!importSave.empty()) {
        saveImport.emplace(NativeBridge::ProcessDefault(), app.Loop(), importSave, DataFolders::PersistentDataPath());
    }
    // Locals are destroyed in reverse order, so the game goes before the save import, the channel
    // and the online services. Keep their declarations above this one.
    Brevant::Installers::GameStartup game(app, options);
    QuitOnSignals quitOnSignals(app);
#if GAME_DEVELOPER_BUILD
    std::optional<Brevant::Installers::PlayThrough> harness;
    HookConnection harnessFrame;
    if (playThrough) {
        Brevant::Installers::PlayThrough::SwitchTheRobotsOn();
        harness.emplace(app, game);
        harnessFrame = app.Loop().AddHook(FramePhase::EndOfFrame, [&harness] { harness->Frame(); });
    }
#endif
    std::optional<RedeemOnce> redeemOnce;
    if (!redeem.empty()) redeemOnce.emplace(app, redeem);
    HookConnection redeeming = app.Loop().AddHook(FramePhase::Update, [&] {
        if (redeemOnce) redeemOnce->Frame();
    });
    bool loggedIn = false;
    // Registered before Start() so that no login can be missed. The handler refers to locals of
    // main, and the signal bus is resolved from the project container only here, when the login is
    // announced.
    game.OnLogin([&](const std::string& id) {
        loggedIn = true;
#if GAME_DEVELOPER_BUILD
        if (harness) harness->OnLogin();
#endif
        if (redeemOnce) redeemOnce->LoggedIn(game.Project().Resolve<SignalBus>());
        if (saveImport) saveImport->SendWhenReady();
        std::printf("game: logged in as %s at frame %lld\n", id.c_str(), static_cast<long long>(app.GetTime().FrameCount()));
        std::fflush(stdout);  // for whoever reads a pipe: the game is playable from here
        // Only a request: the headless loop checks it between frames, so the current frame still
        // reaches the screenshot hook at its end.
        if (stopAtLogin) app.RequestQuit();
    });
    if (Status started = game.Start(); !started) {
        std::fprintf(stderr, "game: %s\n", std::string(started.ErrorText()).c_str());
        app.Shutdown();
        return 1;
    }

    // Gets past its checks once quitting is requested or the frame count reaches the limit: with
    // --frames 300 it returns early while the count is below 300. Without a limit, as in a window
    // by default, only a quit request triggers it.
    HookConnection shot = app.Loop().AddHook(FramePhase::EndOfFrame, [&] {
        if (screenshot.empty()) return;
        if (!app.IsQuitRequested() && (frames == 0 || app.GetTime().FrameCount() < frames)) return;
        // With drawEvery at 30 the last frame may be one that was not drawn, and the capture would
        // then show an older picture.
        if (viewOptions.drawEvery > 1) view.RenderNow();  // the last frame, drawn or not
        const Status saved = ScreenCapture::CaptureScreenshot(screenshot);
        std::printf("game: screenshot %s%s\n", screenshot.c_str(), saved ? "" : " failed");
        // The emptied path makes later calls of the hook return at once, so the picture is taken
        // once per run.
        screenshot.clear();
    });

    if (headless) {
        // Each step advances game time by a fixed 1/60 s, however long it really takes, so results
        // do not depend on the machine's speed in drawing frames.
        while (!app.IsQuitRequested() && app.GetTime().FrameCount() < frames) {
            app.Step(1.0 / 60.0);
            // Unpaced frames would be spent while the game only awaits a reply (a login, a
            // download): under load the frame budget ran out before the answer came. Wait for
            // it a little instead; every reply still comes through the frames as before.
            if (mainThread.PendingCount() == 0 && HttpClient::RequestsInFlight() > 0) {
                // Pending work is run by the next frame, so waiting helps only with an empty queue
                // and a request in flight. The wait is limited to 20 ms per frame, so a server
                // that does not answer slows the run but the frame count still reaches its limit.
                HttpClient::WaitForAResult(std::chrono::milliseconds(20));
            }
        }
        app.Shutdown();
    } else {
        app.Run(frames);
    }
    std::printf("game: ended after %lld frames%s\n", static_cast<long long>(app.GetTime().FrameCount()),
                loggedIn ? "" : " (the game scene was not reached)");
#if GAME_DEVELOPER_BUILD
    // The harness decides the result of a play-through; the --stop-at-login rule below does not
    // apply then.
    if (harness) return harness->ExitCode();
#endif
    // Groups as (stopAtLogin && !loggedIn) ? 1 : 0. Without --stop-at-login, a run that ends
    // before the login still exits with 0.
    return stopAtLogin && !loggedIn ? 1 : 0;
}

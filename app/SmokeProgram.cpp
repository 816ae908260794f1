// The engine smoke program (game --smoke ...): runs the frame loop for a number of frames with
// a few objects and routines, prints a line per lifecycle event and shows the UI test screen.
// Headless unless a display is there (or --window); --screenshot writes the last frame as a PNG.
//
//   game --smoke [--frames N] [--realtime] [--window | --headless] [--screenshot PATH]
//                [--persistent-dir DIR] [--data-dir DIR]

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/SmokeProgram.h"
#include "app/UiTestScreen.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/TweenDriver.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/content/TemplateLoader.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/events/WindowInput.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/window/DisplayMode.h"
#include "platform/window/GameView.h"
#include "platform/window/ScreenCapture.h"

namespace {

using namespace Engine;

// Puts the current frame number in front of the text, so the output can be matched with the events
// that RunSmokeProgram scripts by frame count.
void Say(const std::string& text) {
    std::printf("[frame %lld] %s\n", static_cast<long long>(Time::Current().FrameCount()), text.c_str());
}

// Prints every callback it gets.
class Probe : public Component {
    ENGINE_TYPE(Probe, Component)

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // The full path tells the probes apart: the same component sits on Root, Panel, Button and the
    // button's copy.
    void Note(const char* what) { Say(std::string(what) + " " + GetGameObject().GetFullName()); }
};

// Blinks on a routine tied to itself; its interval is a described field, so copies keep it.
class Blinker : public Component {
    ENGINE_TYPE(Blinker, Component)

public:
    double interval = 0.25;
    static void DescribeType(TypeBuilder<Blinker>& t) { t.Field("interval", &Blinker::interval); }

protected:
    // Blink receives the interval as it stands at Start, so a later change to the field does not
    // alter a routine that is already running.
    void Start() override { StartRoutine(Blink(GetGameObject().GetFullName(), interval)); }

private:
    // Both parameters are taken by value because the coroutine outlives the call: a reference to
    // the temporary full name would dangle. The loop has no exit, so the routine runs until
    // something outside stops it, such as deactivating its object.
    static Routine Blink(std::string name, double interval) {
        for (int n = 1;; ++n) {
            co_await Wait::Seconds(interval);
            Say("blink " + std::to_string(n) + " " + name);
        }
    }
};

// Runs on the application's own routines, not on a game object, so the scripted deactivation of
// Button and destruction of Panel do not end it. Its second line needs at least about 60 headless
// frames of 1/60 s; a shorter run stops before it.
Routine ServiceRoutine() {
    Say("service routine: first step runs inside Start");
    co_await Wait::Seconds(1.0);
    Say("service routine: one second later");
    co_await Wait::EndOfFrame();
    Say("service routine: end of that frame, done");
}

// Fades a curtain in with a tween, waits for it, then fades it out in unscaled time.
Routine CurtainRoutine(Ref<GameObject> curtain) {
    // Lives in the coroutine's frame, which stays in place across the waits, so the tween setters
    // can write to it by reference. That reference is valid only until the routine ends; both
    // tweens are awaited before then.
    float alpha = 0;
    TweenHandle fadeIn = TweenManager::Default()
                             .FromTo([&alpha](float a) { alpha = a; }, 0.0f, 1.0f, 0.5f)
                             .SetLink(curtain)
                             .OnComplete([] { Say("tween: curtain faded in"); });
    co_await Wait::UntilFinished(fadeIn);
    Say("curtain routine: resumed after the fade-in, alpha " + std::to_string(alpha));
    // The time scale belongs to the shared clock, so this holds until it is set back to 1 below. A
    // tween on scaled time would stand still here and the wait for it would not end, hence the
    // Unscaled update type.
    Time::Current().SetTimeScale(0);
    Say("time scale 0: an unscaled fade-out still runs");
    TweenHandle fadeOut = TweenManager::Default()
                              .FromTo([&alpha](float a) { alpha = a; }, 1.0f, 0.0f, 0.25f)
                              .SetUpdate(UpdateType::Unscaled)
                              .SetLink(curtain);
    co_await Wait::UntilFinished(fadeOut);
    Time::Current().SetTimeScale(1);
    Say("curtain routine: faded out, alpha " + std::to_string(alpha) + ", time scale back to 1");
}

// The UI test screen is authored content (content/samples/templates/UiTestScreen.json): once
// its template has loaded, a copy is shown, drawn with the system's CJK face when there is one.
void ShowTestScreen(AssetDatabase& db) {
    // A missing catalogue costs only the test screen: the reason is printed and the rest of the
    // smoke program runs on.
    if (Status read = db.LoadCatalogue(); !read) {
        Say("test screen: no sample catalogue: " + std::string(read.ErrorText()));
        return;
    }
    // The load may complete after this function has returned, so the callback captures no locals
    // and takes the prototype or the error text from the handle it is given.
    db.LoadAssetAsync<GameObject>("templates/UiTestScreen")
        .OnCompleted([](const TypedAssetHandle<GameObject>& done) {
            GameObject* prototype = done.Result();
            if (!prototype) {
                Say("test screen: " + std::string(done.ErrorText()));
                return;
            }
            GameObject* screen = InstantiateTemplate(*prototype);
            UiTestScreen* root = screen ? screen->GetComponent<UiTestScreen>() : nullptr;
            if (!root) return;
            auto cjk = SystemFonts::LoadDefaultCjk();
            root->ApplyFont(cjk.Ok() ? *cjk : Font::CreateFixedMetric());
            Say(std::string("test screen shown") + (cjk.Ok() ? "" : " (no CJK font: fixed-metric boxes)"));
        });
}

constexpr const char* kUsage =
    "usage: game --smoke [--frames N] [--realtime] [--window | --headless] [--screenshot PATH]\n"
    "                    [--persistent-dir DIR] [--data-dir DIR]\n"
    "\n"
    "Runs the engine smoke program and shows the UI test screen.\n"
    "  --frames N            frames to run (default 120)\n"
    "  --realtime            run at the display's pace (always so in a window)\n"
    "  --window, --headless  show a window, or draw off screen (default: a window when a\n"
    "                        display is there)\n"
    "  --screenshot PATH     write the last frame to PATH as a PNG\n"
    "  --persistent-dir DIR  where saves and preferences go\n"
    "  --data-dir DIR        where the content is read from (samples/ below it)\n"
    "";


}  // namespace

// Accepts the text only if the number uses up all of it: "120" gives 120, while "12x" stops at the
// x and fails. Empty text, "0", "-5", "+5" and a value too big for long long fail too. Read `out`
// only after a true result, since "12x" has already stored 12 in it.
bool ParseFrames(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

const char* SmokeProgramUsage() { return kUsage; }

// Parses the options, builds the application with its view and scene, hooks the scripted events
// into the loop, then runs the frames. Returns 2 for bad arguments, before any application exists,
// and 0 after a run. A test screen that fails to load or a screenshot that cannot be written shows
// up as a printed line, not in the exit code.
int RunSmokeProgram(int argc, char** argv) {
    const DataFolders::CommandLine args = DataFolders::ApplyCommandLine(argc, argv);
    if (!args.ok) {
        std::fprintf(stderr, "game: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }
    long long frames = 120;
    bool realtime = false;
    std::string screenshot;
    std::vector<std::string> rest = args.rest;
    // Works on a mutable copy of the remaining arguments and has to come before the loop, which
    // has no case for --window or --headless and would reject them as unknown.
    const DisplayMode displayMode = ChooseDisplayMode(rest);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // A missing or bad value makes this condition false, so `--frames 0` ends in the error
        // branch, which names '--frames' and not the value. When the option is repeated, the last
        // value counts.
        if (a == "--frames" && i + 1 < rest.size() && ParseFrames(rest[i + 1], frames)) {
            ++i;
        } else if (a == "--realtime") {
            realtime = true;
        } else if (a == "--screenshot" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            // An empty path is refused above because an empty `screenshot` later means that no
            // picture was asked for.
            screenshot = rest[++i];
        } else {
            std::fprintf(stderr, "game: unknown or bad argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // Declared before the view, the asset database, the drivers and the hooks, which are built on
    // it or its loop: locals are destroyed in reverse order, so they go first.
    Application app;
    // Headless runs draw at the window's default size too.
    app.GetScreen().SetSize(WindowOptions{}.width, WindowOptions{}.height);
    GameViewOptions viewOptions;
    viewOptions.mode = displayMode;
    GameView view(app, viewOptions);
    view.SetInputSink(FeedWindowInput);
    // A window is shown in real time; headless runs step fixed frames.
    if (!view.IsHeadless()) realtime = true;
    std::printf("game: engine smoke program, %lld frames%s, %s\n", frames, realtime ? " in real time" : "",
                view.IsHeadless() ? "headless" : "in a window");
    AssetDatabase assets(app.Loop(), {.contentRoot = DataFolders::DataPath() / "samples"});
    ShowTestScreen(assets);
    std::printf("game: persistent folder %s\n", DataFolders::PersistentDataPath().c_str());
    std::printf("game: data folder %s\n", DataFolders::DataPath().c_str());

    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Probe>();
    GameObject& panel = GameObject::Create("Panel", root);
    panel.AddComponent<Probe>();
    GameObject& button = GameObject::Create("Button", panel);
    button.AddComponent<Probe>();
    button.AddComponent<Blinker>();
    GameObject* copy = Instantiate(button, &root);  // "Button(Clone)" under Root
    // Has to be set before the copy's Start, which reads the interval once. The copy then blinks
    // at half the rate of the original, every 0.5 s instead of 0.25 s.
    if (copy) copy->GetComponent<Blinker>()->interval = 0.5;

    // Drives the same default manager that CurtainRoutine creates its tweens in; without it they
    // would not advance and the routine would stay at its first wait.
    TweenDriver tweenDriver(app.Loop(), app.GetTime(), TweenManager::Default());
    // Answers of the native side reach the game early in the frame after they were sent.
    NativeBridgePump nativeBridgePump(app.Loop(), NativeBridge::ProcessDefault());
    GameObject& curtain = GameObject::Create("Curtain");
    curtain.StartRoutine(CurtainRoutine(&curtain));

    app.Routines().Start(ServiceRoutine());
    app.Routines().CallAfter(0.5, [] { Say("delayed call after 0.5 s"); });

    // Scripted events, keyed on the frame count.
    const Ref<GameObject> buttonRef(&button), panelRef(&panel);
    HookConnection script = app.Loop().AddHook(FramePhase::Update, [&app, buttonRef, panelRef] {
        const auto frame = app.GetTime().FrameCount();
        GameObject* b = buttonRef.Get();
        // Frames are compared for equality, so a step happens once, and a short run leaves out the
        // later ones: with --frames 50 the button is switched off and on, but Panel is not
        // destroyed.
        if (frame == 30 && b) {
            Say("deactivate /Root/Panel/Button: its blink routine ends for good");
            b->SetActive(false);
        } else if (frame == 45 && b) {
            Say("reactivate /Root/Panel/Button: no Awake, no Start, no blinking");
            b->SetActive(true);
        } else if (frame == 60 && panelRef.Get()) {
            Say("destroy /Root/Panel at the end of this frame");
            Destroy(*panelRef.Get());
        } else if (frame == 90) {
            // Both switches happen within one hook call, so no later frame finds the application
            // paused by this step.
            app.SetPaused(true);
            app.SetPaused(false);
        }
    });
    // Work handed over from another thread runs on the main thread, drained early in each frame.
    MainThreadQueue mainThread;
    HookConnection drain = app.Loop().AddHook(FramePhase::EarlyUpdate, [&mainThread] { mainThread.Drain(); });
    // The join makes sure the work is queued before the first frame and that the thread is done
    // with `mainThread`. The work itself waits for the drain hook.
    std::thread([&mainThread] {
        mainThread.Post([] { Say("work posted from a worker thread ran on the main thread"); });
    }).join();

    // The last frame is complete once its Render phase ran.
    bool shotTaken = false;
    HookConnection shot = app.Loop().AddHook(FramePhase::EndOfFrame, [&] {
        if (screenshot.empty() || shotTaken) return;
        // Waits for the frame count to reach `frames`, or for an earlier quit, such as one that
        // ends a run before frame 120.
        if (app.GetTime().FrameCount() < frames && !app.IsQuitRequested()) return;
        // Set before the capture, so a failed attempt is reported once and not repeated.
        shotTaken = true;
        const Status saved = ScreenCapture::CaptureScreenshot(screenshot);
        if (saved) {
            Say("screenshot written to " + screenshot);
        } else {
            Say("screenshot failed: " + std::string(saved.ErrorText()));
        }
    });

    if (realtime) {
        app.Run(frames);
    } else {
        // Fixed steps make the timing independent of how fast the machine draws: the default 120
        // frames add up to 2 s.
        app.StepFrames(static_cast<int>(frames), 1.0 / 60.0);
        Say("quit");
        app.Shutdown();
    }
    // Counted after the run has ended, so a number above zero means tweens or routines that
    // outlasted it.
    std::printf("game: %lld frames, %d tweens and %zu routines left\n",
                static_cast<long long>(app.GetTime().FrameCount()), TweenManager::Default().ActiveCount(),
                app.Routines().RunningCount());
    return 0;
}

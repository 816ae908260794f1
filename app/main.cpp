// Engine smoke program: runs the frame loop for a number of frames with a few objects and
// routines, prints a line per lifecycle event and draws a test screen. Headless unless a
// display is there (or --window); --screenshot writes the last frame as a PNG.
//
//   game [--frames N] [--realtime] [--window | --headless] [--screenshot PATH]
//        [--persistent-dir DIR] [--data-dir DIR]

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/TweenDriver.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/render/ScreenCapture.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/particles/UIParticleSystem.h"
#include "platform/window/DisplayMode.h"
#include "platform/window/GameView.h"

namespace {

using namespace Engine;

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
    void Note(const char* what) { Say(std::string(what) + " " + GetGameObject().GetFullName()); }
};

// Blinks on a routine tied to itself; its interval is a described field, so copies keep it.
class Blinker : public Component {
    ENGINE_TYPE(Blinker, Component)

public:
    double interval = 0.25;
    static void DescribeType(TypeBuilder<Blinker>& t) { t.Field("interval", &Blinker::interval); }

protected:
    void Start() override { StartRoutine(Blink(GetGameObject().GetFullName(), interval)); }

private:
    static Routine Blink(std::string name, double interval) {
        for (int n = 1;; ++n) {
            co_await Wait::Seconds(interval);
            Say("blink " + std::to_string(n) + " " + name);
        }
    }
};

Routine ServiceRoutine() {
    Say("service routine: first step runs inside Start");
    co_await Wait::Seconds(1.0);
    Say("service routine: one second later");
    co_await Wait::EndOfFrame();
    Say("service routine: end of that frame, done");
}

// Fades a curtain in with a tween, waits for it, then fades it out in unscaled time.
Routine CurtainRoutine(Ref<GameObject> curtain) {
    float alpha = 0;
    TweenHandle fadeIn = TweenManager::Default()
                             .FromTo([&alpha](float a) { alpha = a; }, 0.0f, 1.0f, 0.5f)
                             .SetLink(curtain)
                             .OnComplete([] { Say("tween: curtain faded in"); });
    co_await Wait::UntilFinished(fadeIn);
    Say("curtain routine: resumed after the fade-in, alpha " + std::to_string(alpha));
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

// A phone-shaped test screen: a backdrop, a title bar, a clipped list of rows, a faded panel
// and a particle fountain.
void BuildTestScreen() {
    GameObject& canvasObject = GameObject::Create("TestCanvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720, 1280};
    scaler.matchWidthOrHeight = 0;
    canvas.UpdatePlacement();
    auto make = [](const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                   Vector2 position, Color color) -> Image& {
        RectTransform& rt = RectTransform::CreateObject(name, &parent);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        Image& img = rt.GetGameObject().AddComponent<Image>();
        img.SetColor(color);
        return img;
    };
    RectTransform& root = canvas.GetRectTransform();
    make("Backdrop", root, {0, 0}, {1, 1}, {}, {}, {0.93f, 0.94f, 0.96f});
    make("TitleBar", root, {0, 1}, {1, 1}, {0, 120}, {0, -60}, {0.16f, 0.55f, 0.42f});
    Image& list = make("List", root, {0, 0}, {1, 1}, {-80, -400}, {0, -40}, {1, 1, 1});
    list.GetGameObject().AddComponent<RectMask2D>();
    for (int i = 0; i < 12; ++i) {
        const float shade = i % 2 ? 0.85f : 0.75f;
        make("Row", list.GetRectTransform(), {0, 1}, {1, 1}, {-20, 90}, {0, -55.0f - 100.0f * i},
             {shade, shade, 0.95f});
    }
    Image& panel = make("Panel", root, {0.5f, 0}, {0.5f, 0}, {400, 160}, {0, 120}, {0.9f, 0.3f, 0.2f});
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.6f);
    RectTransform& fountain = RectTransform::CreateObject("Fountain", &root);
    fountain.SetAnchoredPosition({0, -200});
    fountain.GetGameObject().SetActive(false);
    UIParticleSystem& particles = fountain.GetGameObject().AddComponent<UIParticleSystem>();
    particles.emissionRate = 60;
    particles.startSpeed = 400;
    particles.gravity = {0, -600};
    particles.startColor = {1, 0.8f, 0.2f, 1};
    particles.endColor = {1, 0.2f, 0.1f, 0};
    particles.endSize = 4;
    fountain.GetGameObject().SetActive(true);

    // Rich CJK text in the title bar and on the rows, with the system font when there is one.
    auto font = SystemFonts::LoadDefaultCjk();
    std::shared_ptr<Font> face = font.Ok() ? *font : Font::CreateFixedMetric();
    auto label = [&](const char* name, Transform& parent, const std::string& value, int size) {
        RectTransform& rt = RectTransform::CreateObject(name, &parent);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({-40, 0});
        Text& text = rt.GetGameObject().AddComponent<Text>();
        text.SetFont(face);
        text.SetFontSize(size);
        text.SetColor({0.1f, 0.1f, 0.15f});
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetText(value);
    };
    label("Title", *root.GetGameObject().FindChild("TitleBar")->GetRectTransform(),
          "<color=#FFFFFF><b>消息</b></color>", 44);
    const char* rows[] = {"小白：今天<color=#2E8B57>下午三点</color>见，别迟到。", "阿May：收到！",
                          "你好，世界。", "<size=24>（未读）</size>"};
    for (int i = 0; i < 4; ++i) label("Message", list.GetRectTransform().GetGameObject().GetChild(i).GetTransform(),
                                      rows[i], 30);
}

bool ParseFrames(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const DataFolders::CommandLine args = DataFolders::ApplyCommandLine(argc, argv);
    if (!args.ok) {
        std::fprintf(stderr, "game: %s\n", args.error.c_str());
        return 2;
    }
    long long frames = 120;
    bool realtime = false;
    std::string screenshot;
    std::vector<std::string> rest = args.rest;
    const DisplayMode displayMode = ChooseDisplayMode(rest);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--frames" && i + 1 < rest.size() && ParseFrames(rest[i + 1], frames)) {
            ++i;
        } else if (a == "--realtime") {
            realtime = true;
        } else if (a == "--screenshot" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            screenshot = rest[++i];
        } else {
            std::fprintf(stderr,
                         "game: unknown or bad argument '%s'\n"
                         "usage: game [--frames N] [--realtime] [--window | --headless] [--screenshot PATH]\n"
                         "            [--persistent-dir DIR] [--data-dir DIR]\n",
                         a.c_str());
            return 2;
        }
    }

    Application app;
    // Headless runs draw at the window's default size too.
    app.GetScreen().SetSize(WindowOptions{}.width, WindowOptions{}.height);
    GameViewOptions viewOptions;
    viewOptions.mode = displayMode;
    GameView view(app, viewOptions);
    // A window is shown in real time; headless runs step fixed frames.
    if (!view.IsHeadless()) realtime = true;
    std::printf("game: engine smoke program, %lld frames%s, %s\n", frames, realtime ? " in real time" : "",
                view.IsHeadless() ? "headless" : "in a window");
    BuildTestScreen();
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
    if (copy) copy->GetComponent<Blinker>()->interval = 0.5;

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
            app.SetPaused(true);
            app.SetPaused(false);
        }
    });
    // Work handed over from another thread runs on the main thread, drained early in each frame.
    MainThreadQueue mainThread;
    HookConnection drain = app.Loop().AddHook(FramePhase::EarlyUpdate, [&mainThread] { mainThread.Drain(); });
    std::thread([&mainThread] {
        mainThread.Post([] { Say("work posted from a worker thread ran on the main thread"); });
    }).join();

    // The last frame is complete once its Render phase ran.
    bool shotTaken = false;
    HookConnection shot = app.Loop().AddHook(FramePhase::EndOfFrame, [&] {
        if (screenshot.empty() || shotTaken) return;
        if (app.GetTime().FrameCount() < frames && !app.IsQuitRequested()) return;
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
        app.StepFrames(static_cast<int>(frames), 1.0 / 60.0);
        Say("quit");
        app.Shutdown();
    }
    std::printf("game: %lld frames, %d tweens and %zu routines left\n",
                static_cast<long long>(app.GetTime().FrameCount()), TweenManager::Default().ActiveCount(),
                app.Routines().RunningCount());
    return 0;
}

// The phone shell's costs at 1080 x 2340 over the real content, on the software renderer:
//   - one frame with the message box open over the black curtain (full redraw);
//   - Launch of the small box to the end of the first frame that shows it;
//   - 1,000 tips through the queued service: allocations per tip once the pools are warm;
//   - 1,000 launch-and-hide cycles of a recycled dialog through the launcher.
// Figures: the README's table.

#include <atomic>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/assets/JsonAsset.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "framework/testing/CountingOperatorNew.h"
#include "platform/app/Application.h"
#include "platform/app/TweenDriver.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/DialogLauncherSignals.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

using TK::GameBase::UiManager;
using TK::GameBase::UiManagerCurtain;
// Seconds of game time per frame, so Step(30) advances half a second however long the frames take
// to compute.
constexpr double kFrame = 1.0 / 60.0;

// A 1080 x 2340 canvas with the dialog launcher, its two managers and the queued tip service.
struct ShellWorld {
    // Members are built in this order and destroyed in reverse. The tween driver and the asset
    // database take the application's loop, so app has to stay first.
    Engine::Application app{Engine::ApplicationOptions{.reportLeaks = false}};
    Engine::TweenDriver tweens{app.Loop(), app.GetTime(), Engine::TweenManager::Default()};
    std::shared_ptr<Engine::Font> font = Engine::SystemFonts::SharedUiFont();
    // Installs the shared font as the default and keeps the one it replaced for the destructor to
    // put back. It reads font, so it must stay below it.
    std::shared_ptr<Engine::Font> previousFont = Engine::Text::SetDefaultFont(font);
    Engine::AssetDatabase db{app.Loop(), {.contentRoot = std::string(GAME_SOURCE_DIR) + "/content"}};
    Engine::Container container;
    Engine::Renderer renderer;
    Engine::Framebuffer frame{1080, 2340};
    // Keeps acquired assets held for the life of the world. Declared after db, so the holds are
    // released before the database goes.
    std::vector<Engine::AssetHold> holds;
    UiManager* dialogs = nullptr;
    Brevant::UI::DialogLauncher::UIDialogLauncher* launcher = nullptr;
    Brevant::UI::MessageBox::TipUi::QueuedTipUi* tips = nullptr;

    // Builds one full-screen dialog layer: a root for open dialogs with the curtain inside it, and
    // a switched-off root for parked ones. The manager's fields are set here by hand; its injected
    // parts come later, from InjectGameObject in the constructor.
    UiManager& Layer(Engine::RectTransform& canvas, const char* name) {
        Engine::RectTransform& layer = Stretch(Engine::RectTransform::CreateObject(name, &canvas));
        Engine::RectTransform& root = Stretch(Engine::RectTransform::CreateObject("DialogRoot", &layer));
        Engine::RectTransform& parked = Stretch(Engine::RectTransform::CreateObject("Parked", &layer));
        parked.GetGameObject().SetActive(false);
        UiManagerCurtain& curtain = UiManagerCurtain::Build(root);
        UiManager& manager = layer.GetGameObject().AddComponent<UiManager>();
        manager.dialogRoot = &root;
        manager.inactiveDialogsRoot = &parked;
        manager.uiCurtain = &curtain;
        manager.curtainColor = {0, 0, 0, 0.5f};
        return manager;
    }
    // Anchors at the parent's corners with zero offsets make the rectangle fill its parent at any
    // size. Returning it lets a call wrap CreateObject.
    static Engine::RectTransform& Stretch(Engine::RectTransform& r) {
        r.SetAnchors({0, 0}, {1, 1});
        r.SetOffsetMin({0, 0});
        r.SetOffsetMax({0, 0});
        return r;
    }
    // The key must name a GameObject in the content, because the hold and the cast result are
    // dereferenced without a test. The hold moves into holds so that the template stays acquired
    // after the return.
    Engine::GameObject& Template(const char* key) {
        auto hold = db.Acquire(key, Engine::TypeOf<Engine::GameObject>());
        auto* root = dynamic_cast<Engine::GameObject*>(hold->Get());
        holds.push_back(std::move(*hold));
        return *root;
    }

    ShellWorld() {
        TK::TKLog::logLevel = TK::TKLog::LogLevel::Warning;
        app.GetScreen().SetSize(1080, 2340);
        (void)db.LoadCatalogue();
        Engine::SignalBus& bus = container.InstallSignalBus();
        // Nothing in this world subscribes to these three dialog signals, hence the optional
        // subscriber.
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogDidShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogDidHideSignal>().OptionalSubscriber();
        Brevant::UI::DialogLauncher::DeclareDialogLauncherSignals(bus);
        Engine::GameObject& canvasObject = Engine::GameObject::Create("Canvas");
        Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
        auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
        scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // Equal to the screen size set above, so the scale is 1080/1080 = 1 and one layout unit is
        // one pixel.
        scaler.referenceResolution = {1080, 2340};
        canvas.UpdatePlacement();
        Engine::RectTransform& backdrop = Stretch(Engine::RectTransform::CreateObject("Backdrop", &canvas.GetRectTransform()));
        backdrop.GetGameObject().AddComponent<Engine::Image>().SetColor({0.957f, 0.961f, 0.969f, 1});
        dialogs = &Layer(canvas.GetRectTransform(), "Dialogs");
        UiManager& tipLayer = Layer(canvas.GetRectTransform(), "Tips");

        container.Bind<UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
        // Whoever asks the container for a UiManager gets the dialog layer. The tip layer is not
        // bound, so the tip service is given it through its field below.
        container.Bind<UiManager>().FromInstance(dialogs);
        container.BindInterfacesAndSelfTo<Brevant::UI::DialogLauncher::UIDialogLaunchQueue>().AsSingle();
        container.Bind<Brevant::UI::DialogLauncher::UIDialogLaunchSetting::Factory>().AsSingle();
        container.Bind<Brevant::UI::DialogLauncher::UIMessageBoxLaunchSetting::Factory>().AsSingle();
        // All bindings come before this call, and the objects made by hand are injected after it.
        container.Start();
        container.InjectGameObject(dialogs->GetGameObject());
        container.InjectGameObject(tipLayer.GetGameObject());

        Engine::GameObject& shell = Engine::GameObject::Create("Shell");
        launcher = &shell.AddComponent<Brevant::UI::DialogLauncher::UIDialogLauncher>();
        auto mappings = db.Acquire("ui/shell/UiDialogMappings", Engine::TypeOf<Engine::JsonAsset>());
        launcher->mappings = dynamic_cast<Engine::JsonAsset*>(mappings->Get());
        holds.push_back(std::move(*mappings));
        auto& factory = shell.AddComponent<Brevant::UI::MessageBox::TipUi::TipUiFactory>();
        factory.prefabSettings.push_back(
            {Brevant::Defined::TipUiType::Normal, &Template("ui/shell/TipNormal"), UiManager::ShowModalOption::Invisible});
        tips = &shell.AddComponent<Brevant::UI::MessageBox::TipUi::QueuedTipUi>();
        tips->tipUiFactory = &factory;
        tips->uiManager = &tipLayer;
        // One call covers the launcher, the tip factory and the tip service, which share this
        // object. It comes last so that their fields are already set.
        container.InjectGameObject(shell);
    }
    ~ShellWorld() {
        // The scene's objects go before the container they were injected from.
        app.Shutdown();
        // The default tween manager, the default font and the log level outlive this world, so
        // they are reset by hand before the next benchmark builds its own.
        Engine::TweenManager::Default().KillAll();
        Engine::Text::SetDefaultFont(previousFont);
        TK::TKLog::logLevel = TK::TKLog::LogLevel::Debug;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }
    // Game time in quarter-second frames (tips and tweens only need that).
    void StepSeconds(double seconds) {
        // Rounds up to whole quarter seconds: 2300 gives 9,200 steps, 0.3 gives two. A quarter is
        // exact in binary, so t gathers no rounding error.
        for (double t = 0; t < seconds; t += 0.25) app.Step(0.25);
    }
    // Brings the canvases up to date, then renders into frame. Game time does not move.
    void Draw() {
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(frame);
    }
};

void BM_FrameWithTheBoxOverTheCurtain(benchmark::State& state) {
    ShellWorld world;
    world.launcher->PrepareMessageBox(Brevant::Defined::UiDialogType::UICommonConfirmDialog)
        .SetTitle("删除邮件")
        .SetContent("删除后将无法恢复，未领取的奖励也会一起消失。确定要删除吗？")
        .Launch();
    // Half a second of game time passes before timing starts, so the launch is not part of the
    // figure.
    world.Step(30);
    for (auto _ : state) {
        world.renderer.Invalidate();  // the whole screen, every time
        world.Draw();
        // Reads the middle of the screen (1080/2, 2340/2) so that the compiler cannot drop the
        // drawing as unused.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_FrameWithTheBoxOverTheCurtain)->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstFrame(benchmark::State& state) {
    ShellWorld world;
    // Draws once untimed, so the first iteration does not pay for the world's first render.
    world.Draw();
    for (auto _ : state) {
        world.launcher->Launch(Brevant::Defined::UiDialogType::UICommonMessageTipSmall);
        world.Step(1);
        world.Draw();
        // Hiding the box, half a second of frames and a redraw stay off the clock. The next launch
        // then starts from a screen already drawn without the box.
        state.PauseTiming();
        world.dialogs->HideCurrentModalDirectly();
        world.Step(30);
        world.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_QueuedTips(benchmark::State& state) {
    ShellWorld world;
    // Warm: the recycled tip, its pools and a thousand queue entries.
    for (int i = 0; i < 1000; ++i) world.tips->Show(i % 2 ? "金币+10" : "体力+1", Brevant::Defined::TipUiType::Normal);
    // 1,000 tips of 2.2 s need 2,200 s, so 2,300 s empties the queue with 100 s to spare before
    // anything is counted.
    world.StepSeconds(2300);
    long inShow = 0, inAll = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        for (int i = 0; i < 1000; ++i) world.tips->Show(i % 2 ? "金币+10" : "体力+1", Brevant::Defined::TipUiType::Normal);
        // Both totals start from the same reading: inShow stops after the queueing, while inAll
        // also takes in the frames that show the tips and so includes inShow.
        inShow += TK::Testing::g_benchAllocations.load() - before;
        world.StepSeconds(2300);  // every tip shows and hides (2.2 s each)
        inAll += TK::Testing::g_benchAllocations.load() - before;
    }
    const double tips = 1000.0 * static_cast<double>(state.iterations());
    state.counters["allocations per Show"] = benchmark::Counter(static_cast<double>(inShow) / tips);
    state.counters["allocations per tip shown"] = benchmark::Counter(static_cast<double>(inAll) / tips);
}
// Fixed at one iteration, since each one steps through 9,200 frames.
BENCHMARK(BM_QueuedTips)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LaunchAndHideCycles(benchmark::State& state) {
    ShellWorld world;
    // Twenty uncounted cycles with frames in between let the first instance and its buffers be
    // made before the count starts.
    for (int i = 0; i < 20; ++i) {
        world.launcher->Launch(Brevant::Defined::UiDialogType::UICommonMessageTipSmall);
        world.Step(2);
        world.dialogs->HideCurrentModalDirectly();
        world.Step(2);
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        // No frame is stepped inside this loop, so the count covers the launch and hide calls
        // alone, with game time standing still.
        for (int i = 0; i < 1000; ++i) {
            world.launcher->Launch(Brevant::Defined::UiDialogType::UICommonMessageTipSmall);
            world.dialogs->HideCurrentModalDirectly();
        }
        allocations += TK::Testing::g_benchAllocations.load() - before;
    }
    // The library picks the number of iterations, so the sum is divided by all cycles run: 5,000
    // allocations over two iterations would give 2.5.
    state.counters["allocations per cycle"] = benchmark::Counter(static_cast<double>(allocations) / (1000.0 * state.iterations()));
}
BENCHMARK(BM_LaunchAndHideCycles)->Unit(benchmark::kMillisecond);

}  // namespace

// The start and account screens headless at 1080 x 2340 over the real start-up, on the
// software renderer:
//   - one frame of the start screen with the agreement box over the curtain (full redraw);
//   - each account dialog the offline start can show, launched by name to the end of the first
//     frame that shows it;
//   - from the tap on 登录 (agreement box, 同意, the local account's login, 进入游戏) to the
//     start-up app of the game scene: wall time and frames;
//   - the phone rule with the ID-number check, per call.
// Goals and the last release figures are in README.md's table.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/testing/QuietLog.h"
#include "online/idcard/IdCardVerify.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "startup/GameStartup.h"
#include "ui/account/PhoneAccountScreens.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::filesystem::path kContent = std::filesystem::path(GAME_SOURCE_DIR) / "content";

// One headless game up to its start menu, nothing pressed.
struct StartWorld {
    explicit StartWorld(const std::filesystem::path& folder)
        : prefs(folder / "prefs.json"), previousFolder(Engine::DataFolders::PersistentDataPath()) {
        Engine::DataFolders::SetPersistentDataPath(folder);
        app = std::make_unique<Engine::Application>(Engine::ApplicationOptions{.reportLeaks = false});
        app->GetScreen().SetSize(1080, 2340);
        Brevant::Installers::GameOptions options;
        options.contentRoot = kContent;
        options.prefs = &prefs;
        game = std::make_unique<Brevant::Installers::GameStartup>(*app, options);
        game->OnLogin([this](const std::string&) { loggedIn = true; });
        started = game->Start().Ok();
        if (started) started = RunUntilShown("SceneContext/Canvas/StartMenu/Login/LoginButton") != nullptr;
    }
    ~StartWorld() {
        app->Shutdown();
        game.reset();
        app.reset();
        Engine::DataFolders::SetPersistentDataPath(previousFolder);
    }
    Engine::GameObject* RunUntilShown(const char* path, int frames = 1800) {
        for (int i = 0; i < frames; ++i) {
            Engine::GameObject* object = Engine::GameObject::Find(path);
            if (object && object->ActiveInHierarchy()) return object;
            app->Step(kFrame);
        }
        return nullptr;
    }
    void Draw() {
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Invalidate();
        renderer.Render(frame);
    }

    Engine::Prefs prefs;
    std::filesystem::path previousFolder;
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Brevant::Installers::GameStartup> game;
    Engine::Renderer renderer;
    Engine::Framebuffer frame{1080, 2340};
    Engine::Testing::PointerDriver pointer;
    bool started = false;
    bool loggedIn = false;
};

constexpr const char* kLogin = "SceneContext/Canvas/StartMenu/Login/LoginButton";
constexpr const char* kAgree = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm";
constexpr const char* kEnter = "SceneContext/Canvas/StartMenu/StartButton";

void BM_StartScreenFrameWithTheAgreement(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Testing::TempFolder folder;
    StartWorld world(folder.Path());
    if (!world.started) return state.SkipWithError("the start menu never showed");
    world.pointer.Tap(*Engine::GameObject::Find(kLogin));
    if (!world.RunUntilShown(kAgree)) return state.SkipWithError("no agreement box");
    for (int i = 0; i < 30; ++i) world.app->Step(kFrame);
    for (auto _ : state) {
        world.app->Step(kFrame);
        world.Draw();
    }
}
BENCHMARK(BM_StartScreenFrameWithTheAgreement)->Unit(benchmark::kMillisecond);

void BM_AccountDialogLaunchToFirstFrame(benchmark::State& state) {
    // The phone and real-name dialogs need the online services, which this offline start has not.
    static const char* const kDialogs[] = {"UIUserAgreementHalvorn", "UIUpdateApp", "UIUserBlockedTip", "UIShareErrorLog"};
    const char* name = kDialogs[state.range(0)];
    state.SetLabel(name);
    TK::Testing::QuietLog quiet;
    Engine::Testing::TempFolder folder;
    StartWorld world(folder.Path());
    if (!world.started) return state.SkipWithError("the start menu never showed");
    auto* launcher = Engine::FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    for (auto _ : state) {
        launcher->Launch(Brevant::Defined::UiDialogType(name));
        world.app->Step(kFrame);
        world.Draw();
        state.PauseTiming();
        launcher->Hide(Brevant::Defined::UiDialogType(name));
        for (int i = 0; i < 20; ++i) world.app->Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AccountDialogLaunchToFirstFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_LoginTapToTheGameScene(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Testing::TempFolder folder;
        auto world = std::make_unique<StartWorld>(folder.Path());
        if (!world->started) return state.SkipWithError("the start menu never showed");
        const long long before = world->app->GetTime().FrameCount();
        state.ResumeTiming();
        world->pointer.Tap(*Engine::GameObject::Find(kLogin));
        Engine::GameObject* agree = world->RunUntilShown(kAgree);
        if (!agree) return state.SkipWithError("no agreement box");
        world->pointer.Tap(*agree);
        // The sample's configuration offers a forced update over the menu: 进入游戏 is pressed
        // as the headless start presses it.
        Engine::GameObject* enter = world->RunUntilShown(kEnter);
        if (!enter) return state.SkipWithError("进入游戏 never showed");
        enter->GetComponent<Engine::Button>()->Press();
        while (!world->loggedIn && world->app->GetTime().FrameCount() - before < 3600) world->app->Step(kFrame);
        frames = world->app->GetTime().FrameCount() - before;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LoginTapToTheGameScene)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_PhoneRuleAndIdCheck(benchmark::State& state) {
    Brevant::Support::IdCard::IdCardVerify verify;
    const std::string phones[] = {"13800000001", "1380000000", "1380000abcd"};
    const std::string ids[] = {"11010519491231002X", "11010519491231002", "440304199001011233"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Brevant::UI::Channel::IsValidPhoneNumber(phones[i % 3]));
        benchmark::DoNotOptimize(verify.Verify(ids[i % 3]));
        ++i;
    }
}
BENCHMARK(BM_PhoneRuleAndIdCheck);

}  // namespace

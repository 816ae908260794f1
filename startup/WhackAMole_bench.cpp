// The whack-a-mole screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_WAMMenuOpen: 周明轩's menu launched to the end of its first frame (hidden between runs,
//     untimed);
//   - BM_WAMMenuFrame: a frame of the menu, drawn in full;
//   - BM_WAMRoundLoad: the round's scene from the menu's start to its first counted frame (the
//     round's opening), left again between runs, untimed;
//   - BM_WAMRoundFrame: a frame of a round with six moles coming up and the hammer moving,
//     drawn in full.

#include <any>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/events/Input.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/whackamole/WAMGame.h"
#include "ui/whackamole/WAMMenu.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;
using Brevant::UI::WhackAMole::UIWAMGameMenu;
using Brevant::UI::WhackAMole::WAMGameController;

constexpr std::int32_t kA = 102001001;

struct WAMWorld {
    PhoneBenchWorld world{1, true};

    UIWAMGameMenu* OpenMenu() {
        auto* launcher = Engine::FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
        const auto* contact =
            world.game->Resolve<TK::Interface::IConfigGetter>().GetConfig<Brevant::Config::ContactConfig>(kA);
        if (!launcher || !contact) return nullptr;
        launcher->Prepare(Brevant::Defined::UiDialogType("UIWAMGameMenu")).SetArguments({std::any(contact)}).Launch();
        Frame();
        UIWAMGameMenu* menu = Engine::FindObjectOfType<UIWAMGameMenu>();
        return menu && menu->GetGameObject().ActiveInHierarchy() ? menu : nullptr;
    }
    WAMGameController* StartRound(UIWAMGameMenu& menu) {
        menu.OnClick();
        for (int i = 0; i < 900 && !Round(); ++i) world.game->Frame();
        return Round();
    }
    static WAMGameController* Round() { return Engine::FindObjectOfType<WAMGameController>(); }
    void Leave(WAMGameController& round) {
        round.StopGame();
        for (int i = 0; i < 900 && Round(); ++i) world.game->Frame();
        world.game->Frames(5);
    }
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
};

void BM_WAMMenuOpen(benchmark::State& state) {
    WAMWorld w;
    if (!w.world.Opened()) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        UIWAMGameMenu* menu = w.OpenMenu();
        state.PauseTiming();
        if (!menu) {
            state.ResumeTiming();
            return state.SkipWithError("the menu did not open");
        }
        menu->HideDirectly();
        w.world.game->Seconds(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WAMMenuOpen)->Unit(benchmark::kMillisecond);

void BM_WAMMenuFrame(benchmark::State& state) {
    WAMWorld w;
    if (!w.world.Opened() || !w.OpenMenu()) return state.SkipWithError("the menu did not open");
    w.world.game->Seconds(0.5);
    for (auto _ : state) w.Frame();
}
BENCHMARK(BM_WAMMenuFrame)->Unit(benchmark::kMillisecond);

void BM_WAMRoundLoad(benchmark::State& state) {
    WAMWorld w;
    UIWAMGameMenu* menu = w.world.Opened() ? w.OpenMenu() : nullptr;
    if (!menu) return state.SkipWithError("the menu did not open");
    for (auto _ : state) {
        WAMGameController* round = w.StartRound(*menu);
        if (!round) return state.SkipWithError("the round did not load");
        w.Frame();
        state.PauseTiming();
        w.Leave(*round);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WAMRoundLoad)->Unit(benchmark::kMillisecond);

void BM_WAMRoundFrame(benchmark::State& state) {
    WAMWorld w;
    UIWAMGameMenu* menu = w.world.Opened() ? w.OpenMenu() : nullptr;
    WAMGameController* round = menu ? w.StartRound(*menu) : nullptr;
    if (!round) return state.SkipWithError("the round did not load");
    w.world.game->Seconds(1.1, 1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            state.PauseTiming();
            round->ShowTargets(6);  // six moles coming up again
            round->timeLeftTimer = 30;  // the round never ends while measured
            state.ResumeTiming();
        }
        // The pointer sweeps across, so the hammer moves every frame.
        const float x = static_cast<float>(100 + (frame * 37) % 880);
        if (frame == 0) Engine::Input::InjectPointerDown(0, {x, 1200});
        else Engine::Input::InjectPointerMove(0, {x, 1200});
        ++frame;
        w.Frame();
    }
    Engine::Input::InjectPointerUp(0, {540, 1200});
}
BENCHMARK(BM_WAMRoundFrame)->Unit(benchmark::kMillisecond);

}  // namespace

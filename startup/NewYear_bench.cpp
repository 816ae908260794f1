// The new-year screens in the headless game over the sample content on the event's second day,
// at 1080 x 2340 on the software renderer, each frame drawn in full:
//   - BM_FirecrackerFrame: a frame of the firecracker screen while Normal's frame sequence and
//     the red pack's countdown run (lit again whenever its sequence has ended);
//   - BM_FirecrackerOpen / BM_NewYearHubOpen: the dialog launched by name to the end of its
//     first frame (hidden again between runs, untimed).
// Goals and the last release figures are in README.md's table.

#include <string>

#include <benchmark/benchmark.h>

#include "logic/chunjie/ChunjieEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/events/UIChunjieFire.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

using Brevant::Installers::Testing::GameSessionOptions;
using Brevant::Installers::Testing::PhoneBenchWorld;

constexpr const char* kRoot = "SceneContext/Canvas/UiManagerDefault/DialogRoot/";

GameSessionOptions NewYear() {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

struct NewYearWorld {
    PhoneBenchWorld world{1, true, NewYear()};
    Brevant::UI::DialogLauncher::UIDialogLauncher* dialogs = nullptr;

    NewYearWorld() {
        if (!world.Opened()) return;
        dialogs = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    }
    Engine::GameObject* Shown(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(std::string(kRoot) + name);
        return go && go->ActiveInHierarchy() ? go : nullptr;
    }
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    void TimeOpening(benchmark::State& state, const char* name) {
        for (auto _ : state) {
            dialogs->Launch(Brevant::Defined::UiDialogType(name));
            Frame();
            state.PauseTiming();
            Engine::GameObject* shown = Shown(name);
            if (!shown) return state.SkipWithError("the dialog did not show");
            dialogs->Hide(Brevant::Defined::UiDialogType(name));
            world.game->Seconds(1);
            state.ResumeTiming();
        }
    }
};

void BM_FirecrackerFrame(benchmark::State& state) {
    NewYearWorld w;
    if (!w.dialogs) return state.SkipWithError("the game did not open");
    w.world.game->Resolve<Brevant::BusinessLogic::Chunjie::ChunjieEvent>().SetDebugMode(true);  // lit again and again
    w.dialogs->Launch(Brevant::Defined::UiDialogType("UIChunjieFireHelp"));
    w.world.game->Seconds(1);
    Engine::GameObject* dialog = w.Shown("UIChunjieFireHelp");
    auto* fire = dialog ? dialog->GetComponentInChildren<Brevant::UI::Events::UIChunjieFire>() : nullptr;
    if (!fire) return state.SkipWithError("the firecrackers did not show");
    for (auto _ : state) {
        if (!fire->gifPlayerNormal.Get()->IsPlaying()) {
            state.PauseTiming();
            fire->OnNormal();
            state.ResumeTiming();
        }
        w.Frame();
    }
}
BENCHMARK(BM_FirecrackerFrame)->Unit(benchmark::kMillisecond);

void BM_FirecrackerOpen(benchmark::State& state) {
    NewYearWorld w;
    if (!w.dialogs) return state.SkipWithError("the game did not open");
    w.TimeOpening(state, "UIChunjieFireHelp");
}
BENCHMARK(BM_FirecrackerOpen)->Unit(benchmark::kMillisecond);

void BM_NewYearHubOpen(benchmark::State& state) {
    NewYearWorld w;
    if (!w.dialogs) return state.SkipWithError("the game did not open");
    w.TimeOpening(state, "UIChunjieEvent");
}
BENCHMARK(BM_NewYearHubOpen)->Unit(benchmark::kMillisecond);

}  // namespace

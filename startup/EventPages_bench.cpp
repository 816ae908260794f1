// The hide-and-seek and double-seventh screens in the headless game over the sample content
// (the hide-and-seek event's second day), at 1080 x 2340 on the software renderer:
//   - BM_ShopOpenWithLeaf: the shop launched to the end of its first frame, its two leaves asking
//     the daily controller (TryShow) and, every third opening, one set up with a character
//     (closed again between runs, untimed; a shown character is caught untimed);
//   - BM_HideAndSeekDialogOpen / BM_QixiHubOpen: the dialog launched to the end of its first
//     frame (hidden again between runs, untimed);
//   - BM_HideAndSeekDialogFrame: a frame of the open dialog, drawn in full.
// Goals and the last release figures are in README.md's table.

#include <string>

#include <benchmark/benchmark.h>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/events/UIHideAndSeek.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

using Brevant::Installers::Testing::GameSessionOptions;
using Brevant::Installers::Testing::PhoneBenchWorld;
using Brevant::UI::Events::UIHideAndSeekLeaf;

constexpr std::int32_t kShopApp = 101001014;

GameSessionOptions EventDay() {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

struct EventWorld {
    PhoneBenchWorld world{1, true, EventDay()};
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;
    Brevant::UI::DialogLauncher::UIDialogLauncher* dialogs = nullptr;

    EventWorld() {
        if (!world.Opened()) return;
        world.game->Resolve<TK::GameBase::IItemUpdater>().AddItem(kShopApp, 1);
        world.game->Seconds(1);
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
        dialogs = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    }
    void Frame() {
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    static bool Shown(const std::string& path) {
        Engine::GameObject* go = Engine::GameObject::Find("SceneContext/Canvas/" + path);
        return go && go->ActiveInHierarchy();
    }
    // A character a leaf holds is caught, so the counting goes on.
    static void CatchShown() {
        for (auto* leaf : Engine::GameObject::Find("SceneContext/Canvas")->GetComponentsInChildren<UIHideAndSeekLeaf>(true))
            if (leaf->Target() != Brevant::Defined::HideAndSeekTarget::NotSpecified) leaf->OnTargetFound();
    }
};

void BM_ShopOpenWithLeaf(benchmark::State& state) {
    EventWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        world.apps->Launch(kShopApp);
        world.Frame();
        state.PauseTiming();
        if (!EventWorld::Shown("UiManagerApps/DialogRoot/UIShop")) return state.SkipWithError("the shop did not show");
        EventWorld::CatchShown();
        world.apps->KillAll();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpenWithLeaf)->Unit(benchmark::kMillisecond);

void OpenDialog(benchmark::State& state, const char* name) {
    EventWorld world;
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    const std::string path = std::string("UiManagerDefault/DialogRoot/") + name;
    for (auto _ : state) {
        world.dialogs->Prepare(Brevant::Defined::UiDialogType(name)).Launch();
        world.Frame();
        state.PauseTiming();
        if (!EventWorld::Shown(path)) return state.SkipWithError("the dialog did not show");
        world.dialogs->Hide(Brevant::Defined::UiDialogType(name));
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
void BM_HideAndSeekDialogOpen(benchmark::State& state) { OpenDialog(state, "UIHideAndSeekEvent"); }
void BM_QixiHubOpen(benchmark::State& state) { OpenDialog(state, "UIQixiEvent"); }
BENCHMARK(BM_HideAndSeekDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QixiHubOpen)->Unit(benchmark::kMillisecond);

void BM_HideAndSeekDialogFrame(benchmark::State& state) {
    EventWorld world;
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    world.dialogs->Prepare(Brevant::Defined::UiDialogType("UIHideAndSeekEvent")).Launch();
    world.world.game->Seconds(1);
    if (!EventWorld::Shown("UiManagerDefault/DialogRoot/UIHideAndSeekEvent")) return state.SkipWithError("the dialog did not show");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_HideAndSeekDialogFrame)->Unit(benchmark::kMillisecond);

}  // namespace

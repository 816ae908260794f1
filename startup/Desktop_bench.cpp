// The desktop in the headless game over the sample content, at 1080 x 2340 on the software
// renderer (a new player's desktop of four icons, after the login):
//   - BM_DesktopFrame: one frame with the desktop, drawn in full;
//   - BM_DesktopOpen: the desktop launched again through the app launcher to the end of the
//     first frame that shows it (its icons laid out again, drawn);
//   - BM_DesktopRebuild40Apps: the icons laid out again, as after an app is picked, for a
//     desktop configuration of 40 owned apps; reported: allocations per rebuild and how many
//     icons came out of the pool (the rest were made new).
// The 64 overlapping one-shots mixed per frame are ui/audio's BM_SixtyFourOverlappingOneShotsPerFrame.

#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/CountingOperatorNew.h"
#include "framework/testing/QuietLog.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/spawn/SpawnPool.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

using Brevant::UI::App::Desktop;

constexpr std::int32_t kDesktopConfig = 101002001;

// A new player's game, logged in, its desktop shown.
struct DesktopWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Desktop* desktop = nullptr;
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    DesktopWorld() : PhoneBenchWorld(2, /*phoneScreen=*/false) {
        if (!Opened()) return;
        desktop = Engine::SceneManager::Current().FindObjectOfType<Desktop>();
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    bool Ready() const { return desktop && apps; }
};

void BM_DesktopFrame(benchmark::State& state) {
    DesktopWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop did not open");
        return;
    }
    for (auto _ : state) {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond);

void BM_DesktopOpen(benchmark::State& state) {
    DesktopWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop did not open");
        return;
    }
    const auto* config = world.game->Configs().GetConfig<Brevant::Config::AppConfig>(kDesktopConfig);
    for (auto _ : state) {
        world.apps->Launch(*config);
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_DesktopOpen)->Unit(benchmark::kMillisecond);

void BM_DesktopRebuild40Apps(benchmark::State& state) {
    DesktopWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop did not open");
        return;
    }
    // 40 entries over the apps a new player owns (messenger, settings, mail, weather).
    Brevant::Config::DesktopConfig forty;
    forty.Id = kDesktopConfig;
    const std::int32_t owned[] = {101001001, 101001009, 101001017, 101001011};
    for (int i = 0; i < 40; ++i)
        forty.AppConfigs.emplace_back(world.game->Configs().GetConfig<Brevant::Config::AppConfig>(owned[i % 4]));
    world.desktop->Configure(forty);  // the pool holds 40 icons from now on
    const int madeBefore = world.desktop->pool.Get()->SpawnedCount() + world.desktop->pool.Get()->WaitingCount();
    long allocations = 0;
    long rebuilds = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        world.desktop->Configure(forty);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++rebuilds;
    }
    const int made = world.desktop->pool.Get()->SpawnedCount() + world.desktop->pool.Get()->WaitingCount();
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(rebuilds);
    state.counters["icons"] = static_cast<double>(world.desktop->Icons().size());
    state.counters["made_new"] = static_cast<double>(made - madeBefore);
}
BENCHMARK(BM_DesktopRebuild40Apps)->Unit(benchmark::kMicrosecond);

}  // namespace

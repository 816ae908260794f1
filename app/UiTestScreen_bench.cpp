// Frames of the UI test screen through Application::Step with a headless game view, at
// 405 x 720 and 1080 x 2340: idle, its list scrolling, a whole redraw. Goals and the last
// release figures: README.md, "Benchmarks".

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/assets/AssetDatabase.h"
#include "platform/content/TemplateLoader.h"
#include "app/UiTestScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/window/testing/HeadlessFrames.h"

// The authored UI test screen, frame by frame through Application::Step with a headless game
// view, as the smoke program shows it (the system's CJK face when there is one).

namespace Engine {
namespace {

struct TestScreen {
    Testing::HeadlessFrames frames;
    std::unique_ptr<AssetDatabase> db;
    TypedAssetHandle<GameObject> handle;
    ScrollRect* list = nullptr;

    TestScreen(int width, int height) : frames(width, height) {
        AssetDatabaseOptions dbOptions;
        dbOptions.contentRoot = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "samples";
        db = std::make_unique<AssetDatabase>(frames.app->Loop(), dbOptions);
        if (!db->LoadCatalogue()) return;
        handle = db->LoadAssetAsync<GameObject>("templates/UiTestScreen");
        frames.Step();
        if (!handle.Result()) return;
        GameObject* screen = InstantiateTemplate(*handle.Result());
        UiTestScreen* root = screen ? screen->GetComponent<UiTestScreen>() : nullptr;
        if (!root) return;
        root->ApplyFont(frames.TextFace());
        if (GameObject* go = screen->FindByPath("List")) list = go->GetComponent<ScrollRect>();
        for (int i = 0; i < 3; ++i) frames.Step();
    }
    ~TestScreen() { handle.Release(); }
    bool Ready(benchmark::State& state) const {
        if (list) return true;
        state.SkipWithError("the UI test screen did not load");
        return false;
    }
    void Report(benchmark::State& state) const { frames.Report(state); }
};

// Nothing moves.
void BM_UiTestScreenIdleFrame(benchmark::State& state) {
    TestScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    for (auto _ : state) screen.frames.Step();
    screen.Report(state);
}

// The list of 50 rows scrolls back and forth, a little every frame.
void BM_UiTestScreenScrollFrame(benchmark::State& state) {
    TestScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    float at = 1, step = -0.01f;
    for (auto _ : state) {
        at += step;
        if (at < 0 || at > 1) step = -step, at += 2 * step;
        screen.list->SetVerticalNormalizedPosition(at);
        screen.frames.Step();
    }
    screen.Report(state);
}

// The whole screen drawn every frame: the cost without partial redraws.
void BM_UiTestScreenFullRedraw(benchmark::State& state) {
    TestScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    for (auto _ : state) screen.frames.StepRedrawingAll();
    screen.Report(state);
}

BENCHMARK(BM_UiTestScreenIdleFrame)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiTestScreenScrollFrame)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiTestScreenFullRedraw)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine

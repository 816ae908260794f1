// The newbie guides' mask in the headless game over the sample content, at 1080 x 2340 on the
// software renderer (a new player's desktop after the newbie start):
//   - BM_MaskFadeInFrame: one frame of the mask fading in with its hole over the schedule
//     app's icon, drawn in full;
//   - BM_GuideFirstStep: the schedule guide made and its trigger met (the app owned) to the end
//     of the frame whose mask shows its first hole, drawn;
//   - BM_MaskMeshRebuild and BM_MaskClickFilter: one rebuild of the mask's mesh and one hit
//     test, with the allocations per call reported.

#include <benchmark/benchmark.h>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/testing/BenchAllocations.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/guides/HighlightMask.h"
#include "ui/guides/NewbieGuide.h"

namespace {

using Brevant::UI::Guide::HighlightMask;

constexpr std::int32_t kScheduleGuide = 106002001;

struct MaskWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    HighlightMask* mask = nullptr;
    Brevant::UI::Guide::NewbieGuideManager* manager = nullptr;
    Engine::RectTransform* icon = nullptr;

    MaskWorld() : PhoneBenchWorld(2, /*phoneScreen=*/false) {
        if (!Opened()) return;
        mask = Engine::FindObjectOfType<HighlightMask>();
        manager = Engine::FindObjectOfType<Brevant::UI::Guide::NewbieGuideManager>();
        Engine::GameObject* go =
            Engine::GameObject::Find("SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
        icon = go ? go->GetRectTransform() : nullptr;
    }
    bool Ready() const { return mask && manager && icon; }
};

void BM_MaskFadeInFrame(benchmark::State& state) {
    MaskWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop or the mask did not open");
        return;
    }
    for (auto _ : state) {
        world.mask->Show(*world.icon, true);  // the fade starts again each frame
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_MaskFadeInFrame)->Unit(benchmark::kMillisecond);

void BM_GuideFirstStep(benchmark::State& state) {
    MaskWorld world;
    const auto* record = world.Opened()
                             ? world.game->Configs().GetConfig<Brevant::Config::NewbieGuideConfig>(kScheduleGuide)
                             : nullptr;
    if (!world.Ready() || !record) {
        state.SkipWithError("the desktop, the mask or the guide's record is missing");
        return;
    }
    int shown = 0;
    for (auto _ : state) {
        Brevant::UI::Guide::NewbieGuideBase* guide = world.manager->CreateGuide(*record);
        for (int i = 0; i < 3 && !world.mask->Shown(); ++i) world.game->Frame();
        world.renderer.Render(world.frame);
        shown += world.mask->Shown() ? 1 : 0;
        state.PauseTiming();
        if (guide) Engine::Destroy(guide->GetGameObject());
        world.game->Frame();
        state.ResumeTiming();
    }
    state.counters["shown"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GuideFirstStep)->Unit(benchmark::kMillisecond);

void BM_MaskMeshRebuild(benchmark::State& state) {
    MaskWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop or the mask did not open");
        return;
    }
    world.mask->Show(*world.icon, false);
    world.game->Frame();
    long allocations = 0;
    long calls = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        world.mask->SetVerticesDirty();
        world.mask->Rebuild();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++calls;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_MaskMeshRebuild)->Unit(benchmark::kMicrosecond);

void BM_MaskClickFilter(benchmark::State& state) {
    MaskWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the desktop or the mask did not open");
        return;
    }
    world.mask->Show(*world.icon, false);
    world.game->Frame();
    const Engine::Vector4 hole = world.mask->InnerAreaAbsolute();
    const Engine::Vector2 points[] = {{(hole.x + hole.z) / 2, (hole.y + hole.w) / 2}, {540, 2300}};
    long allocations = 0;
    long calls = 0;
    int i = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        benchmark::DoNotOptimize(world.mask->IsRaycastLocationValid(points[i++ & 1], nullptr));
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++calls;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_MaskClickFilter)->Unit(benchmark::kNanosecond);

}  // namespace

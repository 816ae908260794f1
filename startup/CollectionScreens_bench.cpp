// The collection screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, a new player's game after the login:
//   - BM_MemoirFrame: one frame with the memoir open on its all-contacts tab, drawn in full;
//   - BM_MemoirOpen: the memoir launched from the desktop to the end of the first frame that
//     shows it (its years grouped, its grid laid out, drawn);
//   - BM_MemoirTabSwitch1000Memories: with 1,000 memories over 30 years, half of them owned, a
//     switch between the all tab and a contact's tab to the end of the next frame;
//   - BM_MemoirScrollFrame1000Memories: with those, one frame of the grid scrolled by a step;
//   - BM_AlbumOpen500Illustrations: the album with 500 cards of the main story opened from the
//     memoir to the end of the first frame that shows it;
//   - BM_ShareCaptureTurnAndEncode: the share dialog's work on a whole 1080 x 2340 frame of the
//     memoir: read back, turned a quarter turn, encoded as PNG.

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/IllustrationConfig.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "platform/window/ScreenCapture.h"
#include "ui/clue/IllustrationShare.h"
#include "ui/schedule/UIMemoir.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

namespace Cfg = Brevant::Config;
using Brevant::UI::Schedule::UIMemoir;

constexpr std::int32_t kMemoirApp = 101001008;

struct CollectionWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    CollectionWorld() : PhoneBenchWorld(2) {
        if (!Opened()) return;
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    bool Ready() const { return apps != nullptr; }
    void Own1000Memories() {
        auto& configs = game->Configs();
        auto& updater = game->Resolve<TK::GameBase::IItemUpdater>();
        for (int i = 0; i < 1000; ++i) {
            auto memory = std::make_unique<Cfg::MemoryConfig>();
            memory->Id = 114001100 + i;
            memory->Name = "回忆" + std::to_string(i);
            memory->ImageRef = "timeline/rainy_cafe";
            memory->lockDescription = "完成日程后解锁";
            const int year = 1990 + i % 30, month = 1 + i % 12, day = 1 + i % 28;
            memory->OccurrenceTime = std::to_string(year) + "/" + (month < 10 ? "0" : "") + std::to_string(month) + "/" +
                                     (day < 10 ? "0" : "") + std::to_string(day);
            memory->Owner.SetTarget(configs.GetBaseConfig(i % 2 ? 102001001 : 102001002));
            memory->Hp.Num = 1;
            configs.AddConfig(std::move(memory));
        }
        for (int i = 0; i < 1000; i += 2) updater.AddItem(114001100 + i, 1);
        game->Seconds(1);
    }
    void Own500Illustrations() {
        auto& configs = game->Configs();
        for (int i = 0; i < 500; ++i) {
            auto card = std::make_unique<Cfg::IllustrationConfig>();
            card->Id = 121001100 + i;
            card->Name = "插画" + std::to_string(i);
            card->ImageRef = "illustrations/cafe_card";
            card->Description = "很多插画中的一张。";
            card->UnlockCondition = "尚未解锁";
            card->Order = 500 - i;
            configs.AddConfig(std::move(card));
        }
    }
    void Draw() {
        game->Frame();
        renderer.Render(frame);
        benchmark::DoNotOptimize(frame.GetPixel(540, 1170));
    }
    UIMemoir* Open() {
        apps->Launch(kMemoirApp);
        Draw();
        return Engine::SceneManager::Current().FindObjectOfType<UIMemoir>();
    }
    void Close() {
        apps->KillAll();
        game->Seconds(1);
    }
};

void BM_MemoirFrame(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Open();
    world.game->Seconds(1);
    for (auto _ : state) {
        world.frame.Clear({0, 0, 0, 255});
        world.Draw();
    }
}
BENCHMARK(BM_MemoirFrame)->Unit(benchmark::kMillisecond);

void BM_MemoirOpen(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    for (auto _ : state) {
        world.Open();
        state.PauseTiming();
        world.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoirOpen)->Unit(benchmark::kMillisecond);

void BM_MemoirTabSwitch1000Memories(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own1000Memories();
    UIMemoir* memoir = world.Open();
    if (!memoir) {
        state.SkipWithError("no memoir");
        return;
    }
    world.game->Seconds(1);
    bool all = false;
    for (auto _ : state) {
        memoir->OnSelectContact(all ? 0 : 102001001);
        all = !all;
        world.Draw();
    }
    state.counters["cells"] = static_cast<double>(memoir->uiMemoryGrid.Get()->CellModels().size());
}
BENCHMARK(BM_MemoirTabSwitch1000Memories)->Unit(benchmark::kMillisecond);

void BM_MemoirScrollFrame1000Memories(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own1000Memories();
    UIMemoir* memoir = world.Open();
    auto* scroll = memoir ? memoir->uiMemoryGrid.Get()->GetGameObject().GetComponent<Engine::ScrollRect>() : nullptr;
    if (!scroll) {
        state.SkipWithError("no grid");
        return;
    }
    world.game->Seconds(1);
    float position = 1;
    for (auto _ : state) {
        position -= 0.002f;
        if (position < 0) position = 1;
        scroll->SetVerticalNormalizedPosition(position);
        world.Draw();
    }
}
BENCHMARK(BM_MemoirScrollFrame1000Memories)->Unit(benchmark::kMillisecond);

void BM_AlbumOpen500Illustrations(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own500Illustrations();
    UIMemoir* memoir = world.Open();
    if (!memoir) {
        state.SkipWithError("no memoir");
        return;
    }
    world.game->Seconds(1);
    for (auto _ : state) {
        memoir->OnOpenAlbum();
        world.Draw();
        state.PauseTiming();
        world.Close();
        memoir = world.Open();
        world.game->Seconds(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AlbumOpen500Illustrations)->Unit(benchmark::kMillisecond);

void BM_ShareCaptureTurnAndEncode(benchmark::State& state) {
    CollectionWorld world;
    if (!world.Ready() || !world.Open()) {
        state.SkipWithError("no memoir");
        return;
    }
    world.game->Seconds(1);
    world.Draw();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto capture = world.frame.ReadPixels(0, 0, 1080, 2340);
        const auto png = Engine::ScreenCapture::EncodeToPNG(*Brevant::UI::Clue::TurnQuarterCounterClockwise(*capture));
        if (!png) return state.SkipWithError("the picture did not encode");
        bytes = png->size();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareCaptureTurnAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace

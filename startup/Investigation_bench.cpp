// The investigation screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_InvestigationMarketFrame: a frame of the detective market on its card, drawn in full;
//   - BM_InvestigationMarketOpen: the market launched through the app launcher to the end of the
//     first frame that shows it (closed again between runs, untimed);
//   - BM_InvestigationReportFrame: a frame of the report at its end panel, drawn in full;
//   - BM_DailyDetectives1000x365: the day's selection over 1,000 owned detectives for each day
//     of a year;
//   - BM_InvestigationReport500: a report of 500 lines read by taps (a tap completes a line, the
//     next advances), allocations per bubble counted;
//   - BM_InvestigationProgressList100: the progress list opened over 100 records, to the end of
//     its first frame.
// Goals and the last release figures are in README.md's table.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/InvestigationConfigs.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/testing/BenchAllocations.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

namespace BL = Brevant::BusinessLogic;
using Brevant::Installers::Testing::InvestigationDriver;
using Brevant::Installers::Testing::PhoneBenchWorld;

constexpr std::int32_t kMarketApp = 101001004, kDetective = 102004001, kA = 102001001, kL1 = 103001001;

Brevant::Installers::Testing::GameSessionOptions OnTheDay() {
    Brevant::Installers::Testing::GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

// A new player with the detective, contact A and its lead, as the story grants them.
struct InvestigationWorld {
    PhoneBenchWorld world{1, true, OnTheDay()};
    std::unique_ptr<InvestigationDriver> driver;
    InvestigationDriver* run = nullptr;
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    InvestigationWorld() {
        if (!world.Opened()) return;
        auto& game = *world.game;
        for (std::int32_t id : {kDetective, kA, kL1}) game.Request().AcquireItem(id, 1);
        game.Seconds(1);
        driver = std::make_unique<InvestigationDriver>(game);
        run = driver.get();
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    // Drawn in full: a cleared target is painted whole.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    // Appointed on A, the minute waited, the result downloaded: the report's first line shows.
    bool ToReport() {
        if (!run || !run->AppointOn(kA)) return false;
        world.game->Seconds(61);
        return run->OpenProgress() && run->Download();
    }
};

void BM_InvestigationMarketFrame(benchmark::State& state) {
    InvestigationWorld world;
    if (!world.run || !world.run->OpenMarket()) return state.SkipWithError("the market did not open");
    world.world.game->Seconds(3);
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_InvestigationMarketFrame)->Unit(benchmark::kMillisecond);

void BM_InvestigationMarketOpen(benchmark::State& state) {
    InvestigationWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        world.apps->Launch(kMarketApp);
        world.Frame();
        state.PauseTiming();
        if (!InvestigationDriver::Market()) return state.SkipWithError("the market did not show");
        world.apps->KillAll();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InvestigationMarketOpen)->Unit(benchmark::kMillisecond);

void BM_InvestigationReportFrame(benchmark::State& state) {
    InvestigationWorld world;
    if (!world.ToReport() || !world.run->ReadReport()) return state.SkipWithError("the report did not reach its end");
    world.world.game->Seconds(1);
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_InvestigationReportFrame)->Unit(benchmark::kMillisecond);

class FixedClock : public TK::Date::IDateTime {
public:
    Engine::DateTime now;
    bool HasCalibrated() const override { return true; }
    Engine::DateTime Now() const override { return now; }
    Engine::DateTime Tomorrow() const override { return now.Date().AddDays(1); }
    Engine::DateTime Today() const override { return now.Date(); }
    bool IsHoliday(Engine::DateTime) const override { return false; }
};

void BM_DailyDetectives1000x365(benchmark::State& state) {
    PhoneBenchWorld world{0, false, OnTheDay()};
    if (!world.Opened()) return state.SkipWithError("the game did not open");
    auto& game = *world.game;
    const auto* sample = game.Configs().GetConfig<Brevant::Config::DetectiveConfig>(kDetective);
    for (int i = 0; i < 1000; ++i) {
        auto config = std::make_unique<Brevant::Config::DetectiveConfig>(*sample);
        config->Id = 102004100 + i;
        game.Configs().AddConfig(std::move(config));
        game.Request().AcquireItem(102004100 + i, 1);
    }
    FixedClock clock;
    const Engine::DateTime first = game.Now().Date();
    BL::Detective::DailyDetectivesGenerator generator;
    generator.Construct(clock, game.Resolve<TK::GameBase::IItemListGetter>());
    generator.capacityRange = {1, 4};
    generator.detectivePickStep = 3;
    std::size_t picked = 0;
    for (auto _ : state) {
        for (int day = 0; day < 365; ++day) {
            clock.now = first.AddDays(day);
            generator.Construct(clock, game.Resolve<TK::GameBase::IItemListGetter>());
            picked += generator.DailyDetectives().size();
        }
    }
    benchmark::DoNotOptimize(picked);
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_DailyDetectives1000x365)->Unit(benchmark::kMillisecond);

// A lead whose report is `lines` lines of the detective, one after another.
std::string LongReport(int lines) {
    std::string nodes;
    for (int i = 1; i <= lines; ++i) {
        if (i > 1) nodes += ",\n";
        nodes += R"({"id": )" + std::to_string(i) + R"(, "$type": "SayNode", "actor": "老陈", "connections": [)" +
                 (i < lines ? std::to_string(i + 1) : std::string()) + R"(], "statement": "第)" + std::to_string(i) +
                 R"(句：周明轩每周三都会去一趟画室。"})";
    }
    return R"({"name": "lead_long", "$type": "BrevantDialogueTree", "start": 1, "actors": [{"name": "老陈"}], "nodes": [)" +
           nodes + "]}";
}

void BM_InvestigationReport500(benchmark::State& state) {
    constexpr int kLines = 500;
    InvestigationWorld world;
    if (!world.run) return state.SkipWithError("the game did not open");
    Engine::Testing::TempFolder folder;
    std::ofstream(folder.Path() / "lead_long.json") << LongReport(kLines);
    auto& game = *world.world.game;
    game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().LoadFolder(folder.Path().string());
    auto* lead = const_cast<Brevant::Config::LeadConfig*>(game.Configs().GetConfig<Brevant::Config::LeadConfig>(kL1));
    lead->Dialogue.Name = "lead_long";
    if (!world.ToReport()) return state.SkipWithError("the report did not open");
    auto* chat = InvestigationDriver::Result()->chat.Get();
    long allocations = 0;
    std::size_t bubbles = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        // Each line: a tap completes it, the next shows the following one.
        for (int i = 0; i < kLines && InvestigationDriver::Result(); ++i) {
            world.run->TapReport();
            world.run->TapReport();
        }
        allocations += TK::Testing::g_benchAllocations.load() - before;
        bubbles += chat->Cells().size();
        state.PauseTiming();
        if (chat->Cells().size() < static_cast<std::size_t>(kLines)) return state.SkipWithError("not every line showed");
        // Read once; the following runs review it from the list.
        world.run->ConfirmReport();
        if (!world.run->Review(0)) return state.SkipWithError("the review did not open");
        chat = InvestigationDriver::Result()->chat.Get();
        state.ResumeTiming();
    }
    state.counters["allocations_per_bubble"] = bubbles ? static_cast<double>(allocations) / static_cast<double>(bubbles) : 0;
}
BENCHMARK(BM_InvestigationReport500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InvestigationProgressList100(benchmark::State& state) {
    InvestigationWorld world;
    if (!world.run) return state.SkipWithError("the game did not open");
    auto& game = *world.world.game;
    // 100 finished investigations of the detective on A.
    auto& records = game.Resolve<BL::Detective::InvestigationRecord::Factory>();
    for (int i = 0; i < 100; ++i) {
        BL::Detective::InvestigationRecord* record = records.Create(kDetective, kA);
        record->LeadId = kL1;
        record->SetRecordState(Brevant::Defined::InvestigationRecordState::Finished);
    }
    game.Seconds(1);
    Engine::GameObject* button = InvestigationDriver::At(InvestigationDriver::kButton);
    auto* progress = button ? button->GetComponent<Brevant::UI::Investigation::UIBtnInvestigationProgress>() : nullptr;
    if (!progress) return state.SkipWithError("no desktop button");
    for (auto _ : state) {
        progress->OnClick();
        world.Frame();
        state.PauseTiming();
        auto* list = InvestigationDriver::List();
        if (!list || list->Rows().size() != 100) return state.SkipWithError("not 100 rows");
        world.run->CloseProgress();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InvestigationProgressList100)->Unit(benchmark::kMillisecond);

}  // namespace

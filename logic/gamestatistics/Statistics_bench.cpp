// The local statistics sink under many currency events (each one log line), the save of the
// game's archive with a record of many log lines (text size and time by the number of lines),
// and the notice order of 1,000 notices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/defined/Constants.h"
#include "framework/testing/ManualDateTime.h"
#include "framework/testing/QuietLog.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/notice/NoticeGetter.h"
#include "logic/signals/CurrencySignals.h"
#include "framework/persistence/PersistInventory.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/Random.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/SignalBus.h"

namespace {

using namespace Brevant::BusinessLogic;

constexpr int kEvents = 100'000;

// Each iteration gets a new project, so the log list does not carry over lines from the previous
// one. Building and tearing down the project happen with the timer paused; only the firing is
// measured.
void BM_LocalSinkCurrencyEvents(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Testing::RulesProject>(prefs);
        auto& bus = run->Resolve<Engine::SignalBus>();
        state.ResumeTiming();
        // Amounts run from 1 to 50 and repeat, so no event has a zero amount.
        for (int i = 0; i < kEvents; ++i) bus.Fire(Signals::OnAcquireCurrencySignal(i % 50 + 1, Constants::GCoinId, "dh"));
        state.PauseTiming();
        benchmark::DoNotOptimize(run->Resolve<GameStatistics::LocalGameStat>().coinAdd.size());
        // The project is destroyed before the timer resumes, otherwise its teardown would count as
        // event time.
        run.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_LocalSinkCurrencyEvents)->Unit(benchmark::kMillisecond);

// A save of the game's archive (the on-disk one, written atomically) holding the inventory and
// the local record with `lines` log lines; "bytes" is the archive text.
void BM_SaveWithLogLines(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    const auto lines = static_cast<std::size_t>(state.range(0));
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject run(prefs);
    auto& local = run.Resolve<GameStatistics::LocalGameStat>();
    Engine::Testing::TempFolder folder;
    Archive::EasySaveArchive archive(folder.Path());
    archive.Construct(run.notifications, nullptr, &run.Resolve<TK::GameBase::IItemGetter>());
    // The registry is filled before the archive receives it, and the archive is loaded after that.
    TK::Interface::PersistInventory registry(run.container);
    registry.Add(run.Inventory());
    registry.Add(local);
    archive.Register(registry);
    archive.CreateAndLoad("bench");
    for (std::size_t i = 0; i < lines; ++i) local.coinAdd.push_back("2412312359|" + std::to_string(i % 500) + "|r_116005001");
    for (auto _ : state) archive.Save();
    // Exported after the timed loop, so producing the text for the size is not measured.
    state.counters["bytes"] = static_cast<double>(archive.Export().size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
}
// The run with no lines is the baseline: the cost of saving the inventory and an otherwise plain
// record.
BENCHMARK(BM_SaveWithLogLines)->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SortNotices(benchmark::State& state) {
    TK::Testing::ManualDateTime clock;
    const Engine::DateTime now = clock.Now();
    // A fixed seed gives the same sequence of draws in each run, so timings stay comparable.
    Engine::Random random(7);
    std::vector<Brevant::Defined::Notice> notices(1'000);
    for (auto& n : notices) {
        n.Order = random.Range(0, 100);
        // A negative draw puts the begin date in the future, and below it an expiry in the past,
        // so the list mixes current notices with ones not yet begun or already expired.
        n.BeginDate = now - Engine::TimeSpan::FromDays(random.Range(-3, 10));
        n.ExpireDate = now + Engine::TimeSpan::FromDays(random.Range(-3, 10));
    }
    NoticeUtils::NoticeGetter getter;
    getter.Construct(nullptr, clock);
    for (auto _ : state) {
        state.PauseTiming();
        // The list is handed over anew in each iteration, untimed, so that Get cannot profit from
        // the previous iteration's result.
        getter.OnNoticeListFetched(notices);
        state.ResumeTiming();
        const std::vector<Brevant::Defined::Notice>* sorted = nullptr;
        benchmark::DoNotOptimize(getter.Get(sorted));
    }
}
BENCHMARK(BM_SortNotices)->Unit(benchmark::kMicrosecond);

}  // namespace

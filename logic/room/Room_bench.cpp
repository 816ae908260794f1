// The room app's pick over a large wardrobe: 5,000 dress-up records marked for automatic unlock
// (clothes, expressions, lines, backgrounds and the desktop's four kinds, in turn). The desktop's
// half is owned since the login's inventory load; the pick walks all 5,000 and adds, and so
// picks with its own signals, the contacts' 2,500. Allocations are counted by the counting
// operator new.

#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/testing/RulesProject.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;

constexpr std::int32_t kRoom = 101001016;
constexpr int kRecords = 5'000;

template <class T>
void AddAutoUnlocked(Testing::RulesProject& project, std::int32_t id) {
    project.AddRecord<T>(id)->IsAutoUnlock = true;
}

// 625 records of each of the eight kinds, ids 129nnn001 upwards per kind.
void AddWardrobe(Testing::RulesProject& project) {
    for (int i = 0; i < kRecords; ++i) {
        const std::int32_t serial = 1 + i / 8;
        switch (i % 8) {
            case 0: AddAutoUnlocked<Cfg::ClothConfig>(project, 129005000 + serial); break;
            case 1: AddAutoUnlocked<Cfg::ExpressionConfig>(project, 129003000 + serial); break;
            case 2: AddAutoUnlocked<Cfg::LineConfig>(project, 129002000 + serial); break;
            case 3: AddAutoUnlocked<Cfg::ContactBackgroundConfig>(project, 129004000 + serial); break;
            case 4: AddAutoUnlocked<Cfg::DesktopBackgroundConfig>(project, 129008000 + serial); break;
            case 5: AddAutoUnlocked<Cfg::DesktopLineConfig>(project, 129009000 + serial); break;
            case 6: AddAutoUnlocked<Cfg::PortraitConfig>(project, 129007000 + serial); break;
            default: AddAutoUnlocked<Cfg::PortraitBoxConfig>(project, 129006000 + serial); break;
        }
    }
}

void BM_RoomPickOverAutoUnlockedDressUp(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Testing::RulesProject>(prefs);
        run->AddRecord<Cfg::AppConfig>(kRoom);
        AddWardrobe(*run);
        run->LoginOnGameScene("bench");
        state.ResumeTiming();

        const long before = TK::Testing::g_benchAllocations.load();
        run->Request().AcquireItem(kRoom, 1);
        allocations += TK::Testing::g_benchAllocations.load() - before;

        state.PauseTiming();
        if (!run->Resolve<TK::GameBase::IItemGetter>().HasItem(129006000 + kRecords / 8)) state.SkipWithError("not owned");
        run.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
    state.counters["allocs_per_record"] =
        benchmark::Counter(static_cast<double>(allocations) / kRecords, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoomPickOverAutoUnlockedDressUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

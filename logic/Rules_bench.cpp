// The rules' hot paths: grants through the request layer (new and held ids of mixed families,
// with the pools warm) and red-dot toggles travelling from a leaf to its root with facade
// subscribers listening; item picks re-checking 1,000 watched configs; one union command record
// run per command type. Allocations are counted by the counting operator new.

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/EnumName.h"
#include "definitions/defined/ItemFamilies.h"
#include "definitions/defined/RedDotId.h"
#include "framework/testing/CountingOperatorNew.h"
#include "framework/testing/QuietLog.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/ends/EndRedDotNode.h"
#include "logic/reddot/RedDotBindings.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"
#include "logic/unioncommands/UnionCommandExecutor.h"
#include "platform/di/Container.h"

namespace {
std::atomic<long>& g_allocations = TK::Testing::g_benchAllocations;
}  // namespace

namespace {

using namespace Brevant::BusinessLogic;

constexpr int kGrants = 100'000;
constexpr int kSerials = 1'000;  // ids per family (the last three digits)

// Every item family but the apps (whose ids mostly share one class), in table order.
std::vector<Brevant::Defined::ItemFamily> GrantFamilies() {
    std::vector<Brevant::Defined::ItemFamily> families;
#define BREVANT_BENCH_FAMILY(predicate, family, major, minor) \
    if (major != 101) families.push_back({major, minor});
    BREVANT_ITEM_FAMILIES(BREVANT_BENCH_FAMILY)
#undef BREVANT_BENCH_FAMILY
    return families;
}

// 100,000 grants, one new id for every held one: new ids walk the families serial by serial,
// held ids cycle over what the run already owns.
void BM_GrantNewAndHeldIdsOfMixedFamilies(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    const std::vector<Brevant::Defined::ItemFamily> families = GrantFamilies();
    std::vector<std::int32_t> newIds;
    for (int serial = 0; serial < kSerials && newIds.size() < kGrants / 2; ++serial)
        for (const auto& f : families) newIds.push_back(f.major * 1'000'000 + f.minor * 1'000 + serial);
    newIds.resize(kGrants / 2);
    std::vector<std::int32_t> warmIds;  // owned before the measured grants
    for (const auto& f : families) warmIds.push_back(f.major * 1'000'000 + f.minor * 1'000 + 999);

    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Testing::RulesProject>(prefs);
        TK::Interface::IRequest& request = run->Request();
        for (std::int32_t id : warmIds) request.AcquireItem(id, 1);  // the pools and the first of each class
        for (int i = 0; i < 1'000; ++i) request.AcquireItem(warmIds[i % warmIds.size()], 1);
        state.ResumeTiming();

        const long before = g_allocations.load();
        for (int i = 0; i < kGrants / 2; ++i) {
            request.AcquireItem(newIds[i], 1);
            request.AcquireItem(i % 2 ? newIds[i / 2] : warmIds[i % warmIds.size()], 2);
        }
        allocations += g_allocations.load() - before;

        state.PauseTiming();
        benchmark::DoNotOptimize(run->Inventory().Count());
        run.reset();
        Testing::StandInSetups().clear();  // what the test classes record
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGrants);
    state.counters["allocs/grant"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kGrants);
}
BENCHMARK(BM_GrantNewAndHeldIdsOfMixedFamilies)->Unit(benchmark::kMillisecond);

// The same grants, held ids only: the steady state once everything is owned.
void BM_GrantHeldIds(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    const std::vector<Brevant::Defined::ItemFamily> families = GrantFamilies();
    std::vector<std::int32_t> ids;
    for (const auto& f : families) ids.push_back(f.major * 1'000'000 + f.minor * 1'000 + 1);
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject run(prefs);
    TK::Interface::IRequest& request = run.Request();
    for (std::int32_t id : ids) request.AcquireItem(id, 1);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < kGrants; ++i) request.AcquireItem(ids[i % ids.size()], 1);
        allocations += g_allocations.load() - before;
    }
    state.SetItemsProcessed(state.iterations() * kGrants);
    state.counters["allocs/grant"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kGrants);
}
BENCHMARK(BM_GrantHeldIds)->Unit(benchmark::kMillisecond);

// 100,000 toggles of a leaf (a contact waiting for a reply, then answered) travelling to the
// messenger's root, each step told to 10 facade subscribers.
void BM_LeafTogglesReachTheRoot(benchmark::State& state) {
    Engine::Container container;
    InstallRedDots(container, std::make_unique<Ends::EndRedDotNode>());
    container.Start();
    auto& facade = container.Resolve<RedDot::RedDotFacade>();
    std::int64_t heard = 0;
    for (int i = 0; i < 10; ++i) facade.Subscribe([&heard](std::int32_t, bool lit) { heard += lit ? 1 : 0; });
    RedDot::IRedDotNode& leaf =
        container.Resolve<RedDot::IRedDotNode>(Brevant::Defined::RedDotId::MessageUnreplied);
    auto& root = container.Resolve<RedDot::IRedDotNode>(Brevant::Defined::RedDotId::VornChat);
    for (int i = 0; i < 1'000; ++i) leaf.Set(102001001, i % 2 == 0);  // warm
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < kGrants; ++i) leaf.Set(102001001 + (i / 2) % 50, i % 2 == 0);
        allocations += g_allocations.load() - before;
    }
    benchmark::DoNotOptimize(heard);
    benchmark::DoNotOptimize(root.Get());
    state.SetItemsProcessed(state.iterations() * kGrants);
    state.counters["allocs/toggle"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kGrants);
}
BENCHMARK(BM_LeafTogglesReachTheRoot)->Unit(benchmark::kMillisecond);

using Brevant::Defined::CommandType;

constexpr int kWatched = 1'000;
constexpr int kPicks = 10'000;

// 1,000 dress-up items, each unlocked by a memory that is never picked, watched by the unlock
// watcher; then 10,000 picks of other new items, each delivered to the 1,000 live checkers.
void BM_ItemPicksRecheck1000WatchedConfigs(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    // New ids of every family but the apps, the memories and the dress-up items, serial by serial.
    std::vector<std::int32_t> families;
#define BREVANT_BENCH_FAMILY(predicate, family, major, minor) \
    if (major != 101 && major != 114 && major != 129) families.push_back(major * 1'000 + minor);
    BREVANT_ITEM_FAMILIES(BREVANT_BENCH_FAMILY)
#undef BREVANT_BENCH_FAMILY
    std::vector<std::int32_t> picks;
    for (int serial = 0; picks.size() < kPicks + 100; ++serial)
        for (std::int32_t f : families) picks.push_back(f * 1'000 + serial);
    picks.resize(kPicks + 100);
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Testing::RulesProject>(prefs);
        for (int i = 0; i < kWatched; ++i) {
            run->AddConfig(114001000 + i);
            auto config = std::make_unique<Brevant::Config::DressUpItemConfig>();
            config->Id = 129001000 + i;
            auto unlocked = std::make_unique<Brevant::Defined::Condition::TkConditionItemUnlocked>();
            unlocked->Target.SetTarget(run->configs.GetBaseConfig(114001000 + i));
            config->UnlockCondition.Conditions.push_back(std::move(unlocked));
            run->configs.AddConfig(std::move(config));
        }
        run->LoginOnGameScene("bench");
        TK::Interface::IRequest& request = run->Request();
        for (int i = 0; i < 100; ++i) request.AcquireItem(picks[i], 1);  // warm the pools
        state.ResumeTiming();

        const long before = g_allocations.load();
        for (int i = 100; i < kPicks + 100; ++i) request.AcquireItem(picks[i], 1);
        allocations += g_allocations.load() - before;

        state.PauseTiming();
        benchmark::DoNotOptimize(
            run->Resolve<Brevant::Business::Condition::TkUnlockConditionWatcher>().WatchedCount());
        run.reset();
        Testing::StandInSetups().clear();
        state.ResumeTiming();
    }
    const double signals = static_cast<double>(state.iterations()) * (picks.size() - 100);
    state.SetItemsProcessed(static_cast<std::int64_t>(signals));
    state.counters["allocs/pick"] = static_cast<double>(allocations) / signals;
}
BENCHMARK(BM_ItemPicksRecheck1000WatchedConfigs)->Unit(benchmark::kMillisecond);

// One record through an executor (create, execute, dispose) per command type, on owned items.
void BM_UnionCommandRunPerType(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject run(prefs);
    run.AddConfig(108001002);
    auto contact = std::make_unique<Brevant::Config::ContactConfig>();
    contact->Id = 102001001;
    run.configs.AddConfig(std::move(contact));
    auto weather = std::make_unique<Brevant::Config::WeatherConfig>();
    weather->Id = 119001001;
    run.configs.AddConfig(std::move(weather));
    run.LoginOnGameScene("bench");
    run.Request().AcquireItem(108001002, 1);
    run.Request().AcquireItem(102001001, 1);

    const auto type = static_cast<CommandType>(state.range(0));
    Condition::UnionCommandConfig record;
    record.CommandType = type;
    record.Num = 1;
    const std::int32_t target = type == CommandType::AcquireItem     ? 108001002
                                : type == CommandType::SwitchWeather ? 119001001
                                                                     : 102001001;
    record.Target.SetTarget(run.configs.GetBaseConfig(target));
    auto& factory = run.Resolve<UnionCommands::UnionCommandExecutor::Factory>();
    for (int i = 0; i < 100; ++i) {  // warm
        auto* e = factory.Create(record);
        e->Execute();
        e->Dispose();
    }
    long allocations = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < 1'000; ++i) {
            auto* e = factory.Create(record);
            e->Execute();
            e->Dispose();
        }
        allocations += g_allocations.load() - before;
        runs += 1'000;
    }
    state.SetLabel(Brevant::Defined::EnumName(type));
    state.SetItemsProcessed(runs);
    state.counters["allocs/run"] = static_cast<double>(allocations) / static_cast<double>(runs);
}
BENCHMARK(BM_UnionCommandRunPerType)
    ->Arg(static_cast<int>(CommandType::AcquireItem))
    ->Arg(static_cast<int>(CommandType::UpdateNpcProperty))
    ->Arg(static_cast<int>(CommandType::SwitchWeather))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

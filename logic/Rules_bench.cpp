// The rules' hot paths: grants through the request layer (new and held ids of mixed families,
// with the pools warm) and red-dot toggles travelling from a leaf to its root with facade
// subscribers listening. Allocations are counted by the counting operator new.

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/defined/ItemFamilies.h"
#include "definitions/defined/RedDotId.h"
#include "framework/testing/CountingOperatorNew.h"
#include "framework/testing/QuietLog.h"
#include "logic/reddot/RedDotBindings.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"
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
    InstallRedDots(container);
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

}  // namespace

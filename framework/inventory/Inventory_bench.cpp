// Granting and consuming 100,000 items through the item services and the request layer,
// with pooled item lists; allocations are counted by the counting operator new (with warm
// pools the pool's release bookkeeping is the one allocation left, once per list).

#include <benchmark/benchmark.h>

#include "framework/items/ItemParams.h"
#include "framework/testing/CountingOperatorNew.h"
#include "framework/testing/QuietLog.h"
#include "framework/testing/ItemWorld.h"

namespace {
std::atomic<long>& g_allocations = TK::Testing::g_benchAllocations;
}  // namespace

namespace {

using namespace TK::Testing;
using TK::GameBase::ItemParams;
using TK::GameBase::ItemState;

constexpr int kItems = 100'000;
constexpr int kPerList = 100;  // entries per granted list
constexpr std::int32_t kFirstId = 108'001'000;

void OwnAll(ItemWorld& world) {
    for (int i = 0; i < kPerList; ++i) world.request.AcquireItem(kFirstId + i, 1);
}

// Grants to owned items in pooled lists of 100 (warm pools): the steady state of rewards.
void BM_GrantOwnedItemsInPooledLists(benchmark::State& state) {
    QuietLog quiet;
    ItemWorld world;
    OwnAll(world);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int batch = 0; batch < kItems / kPerList; ++batch) {
            ItemParams* list = ItemParams::Create();
            for (int i = 0; i < kPerList; ++i) list->Add(kFirstId + i, 1, ItemState::Default);
            world.updater.Acquire(list);
            list->Dispose();
        }
        allocations += g_allocations.load() - before;
    }
    benchmark::DoNotOptimize(world.inventory.ItemCount(kFirstId));
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["allocs/op"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kItems);
}
BENCHMARK(BM_GrantOwnedItemsInPooledLists)->Unit(benchmark::kMillisecond);

// Consumes owned items one at a time (each publishes kOnItemConsumed).
void BM_ConsumeOwnedItems(benchmark::State& state) {
    QuietLog quiet;
    ItemWorld world;
    OwnAll(world);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < kItems; ++i) world.updater.ConsumeItem(kFirstId + i % kPerList, 1);
        allocations += g_allocations.load() - before;
    }
    benchmark::DoNotOptimize(world.inventory.ItemCount(kFirstId));
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["allocs/op"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kItems);
}
BENCHMARK(BM_ConsumeOwnedItems)->Unit(benchmark::kMillisecond);

// First grants of 100,000 new ids: each makes an item, enters the map and is picked up
// (notification and signal). The item objects themselves are the allocations left.
void BM_GrantNewItems(benchmark::State& state) {
    QuietLog quiet;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<ItemWorld>();
        state.ResumeTiming();
        const long before = g_allocations.load();
        ItemParams* list = ItemParams::Create();
        for (int i = 0; i < kItems; ++i) {
            list->AddNoCheck(kFirstId + i, 1, ItemState::Default);
            if (list->Count() == kPerList) {
                world->updater.Acquire(list);
                list->Clear();
            }
        }
        list->Dispose();
        allocations += g_allocations.load() - before;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["allocs/op"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kItems);
}
BENCHMARK(BM_GrantNewItems)->Unit(benchmark::kMillisecond);

}  // namespace

// Delivery to N listeners through each mechanism built on the one delivery list: the
// per-object event, the frame hooks and the typed signal bus. The churn case removes and
// re-adds a listener from inside every delivery (tombstone, then prune after the outermost).
// Where the wall clock is too noisy, count instructions per listener call (cachegrind).

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/app/HookList.h"
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"

namespace {

struct OnDeliverySignal {
    int Value = 0;
};

void BM_EventDeliver(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::Event<int> event;
    std::vector<long> sums(static_cast<std::size_t>(n));
    for (long& sum : sums) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.front());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EventDeliver)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_HookListDeliver(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::HookList<int> hooks;
    std::vector<long> sums(static_cast<std::size_t>(n));
    std::vector<Engine::HookConnection> connections;
    for (long& sum : sums) connections.push_back(hooks.Add([&sum](int v) { sum += v; }));
    for (auto _ : state) {
        hooks.Invoke(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.front());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HookListDeliver)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_SignalBusDeliver(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::SignalBus bus;
    bus.DeclareSignal<OnDeliverySignal>();
    std::vector<long> sums(static_cast<std::size_t>(n));
    std::vector<Engine::SignalConnection> connections;
    for (long& sum : sums)
        connections.push_back(bus.Connect<OnDeliverySignal>([&sum](const OnDeliverySignal& s) { sum += s.Value; }));
    for (auto _ : state) {
        bus.Fire(OnDeliverySignal{1});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.front());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SignalBusDeliver)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// The first listener removes the last one and adds it back each time.
void BM_EventDeliverWithChurn(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::Event<int> event;
    std::vector<long> sums(static_cast<std::size_t>(n));
    Engine::EventHandlerId last;
    event.Add([&](int) {
        event.Remove(last);
        last = event.Add([&sums](int v) { sums.back() += v; });
    });
    for (int i = 1; i < n - 1; ++i) event.Add([&sums, i](int v) { sums[static_cast<std::size_t>(i)] += v; });
    last = event.Add([&sums](int v) { sums.back() += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.back());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EventDeliverWithChurn)->Arg(10)->Arg(100);

}  // namespace

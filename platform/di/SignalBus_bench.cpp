/*
 * Measures the cost of firing one signal to a hundred subscribers, for member functions, lambdas,
 * engine objects and handlers that resubscribe themselves. Every benchmark builds its own bus,
 * declares the signal before subscribing, and leaves that setup outside the timed loop. Items
 * processed are iterations times subscribers, so the reported rate is per handler call, not per
 * fire.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/di/SignalBus.h"

namespace {

struct OnBenchSignal {
    int Value = 0;
};

struct Counter {
    long sum = 0;
    void OnBench(const OnBenchSignal& s) { sum += s.Value; }
};

constexpr int kSubscribers = 100;

void BM_Fire100MemberSubscribers(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<OnBenchSignal>();
    // Sized once, because subscribing passes the address of each element; growing the vector
    // afterwards could move the counters.
    std::vector<Counter> counters(kSubscribers);
    for (Counter& c : counters) bus.Subscribe<OnBenchSignal>(&c, &Counter::OnBench);
    for (auto _ : state) {
        bus.Fire(OnBenchSignal{1});
        // Makes the compiler assume memory is read here, so the additions of one pass cannot be
        // merged into the next.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().sum);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_Fire100MemberSubscribers);

void BM_Fire100LambdaSubscribers(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<OnBenchSignal>();
    std::vector<long> sums(kSubscribers);
    std::vector<Engine::SignalToken> tokens;
    for (long& sum : sums)
        tokens.push_back(bus.Subscribe<OnBenchSignal>([&sum](const OnBenchSignal& s) { sum += s.Value; }));
    for (auto _ : state) {
        bus.Fire(OnBenchSignal{1});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sums.front());
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_Fire100LambdaSubscribers);

// Engine objects are held weakly: every call first resolves the receiver's handle.
struct ObjectCounter final : Engine::Object {
    long sum = 0;
    void OnBench(const OnBenchSignal& s) { sum += s.Value; }
};

void BM_Fire100ObjectSubscribers(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<OnBenchSignal>();
    // Holding the counters by pointer lets the vector grow during the loop below while the
    // subscribed objects stay where they are.
    std::vector<std::unique_ptr<ObjectCounter>> counters;
    for (int i = 0; i < kSubscribers; ++i) {
        counters.push_back(std::make_unique<ObjectCounter>());
        bus.Subscribe<OnBenchSignal>(counters.back().get(), &ObjectCounter::OnBench);
    }
    for (auto _ : state) {
        bus.Fire(OnBenchSignal{1});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front()->sum);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_Fire100ObjectSubscribers);

// Every handler unsubscribes and resubscribes itself: the tombstone path and the prune.
void BM_Fire100SelfResubscribing(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<OnBenchSignal>();
    struct Churn {
        Engine::SignalBus* bus;
        void OnBench() {
            bus->Unsubscribe<OnBenchSignal>(this, &Churn::OnBench);
            bus->Subscribe<OnBenchSignal>(this, &Churn::OnBench);
        }
    };
    std::vector<Churn> churn(kSubscribers, Churn{&bus});
    for (Churn& c : churn) bus.Subscribe<OnBenchSignal>(&c, &Churn::OnBench);
    // Each handler removes its current entry and adds one that waits for the next fire, so a pass
    // calls 100 handlers and leaves 100 subscribed.
    for (auto _ : state) bus.Fire(OnBenchSignal{1});
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_Fire100SelfResubscribing);

}  // namespace

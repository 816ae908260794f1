// One frame of 10,000 routines: waiting on seconds, polling a false condition, resuming every
// frame; and starting and stopping one.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/app/Application.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

constexpr int kRoutines = 10000;

Routine LongWait() {
    co_await Wait::Seconds(1e9);
}

Routine EveryFrame(int* counter) {
    while (true) {
        ++*counter;
        co_await Wait::NextFrame();
    }
}

Routine UntilFlag(const bool* flag) {
    co_await Wait::Until([flag] { return *flag; });
}

struct Owner : Component {};

// One frame of an otherwise empty application with 10,000 routines waiting on seconds.
void BM_Frame_RoutinesWaitingSeconds(benchmark::State& state) {
    ApplicationOptions options;
    options.reportLeaks = false;
    Application app(options);
    for (int i = 0; i < kRoutines; ++i) app.Routines().Start(LongWait());
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Frame_RoutinesWaitingSeconds);

// The same, each routine tied to its own component (owner checks on every resume only).
void BM_Frame_OwnedRoutinesWaitingSeconds(benchmark::State& state) {
    ApplicationOptions options;
    options.reportLeaks = false;
    Application app(options);
    GameObject& root = GameObject::Create("Root");
    for (int i = 0; i < kRoutines; ++i)
        GameObject::Create("R", root).AddComponent<Owner>().StartRoutine(LongWait());
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Frame_OwnedRoutinesWaitingSeconds);

// 10,000 routines that resume every frame (one coroutine resume each).
void BM_Frame_RoutinesResumingEveryFrame(benchmark::State& state) {
    ApplicationOptions options;
    options.reportLeaks = false;
    Application app(options);
    int counter = 0;
    for (int i = 0; i < kRoutines; ++i) app.Routines().Start(EveryFrame(&counter));
    for (auto _ : state) app.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Frame_RoutinesResumingEveryFrame);

// 10,000 routines polling a condition that stays false.
void BM_Frame_RoutinesPollingACondition(benchmark::State& state) {
    ApplicationOptions options;
    options.reportLeaks = false;
    Application app(options);
    bool flag = false;
    for (int i = 0; i < kRoutines; ++i) app.Routines().Start(UntilFlag(&flag));
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Frame_RoutinesPollingACondition);

// Start plus stop of one routine (the routine's frame allocation included).
void BM_StartAndStopRoutine(benchmark::State& state) {
    ApplicationOptions options;
    options.reportLeaks = false;
    Application app(options);
    for (auto _ : state) app.Routines().Start(LongWait()).Stop();
}
BENCHMARK(BM_StartAndStopRoutine);

}  // namespace
}  // namespace Engine

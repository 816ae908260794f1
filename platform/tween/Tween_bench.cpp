// One frame of many live tweens: 10,000 endless float tweens, 10,000 linked Vector3 tweens,
// 10,000 tweens nested in 2,500 sequences, and tweens ending and starting in the frame.

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

class Owner : public Object {};

constexpr float kFrame = 1.0f / 60;

// One frame of N endless float tweens (yoyo, out-quad), each writing its own value.
void BM_FrameOfFloatTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(n);
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfFloatTweens)->Arg(10000);

// The same with Vector3 positions, each linked to its own object (the usual UI case).
void BM_FrameOfLinkedVector3Tweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<Vector3> values(n);
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < n; ++i) {
        owners.push_back(std::make_unique<Owner>());
        Vector3* v = &values[i];
        tweens.To([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3(10, 20, 0), 1.0f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetLink(*owners.back());
    }
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfLinkedVector3Tweens)->Arg(10000);

// N tweens inside N / 4 endless sequences of four (two in a row, two joined).
void BM_FrameOfSequencedTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(n);
    auto make = [&](int i) {
        float* v = &values[i];
        return tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f);
    };
    for (int i = 0; i + 3 < n; i += 4)
        tweens.Sequence()
            .Append(make(i))
            .Join(make(i + 1))
            .Append(make(i + 2))
            .Join(make(i + 3))
            .SetLoops(-1);
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfSequencedTweens)->Arg(10000);

// Churn: 10,000 live tweens of which about 100 finish every frame and are replaced by new ones.
void BM_FrameWithChurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(n);
    std::function<void(int, float)> start = [&](int i, float duration) {
        float* v = &values[i];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f - values[i], duration)
            .OnComplete([&start, i] { start(i, 100 * kFrame); });
    };
    for (int i = 0; i < n; ++i) start(i, static_cast<float>(1 + i % 100) * kFrame);
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithChurn)->Arg(10000);

}  // namespace
}  // namespace Engine

// A graph start replaying a finished prefix: a chain of 1,000 schedule nodes (every id of the
// schedule family) whose schedules are all owned and Finished, started as the graph controller
// starts it (inject, then start) over the rules' container. Each finished node continues at
// once, so the start walks the whole chain synchronously, as a returning player's start does.
// Loading the graph text is outside the timing; allocations are counted by the counting
// operator new.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/RulesProject.h"
#include "logic/unlockgraph/UnlockGraphNodes.h"
#include "platform/graph/InjectionContext.h"
#include "platform/graph/NodeGraphLoader.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;

constexpr int kFinished = 1'000;
constexpr std::int32_t kFirst = 109001000;

std::string ChainText() {
    std::string nodes, connections;
    for (int i = 0; i < kFinished; ++i) {
        if (i) nodes += ",\n";
        nodes += R"({"id": )" + std::to_string(i + 1) + R"(, "$type": "ScheduleNode", "ScheduleConfig": )" +
                 std::to_string(kFirst + i) +
                 R"(, "finishCondition": {"ConditionType": "FinishDialogue", "DialogueTree": "t)" +
                 std::to_string(i) + R"("}})";
        if (i + 1 < kFinished) {
            if (!connections.empty()) connections += ",\n";
            connections += R"({"from": )" + std::to_string(i + 1) + R"(, "to": )" + std::to_string(i + 2) + "}";
        }
    }
    return R"({"name": "chain", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [)" + nodes +
           R"(], "connections": [)" + connections + "]}";
}

void BM_GraphStartReplaysAFinishedPrefix(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject rules(prefs, nullptr, {}, [](Testing::RulesProject& r) {
        for (int i = 0; i < kFinished; ++i) {
            auto* s = r.AddRecord<Cfg::ScheduleConfig>(kFirst + i, std::string("S").append(std::to_string(i)));
            s->ScheduleType = Brevant::Defined::ScheduleType::Normal;
            s->JumpTarget = Brevant::Defined::JumpTarget::Timeline;
        }
    });
    rules.LoginOnGameScene("bench");
    auto& items = rules.Resolve<TK::GameBase::IItemUpdater>();
    for (int i = 0; i < kFinished; ++i) {
        items.AddItem(kFirst + i, 1);
        items.GetItem<Schedule::ItemSchedule>(kFirst + i)->Finish();
    }
    Brevant::Content::EnsureContentReaders();
    const std::string text = ChainText();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = Engine::Graph::NodeGraphLoader::LoadText(text, "chain.json");
        if (!loaded) {
            state.SkipWithError(std::string(loaded.ErrorText()).c_str());
            return;
        }
        std::shared_ptr<Engine::Graph::NodeGraph> graph = loaded.Value();
        const long before = TK::Testing::g_benchAllocations.load();
        state.ResumeTiming();
        graph->OnWillInject(Engine::Graph::InjectionContext(rules.container));
        graph->StartGraph();
        state.PauseTiming();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        auto* last = dynamic_cast<UnlockScheduleGraph::ScheduleNode*>(graph->NodeById(kFinished));
        if (!last || !last->Output) state.SkipWithError("the chain did not reach its last node");
        graph.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFinished);
    state.counters["allocs/node"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFinished);
}
BENCHMARK(BM_GraphStartReplaysAFinishedPrefix)->Unit(benchmark::kMillisecond);

}  // namespace

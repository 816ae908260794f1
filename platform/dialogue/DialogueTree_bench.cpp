// Walking a 10,000-node chain: nodes that do not wait; statements answered inside their
// request, or one by one from outside with variable substitution; reading the chain without
// executing; loading it from JSON.

#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/testing/TestNodes.h"

namespace Engine::Dialogue {
namespace {

constexpr int kNodes = 10000;

std::shared_ptr<DialogueTree> StatementChain() {
    return Testing::MakeChain(kNodes, [](int id) {
        auto node = std::make_unique<StatementNode>();
        node->statement.text = "第" + std::to_string(id) + "句：今天天气不错，[玩家]。";
        return node;
    });
}

// Nodes that do not wait: the run loop alone.
void BM_RunPassNodeChain(benchmark::State& state) {
    auto tree = Testing::MakeChain(kNodes, [](int) { return std::make_unique<Testing::TestPassNode>(); });
    for (auto _ : state) {
        auto run = DialogueRun::Start(tree);
        benchmark::DoNotOptimize(run->IsRunning());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_RunPassNodeChain)->Unit(benchmark::kMillisecond);

// Lines answered inside their request: request, guarded callback and Continue per node.
void BM_RunStatementChainAnsweredAtOnce(benchmark::State& state) {
    auto tree = StatementChain();
    EventConnection screen =
        DialogueTree::OnSubtitlesRequest.Connect([](const SubtitlesRequestInfo& info) { info.Continue(); });
    for (auto _ : state) {
        auto run = DialogueRun::Start(tree);
        benchmark::DoNotOptimize(run->IsRunning());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_RunStatementChainAnsweredAtOnce)->Unit(benchmark::kMillisecond);

// Lines answered later, one call per line from outside the run (the screens' timers), with the
// variable substitution of a run that has variables.
void BM_RunStatementChainAnsweredLater(benchmark::State& state) {
    auto tree = StatementChain();
    std::function<void()> held;
    EventConnection screen = DialogueTree::OnSubtitlesRequest.Connect(
        [&](const SubtitlesRequestInfo& info) { held = info.Continue; });
    StartOptions options;
    options.variables = {{"玩家", "小林"}};
    for (auto _ : state) {
        auto run = DialogueRun::Start(tree, options);
        while (held) std::exchange(held, nullptr)();
        benchmark::DoNotOptimize(run->IsRunning());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_RunStatementChainAnsweredLater)->Unit(benchmark::kMillisecond);

// Reading without executing, as the chat history walk does.
void BM_ReadingWalk(benchmark::State& state) {
    auto tree = StatementChain();
    for (auto _ : state) {
        std::size_t characters = 0;
        for (const DialogueNode* node = tree->StartNode(); node; node = node->Target(0)) {
            if (const auto* line = node->As<StatementNode>()) characters += line->statement.text.size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ReadingWalk)->Unit(benchmark::kMicrosecond);

// Loading a 10,000-node tree from JSON text.
void BM_LoadTree(benchmark::State& state) {
    std::string text = R"({"name": "big", "start": 1, "nodes": [)";
    for (int id = 1; id <= kNodes; ++id) {
        if (id > 1) text += ",";
        text += R"({"id": )" + std::to_string(id) + R"(, "$type": "StatementNode", "statement": "第)" +
                std::to_string(id) + R"(句", "connections": [)" +
                (id < kNodes ? std::to_string(id + 1) : "") + "]}";
    }
    text += "]}";
    for (auto _ : state) {
        auto result = DialogueTreeLoader::LoadText(text, "big.json");
        if (!result) state.SkipWithError(std::string(result.ErrorText()).c_str());
        benchmark::DoNotOptimize(result.Ok());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_LoadTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine::Dialogue

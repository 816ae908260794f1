// The dialogue layer's costs: a 10,000-node chain of the game's nodes (lines and property
// notices alternating) played under the scripted screen, and one raise of the hub to four
// subscribers. Allocations come from the executable's counting operator new (the scripted
// screen formats a log line per request; node injection is inside the chain's timing).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "framework/config/ConfigContainer.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"

namespace {

using namespace Brevant::BusinessLogic;
using Engine::Dialogue::DialogueRun;

constexpr int kNodes = 10'000;

std::shared_ptr<Engine::Dialogue::DialogueTree> Chain() {
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName("chain");
    for (int id = 1; id <= kNodes; ++id) {
        if (id % 2) {
            auto say = std::make_unique<DialogueTrees::SayNode>();
            say->statement.text = "第" + std::to_string(id) + "句";
            (void)tree->AddNode(std::move(say), id);
        } else {
            auto property = std::make_unique<DialogueTrees::UpdateProperty>();
            property->ContactConfig.Id = 102001001;
            property->Num = 1;
            (void)tree->AddNode(std::move(property), id);
        }
        if (id < kNodes) (void)tree->SetConnections(id, {id + 1});
    }
    tree->SetStartNodeId(1);
    (void)tree->Seal();
    return tree;
}

struct Services {
    TK::GameBase::ConfigContainer configs;
    Engine::Container container;
    Services() {
        auto contact = std::make_unique<Brevant::Config::ContactConfig>();
        contact->Id = 102001001;
        configs.AddConfig(std::move(contact));
        container.BindInstance(configs);
        container.Bind<TK::Interface::IConfigGetter>().To<TK::GameBase::ConfigGetter>().AsSingle();
        container.Bind<DialogueTrees::DialogueRequestHub>().AsSingle();
        container.Start();
    }
};

// Start (injection of every node included) to the end, every line answered inside its request.
void BM_ChainOfGameNodesUnderTheScriptedScreen(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Services services;
    auto tree = Chain();
    Testing::ScriptedDialogueScreen screen(services.container.Resolve<DialogueTrees::DialogueRequestHub>());
    Engine::Dialogue::StartOptions options;
    options.inject = [&services](Engine::Dialogue::DialogueElement& e) { services.container.Inject(e); };
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        auto run = DialogueRun::Start(tree, options);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        benchmark::DoNotOptimize(run->IsRunning());
        state.PauseTiming();
        screen.log.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["allocs/node"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kNodes);
}
BENCHMARK(BM_ChainOfGameNodesUnderTheScriptedScreen)->Unit(benchmark::kMillisecond);

// One say request to four subscribers that only count.
void BM_RaiseToFourSubscribers(benchmark::State& state) {
    DialogueTrees::DialogueRequestHub hub;
    long heard = 0;
    std::vector<Engine::EventConnection> connections;
    for (int i = 0; i < 4; ++i)
        connections.push_back(hub.OnSayRequest.Connect([&heard](const DialogueTrees::SayRequestInfo&) { ++heard; }));
    DialogueTrees::SayRequestInfo request;
    request.statement.text = "在吗？";
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        hub.RequestSay(request);
        allocations += TK::Testing::g_benchAllocations.load() - before;
    }
    benchmark::DoNotOptimize(heard);
    state.counters["allocs/raise"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseToFourSubscribers);

}  // namespace

// The graph controller over the rules' container: the graphs start at the first inventory load
// (inside FastLogin, before the first-login commands) and never again in the same process.

#include "ui/schedule/ScheduleGraphController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/testing/RulesProject.h"
#include "logic/unlockgraph/UnlockGraphNodes.h"
#include "platform/di/SignalBus.h"
#include "platform/graph/NodeGraphLoader.h"

namespace Brevant::BusinessLogic::Schedule {
namespace {

using Testing::RulesProject;

// Records each call and the first-login commands seen by then.
class CountingUnlocker final : public Commodity::IScheduleUnlockerSeam {
    ENGINE_TYPE(CountingUnlocker, Commodity::IScheduleUnlockerSeam)
public:
    void TryToUnlock(const Config::ScheduleConfig* schedule) override {
        calls.push_back(schedule->Id);
        // The number of commands run at the moment of the call is what later proves the order of
        // unlock and first-login commands.
        commandsRunBefore.push_back(rules->commandFactory.Executions());
    }
    // Filled in by the set-up callback, since the unlocker is created before the project it has to
    // ask.
    RulesProject* rules = nullptr;
    std::vector<std::int32_t> calls;
    std::vector<int> commandsRunBefore;
};

TEST(ScheduleGraphController, StartsEveryGraphAtTheFirstInventoryLoadOnly) {
    // Comes before the load, whose JSON names a schedule config by its bare id.
    Content::EnsureContentReaders();
    // One start node and no connections, so a single start of the graph accounts for exactly one
    // unlock call.
    auto loaded = Engine::Graph::NodeGraphLoader::LoadText(
        R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [
            {"id": 1, "$type": "ScheduleNode", "ScheduleConfig": 109001001, "finishCondition": {"ConditionType": 3}}],
            "connections": []})",
        "test.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    auto graph = std::dynamic_pointer_cast<Config::UnlockScheduleGraph::UnlockScheduleNodeGraph>(loaded.Value());
    ASSERT_NE(graph, nullptr);
    // The null entry checks that the controller skips it. The list holds raw pointers; the shared
    // pointer above keeps the graph alive for the whole test.
    ScheduleGraphController::Graphs graphs{graph.get(), nullptr};

    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    // Declared before the project, so it is destroyed after the container that was given its
    // address.
    CountingUnlocker unlocker;
    RulesProject rules(prefs, nullptr, {}, [&](RulesProject& r) {
        unlocker.rules = &r;
        auto config = std::make_unique<Config::ScheduleConfig>();
        // Must equal the id in the graph's node, which is how the node finds this config.
        config->Id = 109001001;
        r.configs.AddConfig(std::move(config));
        r.container.Bind<Commodity::IScheduleUnlockerSeam>().FromInstance(&unlocker);
        // The binding id has to match the one in Construct's parameter, or the list is not found.
        r.container.BindValue(graphs).WithId("UnlockScheduleGraphs");
        // Bound by its interfaces as well, so the container can call Initialize, and as a single
        // instance, so the one resolved below is the one that gets started.
        r.container.BindInterfacesAndSelfTo<ScheduleGraphController>().AsSingle();
    });
    auto& controller = rules.Resolve<ScheduleGraphController>();
    // Building the project and resolving the controller start nothing; it takes the inventory load
    // during login.
    EXPECT_FALSE(controller.Started());
    rules.LoginOnGameScene("player_one");
    EXPECT_TRUE(controller.Started());
    EXPECT_EQ(unlocker.calls, (std::vector<std::int32_t>{109001001}));
    // No command had run when the schedule was unlocked. The check after it shows that commands
    // did run later, so the 0 is not just an idle counter.
    EXPECT_EQ(unlocker.commandsRunBefore, (std::vector<int>{0}));
    EXPECT_GT(rules.commandFactory.Executions(), 0);

    // A second load signal in the same process must leave the call count at 1.
    rules.Resolve<Engine::SignalBus>().Fire(Tovarek::Signal::OnInventoryLoadedSignal());
    EXPECT_EQ(unlocker.calls.size(), 1u);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Schedule

/*
 * Loads small graphs from JSON text and runs them with two test node kinds, to check signal order,
 * start node rules and the stop on a cycle. Signals begin at the start nodes when StartGraph is
 * called, and each relay appends its id to a shared list before passing the signal on. The list
 * belongs to the fixture and is reached through a global pointer, because the loader creates the
 * nodes.
 */
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/testing/LogCapture.h"
#include "platform/graph/NodeGraphLoader.h"

namespace Brevant::Config::UnlockScheduleGraph {

// Test node kinds: a start node that continues at once, and a relay that records each input
// and passes it on.
std::vector<int>* gVisits = nullptr;

class TestStartNode : public BaseNode {
    ENGINE_TYPE(TestStartNode, BaseNode)
public:
    TestStartNode() { AddOutput("Output"); }
    bool AllowAsStart() const override { return true; }
    void OnInputChanged() override {}
    // Counted so that a test can tell one call from none or several.
    void OnWillInject(const Engine::Graph::InjectionContext&) override { ++injected; }
    int injected = 0;
    static void DescribeType(Engine::TypeBuilder<TestStartNode>&) {}
};

class TestRelayNode : public BaseNode {
    ENGINE_TYPE(TestRelayNode, BaseNode)
public:
    TestRelayNode() {
        AddInput("Input");
        AddOutput("Output");
    }
    bool AllowAsStart() const override { return false; }
    void OnInputChanged() override {
        // Recorded before Continue: the signal runs on synchronously inside that call, so
        // recording afterwards would list the deepest node first.
        if (gVisits) gVisits->push_back(Id());
        Continue();
    }
    static void DescribeType(Engine::TypeBuilder<TestRelayNode>&) {}
};

}  // namespace Brevant::Config::UnlockScheduleGraph

// The graph texts name these kinds in "$type", so they have to be registered before a test loads
// one.
ENGINE_REGISTER_TYPE(Brevant::Config::UnlockScheduleGraph::TestStartNode);
ENGINE_REGISTER_TYPE(Brevant::Config::UnlockScheduleGraph::TestRelayNode);

namespace Brevant::Config::UnlockScheduleGraph {
namespace {

class UnlockGraphTest : public ::testing::Test {
protected:
    // Each test gets its own empty list; the destructor clears the pointer so that no relay writes
    // to a list that is gone.
    UnlockGraphTest() { gVisits = &visits; }
    ~UnlockGraphTest() override { gVisits = nullptr; }

    std::shared_ptr<Engine::Graph::NodeGraph> Load(const char* text) {
        auto graph = Engine::Graph::NodeGraphLoader::LoadText(text, "test.json");
        EXPECT_TRUE(graph.Ok()) << graph.ErrorText();
        // A failed load is reported above and yields null, so each test asserts on the pointer
        // before using it.
        return graph.Ok() ? graph.Value() : nullptr;
    }
    std::vector<int> visits;
};

TEST_F(UnlockGraphTest, StartNodesSignalDepthFirstInConnectionOrder) {
    auto graph = Load(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "allowMultiStartNode": true,
        "startNodes": [1, 2],
        "nodes": [{"id": 1, "$type": "TestStartNode"}, {"id": 2, "$type": "TestStartNode"},
                  {"id": 3, "$type": "TestRelayNode"}, {"id": 4, "$type": "TestRelayNode"},
                  {"id": 5, "$type": "TestRelayNode"}],
        "connections": [{"from": 1, "to": 3}, {"from": 1, "to": 5}, {"from": 3, "to": 4}, {"from": 2, "to": 5}]})");
    ASSERT_NE(graph, nullptr);
    auto* unlock = dynamic_cast<UnlockScheduleNodeGraph*>(graph.get());
    ASSERT_NE(unlock, nullptr);
    unlock->OnWillInject(Engine::Graph::InjectionContext());
    EXPECT_EQ(dynamic_cast<TestStartNode*>(unlock->NodeById(1))->injected, 1);
    unlock->StartGraph();
    // Node 1 signals 3, which runs on to 4 before 1 signals 5; then node 2 signals 5 again.
    // Breadth first would give 3, 5, 4, 5. Node 5 appears twice because each arriving signal is an
    // input of its own.
    EXPECT_EQ(visits, (std::vector<int>{3, 4, 5, 5}));
    EXPECT_TRUE(dynamic_cast<BaseNode*>(unlock->NodeById(2))->IsStartNode());
    EXPECT_EQ(dynamic_cast<BaseNode*>(unlock->NodeById(3))->Graph(), unlock);
}

TEST_F(UnlockGraphTest, StartNodeRules) {
    auto multi = Load(R"({"name": "m", "$type": "UnlockScheduleNodeGraph", "allowMultiStartNode": true,
        "startNodes": [], "nodes": [{"id": 1, "$type": "TestStartNode"}, {"id": 2, "$type": "TestRelayNode"}],
        "connections": [{"from": 1, "to": 2}]})");
    ASSERT_NE(multi, nullptr);
    multi->StartGraph();  // an empty list of start nodes does nothing
    EXPECT_TRUE(visits.empty());
    auto* relay = dynamic_cast<BaseNode*>(multi->NodeById(2));
    relay->SetStart();  // a kind that may not start is ignored
    EXPECT_TRUE(multi->StartNodes().empty());

    auto single = Load(R"({"name": "s", "$type": "UnlockScheduleNodeGraph", "startNode": 1,
        "nodes": [{"id": 1, "$type": "TestStartNode"}, {"id": 2, "$type": "TestStartNode"}]})");
    ASSERT_NE(single, nullptr);
    auto* first = dynamic_cast<BaseNode*>(single->NodeById(1));
    first->UnSetStart();  // the single start node is replaced, never cleared
    EXPECT_EQ(single->StartNode(), first);
    // In a graph with a single start node, setting another one takes the role away from the first.
    dynamic_cast<BaseNode*>(single->NodeById(2))->SetStart();
    EXPECT_FALSE(first->IsStartNode());
}

TEST_F(UnlockGraphTest, ACycleMadeInCodeStopsWithOneError) {
    auto graph = Load(R"({"name": "c", "$type": "UnlockScheduleNodeGraph", "startNode": 1,
        "nodes": [{"id": 1, "$type": "TestStartNode"}, {"id": 2, "$type": "TestRelayNode"},
                  {"id": 3, "$type": "TestRelayNode"}],
        "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 3}]})");
    ASSERT_NE(graph, nullptr);
    // Content cannot hold a cycle (the loader refuses it), code can.
    ASSERT_TRUE(graph->Connect(*graph->NodeById(3)->GetOutputPort(), *graph->NodeById(2)->GetInputPort()));
    // Created after loading and connecting, so that only errors logged by the run are counted.
    Engine::Testing::LogCapture log;
    graph->StartGraph();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Nodes 2 and 3 signal each other until the depth limit ends the run, which bounds the visits
    // to the limit plus one.
    EXPECT_LE(visits.size(), static_cast<std::size_t>(Engine::Graph::NodeGraph::kMaxSignalDepth) + 1);
    // One pass without the cycle would visit just 2 and 3, so more than two visits prove the
    // signal went round.
    EXPECT_GT(visits.size(), 2u);
}

}  // namespace
}  // namespace Brevant::Config::UnlockScheduleGraph

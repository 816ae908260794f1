/*
 * Runs node graphs through small node kinds that write to one shared log, then checks the order or
 * size of that log, or the loader's error text. Graphs are mostly JSON text loaded by
 * NodeGraphLoader. Starting one executes its start nodes, and each node a signal reaches pulls its
 * inputs from the nodes connected before it and decides whether to continue. One graph is put
 * together by hand, because it needs a cycle and the loader refuses those. Since the log is
 * global, it has to be emptied before each run whose entries are compared.
 */
#include "platform/graph/NodeGraph.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/graph/InjectionContext.h"
#include "platform/graph/NodeGraphLoader.h"

namespace Engine::Graph {
namespace {

// Entries are appended as nodes run, so their order shows the order of the signals. The loader
// creates the nodes itself, which is why they reach the log through a global and not through a
// constructor argument.
std::vector<std::string> g_log;

// A start node with an authored value; executing sends on "Output".
class SampleSourceNode : public GraphNode {
    ENGINE_TYPE(SampleSourceNode, GraphNode)
public:
    // Read through GetValue each time a connected node asks, so a test may change it after loading
    // and the next pull sees the change. It does not hold back Execute, which continues with
    // either value.
    bool value = false;
    std::string label;
    SampleSourceNode() { AddOutput("Output"); }
    // Names the fields a graph file may set on this kind. Apart from "id" and "$type", a node's
    // member has to match one of them; the misspelt "valu" in the load error cases does not and is
    // refused.
    static void DescribeType(TypeBuilder<SampleSourceNode>& t) {
        t.Field("value", &SampleSourceNode::value).Field("label", &SampleSourceNode::label);
    }
    // Both the loader and SetStartNode turn down a kind that does not allow this. SampleRelayNode
    // has no override and is refused by both in the tests below.
    bool AllowAsStart() const override { return true; }
    bool GetValue(const NodePort&) override { return value; }
    void Execute() override {
        g_log.push_back("start " + label);
        Continue();
    }
    // Get gives null when the context holds some other type, and the node then adds nothing.
    void OnWillInject(const InjectionContext& context) override {
        if (auto* names = context.Get<std::vector<std::string>>()) names->push_back(label);
    }
};

// Records every input change, stores its input and passes a true input on.
class SampleRelayNode : public GraphNode {
    ENGINE_TYPE(SampleRelayNode, GraphNode)
public:
    std::string label;
    // Holds the value read at the last input change, which GetValue hands to the nodes further on.
    // DescribeType leaves it out, so a graph file cannot set it.
    bool Input = false;
    SampleRelayNode() {
        AddInput("Input");
        AddOutput("Output");
    }
    static void DescribeType(TypeBuilder<SampleRelayNode>& t) { t.Field("label", &SampleRelayNode::label); }
    bool GetValue(const NodePort&) override { return Input; }
    // Input must be stored before Continue, because the next node runs inside that call and pulls
    // its value from this node's GetValue; in the other order it would read the value from before
    // the change. A false input is still logged and stored, but the branch ends here.
    void OnInputChanged() override {
        g_log.push_back(label);
        Input = GetInputValue();
        if (Input) Continue();
    }
};

// The and gate of the unlock graphs: continues once when every input has become true.
class SampleAndNode : public GraphNode {
    ENGINE_TYPE(SampleAndNode, GraphNode)
public:
    // Doubles as the memory of the last state: it is true while the latest change found all inputs
    // true, which is how OnInputChanged tells a new rise from a repeat.
    bool Input = false;
    bool Output = false;
    SampleAndNode() {
        AddInput("Input");
        AddOutput("Output");
    }
    bool GetValue(const NodePort&) override { return Output; }
    // Inputs (true, false) clear both flags and stop the signal. A change to (true, true) sets
    // them and continues, and a further change that still finds (true, true) does nothing because
    // Input is already set. When an input drops to false the flags clear, so the gate can continue
    // again later. Output is set before Continue so that nodes further on pull the new value.
    void OnInputChanged() override {
        bool all = true;
        for (bool v : GetInputValues()) all = all && v;
        if (!all) {
            Input = Output = false;
        } else if (!Input) {
            Input = Output = true;
            Continue();
        }
    }
};

// Ends a path: with no output port, its log entry is the only sign that a signal arrived. The
// entry is written whatever the input's value is.
class SampleSinkNode : public GraphNode {
    ENGINE_TYPE(SampleSinkNode, GraphNode)
public:
    std::string label;
    SampleSinkNode() { AddInput("Input"); }
    static void DescribeType(TypeBuilder<SampleSinkNode>& t) { t.Field("label", &SampleSinkNode::label); }
    void OnInputChanged() override { g_log.push_back("reached " + label); }
};

// Only an output: the wait nodes' shape.
class SampleOutputOnlyNode : public GraphNode {
    ENGINE_TYPE(SampleOutputOnlyNode, GraphNode)
public:
    // Without an "Input" port, a connection to this kind that leaves out "toPort" fails, since
    // "Input" is the name the loader then looks for.
    SampleOutputOnlyNode() { AddOutput("Output"); }
};

// Registered like the node kinds but not derived from GraphNode, so the loader finds the name and
// must then refuse the class.
class NotANode {
    ENGINE_TYPE(NotANode)
public:
    virtual ~NotANode() = default;
};

// The loader looks up "$type" among registered names, so a kind used in the JSON below must be
// listed here. Without its entry NotANode would fail as an unknown name, like "Missing", and the
// check for the base class would go untested.
ENGINE_REGISTER_TYPE(SampleSourceNode);
ENGINE_REGISTER_TYPE(SampleRelayNode);
ENGINE_REGISTER_TYPE(SampleAndNode);
ENGINE_REGISTER_TYPE(SampleSinkNode);
ENGINE_REGISTER_TYPE(SampleOutputOnlyNode);
ENGINE_REGISTER_TYPE(NotANode);

class NodeGraphTest : public ::testing::Test {
protected:
    // Entries left by an earlier test would otherwise stand in front of this test's own. Tests
    // that run several graphs clear the log again in between.
    void SetUp() override { g_log.clear(); }

    // Returns null after recording the loader's error as a test failure. Callers therefore assert
    // the pointer before using the graph.
    std::shared_ptr<NodeGraph> Load(const std::string& text) {
        auto result = NodeGraphLoader::LoadText(text, "test.json");
        EXPECT_TRUE(result.Ok()) << result.ErrorText();
        return result.Ok() ? result.Value() : nullptr;
    }
    // The cast gives null both for an id that is not in the graph and for a node of another kind,
    // so one check covers both. Pass the id of an existing node of kind T.
    template <class T>
    T& Node(NodeGraph& graph, int id) {
        auto* node = dynamic_cast<T*>(graph.NodeById(id));
        EXPECT_NE(node, nullptr) << "node " << id;
        return *node;
    }
};

// a -> b, a -> c, b -> d, c -> d: b's whole branch (through d) runs before c.
TEST_F(NodeGraphTest, SignalsTravelDepthFirstInConnectionOrder) {
    auto graph = Load(R"({
        "name": "diamond", "startNode": 1,
        "nodes": [
            {"id": 1, "$type": "SampleSourceNode", "label": "a", "value": true},
            {"id": 2, "$type": "SampleRelayNode", "label": "b"},
            {"id": 3, "$type": "SampleRelayNode", "label": "c"},
            {"id": 4, "$type": "SampleRelayNode", "label": "d"}
        ],
        "connections": [ {"from": 1, "to": 2}, {"from": 1, "to": 3}, {"from": 2, "to": 4}, {"from": 3, "to": 4} ]
    })");
    ASSERT_TRUE(graph);
    graph->StartGraph();
    // d is logged twice because it is notified once through b and once through c, and nothing
    // merges the two. A breadth-first walk would give b, c, d, d instead.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start a", "b", "d", "c", "d"}));
}

TEST_F(NodeGraphTest, InputValueIsTheFirstConnectionsAndValuesAreAllInOrder) {
    auto graph = Load(R"({
        "name": "inputs", "startNode": 1,
        "nodes": [
            {"id": 1, "$type": "SampleSourceNode", "value": false},
            {"id": 2, "$type": "SampleSourceNode", "value": true},
            {"id": 3, "$type": "SampleSourceNode", "value": true},
            {"id": 4, "$type": "SampleRelayNode"},
            {"id": 5, "$type": "SampleRelayNode"}
        ],
        "connections": [ {"from": 1, "to": 4}, {"from": 2, "to": 4}, {"from": 3, "to": 4} ]
    })");
    ASSERT_TRUE(graph);
    auto& joined = Node<SampleRelayNode>(*graph, 4);
    // The graph has not been started: reading an input pulls from the connected nodes without a
    // signal. Node 1 was connected first, so its false is the answer although the other two are
    // true.
    EXPECT_FALSE(joined.GetInputValue());
    EXPECT_EQ(joined.GetInputValues(), (std::vector<bool>{false, true, true}));
    Node<SampleSourceNode>(*graph, 1).value = true;
    EXPECT_TRUE(joined.GetInputValue());  // values are pulled each time, not cached

    // Node 5 has no connections. Its input reads as false and its list of values is empty, and
    // asking for a port that does not exist also gives false instead of failing.
    auto& lonely = Node<SampleRelayNode>(*graph, 5);
    EXPECT_FALSE(lonely.GetInputValue());
    EXPECT_TRUE(lonely.GetInputValues().empty());
    EXPECT_FALSE(lonely.GetInputValue("NoSuchPort"));

    const NodePort* in = joined.GetInputPort();
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->ConnectionCount(), 3u);
    // Index 1 is the second connection made, which comes from node 2. With three connections the
    // valid indexes are 0 to 2, so 3 gives null.
    EXPECT_EQ(in->GetConnection(1)->Node().Id(), 2);
    EXPECT_EQ(in->GetConnection(3), nullptr);
    EXPECT_EQ(joined.GetOutputPort("Input"), nullptr);  // wrong direction
}

TEST_F(NodeGraphTest, StartNodesSingleAndSeveralAndInjectionReachesEveryNode) {
    auto single = Load(R"({
        "name": "single", "startNode": 2,
        "nodes": [ {"id": 1, "$type": "SampleSourceNode", "label": "one"},
                   {"id": 2, "$type": "SampleSourceNode", "label": "two"} ]
    })");
    ASSERT_TRUE(single);
    single->StartGraph();
    // Only the chosen start node executes; node 1 is of a kind that may start too, but stays
    // silent.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start two"}));
    EXPECT_TRUE(single->NodeById(2)->IsStartNode());
    EXPECT_FALSE(single->UnSetStartNode(single->NodeById(2)));  // a single start is never cleared
    EXPECT_EQ(single->StartNode(), single->NodeById(2));
    // With a single start, setting another node moves the role, so node 2 loses it without being
    // unset.
    EXPECT_TRUE(single->SetStartNode(single->NodeById(1)));
    EXPECT_FALSE(single->NodeById(2)->IsStartNode());

    g_log.clear();
    // The start list is [3, 1] on purpose: starts run in list order, three before one, while
    // injection below goes through the nodes in their own order.
    auto several = Load(R"({
        "name": "several", "allowMultiStartNode": true, "startNodes": [3, 1],
        "nodes": [ {"id": 1, "$type": "SampleSourceNode", "label": "one"},
                   {"id": 2, "$type": "SampleRelayNode", "label": "relay"},
                   {"id": 3, "$type": "SampleSourceNode", "label": "three"} ]
    })");
    ASSERT_TRUE(several);
    std::vector<std::string> injected;
    // The context gives the nodes access to this very vector, so what they push can be read from
    // it after the call.
    several->OnWillInject(InjectionContext(injected));
    EXPECT_EQ(injected, (std::vector<std::string>{"one", "three"}));  // node order, relays ignore it
    several->StartGraph();
    EXPECT_EQ(g_log, (std::vector<std::string>{"start three", "start one"}));
    EXPECT_FALSE(several->SetStartNode(several->NodeById(2)));  // a relay may not start
    EXPECT_TRUE(several->UnSetStartNode(several->NodeById(3)));
    EXPECT_FALSE(several->IsStartNode(several->NodeById(3)));

    g_log.clear();
    // An empty start list is valid when several starts are allowed, and starting such a graph runs
    // nothing.
    auto empty = Load(R"({ "name": "empty", "allowMultiStartNode": true, "startNodes": [],
                           "nodes": [ {"id": 1, "$type": "SampleSourceNode"} ] })");
    ASSERT_TRUE(empty);
    empty->StartGraph();
    EXPECT_TRUE(g_log.empty());

    // A context holding something else gives nothing.
    int unrelated = 0;
    EXPECT_EQ(InjectionContext(unrelated).Get<std::vector<std::string>>(), nullptr);
}

// Two rings share x: x -> y -> x and x -> z -> x. The source is x's first connection and stays
// true, so x reads true at each visit and passes the signal on; nothing but the depth guard ends
// it.
TEST_F(NodeGraphTest, ACycleMadeInCodeIsStoppedByTheDepthGuard) {
    NodeGraph graph;
    graph.SetName("ring");
    auto* x = static_cast<SampleRelayNode*>(graph.AddNode(std::make_unique<SampleRelayNode>(), 1));
    auto* y = static_cast<SampleRelayNode*>(graph.AddNode(std::make_unique<SampleRelayNode>(), 2));
    auto* z = static_cast<SampleRelayNode*>(graph.AddNode(std::make_unique<SampleRelayNode>(), 3));
    auto* source = graph.AddNode(std::make_unique<SampleSourceNode>(), 4);
    static_cast<SampleSourceNode*>(source)->value = true;
    // Fan-out two inside the ring: without stopping the whole propagation the calls would double
    // at every level.
    ASSERT_TRUE(graph.Connect(*source->GetOutputPort(), *x->GetInputPort()));
    ASSERT_TRUE(graph.Connect(*x->GetOutputPort(), *y->GetInputPort()));
    ASSERT_TRUE(graph.Connect(*x->GetOutputPort(), *z->GetInputPort()));
    ASSERT_TRUE(graph.Connect(*y->GetOutputPort(), *x->GetInputPort()));
    ASSERT_TRUE(graph.Connect(*z->GetOutputPort(), *x->GetInputPort()));
    EXPECT_FALSE(graph.Connect(*x->GetOutputPort(), *y->GetInputPort()));  // already connected
    EXPECT_FALSE(graph.Connect(*x->GetInputPort(), *y->GetOutputPort()));  // directions swapped
    EXPECT_NE(graph.FindCycle().find("[SampleRelayNode 1] -> [SampleRelayNode 2] -> [SampleRelayNode 1]"),
              std::string::npos)
        << graph.FindCycle();

    Testing::LogCapture capture;
    // Executed directly, as this graph was never given a start node.
    source->Execute();
    // One error for the whole run shows that the guard reports once and not again at each level
    // while the calls unwind.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "probably make a cycle"));
    // Going down, the signal visits x, y, x, y and so on, one entry per level, plus the start
    // entry. If z's branches were still tried on the way back up, the log would grow past this
    // bound.
    EXPECT_LE(g_log.size(), static_cast<std::size_t>(NodeGraph::kMaxSignalDepth + 1));

    // Once unwound, the guard is reset: an acyclic signal gets through again.
    g_log.clear();
    // Both back connections have to go, since either one alone still closes a ring through x.
    ASSERT_TRUE(graph.Disconnect(*y->GetOutputPort(), *x->GetInputPort()));
    ASSERT_TRUE(graph.Disconnect(*z->GetOutputPort(), *x->GetInputPort()));
    EXPECT_TRUE(graph.FindCycle().empty());
    source->Execute();
    EXPECT_EQ(g_log.size(), 4u);  // "start ", then x, y, z
    // The count is still the one from the first run, so the second signal raised no new error.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// Builds the JSON of a straight line of count nodes with ids 0 to count - 1 and count - 1
// connections. Chain(3) is a true source 0, relays 1 and 2, and the connections 0 -> 1 and 1 -> 2.
// The source must be true, or the first relay would end the signal.
std::string Chain(int count) {
    std::string nodes = R"({"id": 0, "$type": "SampleSourceNode", "value": true})";
    std::string connections;
    for (int i = 1; i < count; ++i) {
        nodes += R"(, {"id": )" + std::to_string(i) + R"(, "$type": "SampleRelayNode"})";
        // The comma goes in front from the second connection on, because JSON allows none before
        // the first element.
        connections += std::string(i > 1 ? ", " : "") + R"({"from": )" + std::to_string(i - 1) +
                       R"(, "to": )" + std::to_string(i) + "}";
    }
    return R"({"name": "chain", "startNode": 0, "nodes": [)" + nodes + R"(], "connections": [)" +
           connections + "]}";
}

TEST_F(NodeGraphTest, LongChainsRunUpToTheDepthLimitAndLongerOnesAreRefused) {
    auto graph = Load(Chain(NodeGraph::kMaxSignalDepth));
    ASSERT_TRUE(graph);
    graph->StartGraph();
    // Each node logs once, so the size equals the number of nodes only if the signal got to the
    // end of the chain.
    EXPECT_EQ(g_log.size(), static_cast<std::size_t>(NodeGraph::kMaxSignalDepth));

    // One node more is refused at load time, before any signal runs. The number in the expected
    // text is kMaxSignalDepth written out, so changing the constant means changing this text.
    auto tooLong = NodeGraphLoader::LoadText(Chain(NodeGraph::kMaxSignalDepth + 1), "long.json");
    ASSERT_FALSE(tooLong.Ok());
    EXPECT_NE(tooLong.ErrorText().find("longer than 1024 nodes"), std::string::npos) << tooLong.ErrorText();
}

TEST_F(NodeGraphTest, LoadErrorsNameTheFileTheNodeAndTheMember) {
    // Shared by many cases: node 1 may start, node 2 may not, and node 3 has no input. Cases that
    // need other nodes spell out their own list.
    const std::string nodes =
        R"("nodes": [ {"id": 1, "$type": "SampleSourceNode"}, {"id": 2, "$type": "SampleRelayNode"},
                     {"id": 3, "$type": "SampleOutputOnlyNode"} ])";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each text is meant to fail for one reason, so the rest of it has to stay valid; a second
    // mistake could be reported first and hide the one under test. The expected strings are parts
    // of the message, not the whole.
    const Case cases[] = {
        {R"({"name": "g", "startNode": 1, )", "bad.json: JSON parse error at line 1"},
        {R"([1, 2])", "bad.json: the graph must be a JSON object"},
        {R"({"startNode": 1, )" + nodes + "}", "member \"name\""},
        {R"({"name": "g", "startNode": 1, "nodes": [{"id": 1, "$type": "Missing"}]})",
         "node 1: member \"$type\": no registered class is named \"Missing\""},
        {R"({"name": "g", "startNode": 1, "nodes": [{"id": 1, "$type": "NotANode"}]})",
         "node 1: member \"$type\": class NotANode is not a GraphNode"},
        {R"({"name": "g", "startNode": 1, "nodes": [{"id": 1, "$type": "SampleSourceNode", "valu": true}]})",
         "node 1: member \"valu\": SampleSourceNode has no field of that name"},
        {R"({"name": "g", "startNode": 1, "nodes": [{"id": 1, "$type": "SampleSourceNode", "value": 1}]})",
         "node 1: member \"value\": expected true or false, found number"},
        {R"({"name": "g", "startNode": 1, "nodes": [{"id": 1, "$type": "SampleSourceNode"},
                                                     {"id": 1, "$type": "SampleSourceNode"}]})",
         "node 1: member \"id\": the id is used by another node"},
        {R"({"name": "g", "startNode": 1, )" + nodes + R"(, "connections": [{"from": 1, "to": 9}]})",
         "connection 0: member \"to\": there is no node 9"},
        {R"({"name": "g", "startNode": 1, )" + nodes + R"(, "connections": [{"from": 1, "to": 3}]})",
         "connection 0: member \"toPort\": node 3 (SampleOutputOnlyNode) has no port \"Input\""},
        {R"({"name": "g", "startNode": 1, )" + nodes +
             R"(, "connections": [{"from": 1, "to": 2, "toPort": "Output"}]})",
         "connection 0: member \"toPort\": port \"Output\" of node 2 is an output, expected an input"},
        {R"({"name": "g", "startNode": 1, )" + nodes +
             R"(, "connections": [{"from": 1, "to": 2}, {"from": 1, "to": 2}]})",
         "connection 1: node 1 is already connected to node 2"},
        {R"({"name": "g", "startNode": 1, )" + nodes +
             R"(, "connections": [{"from": 1, "to": 2, "via": 3}]})",
         "connection 0: member \"via\" is not part of a connection"},
        {R"({"name": "g", "startNode": 1, "nodes": [ {"id": 1, "$type": "SampleSourceNode"},
              {"id": 2, "$type": "SampleRelayNode"}, {"id": 3, "$type": "SampleRelayNode"} ],
              "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 3}, {"from": 3, "to": 2}]})",
         "the connections make a cycle: [SampleRelayNode 2] -> [SampleRelayNode 3] -> [SampleRelayNode 2]"},
        {"{\"name\": \"g\", " + nodes + "}", "member \"startNode\": a graph with one start node needs it"},
        {R"({"name": "g", "startNode": 2, )" + nodes + "}",
         "member \"startNode\": node 2 (SampleRelayNode) may not be a start node"},
        {R"({"name": "g", "startNode": 7, )" + nodes + "}", "member \"startNode\": there is no node 7"},
        {R"({"name": "g", "startNodes": [1], )" + nodes + "}", "set \"allowMultiStartNode\""},
        {R"({"name": "g", "allowMultiStartNode": true, "startNodes": [1, 1], )" + nodes + "}",
         "member \"startNodes[1]\": node 1 is listed twice"},
        {R"({"name": "g", "startNode": 1, "colour": "red", )" + nodes + "}",
         "member \"colour\": NodeGraph has no field of that name"},
    };
    for (const Case& c : cases) {
        auto result = NodeGraphLoader::LoadText(c.text, "bad.json");
        ASSERT_FALSE(result.Ok()) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(result.ErrorText().rfind("bad.json: ", 0), 0u) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\n     got: " << result.ErrorText();
    }
    // A file that cannot be found is reported by its full path, and this text is compared whole.
    auto missing = NodeGraphLoader::LoadFile("/nonexistent/graph.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorText(), "no file /nonexistent/graph.json");
}

TEST_F(NodeGraphTest, TheSampleGraphLoadsAndItsAndGateWaitsForBothStarts) {
    // The runtime's sample, and the copy kept as it was first written.
    for (const char* file : {GAME_SOURCE_DIR "/content/testdata/graphs/sample_unlock.json",
                             GAME_SOURCE_DIR "/content/testdata/authored/graphs/sample_unlock.json"}) {
        SCOPED_TRACE(file);
        g_log.clear();
        auto result = NodeGraphLoader::LoadFile(file);
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        // The graph belongs to result, which lives until the end of this pass of the loop.
        NodeGraph& graph = *result.Value();
        EXPECT_EQ(graph.Name(), "sample_unlock");
        graph.StartGraph();
        // Both starts have executed, yet no "reached" entry follows, so the gate held the signal
        // back.
        EXPECT_EQ(g_log, (std::vector<std::string>{"start 第一章：相遇", "start 第一章：误会"}));

        auto& second = Node<SampleSourceNode>(graph, 2);
        second.value = true;
        // Continue is called in place of Execute, which would log another "start" entry. The gate
        // pulls its inputs again, now finds them all true and lets the signal through to the sink.
        second.Continue();
        EXPECT_EQ(g_log.back(), "reached 第二章：真相");
        const std::size_t reached = g_log.size();
        second.Continue();  // the gate continues once per rising edge
        EXPECT_EQ(g_log.size(), reached);
    }
}

}  // namespace
}  // namespace Engine::Graph

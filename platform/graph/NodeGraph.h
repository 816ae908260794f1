#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graph/Forward.h"
#include "platform/graph/GraphNode.h"
#include "platform/reflection/Type.h"

namespace Engine::Graph {

// A graph of GraphNodes connected output port to input port. Graphs are loaded from content
// (NodeGraphLoader) and hold their run-time state in their nodes, so each loaded graph is one
// run. The game's graph class may derive from it (and be named by the content's "type").
//
// Start: OnWillInject(context) on every node in node order, then StartGraph(), which executes
// the start node, or every start node in list order when the graph allows several.
//
// A cycle of connections is refused at load. Connections made in code are not checked for
// cycles; at run time a signal or value chain deeper than kMaxSignalDepth logs one error and
// the whole propagation under way stops (nothing more is delivered until it has unwound).
class NodeGraph {
    ENGINE_TYPE(NodeGraph)
public:
    static constexpr int kMaxSignalDepth = 1024;

    NodeGraph() = default;
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    virtual ~NodeGraph();

    // The asset name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<std::unique_ptr<GraphNode>>& Nodes() const { return nodes_; }
    GraphNode* NodeById(int id) const;

    // Takes the node under `id`; null (and the node dropped) when the id is already used.
    GraphNode* AddNode(std::unique_ptr<GraphNode> node, int id);

    // Connects an output port to an input port of this graph's nodes, after the ports' earlier
    // connections. False for a wrong direction, a foreign port or a connection already there.
    bool Connect(NodePort& output, NodePort& input);
    bool Disconnect(NodePort& output, NodePort& input);

    bool AllowMultiStartNode() const { return allowMultiStartNode_; }
    void SetAllowMultiStartNode(bool allow) { allowMultiStartNode_ = allow; }
    GraphNode* StartNode() const { return startNode_; }
    const std::vector<GraphNode*>& StartNodes() const { return startNodes_; }
    // With several start nodes: appends the node when absent; with one: replaces the start node.
    // Ignored (false) for a null node, a node of another graph or a kind that may not start.
    bool SetStartNode(GraphNode* node);
    // With several start nodes: removes it when listed. With one: does nothing (the single start
    // node is replaced, never cleared).
    bool UnSetStartNode(GraphNode* node);
    bool IsStartNode(const GraphNode* node) const;

    void StartGraph();
    virtual void OnWillInject(const InjectionContext& context);

    // One cycle along output -> input connections as "[A 1] -> [B 2] -> [A 1]", or empty.
    std::string FindCycle() const;
    // The number of nodes on the longest path (the depth a signal can reach). Acyclic graphs only.
    int LongestPath() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<GraphNode>> nodes_;
    std::unordered_map<int, GraphNode*> byId_;
    bool allowMultiStartNode_ = false;
    GraphNode* startNode_ = nullptr;
    std::vector<GraphNode*> startNodes_;
};

}  // namespace Engine::Graph

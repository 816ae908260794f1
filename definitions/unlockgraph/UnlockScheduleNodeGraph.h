#pragma once

// Schedule unlock graphs: boolean node graphs whose schedule nodes unlock a schedule, wait
// for it to finish and pass a signal on, and whose logic nodes decide what follows. The node
// kinds derive from BaseNode; graphs are authored under content/graphs/ with
// "type": "UnlockScheduleNodeGraph".
//
// Propagation is synchronous and depth first (GraphNode::SendSignal). A cycle is refused when
// a graph is loaded and reported by the content checker; one made in code is still stopped by
// the runtime's signal depth limit, with one error logged, instead of recursing without end.

#include <string>

#include "platform/graph/GraphNode.h"
#include "platform/graph/InjectionContext.h"
#include "platform/graph/NodeGraph.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config::UnlockScheduleGraph {

class BaseNode;

class UnlockScheduleNodeGraph : public Engine::Graph::NodeGraph {
    ENGINE_TYPE(UnlockScheduleNodeGraph, Engine::Graph::NodeGraph)
public:
    // Every node is told, in node order; a node that is no BaseNode is a content error,
    // logged and left out.
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;

    static void DescribeType(Engine::TypeBuilder<UnlockScheduleNodeGraph>&) {}
};

class BaseNode : public Engine::Graph::GraphNode {
    ENGINE_TYPE(BaseNode, Engine::Graph::GraphNode)
public:
    // Display switch of the graph editor; no meaning at run time.
    bool ShowDetail = false;

    bool AllowAsStart() const override = 0;
    void OnInputChanged() override = 0;
    // Default: nothing.
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;

    // Editor commands: make or unmake this node a start node of its graph.
    void SetStart();
    void UnSetStart();
    UnlockScheduleNodeGraph* Graph() const;

    static void DescribeType(Engine::TypeBuilder<BaseNode>& t) {
        t.Field("ShowDetail", &BaseNode::ShowDetail, Engine::FieldFlags::NotSaved);
    }

protected:
    BaseNode() = default;
};

}  // namespace Brevant::Config::UnlockScheduleGraph

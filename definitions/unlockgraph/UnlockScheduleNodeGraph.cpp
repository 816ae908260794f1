/*
 * Passes the injection context to the nodes of an unlock graph and lets a node reach or change its
 * graph's start nodes. A node outside a graph ignores the start commands.
 */
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"

#include "framework/logging/TKLog.h"

namespace Brevant::Config::UnlockScheduleGraph {

void UnlockScheduleNodeGraph::OnWillInject(const Engine::Graph::InjectionContext& context) {
    for (const auto& node : Nodes()) {
        // The cast also yields null for a null entry, hence the second check when logging.
        if (auto* n = dynamic_cast<BaseNode*>(node.get())) {
            n->OnWillInject(context);
        } else {
            TK::TKLog::LogError("[UnlockScheduleNodeGraph]{0}: {1} is no unlock node; left out", Name(),
                                node ? node->Describe() : std::string("null"));
        }
    }
}

void BaseNode::OnWillInject(const Engine::Graph::InjectionContext&) {}

void BaseNode::SetStart() {
    if (auto* g = Engine::Graph::GraphNode::Graph()) g->SetStartNode(this);
}

void BaseNode::UnSetStart() {
    if (auto* g = Engine::Graph::GraphNode::Graph()) g->UnSetStartNode(this);
}

UnlockScheduleNodeGraph* BaseNode::Graph() const {
    // Qualified because this method hides the base one; a plain Graph() would call itself.
    return dynamic_cast<UnlockScheduleNodeGraph*>(Engine::Graph::GraphNode::Graph());
}

}  // namespace Brevant::Config::UnlockScheduleGraph

ENGINE_REGISTER_TYPE(Brevant::Config::UnlockScheduleGraph::UnlockScheduleNodeGraph);

/*
 * Carries signals and value reads between connected nodes and limits how deep they may nest.
 * SendSignal pushes: it calls OnInputChanged on the nodes behind an output port, and the default
 * Execute and Continue go through it. GetInputValue and GetInputValues pull: they call GetValue on
 * the nodes behind an input port. Both directions open a DepthScope first, which counts nesting in
 * one per-thread record, so a chain that mixes signals and reads is still bounded.
 */
#include "platform/graph/GraphNode.h"

#include <cassert>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/graph/NodeGraph.h"

namespace Engine::Graph {

namespace {

// Shared by every graph on the thread: a signal can cross graphs through game code.
struct Propagation {
    int depth = 0;
    bool tripped = false;  // the limit was hit; everything unwinds without delivering
};
thread_local Propagation t_propagation;

// Holds one level of nesting for as long as it lives, so an early return gives the level back.
// Only a scope whose Enter succeeded takes a level off again.
class DepthScope {
public:
    // False when the propagation must not go deeper.
    bool Enter(const GraphNode& node, const char* what, std::string_view port) {
        Propagation& p = t_propagation;
        if (p.tripped) return false;
        if (p.depth >= NodeGraph::kMaxSignalDepth) {
            // With a limit of 1024, scopes 1 to 1024 enter and the next one is refused here. The
            // flag makes later Enter calls return at once, so the error is logged once per
            // propagation and not once per branch.
            p.tripped = true;
            NodeGraph* graph = node.Graph();
            LogError("[NodeGraph]" + std::string(what) + " \"" + std::string(port) + "\" at " +
                     node.Describe() + " in graph \"" + (graph ? graph->Name() : std::string()) + "\" went " +
                     std::to_string(NodeGraph::kMaxSignalDepth) +
                     " nodes deep; the connections probably make a cycle. The propagation stops here.");
            return false;
        }
        ++p.depth;
        entered_ = true;
        return true;
    }
    ~DepthScope() {
        if (!entered_) return;
        Propagation& p = t_propagation;
        // The flag is cleared only when the outermost scope closes; clearing it earlier would let
        // a branch that is still unwinding deliver again.
        if (--p.depth == 0) p.tripped = false;
    }

private:
    bool entered_ = false;
};

}  // namespace

GraphNode::~GraphNode() = default;

NodePort* GraphNode::GetPort(std::string_view name) const {
    for (const auto& port : ports_)
        if (port->Name() == name) return port.get();
    return nullptr;
}

NodePort* GraphNode::GetInputPort(std::string_view name) const {
    NodePort* port = GetPort(name);
    return port && port->IsInput() ? port : nullptr;
}

NodePort* GraphNode::GetOutputPort(std::string_view name) const {
    NodePort* port = GetPort(name);
    return port && port->IsOutput() ? port : nullptr;
}

bool GraphNode::GetValue(const NodePort&) {
    return false;
}

bool GraphNode::GetInputValue(std::string_view portName) {
    NodePort* port = GetInputPort(portName);
    if (!port || !port->IsConnected()) return false;
    DepthScope scope;
    if (!scope.Enter(*this, "reading", portName)) return false;
    NodePort* upstream = port->GetConnection(0);
    // The upstream port is passed along so that a node with several outputs can tell which one is
    // read.
    return upstream->Node().GetValue(*upstream);
}

std::vector<bool> GraphNode::GetInputValues(std::string_view portName) {
    std::vector<bool> values;
    NodePort* port = GetInputPort(portName);
    if (!port) return values;
    DepthScope scope;
    if (!scope.Enter(*this, "reading", portName)) return values;
    values.reserve(port->ConnectionCount());
    // By index: a GetValue may change connections; whatever is there when reached is read.
    for (std::size_t i = 0; i < port->ConnectionCount(); ++i) {
        NodePort* upstream = port->GetConnection(i);
        values.push_back(upstream->Node().GetValue(*upstream));
    }
    return values;
}

void GraphNode::SendSignal(const NodePort& output) {
    assert(&output.Node() == this && output.IsOutput() &&
           "SendSignal takes one of the node's own output ports");
    DepthScope scope;
    if (!scope.Enter(*this, "a signal on", output.Name())) return;
    for (std::size_t i = 0; i < output.ConnectionCount(); ++i) {
        NodePort* downstream = output.GetConnection(i);
        downstream->Node().OnInputChanged();
        // Ends the loop once a nested call hit the limit; without it the remaining connections
        // would still get OnInputChanged during the unwinding.
        if (t_propagation.tripped) return;
    }
}

void GraphNode::SendSignal(std::string_view output) {
    if (NodePort* port = GetOutputPort(output)) {
        SendSignal(*port);
    } else {
        LogError("[NodeGraph]" + Describe() + " has no output port \"" + std::string(output) +
                 "\" to send on");
    }
}

void GraphNode::OnWillInject(const InjectionContext&) {}

void GraphNode::Execute() {
    SendSignal(kOutput);
}

void GraphNode::Continue() {
    SendSignal(kOutput);
}

// A signal ends at a node that does not override this, as nothing is sent on.
void GraphNode::OnInputChanged() {}

bool GraphNode::IsStartNode() const {
    return graph_ && graph_->IsStartNode(this);
}

std::string GraphNode::Describe() const {
    return "[" + GetType().Name() + " " + std::to_string(id_) + "]";
}

NodePort& GraphNode::AddInput(std::string name) {
    return AddPort(std::move(name), PortDirection::Input);
}

NodePort& GraphNode::AddOutput(std::string name) {
    return AddPort(std::move(name), PortDirection::Output);
}

NodePort& GraphNode::AddPort(std::string name, PortDirection direction) {
    assert(!GetPort(name) && "port names are unique per node");
    // Each port is its own allocation, so the references returned by AddInput and AddOutput and
    // the pointers held in connections stay valid when ports_ grows.
    ports_.push_back(std::unique_ptr<NodePort>(new NodePort(*this, std::move(name), direction)));
    return *ports_.back();
}

}  // namespace Engine::Graph

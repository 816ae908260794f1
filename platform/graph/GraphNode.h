#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/Forward.h"
#include "platform/graph/NodePort.h"
#include "platform/reflection/Type.h"

namespace Engine::Graph {

// A node of a node graph with named boolean ports. The game's node kinds derive from it,
// declare their ports in their constructor and describe their authored fields with
// ENGINE_TYPE / DescribeType; registering them (ENGINE_REGISTER_TYPE) lets graph content
// create them by class name.
//
// Signals travel synchronously: SendSignal(port) calls OnInputChanged of every node connected
// to that output port, in connection order, before it returns; a node that continues in turn
// sends on, so a chain runs depth first on one call stack. Values are pulled: GetInputValue
// asks the node at the other end of the first connection for its GetValue.
class GraphNode {
    ENGINE_TYPE(GraphNode)
public:
    static constexpr std::string_view kInput = "Input";
    static constexpr std::string_view kOutput = "Output";

    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;
    virtual ~GraphNode();

    int Id() const { return id_; }
    NodeGraph* Graph() const { return graph_; }

    const std::vector<std::unique_ptr<NodePort>>& Ports() const { return ports_; }
    NodePort* GetPort(std::string_view name) const;
    // Null when there is no port of that name and direction.
    NodePort* GetInputPort(std::string_view name = kInput) const;
    NodePort* GetOutputPort(std::string_view name = kOutput) const;

    // The value this node gives on one of its output ports; it may compute. False by default.
    virtual bool GetValue(const NodePort& port);

    // The value of the first connection of an input port (its node's GetValue for the port at
    // the other end); false when the port has no connection or does not exist.
    bool GetInputValue(std::string_view port = kInput);
    // The values of every connection of an input port, in connection order.
    std::vector<bool> GetInputValues(std::string_view port = kInput);

    // Calls OnInputChanged of each node connected to the output port, in connection order.
    void SendSignal(const NodePort& output);
    void SendSignal(std::string_view output = kOutput);

    // Whether content may make this node a start node.
    virtual bool AllowAsStart() const { return false; }
    // Called on every node of the graph before it starts, in node order.
    virtual void OnWillInject(const InjectionContext& context);
    // Run by StartGraph on start nodes. Default: send on "Output".
    virtual void Execute();
    // Default: send on "Output".
    virtual void Continue();
    // An upstream node sent a signal to one of this node's inputs.
    virtual void OnInputChanged();

    bool IsStartNode() const;

    // Content check run by the loader once the fields are read; an error text or empty.
    virtual std::string Validate() const { return {}; }

    // "[ClassName 3]" for logs.
    std::string Describe() const;

protected:
    GraphNode() = default;
    // Port declarations, for the constructors of node kinds. Names are unique per node.
    NodePort& AddInput(std::string name);
    NodePort& AddOutput(std::string name);

private:
    friend class NodeGraph;
    NodePort& AddPort(std::string name, PortDirection direction);

    int id_ = 0;
    NodeGraph* graph_ = nullptr;
    std::vector<std::unique_ptr<NodePort>> ports_;
};

}  // namespace Engine::Graph

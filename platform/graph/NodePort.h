#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/graph/Forward.h"

namespace Engine::Graph {

enum class PortDirection : unsigned char { Input, Output };

// A named boolean port of a graph node. Output ports connect to input ports, many to many; each
// port keeps its connections in the order they were made. Ports belong to their node and are
// declared by the node kind's constructor.
class NodePort {
public:
    NodePort(const NodePort&) = delete;
    NodePort& operator=(const NodePort&) = delete;

    const std::string& Name() const { return name_; }
    PortDirection Direction() const { return direction_; }
    bool IsInput() const { return direction_ == PortDirection::Input; }
    bool IsOutput() const { return direction_ == PortDirection::Output; }
    GraphNode& Node() const { return node_; }

    std::size_t ConnectionCount() const { return connections_.size(); }
    bool IsConnected() const { return !connections_.empty(); }
    // The port at the other end of connection i, or null when there is none.
    NodePort* GetConnection(std::size_t i) const {
        return i < connections_.size() ? connections_[i] : nullptr;
    }
    const std::vector<NodePort*>& Connections() const { return connections_; }

private:
    friend class GraphNode;
    friend class NodeGraph;
    NodePort(GraphNode& node, std::string name, PortDirection direction)
        : node_(node), name_(std::move(name)), direction_(direction) {}

    GraphNode& node_;
    std::string name_;
    PortDirection direction_;
    std::vector<NodePort*> connections_;
};

}  // namespace Engine::Graph

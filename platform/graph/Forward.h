/*
 * Lets the graph headers name each other's types without including them.
 */
#pragma once

namespace Engine::Graph {

class GraphNode;
class InjectionContext;
class NodeGraph;
class NodeGraphLoader;
class NodePort;
enum class PortDirection : unsigned char;

}  // namespace Engine::Graph

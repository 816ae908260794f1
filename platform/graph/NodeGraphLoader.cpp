/*
 * Turns the JSON text of a graph into a ready NodeGraph, or into one error that says where the
 * problem is. LoadFile reads the file and passes it to LoadText, which runs a Loader for that one
 * text. Loader works in a fixed order, since later steps use the results of earlier ones: create
 * the graph, add its nodes, connect them, check the shape of the connections, then set the start
 * nodes. The steps return an error text, empty on success, and the first error ends the load.
 */
#include "platform/graph/NodeGraphLoader.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/io/ContentJson.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/JsonValue.h"

namespace Engine::Graph {

namespace {

using json = Engine::Json;

// Members the loader handles itself, passed to ReadFields to set them apart from the class's own
// fields. A graph member newly read here belongs in this list too.
const std::initializer_list<std::string_view> kGraphMembers = {
    "name", "$type", "allowMultiStartNode", "startNode", "startNodes", "nodes", "connections"};
const std::initializer_list<std::string_view> kNodeMembers = {"id", "$type"};

std::string Quote(std::string_view s) {
    // Appended piece by piece: "\"" + std::string(s) + "\"" trips a false -Wrestrict in g++ 12.
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

class Loader {
public:
    explicit Loader(std::string_view source) : source_(source) {}

    Result<std::shared_ptr<NodeGraph>> Load(std::string_view text) {
        auto parsed = JsonValue::Parse(text);
        if (!parsed) return Fail(std::string(parsed.ErrorText()));
        const json& root = parsed.Value().Raw();
        if (!root.is_object()) return Fail("the graph must be a JSON object");

        std::unique_ptr<NodeGraph> graph;
        // The graph stays in a unique_ptr until the end, so a failed step destroys the partly
        // built graph on return.
        if (std::string e = MakeGraph(root, graph); !e.empty()) return Fail(e);
        if (std::string e = ReadNodes(root, *graph); !e.empty()) return Fail(e);
        if (std::string e = ReadConnections(root, *graph); !e.empty()) return Fail(e);
        if (std::string cycle = graph->FindCycle(); !cycle.empty()) {
            return Fail("member \"connections\": the connections make a cycle: " + cycle);
        }
        // Comes after FindCycle because LongestPath needs an acyclic graph. A chain of 1024 nodes
        // passes and one of 1025 is refused: each node that sends on takes one level, and that
        // includes a last node sending on an unconnected output.
        if (graph->LongestPath() > NodeGraph::kMaxSignalDepth) {
            return Fail("member \"connections\": a chain of connections is longer than " +
                        std::to_string(NodeGraph::kMaxSignalDepth) +
                        " nodes, deeper than a signal may travel");
        }
        if (std::string e = ReadStarts(root, *graph); !e.empty()) return Fail(e);
        return std::shared_ptr<NodeGraph>(std::move(graph));
    }

private:
    Result<std::shared_ptr<NodeGraph>> Fail(const std::string& error) const {
        return Error(std::string(source_) + ": " + error);
    }

    // The name is required but the class tag is optional: without it a plain NodeGraph is made.
    // The multi-start flag is set here because ReadStarts later picks its member by it.
    std::string MakeGraph(const json& root, std::unique_ptr<NodeGraph>& graph) {
        auto name = root.find("name");
        if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            return "member \"name\": the graph needs its asset name";
        }
        const TypeInfo* type = &TypeOf<NodeGraph>();
        if (auto t = root.find(ContentJson::kClassTag); t != root.end()) {
            if (!t->is_string()) return "member \"$type\": expected a class name";
            type = TypeRegistry::Find(t->get_ref<const std::string&>());
            if (!type)
                return "member \"$type\": no registered class is named " +
                       Quote(t->get_ref<const std::string&>());
            if (!type->IsA<NodeGraph>())
                return "member \"$type\": class " + type->Name() + " is not a NodeGraph";
        }
        graph = type->Create<NodeGraph>();
        if (!graph) return "member \"$type\": class " + type->Name() + " cannot be created";
        graph->SetName(name->get<std::string>());
        if (auto a = root.find("allowMultiStartNode"); a != root.end()) {
            if (!a->is_boolean()) return "member \"allowMultiStartNode\": expected true or false";
            graph->SetAllowMultiStartNode(a->get<bool>());
        }
        // The rest of the members are the graph class's own fields.
        return ContentJson::ReadFields(root, dynamic_cast<void*>(graph.get()), graph->GetType(),
                                       kGraphMembers);
    }

    std::string ReadNodes(const json& root, NodeGraph& graph) {
        auto nodes = root.find("nodes");
        if (nodes == root.end() || !nodes->is_array()) return "member \"nodes\": expected an array of nodes";
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            const json& n = (*nodes)[i];
            // Errors use the array index until the id is known, then the id: a third entry without
            // an id is reported as "nodes[2]", an entry with id 7 and a bad field as "node 7".
            const std::string where = "nodes[" + std::to_string(i) + "]";
            if (!n.is_object()) return where + ": expected an object";
            int id = 0;
            auto idMember = n.find("id");
            if (idMember == n.end() || !ContentJson::ReadInt32(*idMember, id))
                return where + ": member \"id\": expected a 32-bit integer";
            const std::string at = "node " + std::to_string(id);
            std::unique_ptr<GraphNode> node;
            if (std::string e = ContentJson::CreateNamed(n, nullptr, node); !e.empty()) return at + ": " + e;
            // dynamic_cast to void* gives the start of the whole object, whatever class was
            // created. The address of the GraphNode part can differ from it when a class has
            // several bases.
            if (std::string e = ContentJson::ReadFields(n, dynamic_cast<void*>(node.get()), node->GetType(),
                                                        kNodeMembers);
                !e.empty()) {
                return at + ": " + e;
            }
            // Runs after the fields are read and before AddNode, so Validate sees the node's own
            // fields but no graph yet, and an Id of 0.
            if (std::string e = node->Validate(); !e.empty()) return at + ": " + e;
            // The node is new and not null here, so a used id is the only reason left for AddNode
            // to refuse it.
            if (!graph.AddNode(std::move(node), id))
                return at + ": member \"id\": the id is used by another node";
        }
        return {};
    }

    std::string ReadConnections(const json& root, NodeGraph& graph) {
        auto connections = root.find("connections");
        if (connections == root.end()) return {};
        if (!connections->is_array()) return "member \"connections\": expected an array";
        for (std::size_t i = 0; i < connections->size(); ++i) {
            const json& c = (*connections)[i];
            const std::string at = "connection " + std::to_string(i);
            if (!c.is_object()) return at + ": expected an object with \"from\" and \"to\"";
            // Unknown members are refused so that a misspelt "fromPort" is reported; otherwise the
            // default port would be used without notice.
            for (const auto& [key, value] : c.items()) {
                if (key != "from" && key != "to" && key != "fromPort" && key != "toPort") {
                    return at + ": member " + Quote(key) + " is not part of a connection";
                }
            }
            NodePort* output = nullptr;
            NodePort* input = nullptr;
            if (std::string e =
                    End(c, graph, "from", "fromPort", GraphNode::kOutput, PortDirection::Output, output);
                !e.empty()) {
                return at + ": " + e;
            }
            if (std::string e = End(c, graph, "to", "toPort", GraphNode::kInput, PortDirection::Input, input);
                !e.empty()) {
                return at + ": " + e;
            }
            // End has already checked both directions and taken both nodes from this graph, which
            // leaves a duplicate as the only reason for Connect to fail.
            if (!graph.Connect(*output, *input)) {
                return at + ": node " + std::to_string(output->Node().Id()) +
                       " is already connected to node " + std::to_string(input->Node().Id()) +
                       " through these ports";
            }
        }
        return {};
    }

    // Resolves one end of a connection: the node by id, then the port by name, then its direction.
    // With {"from": 1} it looks for the port "Output" on node 1. The caller may use port only when
    // the returned text is empty.
    static std::string End(const json& c, NodeGraph& graph, const char* nodeKey, const char* portKey,
                           std::string_view defaultPort, PortDirection direction, NodePort*& port) {
        int id = 0;
        auto idMember = c.find(nodeKey);
        if (idMember == c.end() || !ContentJson::ReadInt32(*idMember, id)) {
            return "member " + Quote(nodeKey) + ": expected a node id";
        }
        GraphNode* node = graph.NodeById(id);
        if (!node) return "member " + Quote(nodeKey) + ": there is no node " + std::to_string(id);
        std::string portName(defaultPort);
        if (auto p = c.find(portKey); p != c.end()) {
            if (!p->is_string()) return "member " + Quote(portKey) + ": expected a port name";
            portName = p->get<std::string>();
        }
        // GetInputPort and GetOutputPort return null for a wrong direction too; GetPort lets a
        // missing port and a wrong direction get different messages.
        port = node->GetPort(portName);
        // Named after the port member even when it was left out and the default applied.
        if (!port)
            return "member " + Quote(portKey) + ": node " + std::to_string(id) + " (" +
                   node->GetType().Name() + ") has no port " + Quote(portName);
        if (port->Direction() != direction) {
            return "member " + Quote(portKey) + ": port " + Quote(portName) + " of node " +
                   std::to_string(id) + " is an " + (port->IsInput() ? "input" : "output") +
                   ", expected an " + (direction == PortDirection::Input ? "input" : "output");
        }
        return {};
    }

    std::string ReadStarts(const json& root, NodeGraph& graph) {
        auto one = root.find("startNode");
        auto many = root.find("startNodes");
        // The multi-start flag decides which member is accepted, and the other one is refused
        // rather than ignored. The list may be absent or empty, while a single start node is
        // required.
        if (graph.AllowMultiStartNode()) {
            if (one != root.end())
                return "member \"startNode\": this graph has \"startNodes\" (allowMultiStartNode)";
            if (many == root.end()) return {};  // no start node: starting does nothing
            if (!many->is_array()) return "member \"startNodes\": expected an array of node ids";
            for (std::size_t i = 0; i < many->size(); ++i) {
                if (std::string e = AddStart((*many)[i], graph, "startNodes[" + std::to_string(i) + "]");
                    !e.empty()) {
                    return e;
                }
            }
            return {};
        }
        if (many != root.end())
            return "member \"startNodes\": set \"allowMultiStartNode\" to use several start nodes";
        if (one == root.end()) return "member \"startNode\": a graph with one start node needs it";
        return AddStart(*one, graph, "startNode");
    }

    // The member text names the place in the content, so the third entry of [1, 2, 1] fails as
    // "startNodes[2]" with node 1 listed twice.
    static std::string AddStart(const json& j, NodeGraph& graph, const std::string& member) {
        int id = 0;
        if (!ContentJson::ReadInt32(j, id)) return "member " + Quote(member) + ": expected a node id";
        GraphNode* node = graph.NodeById(id);
        if (!node) return "member " + Quote(member) + ": there is no node " + std::to_string(id);
        // SetStartNode tests this too, but its false does not tell the reason. Ruling it out here
        // leaves a repeated node as the cause of a refusal below.
        if (!node->AllowAsStart()) {
            return "member " + Quote(member) + ": node " + std::to_string(id) + " (" +
                   node->GetType().Name() + ") may not be a start node";
        }
        if (!graph.SetStartNode(node))
            return "member " + Quote(member) + ": node " + std::to_string(id) + " is listed twice";
        return {};
    }

    std::string_view source_;
};

}  // namespace

Result<std::shared_ptr<NodeGraph>> NodeGraphLoader::LoadFile(const std::string& path) {
    SaveDataResult<std::string> text = ReadWholeFile(path);
    if (!text) return Error(text.Message());  // names the file
    return LoadText(text.Value(), path);
}

Result<std::shared_ptr<NodeGraph>> NodeGraphLoader::LoadText(std::string_view text, std::string_view source) {
    // The temporary Loader lives until Load has returned, so its view of source stays valid, and
    // Fail copies the source into the error text.
    return Loader(source).Load(text);
}

}  // namespace Engine::Graph

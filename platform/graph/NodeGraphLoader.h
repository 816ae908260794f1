#pragma once

// Node graphs authored as JSON under content/graphs/ (the game's unlock graphs only; the
// runtime's own test graph, whose node kinds only its tests register, is under
// content/testdata/graphs/):
//
//   {
//     "name": "unlock_chapter1",
//     "allowMultiStartNode": true,
//     "startNodes": [1, 2],
//     "nodes": [ {"id": 1, "type": "WaitForScheduleUnlockNode", "ScheduleConfig": 109001001}, ... ],
//     "connections": [ {"from": 1, "to": 3}, {"from": 2, "fromPort": "Output", "to": 3, "toPort": "Input"} ]
//   }
//
// "startNode" names the one start node or, with "allowMultiStartNode", "startNodes" lists
// them (may be empty). Connections run from an output port to an input port ("fromPort" and
// "toPort" default to "Output" and "Input"), kept in the order given. A node's other members
// are its described fields.
//
// Node classes come from the closed TypeRegistry and must derive from GraphNode. The loader
// refuses, naming the file, the node or connection and the member: malformed JSON, unknown or
// unsuitable classes, duplicate ids, unknown ports or wrong port directions, dangling or
// duplicate connections, cycles, start nodes that are missing or of a kind that may not start,
// paths longer than the signal depth limit (kMaxSignalDepth nodes) and field values of the
// wrong type.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/graph/NodeGraph.h"

namespace Engine::Graph {

class NodeGraphLoader {
public:
    static Result<std::shared_ptr<NodeGraph>> LoadFile(const std::string& path);
    // `source` names the text in errors (usually its file).
    static Result<std::shared_ptr<NodeGraph>> LoadText(std::string_view text, std::string_view source);
};

}  // namespace Engine::Graph

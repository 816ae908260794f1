#pragma once

// Dialogue trees authored as JSON under content/dialogue/:
//
//   {
//     "name": "chat_demo",
//     "start": 1,
//     "variables": {"玩家": "小林"},
//     "actors": [ {"name": "林雨"} ],
//     "nodes": [
//       {"id": 1, "type": "StatementNode", "actor": "林雨", "connections": [2], "statement":
//       "你好，[玩家]。"},
//       {"id": 2, "type": "FinishNode"}
//     ]
//   }
//
// "name" is the asset name (unique among loaded trees); "start" the start node's id;
// "variables" texts substituted into statements as [name]; "actors" the speakers
// (DialogueActor or a registered subclass, with its fields), named by a node's "actor" (none:
// the run's instigator speaks); an optional top-level "type" names a DialogueTree subclass.
// A node's "connections" lists target ids: out-connection i leads to the i-th. A node's other
// members are its described fields; a statement is a text or {"text", "audio"}.
// Connections a node takes: statement and action 1, condition 2, finish 0, a choice node one
// per choice.
//
// Node, actor and task classes come from the closed TypeRegistry and must derive from
// DialogueNode, DialogueActor and the task's field type. The loader refuses, naming the file,
// the node id and the member: malformed JSON, unknown or unsuitable classes, duplicate ids,
// dangling connections, more connections than a node takes, unknown actors, fields of the wrong
// type or unknown members, and nodes whose own check fails (a condition node without condition).

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/dialogue/DialogueTree.h"

namespace Engine::Dialogue {

class DialogueTreeLoader {
public:
    static Result<std::shared_ptr<DialogueTree>> LoadFile(const std::string& path);
    // `source` names the text in errors (usually its file).
    static Result<std::shared_ptr<DialogueTree>> LoadText(std::string_view text, std::string_view source);
};

}  // namespace Engine::Dialogue

#pragma once

#include <string>

#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Statement.h"

namespace Engine::Dialogue {

// Says a line: raises the subtitles request (speaker, statement with variables substituted,
// continue callback, voice clip) and waits; the screen's Continue moves along connection 0.
class StatementNode : public DialogueNode {
    ENGINE_TYPE(StatementNode, DialogueNode)
public:
    Statement statement;
    std::string NpcDub;  // voice clip key

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(TypeBuilder<StatementNode>& t) {
        t.Field("statement", &StatementNode::statement).Field("NpcDub", &StatementNode::NpcDub);
    }
};

}  // namespace Engine::Dialogue

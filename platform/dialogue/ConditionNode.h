#pragma once

#include <memory>

#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

// Checks its condition once: true continues along connection 0, false along connection 1 (no
// connection 1 ends the run with success).
class ConditionNode : public DialogueNode {
    ENGINE_TYPE(ConditionNode, DialogueNode)
public:
    std::unique_ptr<ConditionTask> condition;

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 2; }
    std::string Validate() const override;

    static void DescribeType(TypeBuilder<ConditionNode>& t) {
        t.Field("condition", &ConditionNode::condition);
    }
};

}  // namespace Engine::Dialogue

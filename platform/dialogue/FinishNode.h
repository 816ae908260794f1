#pragma once

#include "platform/dialogue/DialogueNode.h"

namespace Engine::Dialogue {

// Ends the run, with success unless `success` is false.
class FinishNode : public DialogueNode {
    ENGINE_TYPE(FinishNode, DialogueNode)
public:
    bool success = true;

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 0; }

    static void DescribeType(TypeBuilder<FinishNode>& t) { t.Field("success", &FinishNode::success); }
};

}  // namespace Engine::Dialogue

#pragma once

#include <memory>

#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

// Runs its action task: success continues along connection 0, failure stops the run with
// failure. A task that returns Running finishes later through its done callback.
class ActionNode : public DialogueNode {
    ENGINE_TYPE(ActionNode, DialogueNode)
public:
    std::unique_ptr<ActionTask> action;

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }
    std::string Validate() const override;

    static void DescribeType(TypeBuilder<ActionNode>& t) { t.Field("action", &ActionNode::action); }
};

}  // namespace Engine::Dialogue

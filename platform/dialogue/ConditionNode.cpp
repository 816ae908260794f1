/*
 * Checks a node's condition and sends the run down one of two branches.
 */
#include "platform/dialogue/ConditionNode.h"

#include "platform/dialogue/DialogueRun.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(ConditionNode);

Status ConditionNode::Execute(DialogueRun& run) {
    if (!condition) return run.ReportError(*this, "the condition node has no condition");
    const bool result = condition->CheckOnce(run.MakeTaskContext(*this));
    // The number is a connection index. A false condition is not an error: the node reports
    // Failure, yet the run goes on along connection 1.
    run.Continue(result ? 0 : 1);
    return result ? Status::Success : Status::Failure;
}

std::string ConditionNode::Validate() const {
    return condition ? std::string() : "member \"condition\": a condition node needs its condition";
}

}  // namespace Engine::Dialogue

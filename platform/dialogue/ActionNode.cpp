/*
 * Runs a node's action task and moves the dialogue on by its outcome, whether the task finishes at
 * once or later through its callback.
 */
#include "platform/dialogue/ActionNode.h"

#include "platform/dialogue/DialogueRun.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(ActionNode);

namespace {

// Shared by the immediate and the delayed ending, so both record the node's status before the run
// continues or stops.
void EndAction(DialogueRun& run, const ActionNode& node, bool success) {
    run.SetStatus(node, success ? Status::Success : Status::Failure);
    if (success) {
        run.Continue(0);
    } else {
        run.Stop(false);
    }
}

}  // namespace

Status ActionNode::Execute(DialogueRun& run) {
    if (!action) return run.ReportError(*this, "the action node has no action");
    const ActionDone done =
        run.Callback<bool>(*this, [this](DialogueRun& r, bool ok) { EndAction(r, *this, ok); });
    const Status status = action->Execute(run.MakeTaskContext(*this), done);
    switch (status) {
        case Status::Success:
        case Status::Failure:
            EndAction(run, *this, status == Status::Success);
            return status;
        // Returned without EndAction: the node neither continues nor stops the run here.
        case Status::Error:
            return Status::Error;
        // Still pending: the callback given to the task will end the action.
        default:
            return Status::Running;
    }
}

std::string ActionNode::Validate() const {
    return action ? std::string() : "member \"action\": an action node needs its action";
}

}  // namespace Engine::Dialogue

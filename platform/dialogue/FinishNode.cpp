/*
 * Stops the run with the authored result and returns that same result as its status.
 */
#include "platform/dialogue/FinishNode.h"

#include "platform/dialogue/DialogueRun.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(FinishNode);

Status FinishNode::Execute(DialogueRun& run) {
    run.Stop(success);
    return success ? Status::Success : Status::Failure;
}

}  // namespace Engine::Dialogue

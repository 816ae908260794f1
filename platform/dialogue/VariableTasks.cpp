/*
 * Tests and sets run variables through the blackboard of the task context.
 */
#include "platform/dialogue/VariableTasks.h"

#include "platform/dialogue/Blackboard.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(CheckVariable);
ENGINE_REGISTER_TYPE(SetVariable);

bool CheckVariable::Check(const TaskContext& context) {
    const std::optional<int> current = context.blackboard.GetInt(variable);
    // The optional is tested first, so a variable without an integer value fails under whatever
    // compare method is set, and is not taken as 0.
    return current && Compare(*current, compare, value);
}

std::string CheckVariable::Info() const {
    return "[" + variable + "] " + std::string(CompareSymbol(compare)) + " " + std::to_string(value);
}

Status SetVariable::Execute(const TaskContext& context, const ActionDone&) {
    context.blackboard.Set(variable, value);
    // Finished at once, so the done callback is left uncalled.
    return Status::Success;
}

std::string SetVariable::Info() const {
    return "[" + variable + "] = " + value;
}

}  // namespace Engine::Dialogue

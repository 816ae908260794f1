/*
 * Supplies the default task summary and the one-shot condition check.
 */
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

std::string Task::Info() const {
    return GetType().Name();
}

bool ConditionTask::CheckOnce(const TaskContext& context) {
    OnEnable(context);
    // Held in a local so that OnDisable follows either answer.
    const bool result = Check(context);
    OnDisable(context);
    return result;
}

}  // namespace Engine::Dialogue

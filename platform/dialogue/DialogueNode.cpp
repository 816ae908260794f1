/*
 * Gathers the tasks a node owns by walking its described fields at run time, so node classes need
 * no task list of their own, and supplies the node's log name and an empty stop handler.
 */
#include "platform/dialogue/DialogueNode.h"

#include "platform/dialogue/Task.h"
#include "platform/io/FieldTraversal.h"

namespace Engine::Dialogue {

DialogueNode::~DialogueNode() = default;

void DialogueNode::OnTreeStopped(DialogueRun&, bool) {}

std::vector<Task*> DialogueNode::GetSubTasks() {
    std::vector<Task*> tasks;
    // The cast to void* yields the address of the most derived object, which is the one GetType()
    // describes; a base address could shift the field offsets.
    TraverseFields(dynamic_cast<void*>(this), GetType(), [&](const TypeInfo& type, void* value, const std::string&) {
        switch (type.Kind()) {
            case TypeKind::Pointer: {
                const TypeInfo* held = type.Pointer().dynamicType(value);
                if (held && held->IsA<Task>()) {
                    tasks.push_back(static_cast<Task*>(held->Upcast(type.Pointer().get(value), TypeOf<Task>())));
                }
                return true;  // tasks may hold tasks
            }
            case TypeKind::Class: return true;
            case TypeKind::List:
            case TypeKind::Map: {
                // Containers of plain values are skipped, since no task can sit inside them.
                const TypeKind element = type.ElementType().Kind();
                return element == TypeKind::Pointer || element == TypeKind::Class || element == TypeKind::List ||
                       element == TypeKind::Map;
            }
            default: return false;
        }
    });
    return tasks;
}

std::string DialogueNode::ToString() const {
    return "[" + GetType().Name() + " " + std::to_string(id_) + "]";
}

}  // namespace Engine::Dialogue

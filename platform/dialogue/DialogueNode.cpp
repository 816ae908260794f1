#include "platform/dialogue/DialogueNode.h"

#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

namespace {

void CollectFromValue(void* value, const TypeInfo& type, std::vector<Task*>& out);

void CollectFromFields(void* object, const TypeInfo& type, std::vector<Task*>& out) {
    type.ForEachField(object, [&](const FieldInfo& field, void* address) {
        if (field.IsSaved()) CollectFromValue(address, field.Type(), out);
    });
}

bool MayHoldTasks(const TypeInfo& type) {
    return type.Kind() == TypeKind::Pointer || type.Kind() == TypeKind::Class ||
           type.Kind() == TypeKind::List || type.Kind() == TypeKind::Map;
}

void CollectFromValue(void* value, const TypeInfo& type, std::vector<Task*>& out) {
    switch (type.Kind()) {
        case TypeKind::Pointer: {
            const TypeInfo* dynamic = type.Pointer().dynamicType(value);
            if (!dynamic) return;
            void* object = type.Pointer().get(value);
            if (dynamic->IsA<Task>())
                out.push_back(static_cast<Task*>(dynamic->Upcast(object, TypeOf<Task>())));
            CollectFromFields(object, *dynamic, out);  // tasks may hold tasks
            return;
        }
        case TypeKind::Class:
            CollectFromFields(value, type, out);
            return;
        case TypeKind::List: {
            const TypeInfo& element = type.ElementType();
            if (!MayHoldTasks(element)) return;
            const std::size_t n = type.List().size(value);
            for (std::size_t i = 0; i < n; ++i) CollectFromValue(type.List().at(value, i), element, out);
            return;
        }
        case TypeKind::Map: {
            const TypeInfo& element = type.ElementType();
            if (!MayHoldTasks(element)) return;
            type.Map().forEach(value, [&](const void*, const void* v) {
                CollectFromValue(const_cast<void*>(v), element, out);
            });
            return;
        }
        default:
            return;
    }
}

}  // namespace

DialogueNode::~DialogueNode() = default;

void DialogueNode::OnTreeStopped(DialogueRun&, bool) {}

std::vector<Task*> DialogueNode::GetSubTasks() {
    std::vector<Task*> tasks;
    CollectFromFields(dynamic_cast<void*>(this), GetType(), tasks);
    return tasks;
}

std::string DialogueNode::ToString() const {
    return "[" + GetType().Name() + " " + std::to_string(id_) + "]";
}

}  // namespace Engine::Dialogue

/*
 * Walks the saved fields of an object in memory and shows each value, with its type, address and
 * path, to a visitor. WalkObject goes over the fields and WalkValue over what a field holds, each
 * calling the other until values have nothing below them.
 */
#include "platform/io/FieldTraversal.h"

namespace Engine {

namespace {

constexpr int kMaxDepth = 64;  // as the content reader: authored nesting never goes deeper

std::string Join(std::string_view path, std::string_view name) {
    if (path.empty()) return std::string(name);
    return std::string(path) + "." + std::string(name);
}

void WalkValue(void* value, const TypeInfo& type, const FieldVisitor& visit, const std::string& path,
               int depth);

void WalkObject(void* object, const TypeInfo& type, const FieldVisitor& visit, std::string_view path,
                int depth) {
    type.ForEachField(object, [&](const FieldInfo& field, void* address) {
        // An unsaved field hides everything beneath it as well.
        if (!field.IsSaved()) return;
        WalkValue(address, field.Type(), visit, Join(path, field.Name()), depth + 1);
    });
}

void WalkValue(void* value, const TypeInfo& type, const FieldVisitor& visit, const std::string& path,
               int depth) {
    // The visitor sees a value before its contents, and by returning false it keeps the walk out
    // of them.
    if (depth > kMaxDepth || !visit(type, value, path)) return;
    switch (type.Kind()) {
        case TypeKind::Class:
            WalkObject(value, type, visit, path, depth);
            break;
        case TypeKind::List: {
            const ListOps& ops = type.List();
            // The size is read once, after the visitor has seen the list, so the list must not
            // shrink while its elements are visited.
            const std::size_t n = ops.size(value);
            for (std::size_t i = 0; i < n; ++i)
                WalkValue(ops.at(value, i), type.ElementType(), visit, path + "[" + std::to_string(i) + "]",
                          depth + 1);
            break;
        }
        case TypeKind::Map: {
            const TypeInfo& valueType = type.ElementType();
            int index = 0;
            // Keys are not visited, and the path holds the entry's position rather than its key.
            type.Map().forEach(value, [&](const void*, const void* v) {
                WalkValue(const_cast<void*>(v), valueType, visit, path + "[" + std::to_string(index++) + "]",
                          depth + 1);
            });
            break;
        }
        case TypeKind::Pointer: {
            // The held object's actual type is used, so fields of a derived class are reached; an
            // empty pointer ends here.
            const TypeInfo* dynamic = type.Pointer().dynamicType(value);
            if (void* held = type.Pointer().get(value)) WalkObject(held, *dynamic, visit, path, depth);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void TraverseFields(void* object, const TypeInfo& type, const FieldVisitor& visit, std::string_view path) {
    WalkObject(object, type, visit, path, 0);
}

}  // namespace Engine

#pragma once

// Type tests and building an object from named values, over the reflection.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/reflection/Type.h"

namespace TK::Extensions {

struct TypeExtensions {
    // A list of any element type.
    static bool IsList(const Engine::TypeInfo& type) { return type.Kind() == Engine::TypeKind::List; }
    template <class T>
    static constexpr bool IsList() {
        return Engine::Detail::IsVector<T>::value;
    }
    // A hash set of any element type (the reflection describes none, so this is static).
    template <class T>
    static constexpr bool IsHashSet() {
        return IsSet<T>::value;
    }

private:
    template <class T>
    struct IsSet : std::false_type {};
    template <class K, class H, class E, class A>
    struct IsSet<std::unordered_set<K, H, E, A>> : std::true_type {};
};

struct ObjectExtensions {
    // A new T in which the field named by each key takes the value, in the given order. A key
    // that names no field of T, or a value of another type than the field's, is a programming
    // error (std::invalid_argument).
    template <class T, class V>
    static T ToObject(const std::vector<std::pair<std::string, V>>& values) {
        T object{};
        const Engine::TypeInfo& type = Engine::TypeOf<T>();
        const Engine::TypeInfo& valueType = Engine::TypeOf<V>();
        for (const auto& [name, value] : values) {
            const Engine::FieldInfo* field = type.FindField(name);
            if (!field) throw std::invalid_argument("ToObject: " + type.Name() + " has no field " + name);
            if (&field->Type() != &valueType) {
                throw std::invalid_argument("ToObject: field " + name + " of " + type.Name() + " is not a " +
                                            valueType.Name());
            }
            void* address = nullptr;
            type.ForEachField(&object, [&](const Engine::FieldInfo& f, void* a) {
                if (&f == field) address = a;
            });
            valueType.CopyValue(&value, address);
        }
        return object;
    }
};

}  // namespace TK::Extensions

#pragma once

// The description of Engine::Object itself, so that fields can hold a Ref<Object>: a
// reference to any scene object or asset (authored-call targets). Object is abstract to
// data: it is never created from a description.

#include <string_view>

#include "platform/core/Object.h"
#include "platform/reflection/Type.h"

template <>
struct Engine::TypeDescription<Engine::Object> {
    static constexpr std::string_view Name = "Object";
    using Bases = Engine::TypeList<>;
    static void Describe(TypeBuilder<Engine::Object>&) {}
};

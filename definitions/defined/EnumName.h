#pragma once

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Defined {

// The member name of an enumeration value (the text forms of records), or its number
// when no member has it.
template <class E>
std::string EnumName(E value) {
    const auto v = static_cast<std::int64_t>(value);
    for (const Engine::EnumEntry& e : *Engine::TypeOf<E>().EnumEntries())
        if (e.value == v) return std::string(e.name);
    return std::to_string(v);
}

}  // namespace Brevant::Defined

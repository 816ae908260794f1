#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace TK::Defined {

// Comparisons of the condition records; stored as numbers.
enum class NumericRelation : std::int32_t {
    GreaterThan = 0,
    GreaterThanOrEqual = 1,
    LessThan = 2,
    LessThanOrEqual = 3,
    Equal = 4,
};

}  // namespace TK::Defined

ENGINE_ENUM(TK::Defined::NumericRelation, GreaterThan, GreaterThanOrEqual, LessThan, LessThanOrEqual, Equal);

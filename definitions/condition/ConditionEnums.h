/*
 * Declares the enums that condition and command records store as numbers, then registers their
 * enumerators by name for reflection.
 */
#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace TK::GameBase {
// Content stores the number, as in "Relation": 0 for And, so renumbering would change what
// existing records mean.
enum class LogicalRelation : std::int32_t { And = 0, Or = 1 };
}  // namespace TK::GameBase

namespace Brevant::Defined {

enum class ConditionType : std::int16_t { Unspecified = 0, ScheduleState = 1 };
enum class CommandType : std::int16_t {
    Unspecified = 0,
    AcquireItem = 1,
    UpdateNpcProperty = 2,
    SetScheduleState = 3,
    SwitchWeather = 4,
    CustomScript = 5,
    UnlockChat = 6,
};
// Value compared with a target, in whole numbers (the unlock graph's conditions).
enum class RelationalOperator : std::int16_t {
    Greater = 0,
    GreaterThanOrEqualTo = 1,
    Less = 2,
    LessThanOrEqualTo = 3,
    Equal = 4,
    NotEqual = 5,
};

}  // namespace Brevant::Defined

// These lists repeat the enumerators by hand, so a new one must be added to its enum and here too.
ENGINE_ENUM(TK::GameBase::LogicalRelation, And, Or);
ENGINE_ENUM(Brevant::Defined::ConditionType, Unspecified, ScheduleState);
ENGINE_ENUM(Brevant::Defined::CommandType, Unspecified, AcquireItem, UpdateNpcProperty, SetScheduleState,
            SwitchWeather, CustomScript, UnlockChat);
ENGINE_ENUM(Brevant::Defined::RelationalOperator, Greater, GreaterThanOrEqualTo, Less, LessThanOrEqualTo,
            Equal, NotEqual);

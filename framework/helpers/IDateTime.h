#pragma once

#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace TK::Date {

// The game clock every time-dependent service asks for the date. The bound one is the
// server clock; a clock without a trusted source reports HasCalibrated true.
class IDateTime {
    ENGINE_TYPE(IDateTime)
    virtual ~IDateTime() = default;

    // Set from its trusted source (always true for a clock that has none).
    virtual bool HasCalibrated() const = 0;
    // Local date-time of the game clock.
    virtual Engine::DateTime Now() const = 0;
    // 00:00 of the day after Today.
    virtual Engine::DateTime Tomorrow() const = 0;
    // 00:00 of the current day.
    virtual Engine::DateTime Today() const = 0;
    // Saturday and Sunday are rest days in every implementation.
    virtual bool IsHoliday(Engine::DateTime date) const = 0;
};

}  // namespace TK::Date

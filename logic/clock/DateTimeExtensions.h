#pragma once

// Conversions between date-times and Unix time stamps (milliseconds and seconds since
// 1970-01-01 00:00 UTC). A date-time whose kind is not UTC is taken as local time.

#include <cstdint>

#include "platform/core/DateTime.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

struct DateTimeExtensions {
    // The moment in local time.
    static Engine::DateTime UnixTimeToDateTime(std::int64_t milliseconds);
    // Rounded down.
    static std::int64_t ToUnixTimeSeconds(Engine::DateTime dateTime);
    static std::int64_t ToUnixTimeMilliseconds(Engine::DateTime dateTime);
    // Whether both moments fall on the same local calendar day.
    static bool IsSameDay(std::int64_t milliseconds1, std::int64_t milliseconds2);
};

}  // namespace Brevant::BusinessLogic::DateTimeUtils

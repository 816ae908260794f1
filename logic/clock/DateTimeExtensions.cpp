/*
 * Turns stamps into local date-times, and date-times into stamps by way of UTC ticks counted from
 * the epoch and divided down to the wanted unit.
 */
#include "logic/clock/DateTimeExtensions.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

Engine::DateTime DateTimeExtensions::UnixTimeToDateTime(std::int64_t milliseconds) {
    return Engine::DateTime::FromUnixTimeMilliseconds(milliseconds).ToLocalTime();
}

namespace {
Engine::DateTime AsUtc(Engine::DateTime dateTime) {
    if (dateTime.Kind() == Engine::DateTimeKind::Utc) return dateTime;
    // Relabels the ticks as Local first, so an unspecified kind is shifted by the local offset
    // too.
    return Engine::DateTime(dateTime.Ticks(), Engine::DateTimeKind::Local).ToUniversalTime();
}
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division truncates toward zero, which would round moments before 1970 up: -15 / 10 gives -1
    // with remainder -5, so the step down makes it -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

std::int64_t DateTimeExtensions::ToUnixTimeSeconds(Engine::DateTime dateTime) {
    return FloorDiv(AsUtc(dateTime).Ticks() - Engine::DateTime::UnixEpochTicks, Engine::TimeSpan::TicksPerSecond);
}

std::int64_t DateTimeExtensions::ToUnixTimeMilliseconds(Engine::DateTime dateTime) {
    return FloorDiv(AsUtc(dateTime).Ticks() - Engine::DateTime::UnixEpochTicks,
                    Engine::TimeSpan::TicksPerMillisecond);
}

bool DateTimeExtensions::IsSameDay(std::int64_t milliseconds1, std::int64_t milliseconds2) {
    return UnixTimeToDateTime(milliseconds1).Date().Ticks() == UnixTimeToDateTime(milliseconds2).Date().Ticks();
}

}  // namespace Brevant::BusinessLogic::DateTimeUtils

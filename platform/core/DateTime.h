#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"

namespace Engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian),
// range 0001-01-01 to 9999-12-31 23:59:59.9999999. Ticks() is the saved form; the kind travels
// beside it. Equality and ordering look at the ticks only, whatever the kind. Arithmetic
// keeps the kind and saturates at MinValue/MaxValue instead of throwing.
//
// Local means the process's local time zone (LocalTimeZone, replaceable by TimeZoneOverride);
// the current time comes from Clock (replaceable by ManualClock).
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}
    // Invalid components (month 13, 30 February, hour 24 ...) give MinValue; use TryCreate to tell.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    static DateTime UtcNow();
    static DateTime Now();    // local
    static DateTime Today();  // local midnight

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for an invalid month

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    Engine::DayOfWeek DayOfWeek() const {
        return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    int DayOfYear() const;  // 1..366
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    // Fractions round to the nearest tick.
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    // The day is clamped to the target month's length (31 January + 1 month = 28/29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // ToLocalTime takes Unspecified as UTC; ToUniversalTime takes it as local.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    static DateTime FromUnixTimeSeconds(std::int64_t seconds);            // kind Utc
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);  // kind Utc
    // The instant counted from 1970-01-01 00:00 UTC (a Local or Unspecified value is converted first).
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;

    // Invariant default form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Standard one-letter patterns (d D f F g G M o r s t T u U Y) or custom ones (yyyy-MM-dd,
    // HH:mm:ss.fff, yyMMddHHmm, ...) with invariant names and separators. False on a bad
    // pattern (out is then left as it was).
    bool TryFormat(std::string& out, std::string_view format) const;
    // The formatted text, or an empty text for a bad pattern.
    std::string ToString(std::string_view format) const;

    // Exact parse with a custom pattern: every field must be present with the pattern's digits
    // ("yyyy-MM-dd", "yyyy/MM/dd", "yyyy-MM-dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss"); kind Unspecified.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    // Invariant parse of the forms the game stores or receives: "yyyy-M-d" or "yyyy/M/d" or
    // "M/d/yyyy", optionally followed by ' ' or 'T' and "H:mm[:ss[.fffffff]]", optionally "Z"
    // (a UTC time, returned converted to Local). Surrounding blanks are ignored.
    static std::optional<DateTime> Parse(std::string_view text);

    friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.Add(-s); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = Add(-s); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Engine

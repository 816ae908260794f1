#pragma once

#include <cstdint>
#include <string>

#include "platform/core/TimeSpan.h"

namespace Engine {

// The local time zone behind DateTime's Local kind: the system's (TZ / /etc/localtime through
// localtime_r) unless a TimeZoneOverride is alive.
class LocalTimeZone {
public:
    // Offset of local time from UTC at a UTC instant (ticks since 0001-01-01).
    static TimeSpan OffsetAtUtc(std::int64_t utcTicks);
    // Offset that turns a local wall-clock time into UTC. A time skipped or repeated by a
    // daylight-saving change takes the smaller offset of the two around it (standard time).
    static TimeSpan OffsetAtLocal(std::int64_t localTicks);
};

// Replaces the local time zone while alive; overrides nest and restore in reverse order.
// Meant for tests and debug tools: set it while no other thread reads the local time (a named
// zone goes through the process's TZ variable).
class [[nodiscard]] TimeZoneOverride {
public:
    // A zone without daylight saving, e.g. TimeSpan::FromHours(8).
    explicit TimeZoneOverride(TimeSpan fixedOffset);
    // An IANA zone name from the system's tz database, e.g. "Asia/Shanghai". A name that is not
    // in the database (or is not a plain zone name) leaves UTC in force and IsValid() false.
    explicit TimeZoneOverride(const std::string& ianaName);
    ~TimeZoneOverride();
    TimeZoneOverride(const TimeZoneOverride&) = delete;
    TimeZoneOverride& operator=(const TimeZoneOverride&) = delete;

    bool IsValid() const { return valid_; }

private:
    std::int64_t previousFixed_;
    bool previousHadTz_ = false;
    std::string previousTz_;
    bool changedTz_ = false;
    bool valid_ = true;
};

}  // namespace Engine

/*
 * Answers local offsets from UTC either from one process-wide fixed value or from the C library's
 * zone. Both lookups read g_fixedOffset first and reach localtime_r only while it holds
 * kNoFixedOffset. An override swaps that value, and a named one also rewrites TZ. The destructor
 * puts back what its constructor replaced, so overrides must end in the reverse order of their
 * creation.
 */
#include "platform/core/TimeZone.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/DateTime.h"

namespace Engine {

namespace {

// The minimum marks "no override" because zero is a real offset, that of UTC.
constexpr std::int64_t kNoFixedOffset = std::numeric_limits<std::int64_t>::min();

// Ticks of a fixed override, or kNoFixedOffset for the system zone.
std::atomic<std::int64_t> g_fixedOffset{kNoFixedOffset};

// Rounds down where plain division truncates toward zero: FloorDiv(-1, 10) is -1, not 0.
// Truncation would place instants before 1970 that have a fraction of a second one second late.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

TimeSpan SystemOffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t t =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return TimeSpan::Zero();
    return TimeSpan::FromSeconds(static_cast<std::int64_t>(tm.tm_gmtoff));
}

// Plain zone names only ("Area/City"): the name becomes part of a path in the tz database.
bool IsZoneName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+'))
            return false;
    return name.find("..") == std::string::npos;
}

bool ZoneExists(const std::string& name) {
    for (const char* dir : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/", "/usr/share/lib/zoneinfo/"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::string(dir) + name, ec)) return true;
    }
    return false;
}

}  // namespace

TimeSpan LocalTimeZone::OffsetAtUtc(std::int64_t utcTicks) {
    const std::int64_t fixed = g_fixedOffset.load(std::memory_order_relaxed);
    if (fixed != kNoFixedOffset) return TimeSpan(fixed);
    return SystemOffsetAtUtc(utcTicks);
}

TimeSpan LocalTimeZone::OffsetAtLocal(std::int64_t localTicks) {
    const std::int64_t fixed = g_fixedOffset.load(std::memory_order_relaxed);
    if (fixed != kNoFixedOffset) return TimeSpan(fixed);
    // The offsets a day before and after bracket any single transition; an offset fits when the
    // UTC instant it gives really has that offset.
    const TimeSpan before = SystemOffsetAtUtc(localTicks - TimeSpan::TicksPerDay);
    const TimeSpan after = SystemOffsetAtUtc(localTicks + TimeSpan::TicksPerDay);
    const bool beforeFits = SystemOffsetAtUtc(localTicks - before.Ticks()) == before;
    const bool afterFits = SystemOffsetAtUtc(localTicks - after.Ticks()) == after;
    if (beforeFits && !afterFits) return before;
    if (afterFits && !beforeFits) return after;
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. Local 02:30 is skipped: 01:30 UTC
    // already has +2 h and 00:30 UTC still has +1 h, so neither fits and +1 h is returned.
    return std::min(before, after);  // repeated (both fit) or skipped (neither fits)
}

TimeZoneOverride::TimeZoneOverride(TimeSpan fixedOffset)
    : previousFixed_(g_fixedOffset.exchange(fixedOffset.Ticks())) {}

// Clears the fixed value, so a named zone also takes effect inside a fixed override. localtime_r
// need not reread TZ by itself, hence the tzset after the change.
TimeZoneOverride::TimeZoneOverride(const std::string& ianaName)
    : previousFixed_(g_fixedOffset.exchange(kNoFixedOffset)) {
    valid_ = IsZoneName(ianaName) && ZoneExists(ianaName);
    // Copied into a string before setenv, which may invalidate the pointer from getenv.
    if (const char* tz = std::getenv("TZ")) previousHadTz_ = true, previousTz_ = tz;
    ::setenv("TZ", valid_ ? ianaName.c_str() : "UTC", 1);
    ::tzset();
    changedTz_ = true;
}

TimeZoneOverride::~TimeZoneOverride() {
    if (changedTz_) {
        // An unset TZ goes back to unset, not to an empty value, which is a different setting.
        if (previousHadTz_)
            ::setenv("TZ", previousTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    g_fixedOffset.store(previousFixed_);
}

}  // namespace Engine

#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/DateTime.h"

namespace Engine {

// Where DateTime::UtcNow/Now read the time. The system clock unless a source is installed;
// the game's calibrated clocks and the tests install theirs.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // UTC ticks since 0001-01-01.
    virtual std::int64_t UtcNowTicks() const = 0;
};

class Clock {
public:
    static std::int64_t UtcNowTicks();
    static std::int64_t SystemUtcNowTicks();
    // Installs `source` (null for the system clock) and returns the previous one. The source must
    // stay alive while installed; ManualClock does this by scope.
    static const ClockSource* SetSource(const ClockSource* source);
};

// A clock that stands still until told to move; installed while alive, then the previous source
// is back. Reads are thread-safe.
class [[nodiscard]] ManualClock final : public ClockSource {
public:
    explicit ManualClock(DateTime now);  // a Local or Unspecified value is taken as local time
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Set(DateTime now);
    void Advance(TimeSpan span);
    std::int64_t UtcNowTicks() const override { return utcTicks_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> utcTicks_;
    const ClockSource* previous_;
};

}  // namespace Engine

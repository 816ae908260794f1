/*
 * Supplies the current UTC time in ticks from one process-wide source pointer, falling back to the
 * system clock when it is null. ManualClock swaps itself into that pointer and puts the earlier
 * source back when destroyed, so nested instances must end in reverse order of creation.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace Engine {

namespace {

std::atomic<const ClockSource*> g_source{nullptr};

std::int64_t ToUtcTicks(DateTime now) {
    return now.Kind() == DateTimeKind::Utc ? now.Ticks() : now.ToUniversalTime().Ticks();
}

}  // namespace

std::int64_t Clock::SystemUtcNowTicks() {
    using namespace std::chrono;
    // A tick is 100 ns, hence the division by 100 below.
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + sinceEpoch / 100;
}

std::int64_t Clock::UtcNowTicks() {
    const ClockSource* source = g_source.load(std::memory_order_acquire);
    return source ? source->UtcNowTicks() : SystemUtcNowTicks();
}

const ClockSource* Clock::SetSource(const ClockSource* source) {
    return g_source.exchange(source, std::memory_order_acq_rel);
}

// utcTicks_ is declared before previous_, so the time is set before SetSource makes this clock
// visible to readers.
ManualClock::ManualClock(DateTime now) : utcTicks_(ToUtcTicks(now)), previous_(Clock::SetSource(this)) {}

ManualClock::~ManualClock() {
    Clock::SetSource(previous_);
}

void ManualClock::Set(DateTime now) {
    utcTicks_.store(ToUtcTicks(now), std::memory_order_relaxed);
}

void ManualClock::Advance(TimeSpan span) {
    utcTicks_.store(DateTime(UtcNowTicks()).Add(span).Ticks(), std::memory_order_relaxed);
}

}  // namespace Engine

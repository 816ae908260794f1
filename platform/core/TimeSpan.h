/*
 * Holds a duration as one signed 64-bit tick count, from which components, totals and comparisons
 * are computed. Integer input goes through range-checked integer arithmetic, while floating-point
 * input, scaling and division go through FromDoubleTicks, which rounds. Both routes clamp at the
 * ends of the range, as do addition and negation. Only the constructor and factory taking raw
 * ticks store their argument unchecked, since any int64 is a valid span.
 */
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Engine {

// A signed duration in 100-ns ticks. Components (Days, Hours, ...) truncate toward zero and
// carry the sign, Total* are the whole span in that unit. Conversions that would leave the
// int64 range saturate at MinValue/MaxValue instead of throwing.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    // Parts may exceed their usual range or have mixed signs: 1 hour and -30 minutes make 30
    // minutes. The sum is formed in 128 bits because the largest int of days is about 1.9e21
    // ticks, far beyond int64; clamping only the total lets large parts of opposite sign cancel
    // first.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(Clamp(static_cast<__int128>(days) * TicksPerDay +
                       static_cast<__int128>(hours) * TicksPerHour +
                       static_cast<__int128>(minutes) * TicksPerMinute +
                       static_cast<__int128>(seconds) * TicksPerSecond +
                       static_cast<__int128>(milliseconds) * TicksPerMillisecond)) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Whole numbers convert exactly; fractions round to the nearest tick.
    template <std::integral I>
    static constexpr TimeSpan FromMilliseconds(I v) {
        return Scaled(v, TicksPerMillisecond);
    }
    // Integers choose this overload and stay exact; a float or double fails the constraint and
    // takes the double version below.
    template <std::integral I>
    static constexpr TimeSpan FromSeconds(I v) {
        return Scaled(v, TicksPerSecond);
    }
    template <std::integral I>
    static constexpr TimeSpan FromMinutes(I v) {
        return Scaled(v, TicksPerMinute);
    }
    template <std::integral I>
    static constexpr TimeSpan FromHours(I v) {
        return Scaled(v, TicksPerHour);
    }
    template <std::integral I>
    static constexpr TimeSpan FromDays(I v) {
        return Scaled(v, TicksPerDay);
    }
    static TimeSpan FromMilliseconds(double v) { return FromDoubleTicks(v * TicksPerMillisecond); }
    // FromSeconds(1.5) gives 15,000,000 ticks.
    static TimeSpan FromSeconds(double v) { return FromDoubleTicks(v * TicksPerSecond); }
    static TimeSpan FromMinutes(double v) { return FromDoubleTicks(v * TicksPerMinute); }
    static TimeSpan FromHours(double v) { return FromDoubleTicks(v * TicksPerHour); }
    static TimeSpan FromDays(double v) { return FromDoubleTicks(v * TicksPerDay); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // The int cast can't overflow: the whole tick range covers about 10.7 million days.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // Division and % both keep the sign, so -90 minutes reads as Hours -1 and Minutes -30, whereas
    // TotalHours gives -1.5.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    // A double holds whole numbers exactly up to 2^53, so past about 28.5 years single ticks can
    // be lost. Compare Ticks when exactness matters.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Never negative: MinValue becomes MaxValue through the negation below.
    constexpr TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }
    constexpr TimeSpan operator-() const {
        // The smallest int64 has no positive counterpart, and negating it would be undefined
        // behaviour.
        return ticks_ == std::numeric_limits<std::int64_t>::min() ? MaxValue() : TimeSpan(-ticks_);
    }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(SatAdd(ticks_, o.ticks_)); }
    constexpr TimeSpan operator-(TimeSpan o) const { return *this + -o; }
    // Passes through double, so even a factor of 1 can change the last ticks of a very long span.
    TimeSpan operator*(double f) const { return FromDoubleTicks(static_cast<double>(ticks_) * f); }
    // Dividing by zero doesn't throw: a nonzero span saturates by the signs of span and zero, and
    // a zero span gives NaN, hence zero.
    TimeSpan operator/(double d) const { return FromDoubleTicks(static_cast<double>(ticks_) / d); }
    constexpr TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    constexpr TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    // Orders by tick count; the defaulted form also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "c" form: [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;
    // Standard "c"/"t"/"T", "g", "G" or a custom pattern ("hh\:mm\:ss", "%d", ...); in a custom
    // pattern every character that is not a specifier must be quoted or escaped. False on a
    // bad pattern (out is then left as it was).
    bool TryFormat(std::string& out, std::string_view format) const;
    // The formatted text, or an empty text for a bad pattern.
    std::string ToString(std::string_view format) const;

    // NaN is zero; out-of-range saturates.
    static TimeSpan FromDoubleTicks(double ticks) {
        // Must come first: NaN fails both comparisons below and would reach llround, whose result
        // is then unspecified.
        if (std::isnan(ticks)) return TimeSpan(0);
        // The bound is 2^63, one above the largest int64, which a double can't represent. Equality
        // must saturate as well, since llround couldn't return that value.
        if (ticks >= 9.2233720368547758e18) return MaxValue();
        if (ticks <= -9.2233720368547758e18) return MinValue();
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        return TimeSpan(std::llround(ticks));
    }

private:
    template <std::integral I>
    static constexpr TimeSpan Scaled(I v, std::int64_t scale) {
        // Checked before the cast, because a large unsigned 64-bit value would turn negative and
        // saturate at the wrong end.
        if constexpr (std::is_unsigned_v<I>) {
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / scale))
                return MaxValue();
        }
        const auto x = static_cast<std::int64_t>(v);
        // Comparing with the limit divided by the scale avoids overflow in the test itself. For
        // days the quotient is 10,675,199: that many convert, one more gives MaxValue.
        if (x > std::numeric_limits<std::int64_t>::max() / scale) return MaxValue();
        if (x < std::numeric_limits<std::int64_t>::min() / scale) return MinValue();
        return TimeSpan(x * scale);
    }
    static constexpr std::int64_t Clamp(__int128 t) {
        if (t > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
        if (t < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(t);
    }
    static constexpr std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        // Addition overflows only when both operands have the same sign, so the sign of b alone
        // tells which end was passed.
        if (__builtin_add_overflow(a, b, &r))
            return b > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return r;
    }

    std::int64_t ticks_ = 0;
};

}  // namespace Engine

#pragma once

// A seeded subtractive random generator whose numbers are fixed by its seed on every device and
// run: the day's detectives are drawn with it from the date, and a day must keep its selection.
// Arithmetic wraps at 32 bits; a draw in a range scales in double precision.

#include <array>
#include <cstdint>
#include <optional>

namespace Brevant::BusinessLogic::Detective {

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // The next draw, in [0, 2147483647).
    std::int32_t Next();
    // A draw scaled into [lo, hi); lo == hi gives lo. lo > hi draws nothing (nullopt).
    std::optional<std::int32_t> Next(std::int32_t lo, std::int32_t hi);

private:
    std::array<std::int32_t, 56> table{};
    int inext = 0;
    int inextp = 21;
};

}  // namespace Brevant::BusinessLogic::Detective

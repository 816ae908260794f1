/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting two entries and
 * writing the result back. The order of calls therefore matters: an extra draw changes all that
 * follow.
 */
#include "logic/detective/SubtractiveRandom.h"

#include <limits>

namespace Brevant::BusinessLogic::Detective {

namespace {

constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeed = 161803398;

// Two's-complement wrap-around, which the draws rely on.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest integer has no positive counterpart, so it is replaced before negating. Seeds 3
    // and -3 give the same sequence.
    const std::int32_t a = seed == std::numeric_limits<std::int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = Minus(kSeed, a);
    table[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        const int ii = (21 * i) % 55;
        table[static_cast<std::size_t>(ii)] = mk;
        mk = Minus(mj, mk);
        if (mk < 0) mk = Plus(mk, kBig);
        mj = table[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& t = table[static_cast<std::size_t>(i)];
            t = Minus(t, table[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (t < 0) t = Plus(t, kBig);
        }
    }
}

std::int32_t SubtractiveRandom::Next() {
    // Both indices run from 1 to 55 and skip slot 0. The first draw uses slots 1 and 22.
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    std::int32_t r = Minus(table[static_cast<std::size_t>(inext)], table[static_cast<std::size_t>(inextp)]);
    // Keeps the result below kBig, so the scaled sample stays below 1.
    if (r == kBig) --r;
    if (r < 0) r = Plus(r, kBig);
    table[static_cast<std::size_t>(inext)] = r;
    return r;
}

std::optional<std::int32_t> SubtractiveRandom::Next(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) return std::nullopt;
    // Widened before subtracting, as the distance between two 32-bit bounds may not fit in 32
    // bits.
    const double range = static_cast<double>(static_cast<std::int64_t>(hi) - lo);
    // Equal bounds still use up a draw here.
    const double sample = static_cast<double>(Next()) * (1.0 / kBig);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(sample * range) + lo);
}

}  // namespace Brevant::BusinessLogic::Detective

/*
 * Turns a seed into four 32-bit words of state and derives integers, floats and doubles from them.
 * Every draw goes through NextUInt32, which advances the state, so a result depends on the seed
 * and on all the draws before it. The shared instance is built on first use from system entropy,
 * until SetSeed replaces its state.
 */
#include "platform/core/Random.h"

#include <random>

namespace Engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be from 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random() {
    std::random_device device;
    SetSeed((std::uint64_t{device()} << 32) ^ device());
}

void Random::SetSeed(std::uint64_t seed) {
    // SplitMix64 advances its argument, here the local copy of seed, so the second call gives b a
    // different value from a.
    const std::uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // the all-zero state is stuck
}

Random& Random::Global() {
    static Random instance;
    return instance;
}

std::uint32_t Random::NextUInt32() {
    // The result is taken from the state before the update below.
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The subtraction is done in 64 bits because the width can exceed int: INT_MIN to INT_MAX
    // gives 4294967295.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    std::uint64_t m = std::uint64_t{NextUInt32()} * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the surplus that would favour some results. For span 10 it is 6,
        // so low words 0 to 5 are drawn again.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = std::uint64_t{NextUInt32()} * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Written as a negation so that a NaN bound also returns the minimum.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const float t = Value01();
    // lerp is exact at both ends and stays inside [min, max]
    return std::lerp(minInclusive, maxInclusive, t);
}

double Random::NextDouble() {
    // 32 bits above 21 more make 53, the precision of a double; dividing by 2^53 keeps the result
    // below 1.
    const std::uint64_t bits = (std::uint64_t{NextUInt32()} << 21) ^ (NextUInt32() >> 11);
    return static_cast<double>(bits) * (1.0 / 9007199254740992.0);
}

}  // namespace Engine

#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace Engine {

// The game's random source (xoshiro128**, seeded through splitmix64): the same seed gives the same
// sequence on every machine. Integer ranges exclude their upper end, float ranges include both.
// Global() is the shared instance of the main thread; tests seed it (SetSeed) for a known sequence.
class Random {
public:
    explicit Random(std::uint64_t seed) { SetSeed(seed); }
    Random();  // seeded from the system's entropy

    void SetSeed(std::uint64_t seed);
    static Random& Global();

    std::uint32_t NextUInt32();
    // [minInclusive, maxExclusive); minInclusive when the range is empty (max <= min).
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends reachable; min when max < min.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends reachable.
    float Value01() { return UnitFromBits(NextUInt32()); }
    // The [0, 1] value of 32 random bits: 24 of them over 2^24 - 1 steps, so 0 and 1 both occur.
    static float UnitFromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
    // [0, 1).
    double NextDouble();

    // In place, the game's own shuffle: for k = count down to 2, j = floor(max(0, r - 0.0001) * k) with
    // r = Value01(), swap elements k - 1 and j.
    template <class List>
    void Shuffle(List& list) {
        using std::size;
        for (auto k = size(list); k >= 2; --k) {
            const float r = Value01() - 0.0001f;
            auto j = static_cast<decltype(k)>(std::floor((r > 0 ? r : 0.0f) * static_cast<float>(k)));
            if (j >= k) j = k - 1;  // float rounding at the top end
            using std::swap;
            swap(list[k - 1], list[j]);
        }
    }

private:
    std::uint32_t state_[4];
};

}  // namespace Engine

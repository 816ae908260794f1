/*
 * Pins down the random generator's contract: sequences repeat for a given seed, integer ranges are
 * half-open, and float ranges are closed. Most cases seed their own local generator, so they don't
 * depend on each other. The first test also reseeds the shared global one and leaves it seeded.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i)
        sa.push_back(a.NextUInt32()), sb.push_back(b.NextUInt32()), sc.push_back(c.NextUInt32());
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    Random::Global().SetSeed(7);
    const int first = Random::Global().Range(0, 1000000);
    Random::Global().SetSeed(7);
    EXPECT_EQ(Random::Global().Range(0, 1000000), first);
}

TEST(RandomTest, IntegerRangesExcludeTheirUpperEnd) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // With 2000 draws over four values, a missing one points to the range arithmetic rather than
    // to chance.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(r.Range(0, 1), 0);  // a single value
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range gives the lower end
    EXPECT_EQ(r.Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this span, 2^32 - 1, doesn't fit in an int, so a signed subtraction inside
        // Range would overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // 256 below the largest input must already fall short of 1, so rounding may not spread 1.0f
    // over more inputs.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(-2.5f, 7.25f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.25f);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ShuffleIsASeededPermutation) {
    std::vector<int> one{9};
    Random r(5);
    r.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});

    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    Random(11).Shuffle(a);
    Random(11).Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
    // Holds for this seed and algorithm; the identity is a legal permutation too.
    EXPECT_NE(a, sorted);
}

}  // namespace
}  // namespace Engine

// The day's detectives: the seeded draws every device must agree on, the picked positions, and
// the list a day gives through the real investigation bindings.

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/SubtractiveRandom.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Detective {
namespace {

// Pins exact numbers, so a change to the generator's arithmetic shows up as a changed daily offer.
// The scaled values fit lo plus the whole part of first / 2147483647 * (hi - lo): 1154435833 is
// about 0.538 of the full range, times 3 is 1.61, so 1 + 1 = 2.
TEST(SubtractiveRandomTest, DrawsAsEveryDeviceDoes) {
    struct Case {
        std::int32_t seed;
        std::int32_t first;
        std::int32_t lo, hi, scaled;
    } cases[] = {
        {0, 1559595546, 0, 10, 7},
        {1, 534011718, 0, 10, 2},
        {738910, 32536014, 1, 4, 1},     // 2024-01-26
        {738911, 1154435833, 1, 4, 2},   // 2024-01-27
        {-738911, 1154435833, 1, 4, 2},  // the seed's sign is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // Both expectations build their own generator, so each looks at the first draw of the
        // seed.
        EXPECT_EQ(SubtractiveRandom(c.seed).Next(), c.first);
        EXPECT_EQ(SubtractiveRandom(c.seed).Next(c.lo, c.hi), std::optional<std::int32_t>(c.scaled));
    }
    // Equal seeds have to stay in step over a long run, not just on the first draw.
    SubtractiveRandom twice(5), again(5);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(twice.Next(), again.Next()) << "draw " << i;
    // The upper bound is otherwise excluded; with equal bounds the bound itself is the result,
    // which lets a range such as {3, 3} fix the count.
    EXPECT_EQ(SubtractiveRandom(3).Next(4, 4), std::optional<std::int32_t>(4)) << "an empty range gives its bound";
    EXPECT_EQ(SubtractiveRandom(3).Next(5, 4), std::nullopt) << "a reversed range draws nothing";
    // The smallest 32-bit value has no positive counterpart, so dropping its sign is the edge case
    // of the seeding.
    EXPECT_NO_THROW(SubtractiveRandom(INT32_MIN).Next());
}

TEST(DailyDetectivesTest, PickPositions) {
    // First row: 9 mod 5 = 4, then 7 mod 5 = 2, then 10 mod 5 = 0, sorted 0, 2, 4. Second row: 0,
    // 3 mod 2 = 1, 6 mod 2 = 0, sorted 0, 0, 1. Third row: 1, 3, 5 mod 4 = 1, sorted 1, 1, 3.
    struct Case {
        const char* name;
        std::int32_t day;
        int owned, count, step;
        std::vector<int> positions;
    } cases[] = {
        {"seed 4 mod 5, step 3", 9, 5, 3, 3, {0, 2, 4}},
        {"more picks than detectives repeat", 0, 2, 3, 3, {0, 0, 1}},
        {"a step sharing a factor repeats", 1, 4, 3, 2, {1, 1, 3}},
        {"no detective owned", 738910, 0, 1, 3, {}},
        {"no pick", 738910, 5, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DailyDetectivesGenerator::PickPositions(c.day, c.owned, c.count, c.step), c.positions);
    }
    // Ten in the morning still belongs to its own day, and midnight exactly already counts as the
    // next one.
    EXPECT_EQ(DailyDetectivesGenerator::DayNumber(Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local)), 738910);
    EXPECT_EQ(DailyDetectivesGenerator::DayNumber(Engine::DateTime(2024, 1, 27, 0, 0, 0, 0, Engine::DateTimeKind::Local)), 738911);
}

// Owned detectives in inventory order, as the item list gives them.
class OwnedDetectives final : public TK::GameBase::IItemListGetter {
public:
    // The vector gets its full size at once and is not grown afterwards, so the addresses handed
    // out stay valid for the whole test.
    explicit OwnedDetectives(int n) : detectives(static_cast<std::size_t>(n)) {}
    void VisitItems(Visitor visit, void* context) const override {
        // The visitor takes a mutable item while this method is const. The cast is allowed because
        // the elements themselves are not const objects.
        for (auto& d : detectives) visit(context, const_cast<ItemDetective&>(d));
    }
    Engine::Event<TK::GameBase::ItemsReload>& OnItemsReloaded() override { return reloaded; }
    std::vector<ItemDetective> detectives;
    Engine::Event<TK::GameBase::ItemsReload> reloaded;
};

// Runs the whole path from clock and inventory to picked items, with the range set by hand and the
// step left at its default of 3.
TEST(DailyDetectivesTest, ADayKeepsItsSelection) {
    Engine::Testing::LogCapture log;
    TK::Testing::ManualDateTime clock(Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local));
    OwnedDetectives owned(5);
    // Turns the picked pointers back into positions by their distance from the first element,
    // which works only for pointers into this very vector.
    const auto at = [&owned](const std::vector<ItemDetective*>& list) {
        std::vector<long> positions;
        for (ItemDetective* d : list) positions.push_back(d - owned.detectives.data());
        return positions;
    };
    // The third row always draws 3 picks: starting at 0, the steps give 0, 3 and 6 mod 5 = 1,
    // sorted 0, 1, 3.
    struct Case {
        const char* name;
        DailyDetectivesGenerator::CapacityRange range;
        int day;  // days after 2024-01-26
        std::vector<long> positions;
    } cases[] = {
        // Day 738910 (mod 5 = 0), one pick; day 738911 (mod 5 = 1), two picks 3 apart.
        {"2024-01-26", {1, 4}, 0, {0}},
        {"2024-01-27", {1, 4}, 1, {1, 4}},
        {"a range of one number", {3, 3}, 0, {0, 1, 3}},
        {"a reversed range", {4, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is shared by the rows and moved within each, so every row sets it again.
        clock.Set(Engine::DateTime(2024, 1, 26 + c.day, 10, 0, 0, 0, Engine::DateTimeKind::Local));
        // Otherwise an error logged by an earlier row would count for this one.
        log.Clear();
        // A fresh generator for each row, since one that has been read keeps its list.
        DailyDetectivesGenerator generator;
        generator.Construct(clock, owned);
        // Has to come before the first read, which fixes the list.
        generator.capacityRange = c.range;
        EXPECT_EQ(at(generator.DailyDetectives()), c.positions);
        // The error is expected for the reversed range and must be absent for the others,
        // including the one with equal bounds.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "侦探数量范围"), c.range.x > c.range.y);
        clock.Advance(Engine::TimeSpan::FromHours(13));
        EXPECT_EQ(at(generator.DailyDetectives()), c.positions) << "kept while the market is open, also across midnight";
    }
    // With 0 owned, the day modulo the number owned would divide by zero; PickPositions returns
    // before it gets there.
    OwnedDetectives none(0);
    DailyDetectivesGenerator empty;
    empty.Construct(clock, none);
    EXPECT_TRUE(empty.DailyDetectives().empty()) << "no detective owned: no pick, no failure";
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Detective

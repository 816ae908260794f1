/*
 * Checks OrderedMap in two ways: a short script whose order and values are written out by hand,
 * and a long seeded run of sets and removals compared with a plain vector of pairs. Both read the
 * map through its iterators, so holes left by removed entries must be skipped for the sequences to
 * match.
 */
#include "platform/core/OrderedMap.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace Engine {
namespace {

template <class K, class V>
std::vector<K> Keys(const OrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrder) {
    OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.TryAdd("c", 1));
    EXPECT_TRUE(map.TryAdd("a", 2));
    EXPECT_TRUE(map.TryAdd("b", 3));
    EXPECT_FALSE(map.TryAdd("a", 99));  // present: nothing changes
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(*map.Find("a"), 2);

    map.Set("c", 10);  // replacing keeps the place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(map.Remove("a"));  // removing keeps the others' order
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "b"}));
    map.Set("a", 4);  // re-adding appends
    // The missing key is first appended with the value 0, then raised to 5.
    map["d"] += 5;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(map.Count(), 4u);

    int value = 0;
    EXPECT_TRUE(map.TryGetValue("d", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(map.TryGetValue("zz", value));
    EXPECT_EQ(map.GetValueOr("zz", -1), -1);
    EXPECT_FALSE(map.ContainsKey("zz"));
    EXPECT_EQ(map.Count(), 4u);  // lookups store nothing

    // Here v refers to the value stored in the entry, so doubling it changes the map: c 20, b 6, a
    // 8, d 10. In the RemoveIf below, a stays because 8 is not above 8.
    for (auto& [key, v] : map) v *= 2;
    EXPECT_EQ(*map.Find("c"), 20);
    EXPECT_EQ(map.RemoveIf([](const std::string&, int v) { return v > 8; }), 2u);  // c (20) and d (10)
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a"}));
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_TRUE(map.begin() == map.end());
}

TEST(OrderedMapTest, MatchesAnOrderedListUnderManyChanges) {
    // Against a plain list model, through growth, deleted markers and compaction.
    OrderedMap<int, int> map;
    std::vector<std::pair<int, int>> model;
    Random r(2024);
    for (int step = 0; step < 20000; ++step) {
        // Only the 300 keys 0 to 299 occur, so the 20000 steps keep hitting present keys and
        // re-adding removed ones.
        const int key = r.Range(0, 300);
        auto it = std::find_if(model.begin(), model.end(), [&](auto& p) { return p.first == key; });
        // One step in four on average removes; the others set.
        if (r.Range(0, 3) == 0) {
            ASSERT_EQ(map.Remove(key), it != model.end());
            if (it != model.end()) model.erase(it);
        } else {
            map.Set(key, step);
            // Mirrors the map's rule: a present key keeps its position, a new one goes to the end.
            if (it != model.end())
                it->second = step;
            else
                model.emplace_back(key, step);
        }
        // Walking the whole map costs time, so it is done at 22 steps, the last included. Sizes
        // are compared first because the loop indexes the model by the map's position.
        if (step % 997 == 0 || step == 19999) {
            ASSERT_EQ(map.Count(), model.size());
            std::size_t i = 0;
            for (const auto& entry : map) {
                ASSERT_EQ(entry.Key(), model[i].first) << step;
                ASSERT_EQ(entry.Value(), model[i].second) << step;
                ++i;
            }
        }
    }
}

}  // namespace
}  // namespace Engine

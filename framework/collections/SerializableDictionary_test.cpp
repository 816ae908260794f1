/*
 * Checks the round trip between the dictionary and its two parallel lists, the ways a rebuild can
 * fail, and how reflection describes the type.
 */
#include "framework/collections/SerializableDictionary.h"

#include <string>

#include <gtest/gtest.h>

namespace TK::DataStructures {
namespace {

TEST(SerializableDictionaryTest, ListsFollowTheDictionaryAndRebuildIt) {
    SerializableDictionary<int, std::string> d;
    EXPECT_TRUE(d.TryAdd(3, "c"));
    EXPECT_TRUE(d.TryAdd(1, "a"));
    // The refused add must leave "c" in place, as the values list confirms.
    EXPECT_FALSE(d.TryAdd(3, "x"));
    d.OnBeforeSerialize();
    // Insertion order, not key order: 3 went in before 1.
    EXPECT_EQ(d.keys, (std::vector<int>{3, 1}));
    EXPECT_EQ(d.values, (std::vector<std::string>{"c", "a"}));

    SerializableDictionary<int, std::string> read;
    read.keys = {5, 6};
    read.values = {"e", "f"};
    ASSERT_TRUE(read.OnAfterDeserialize().Ok());
    EXPECT_EQ(*read.Find(6), "f");
    EXPECT_EQ(read.Count(), 2u);
}

TEST(SerializableDictionaryTest, MismatchedListsOrRepeatedKeysFailTheLoad) {
    SerializableDictionary<int, int> d;
    // An entry is present beforehand so that the zero count below proves a failed rebuild also
    // drops the old content.
    d.TryAdd(9, 9);
    d.keys = {1, 2, 3};
    d.values = {1, 2};
    Engine::Status s = d.OnAfterDeserialize();
    EXPECT_EQ(
        s.ErrorText(),
        "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
        "serializable.");
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_EQ(d.keys.size(), 3u);  // what was read stays

    // The values list still holds {1, 2}, so the lengths now match and the rebuild gets as far as
    // the repeated key. The first pair was accepted by then, yet the count must be 0.
    d.keys = {1, 1};
    Engine::Status dup = d.OnAfterDeserialize();
    EXPECT_FALSE(dup.Ok());
    EXPECT_NE(dup.ErrorText().find("same key"), std::string_view::npos);
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionaryTest, IsDescribedByItsTwoLists) {
    const auto& type = Engine::TypeOf<SerializableDictionary<int, std::string>>();
    // Reflection uses its own spellings: std::string appears as string and std::vector as List.
    EXPECT_EQ(type.Name(), "SerializableDictionary<int, string>");
    ASSERT_NE(type.FindField("keys"), nullptr);
    EXPECT_EQ(type.FindField("values")->Type().Name(), "List<string>");
}

}  // namespace
}  // namespace TK::DataStructures

/*
 * Pins down the results and edge cases of the list helpers, then of the dictionary, string, math
 * and type helpers. Most checks compare a whole result with a literal, so order and leftovers
 * count as much as membership. The random choices draw from the global generator, so those tests
 * check properties that hold for any draw, such as range, distinctness and content.
 */
#include "framework/extensions/ListExtensions.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "framework/extensions/DictionaryExtensions.h"
#include "framework/extensions/MathExtensions.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/extensions/TypeExtensions.h"
#include "platform/core/OrderedMap.h"

namespace TK::Extensions {
namespace {

using L = ListExtensions;
using V = std::vector<int>;

TEST(ListExtensionsTest, MissingAndEmptyListsGiveDefaults) {
    const V* missing = nullptr;
    const V empty;
    EXPECT_TRUE(L::IsNullOrEmpty(missing));
    EXPECT_TRUE(L::IsNullOrEmpty(empty));
    EXPECT_EQ(L::First(missing), 0);
    EXPECT_EQ(L::LastOne(empty), 0);
    EXPECT_EQ(L::Random(empty), 0);
    // The fallback is the element type's default, which for a pointer is null.
    EXPECT_EQ(L::Random(std::vector<std::string*>{}), nullptr);
    EXPECT_FALSE(L::TrueForAny(missing, [](int) { return true; }));
    // For a missing list the pooled result holds nothing and converts to false, which differs from
    // holding an empty list.
    EXPECT_FALSE(L::RandomPick(missing, 2));
    EXPECT_EQ(L::ListToString(missing), "null");
    V none;
    L::RemoveLast(none);
    L::FastRemoveAt(none, 0);
    EXPECT_TRUE(none.empty());
}

TEST(ListExtensionsTest, PreconditionsAreArgumentErrors) {
    V empty;
    EXPECT_THROW(L::RandomAndDelete(empty), std::invalid_argument);
    EXPECT_THROW(L::RandomAndDelete(static_cast<V*>(nullptr)), std::invalid_argument);
    V two{1, 2};
    EXPECT_THROW(L::Swap(two, 0, 2), std::out_of_range);
    // A negative index is refused before the cast to an unsigned size; the 2 above is caught by
    // the bounds check of at().
    EXPECT_THROW(L::Swap(two, -1, 0), std::out_of_range);
    L::Swap(two, 0, 1);
    EXPECT_EQ(two, (V{2, 1}));
    V one{7};
    // With one element the only index that can be drawn is 0, so the result is certain without a
    // seed.
    EXPECT_EQ(L::RandomAndDelete(one), 7);
    EXPECT_TRUE(one.empty());
}

TEST(ListExtensionsTest, RemovalsAndInsertions) {
    V list{1, 2, 3, 4};  // a, b, c, d
    // The last element, 4, moves into slot 1 and the tail is dropped, giving 1, 4, 3 rather than
    // 1, 3, 4.
    L::FastRemoveAt(list, 1);
    EXPECT_EQ(list, (V{1, 4, 3}));
    L::FastRemoveAt(list, 3);  // index == Count: nothing
    L::FastRemoveAt(list, -1);
    EXPECT_EQ(list, (V{1, 4, 3}));
    // Finds 4 at index 1 and fills the gap with the last element, 3; the 9 below is not found and
    // changes nothing.
    L::FastRemove(list, 4);
    L::FastRemove(list, 9);
    EXPECT_EQ(list, (V{1, 3}));
    L::RemoveLast(list);
    EXPECT_EQ(list, (V{1}));

    // The last 1 survives because the 2 separates it from the others.
    V dup{1, 1, 2, 1};
    L::RemoveDuplicates(dup);
    EXPECT_EQ(dup, (V{1, 2, 1}));

    V sorted;
    // The new value goes in front of the first larger element: 9 finds none after 5 and is
    // appended, while 1 stops at 5 and lands at the front.
    auto before = [](int target, int e) { return target < e; };
    L::InsertByCompare(sorted, 5, before);  // empty: appends
    L::InsertByCompare(sorted, 9, before);
    L::InsertByCompare(sorted, 1, before);
    EXPECT_EQ(sorted, (V{1, 5, 9}));

    // The value is appended, not sorted in: the list becomes 1, 5, 9, 2.
    EXPECT_TRUE(L::AddNoDuplicate(sorted, 2));
    EXPECT_FALSE(L::AddNoDuplicate(sorted, 5));
    std::string s = "x";
    std::vector<std::string*> ptrs;
    L::AddNullSkipped(ptrs, static_cast<std::string*>(nullptr));
    L::AddNullSkipped(ptrs, &s);
    EXPECT_EQ(ptrs.size(), 1u);

    V walk{1, 2, 3};
    V seen;
    // The walk visits indices 2, 1, 0, and erasing the current element leaves the lower indices
    // where they were, so none is skipped.
    L::ReverseForEach(walk, [&](int e) {
        seen.push_back(e);
        walk.erase(std::find(walk.begin(), walk.end(), e));  // removing the one given is allowed
    });
    EXPECT_EQ(seen, (V{3, 2, 1}));
    EXPECT_TRUE(walk.empty());
}

TEST(ListExtensionsTest, FilterFollowsItsThreeRules) {
    V source{1, 2, 3, 4};
    V kept{9};
    V* filtered = &kept;
    V* missing = nullptr;
    // The element type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    L::Filter<int>(missing, filtered, [](const int&) { return true; });
    EXPECT_EQ(filtered, &kept);
    V empty;
    L::Filter<int>(&empty, filtered, [](const int&) { return true; });
    EXPECT_EQ(kept, (V{9}));  // an empty source leaves the caller's list untouched
    L::Filter<int>(&source, filtered, [](const int& e) { return e % 2 == 0; });
    EXPECT_EQ(kept, (V{9, 2, 4}));          // appended after what was there
    L::Filter<int>(&source, filtered, {});  // no predicate: the caller's variable is the source itself
    EXPECT_EQ(filtered, &source);
    // Only the four elements present at the start are tested, so 3 and 4 are appended once each.
    // Walking the appended ones too would accept them again without end.
    L::Filter<int>(&source, filtered, [](const int& e) { return e > 2; });  // source and target are one list
    EXPECT_EQ(source, (V{1, 2, 3, 4, 3, 4}));
}

TEST(ListExtensionsTest, RandomChoicesShuffleAndPooledResults) {
    Engine::Random::Global().SetSeed(99);
    const V two{10, 20};
    // Asking for 3 of 2 returns the whole list in its own order, with no draw made.
    auto all = L::RandomPick(two, 3);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, two);
    EXPECT_NE(all.get(), &two);
    const V four{1, 2, 3, 4};
    for (int i = 0; i < 50; ++i) {
        auto pick = L::RandomPick(four, 2);
        ASSERT_EQ(pick->size(), 2u);
        // Positions are never drawn twice, and the values in this list differ, so the two picks
        // must differ as well.
        EXPECT_NE((*pick)[0], (*pick)[1]);
        EXPECT_LT(L::Random(four), 5);
    }
    V single{5};
    EXPECT_EQ(L::Shuffle(single), (V{5}));
    V many{1, 2, 3, 4, 5, 6};
    L::Shuffle(many);
    // Sorting undoes whatever order the shuffle gave, so this checks that no element was lost or
    // repeated.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (V{1, 2, 3, 4, 5, 6}));

    auto array = L::ToArrayFromPool(four);
    ASSERT_EQ(array.Length(), 4);
    EXPECT_EQ(array[3], 4);
    ArrayPool<int>::Release(array);
}

TEST(ListExtensionsTest, TextForms) {
    EXPECT_EQ(L::ListToString(V{}), "[]");
    EXPECT_EQ(L::ListToString(V{7}), "[7]");
    // The separator follows every element, the last one included.
    EXPECT_EQ(L::ListToString(V{7, 8}), "[(2)7, 8, ]");
    EXPECT_EQ(L::ListToString(V{1, 2, 3}), "[(3)1, 2, 3, ]");
}

TEST(DictionaryExtensionsTest, LookupsAddsMergeAndText) {
    using D = DictionaryExtensions;
    Engine::OrderedMap<int, std::string> d;
    d.Set(1, "a");
    d.Set(2, "b");
    EXPECT_EQ(D::DictToString(d), "(1:a),(2:b),");
    EXPECT_EQ(D::DictToString(static_cast<const std::map<int, int>*>(nullptr)), "{}");
    EXPECT_EQ(D::DictToString(std::map<int, int>{}), "{}");
    EXPECT_EQ(D::GetValue(d, 3, "z"), "z");
    // The lookup above returned its fallback without storing it.
    EXPECT_FALSE(d.ContainsKey(3));
    // SafeAdd keeps the value already stored under the key, while ForceAdd below replaces it.
    D::SafeAdd(d, 1, "x");
    EXPECT_EQ(*d.Find(1), "a");
    D::ForceAdd(d, 1, "x");
    EXPECT_EQ(*d.Find(1), "x");
    EXPECT_EQ(D::GetOrAddValue(d, 5, "e"), "e");
    // The call before stored "e", so this fallback is ignored.
    EXPECT_EQ(D::GetOrAddValue(d, 5, "f"), "e");

    std::map<int, int> a{{1, 1}, {2, 2}}, b{{2, 20}, {3, 30}};
    // Later maps win: key 2 is in both and ends up with 20 from b.
    std::map<int, int> merged = D::Merge({&a, &b});
    EXPECT_EQ(merged, (std::map<int, int>{{1, 1}, {2, 20}, {3, 30}}));
}

TEST(StringExtensionsTest, Basics) {
    using S = StringExtensions;
    EXPECT_EQ(S::LastChar(""), u'\0');
    // The text is decoded before the last character is taken, as its final byte alone would not
    // compare equal.
    EXPECT_EQ(S::LastChar("好吗"), u'吗');
    EXPECT_TRUE(S::IsNullOrWhitespace(""));
    EXPECT_TRUE(S::IsNullOrWhitespace(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(S::IsNullOrWhitespace(" \t\u3000"));
    EXPECT_FALSE(S::IsNullOrWhitespace(" 好 "));
    EXPECT_TRUE(S::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    // A channel of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128, which is 80 in hex.
    EXPECT_EQ(S::Colored("hi", Engine::Color(1, 0.5f, 0, 1)), "<color=#FF8000FF>hi</color>");
    EXPECT_EQ(S::RandomString(0), "");
    const std::string r = S::RandomString(40);
    EXPECT_EQ(r.size(), 40u);
    EXPECT_EQ(r.find_first_not_of(S::Glyphs), std::string::npos);
}

TEST(StringExtensionsTest, SplitByLengthCutsLazilyAndRefusesLengthsBelowOne) {
    struct Case {
        const char* text;
        // The length counts characters, not bytes: five Chinese characters cut by 2 give pieces of
        // 2, 2 and 1. Empty text still gives one empty piece.
        int length;
        std::vector<std::string> pieces;
    } cases[] = {
        {"abcdef", 4, {"abcd", "ef"}},
        {"abcd", 2, {"ab", "cd"}},
        {"", 3, {""}},
        {"你好世界啊", 2, {"你好", "世界", "啊"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        auto splitter = StringExtensions::SplitByLength(c.text, c.length);
        while (auto piece = splitter.Next()) got.push_back(*piece);
        EXPECT_EQ(got, c.pieces) << c.text;
    }
    // The bad length is reported by this call itself, before any piece is asked for.
    EXPECT_THROW(StringExtensions::SplitByLength("abc", 0), std::invalid_argument);
    EXPECT_THROW(StringExtensions::SplitByLength("abc", -2), std::invalid_argument);
}

TEST(MathExtensionsTest, Table) {
    using M = MathExtensions;
    // With the limits reversed the upper one wins: max(10, 5) = 10, then min(0, 10) = 0.
    EXPECT_FLOAT_EQ(M::MinMax(5, 10, 0), 0);
    EXPECT_FLOAT_EQ(M::MinMax(5, 0, 10), 5);
    EXPECT_FLOAT_EQ(M::Approach(3, 3, 1), 3);
    // A full step would reach 6, so it stops at the target, 3.
    EXPECT_FLOAT_EQ(M::Approach(1, 3, 5), 3);
    EXPECT_FLOAT_EQ(M::Approach(5, 3, 1), 4);
    EXPECT_FLOAT_EQ(M::Remap(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(M::Remap(20, 0, 10, 0, 100), 200);  // not clamped
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 0.25 at one place is 2.5
    // tenths and gives 0.2. A negative number of places rounds to a whole number.
    struct Round {
        float value;
        int decimals;
        float expected;
    } rounds[] = {{2.5f, 0, 2},       {3.5f, 0, 4},       {0.25f, 1, 0.2f},
                  {1.234f, 2, 1.23f}, {1.235f, 2, 1.24f}, {7.7f, -1, 8}};
    for (const Round& r : rounds)
        EXPECT_FLOAT_EQ(M::RoundToDecimal(r.value, r.decimals), r.expected) << r.value;
    // Negative damping means the whole distance is covered at once, whatever the elapsed time.
    EXPECT_FLOAT_EQ(LerpHelper::GetDampenFactor(-1, 123), 1);
    EXPECT_NEAR(LerpHelper::GetDampenFactor(2, 0.5f), 1 - std::exp(-1.0f), 1e-6);
}

struct Settings {
    ENGINE_STRUCT(Settings)
    int volume = 0;
    int speed = 0;
    // The names registered here are the keys the test below passes to ToObject; "colour" is not
    // among them and is refused.
    static void DescribeType(Engine::TypeBuilder<Settings>& t) {
        t.Field("volume", &Settings::volume).Field("speed", &Settings::speed);
    }
};

TEST(TypeExtensionsTest, ListAndSetTestsAndObjectsFromNamedValues) {
    EXPECT_TRUE(TypeExtensions::IsList(Engine::TypeOf<std::vector<int>>()));
    EXPECT_FALSE(TypeExtensions::IsList(Engine::TypeOf<int>()));
    EXPECT_TRUE(TypeExtensions::IsList<std::vector<std::string>>());
    EXPECT_TRUE(TypeExtensions::IsHashSet<std::unordered_set<int>>());
    EXPECT_FALSE(TypeExtensions::IsHashSet<std::vector<int>>());

    Settings s = ObjectExtensions::ToObject<Settings, int>({{"volume", 7}, {"speed", 2}});
    EXPECT_EQ(s.volume, 7);
    EXPECT_EQ(s.speed, 2);
    // Wrapped in a lambda because the comma between the template arguments would split the macro's
    // argument.
    auto unknown = [] { return ObjectExtensions::ToObject<Settings, int>({{"colour", 1}}); };
    EXPECT_THROW(unknown(), std::invalid_argument);
}

}  // namespace
}  // namespace TK::Extensions

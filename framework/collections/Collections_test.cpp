/*
 * Exercises the containers at their edges: empty or unprepared lists, aliased arguments,
 * overflowing hash codes, a replaced singleton and repeated control values.
 */
#include "framework/collections/Collections.h"

#include <gtest/gtest.h>

namespace TK::GameBase {
namespace {

TEST(CollectionsTest, FastEnumeratorOverEmptyListStopsAtOnce) {
    std::vector<int> empty;
    ListFastEnumerator<int> e(empty);
    EXPECT_FALSE(e.MoveNext());
    std::vector<int> two{5, 6};
    ListFastEnumerator<int> f(two);
    // Reading before the first MoveNext must throw, not return the first item.
    EXPECT_THROW(f.Current(), std::out_of_range);
    ASSERT_TRUE(f.MoveNext());
    EXPECT_EQ(f.Current(), 5);
}

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(CollectionsTest, ListCollectionBeforePrepareAndWrongTypes) {
    ListCollection<Derived, Base> c;
    EXPECT_EQ(c.Count(), 0);
    // Count is 0 before Prepare, so even index 0 is out of range and gives null.
    EXPECT_EQ(c[0], nullptr);
    c.Prepare(4);
    Base b;
    Derived d;
    c.Configs()->push_back(&b);
    c.Configs()->push_back(&d);
    EXPECT_EQ(c[0], nullptr);  // not a Derived
    EXPECT_EQ(c[1], &d);
    EXPECT_EQ(c[-1], nullptr);
    auto it = c.GetEnumerator();
    int n = 0;
    while (it.MoveNext()) ++n;
    // The walk counts slots: the element that reads as null is included.
    EXPECT_EQ(n, 2);
}

TEST(CollectionsTest, OneToListLookupAddsTheKeyAndSetCopiesEvenItsOwnList) {
    DataStructures::OneToListDictionary<int, int> d;
    // The lookup itself stores key 7, which is why 7 comes before 1 in the enumeration below.
    EXPECT_TRUE(d[7].empty());
    EXPECT_TRUE(d.ContainsKey(7));
    d.Add(1, 10);
    d.Add(1, 11);
    d.Set(1, d[1]);  // aliasing must not lose the content
    EXPECT_EQ(d[1], (std::vector<int>{10, 11}));
    std::vector<int> keys;
    for (const auto& [k, v] : d) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{7, 1}));
}

TEST(CollectionsTest, HashCodesWrapInThirtyTwoBits) {
    EXPECT_EQ(Int2(1, 1).GetHashCode(), 49157 + 98317);
    // 2^31 / 49157 < 50000: the product overflows and must wrap, not be undefined.
    EXPECT_EQ(Int2(50000, 0).GetHashCode(), static_cast<std::int32_t>(50000u * 49157u));
    EXPECT_EQ(Int3(100000, 0, 0).GetHashCode(), static_cast<std::int32_t>(100000u * 73856093u));
    EXPECT_EQ(Int3::FromFloat(1.0005f, -2.5f, 0).x, 1000);  // ties to even
    EXPECT_EQ(Int3::FromFloat(1.0005f, -2.5f, 0).y, -2500);
}

TEST(CollectionsTest, SingletonIsMadeOnceAndReplaceable) {
    // A local type gets its own Singleton, so no other test shares this instance.
    struct S {
        int v = 1;
    };
    S* a = Singleton<S>::Instance();
    EXPECT_EQ(a, Singleton<S>::Instance());
    // This destroys the first instance and leaves a dangling. The new object may reuse the same
    // address, so the check below only asks for a non-null pointer.
    Singleton<S>::SetInstance(nullptr);
    EXPECT_NE(Singleton<S>::Instance(), nullptr);
}

TEST(CollectionsTest, StringFastReplaceAndModifiedControl) {
    StringFast s;
    s.Set("好感", std::int64_t(5), "/", std::int64_t(10));
    EXPECT_EQ(s.ToString(), "好感5/10");
    s.Replace("/", " of ");
    EXPECT_EQ(s.ToString(), "好感5 of 10");
    // The first call reports a change because no value was remembered yet; repeating 3 does not,
    // and 4 does.
    EXPECT_TRUE(s.IsModified(3));
    EXPECT_FALSE(s.IsModified(3));
    EXPECT_TRUE(s.IsModified(4));
}

}  // namespace
}  // namespace TK::GameBase

/*
 * Exercises the list, object and array pools through their public calls, checking which stored
 * item a claim returns and what a release does to the caller's handle. The pools are static and
 * shared by a whole process, so the list and object tests call Clear first and each list test uses
 * its own element type. Stored items are searched newest first, which makes the order of the
 * releases part of each test's setup.
 */
#include "framework/pools/Pools.h"

#include <gtest/gtest.h>

namespace TK::GameBase {
namespace {

// Claim(8) meets 20 first, and it fits. Claim(30) finds nothing large enough and still gets 20,
// not a grown list. Claim(1) refuses 20, because that is not below 16 x 1, and takes 10.
TEST(ListPoolTest, CapacitySearchFollowsTheRecentBestFitRule) {
    using Pool = ListPool<int>;
    Pool::Clear();
    // Capacities 4, 10, 20 released in that order.
    {
        auto a = Pool::Claim(4), b = Pool::Claim(10), c = Pool::Claim(20);
        a.Release(), b.Release(), c.Release();
    }
    struct Case {
        int ask;
        std::size_t expected;
    } cases[] = {{8, 20}, {30, 20}, {1, 10}};
    for (const auto& c : cases) {
        auto got = Pool::Claim(c.ask);
        EXPECT_EQ(got->capacity(), c.expected) << "claim " << c.ask;
        // Puts the list back on top, so the next case searches the same 4, 10, 20 order.
        got.Release();
    }
    Pool::Clear();
}

TEST(ListPoolTest, NeverHandsOutAListSixteenTimesTooLarge) {
    using Pool = ListPool<double>;
    Pool::Clear();
    auto l = Pool::Claim(80);
    l.Release();
    // 16 x 5 is 80 and the limit is exclusive, so the stored list is refused; at 6 the limit is 96
    // and it is handed out.
    auto small = Pool::Claim(5);
    EXPECT_LT(small->capacity(), 80u);
    auto fits = Pool::Claim(6);
    EXPECT_EQ(fits->capacity(), 80u);
    auto zero = Pool::Claim(0);  // nothing is below 16 x 0
    EXPECT_EQ(zero->capacity(), 0u);
}

TEST(ListPoolTest, OnlyTheLastEightReleasedAreSearched) {
    using Pool = ListPool<char>;
    Pool::Clear();
    Pool::Claim(100).Release();
    std::vector<PooledList<char>> others;
    // The stored list of 100 is not below 16 x 2 = 32, so these claims leave it in the pool and it
    // ends up beneath all eight.
    for (int i = 0; i < 8; ++i) others.push_back(Pool::Claim(2));
    for (auto& l : others) l.Release();
    auto got = Pool::Claim(100);
    EXPECT_LT(got->capacity(), 100u);  // the fitting list sits behind eight others
    EXPECT_EQ(Pool::GetSize(), 8);  // nine stored, one claimed
}

// Nine lists of 6000 go back: eight stay in the large store, and the ninth is dropped rather than
// moved to the ordinary one. A plain claim then gets a new list of capacity 0, although large ones
// are waiting.
TEST(ListPoolTest, LargeStoreKeepsEightAndServesOnlyLargeClaims) {
    using Pool = ListPool<short>;
    Pool::Clear();
    std::vector<PooledList<short>> lists;
    for (int i = 0; i < 9; ++i) lists.push_back(Pool::Claim(6000));
    for (auto& l : lists) l.Release();
    EXPECT_EQ(Pool::GetLargeSize(), 8);
    EXPECT_EQ(Pool::GetSize(), 0);
    auto plain = Pool::Claim();
    EXPECT_EQ(plain->capacity(), 0u);
    auto large = Pool::Claim(6000);
    EXPECT_EQ(large->capacity(), 6000u);
    EXPECT_EQ(Pool::GetLargeSize(), 7);
}

TEST(ListPoolTest, ReleasedListsComeBackEmptyAndHandlesReadNull) {
    using Pool = ListPool<long>;
    Pool::Clear();
    auto l = Pool::Claim();
    l->assign({1, 2, 3});
    // The address is taken before the release, because the handle is null afterwards; it proves
    // that the same list object returns, emptied.
    auto* raw = l.get();
    Pool::Release(l);
    EXPECT_FALSE(l);
    auto again = Pool::Claim();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());
}

// Counts its entries into the pool, so a test can tell one release from two.
struct Pooled : ITKPooledObject {
    int value = 0;
    int entered = 0;
    void OnEnterPool() override {
        value = 0;
        ++entered;
    }
};

TEST(ObjectPoolTest, ReleaseClearsTheVariableAndCallsOnEnterPoolOnce) {
    ObjectPool<Pooled>::Clear();
    Pooled* p = ObjectPool<Pooled>::Claim();
    p->value = 7;
    // Release nulls the variable it is given, so a second pointer is needed to look at the object
    // while the pool holds it.
    Pooled* kept = p;
    ObjectPool<Pooled>::Release(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(kept->entered, 1);
    EXPECT_EQ(kept->value, 0);
    EXPECT_EQ(ObjectPool<Pooled>::Claim(), kept);
    // The object has just been claimed, so the pool no longer holds it and the test must delete
    // it.
    delete kept;
}

#ifdef NDEBUG
// Built only when NDEBUG is defined. The first release nulls p but not copy, which can therefore
// offer the same object again; the count of 1 and the two different claims show that it was stored
// once.
TEST(ObjectPoolTest, SecondReleaseIsRefusedSoTheObjectIsNotHandedOutTwice) {
    ObjectPool<Pooled>::Clear();
    Pooled* p = ObjectPool<Pooled>::Claim();
    Pooled* copy = p;
    Pooled* kept = p;
    ObjectPool<Pooled>::Release(p);
    ObjectPool<Pooled>::Release(copy);
    EXPECT_EQ(kept->entered, 1);
    EXPECT_EQ(ObjectPool<Pooled>::GetSize(), 1);
    Pooled* a = ObjectPool<Pooled>::Claim();
    Pooled* b = ObjectPool<Pooled>::Claim();
    EXPECT_NE(a, b);
    delete a;
    delete b;
}
#endif

}  // namespace
}  // namespace TK::GameBase

namespace TK {
namespace {

// Claim rounds up to a power of two, so 5 gives 8, while the exact form keeps 5.
TEST(ArrayPoolTest, BucketsAndExactLengths) {
    auto a = ArrayPool<int>::Claim(5);
    EXPECT_EQ(a.Length(), 8);
    EXPECT_EQ(ArrayPool<int>::ClaimWithExactLength(5).Length(), 5);
    EXPECT_EQ(ArrayPool<int>::ClaimWithExactLength(8).Length(), 8);
    auto big = ArrayPool<int>::ClaimWithExactLength(300);
    EXPECT_EQ(big.Length(), 300);
    ArrayPool<int>::Release(big, true);  // dropped, never pooled
    EXPECT_TRUE(big.IsNull());
    EXPECT_EQ(ArrayPool<int>::Claim(0).Length(), 0);
}

TEST(ArrayPoolTest, MisuseIsAnArgumentErrorAndKeepsTheArray) {
    EXPECT_THROW(ArrayPool<char>::Claim((1 << 29) + 1), std::invalid_argument);
    EXPECT_THROW(ArrayPool<char>::ClaimWithExactLength(-1), std::invalid_argument);
    auto six = ArrayPool<char>::ClaimWithExactLength(6);
    char* data = six.Data();
    // Six is not a power of two, so a release without the second argument throws before the
    // variable is cleared. With true the array is pooled by its exact length, and the next claim
    // of 6 gets the same memory.
    EXPECT_THROW(ArrayPool<char>::Release(six), std::invalid_argument);
    EXPECT_FALSE(six.IsNull());
    ArrayPool<char>::Release(six, true);
    EXPECT_TRUE(six.IsNull());
    EXPECT_EQ(ArrayPool<char>::ClaimWithExactLength(6).Data(), data);
}

}  // namespace
}  // namespace TK

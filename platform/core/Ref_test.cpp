#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

class Thing : public Object {
public:
    void Kill() { MarkDestroyed(); }
};

TEST(RefTest, ReadsEmptyOnceTheObjectIsGoneEvenIfMemoryIsReused) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> ref(first.get());
    ASSERT_EQ(ref.Get(), first.get());
    first.reset();
    EXPECT_FALSE(ref);
    // A new object may take the same slot and even the same address.
    auto second = std::make_unique<Thing>();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Ref<Thing>(second.get()).Get(), second.get());
}

TEST(RefTest, RevokedBeforeMemberDestructorsRun) {
    Thing t;
    Ref<Thing> ref(&t);
    t.Kill();
    EXPECT_TRUE(t.IsDestroyed());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Ref<Thing>(&t));  // a ref made from a destroyed object is empty too
}

TEST(RefTest, DefaultAndNullAreEmptyAndEqual) {
    Ref<Thing> a, b(nullptr);
    EXPECT_FALSE(a);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace Engine

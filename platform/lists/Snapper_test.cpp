#include "platform/lists/Snapper.h"

#include <gtest/gtest.h>

#include "platform/lists/testing/ScrolledListTest.h"

namespace Engine {
namespace {

class SnapperTest : public Testing::ScrolledListTest {
protected:
    void SetUp() override {
        ScrolledListTest::SetUp();
        snapper_ = &View().AddComponent<Snapper>();
        Ready(1000);
        connection_ = snapper_->ItemFocused.Connect([this](int i) { focused_.push_back(i); });
    }
    // Where the item's centre is from the viewport's centre.
    double CentreGap(int item) const {
        return list_->GetItemStart(item) + 50 - (list_->GetContentOffset() + 500);
    }
    Snapper* snapper_ = nullptr;
    std::vector<int> focused_;
    EventConnection connection_;
};

TEST_F(SnapperTest, AFlickSettlesOnTheItemNearestTheCentreAndReportsItOnce) {
    Drag(-600, 600, 6);  // fast: inertia runs on
    EXPECT_FALSE(snapper_->IsSnapping()) << "too fast to snap yet";
    Frames(300);
    ASSERT_EQ(focused_.size(), 1u);
    EXPECT_GT(focused_[0], 10);
    EXPECT_NEAR(CentreGap(focused_[0]), 0, 1e-3);
    EXPECT_EQ(scroll_->Velocity(), (Vector2{}));
    EXPECT_FALSE(snapper_->IsSnapping());

    // Nothing more happens without another drag.
    Frames(30);
    EXPECT_EQ(focused_.size(), 1u);
}

TEST_F(SnapperTest, HeldDragsDoNotSnapAndASlowReleaseSnapsNearest) {
    // Slow: 75 canvas units over 30 frames, held for a while.
    Drag(0, 112.5f, 30, false);
    Frames(20);
    EXPECT_TRUE(focused_.empty()) << "no snap under the finger";
    Release();
    Frames(60);
    ASSERT_EQ(focused_.size(), 1u);
    // Offset about 75: the viewport centre (575) is in item 5 (550..650).
    EXPECT_EQ(focused_[0], 5);
    EXPECT_NEAR(CentreGap(5), 0, 1e-3);

    // A drag cancels a snap on its way; the snap after it reports only the new item.
    ASSERT_TRUE(snapper_->SnapNow());
    Drag(0, 300, 4, false);
    EXPECT_FALSE(snapper_->IsSnapping());
    Release();
    Frames(300);
    EXPECT_EQ(focused_.size(), 2u);
}

}  // namespace
}  // namespace Engine

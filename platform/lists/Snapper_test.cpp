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

class WrappingSnapperTest : public Testing::ScrolledListTest {
protected:
    void SetUp() override {
        ScrolledListTest::SetUp();
        snapper_ = &View().AddComponent<Snapper>();
        list_->Params().loopItems = true;
        Ready(12);  // laps of 1320
        connection_ = snapper_->ItemFocused.Connect([this](int i) { focused_.push_back(i); });
    }
    double CentreGap(int item) const {
        const double point = list_->GetContentOffset() + 500;
        return list_->GetItemStartNear(item, point - 50) + 50 - point;
    }
    Snapper* snapper_ = nullptr;
    std::vector<int> focused_;
    EventConnection connection_;
};

TEST_F(WrappingSnapperTest, SnapsAcrossTheSeamAndReportsItemIndices) {
    list_->ScrollTo(0, 0.5f, 0.5f);  // item 0 centred, the lap before above it
    ASSERT_DOUBLE_EQ(list_->GetContentOffset(), -450);
    struct Case {
        float fingerY;  // a slow drag by this many screen pixels, then let go
        int focused;
    };
    // 75 units down puts the centre 25 before item 0: item 11's centre (35 away) beats item 0's (75).
    // Each drag starts from the item snapped before.
    const Case cases[] = {{-112.5f, 11}, {75, 11}, {225, 0}, {-225, 11}};
    for (const Case& c : cases) {
        focused_.clear();
        Drag(0, c.fingerY, 60);
        Frames(90);
        ASSERT_EQ(focused_, std::vector<int>{c.focused}) << c.fingerY;
        EXPECT_NEAR(CentreGap(c.focused), 0, 1e-3);
        EXPECT_EQ(list_->GetItemIndexAtViewportPoint(0.5f), c.focused);
    }
}

}  // namespace
}  // namespace Engine

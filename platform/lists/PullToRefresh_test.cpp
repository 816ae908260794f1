#include "platform/lists/PullToRefresh.h"

#include <gtest/gtest.h>

#include "platform/lists/testing/ScrolledListTest.h"

namespace Engine {
namespace {

class ListPullToRefreshTest : public Testing::ScrolledListTest {};

TEST_F(ListPullToRefreshTest, RaisesOncePerPullPastTheThreshold) {
    PullToRefresh& pull = View().AddComponent<PullToRefresh>();
    pull.pullThreshold = 100;
    Ready(50);
    int requests = 0;
    auto c = pull.RefreshRequested.Connect([&] { ++requests; });

    // A short pull (the rubber band gives way less than the finger) does not reach the threshold.
    Drag(0, -90, 6);
    EXPECT_EQ(requests, 0);
    Frames(60);

    // A long pull raises once, however long it is held.
    Drag(0, -600, 10, false);
    EXPECT_EQ(requests, 1);
    EXPECT_GT(pull.PullProgress(), 1.0f);
    Frames(20);
    Release();
    Frames(60);
    EXPECT_NEAR(pull.PullProgress(), 0.0f, 0.01f) << "sprung back";
    EXPECT_EQ(requests, 1);

    // The next pull raises again; dragging towards the end never does.
    Drag(0, -600, 10);
    EXPECT_EQ(requests, 2);
    Frames(60);
    Drag(-600, 600, 10);
    EXPECT_EQ(requests, 2);
}

TEST_F(ListPullToRefreshTest, AWrappingListIsNeverPulled) {
    PullToRefresh& pull = View().AddComponent<PullToRefresh>();
    list_->Params().loopItems = true;
    Ready(50);
    int requests = 0;
    auto c = pull.RefreshRequested.Connect([&] { ++requests; });
    Drag(0, -600, 10, false);
    EXPECT_LT(list_->GetContentOffset(), -300) << "the items before the first show instead";
    EXPECT_EQ(pull.PullProgress(), 0.0f);
    Release();
    EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace Engine

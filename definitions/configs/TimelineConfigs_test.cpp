/*
 * Checks the forest walk: visiting order, pruning against a full stop, and the logging of bad
 * indices. The fixture builds two small trees and a pack with one reply, and Walk turns the
 * visited records back into the numbers 0 to 5.
 */
#include "definitions/configs/TimelineConfigs.h"

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"

namespace Brevant::Config {
namespace {

class ReplyForestTest : public ::testing::Test {
protected:
    ReplyForestTest() {
        // Ids must be set before the leaves are built, because SetTarget copies the record's Id
        // into the reference.
        for (int i = 0; i < 6; ++i) replies[i].Id = 104003001 + i;
        // Roots 0 and 3; 0 -> 1 -> 2; 3 -> 4.
        forest.ReplyLeaves = {Leaf(0, {1}), Leaf(1, {2}), Leaf(2, {}), Leaf(3, {4}), Leaf(4, {})};
        forest.RootIndices = {0, 3};
        // The pack stays unattached until a test sets AutoReplies, so reply 5 is absent from
        // earlier walks.
        pack.Replies.emplace_back(&replies[5]);
    }
    ReplyForestConfig::ReplyLeaf Leaf(int reply, std::vector<std::int32_t> children) {
        ReplyForestConfig::ReplyLeaf leaf;
        leaf.Config.SetTarget(&replies[reply]);
        leaf.ChildIndices = std::move(children);
        return leaf;
    }
    std::vector<int> Walk(const std::function<bool(int)>& stopAt) {
        std::vector<int> seen;
        forest.TraverseForest([&](const ReplyConfig* r) {
            seen.push_back(r->Id - 104003001);
            return stopAt(seen.back());
        });
        return seen;
    }
    ReplyTextConfig replies[6];
    ReplyForestConfig forest;
    ReplyPackConfig pack;
};

TEST_F(ReplyForestTest, TrueInTheAutoRepliesEndsEverythingInTheForestItPrunes) {
    EXPECT_EQ(Walk([](int) { return false; }), (std::vector<int>{0, 1, 2, 3, 4}));  // no auto replies
    EXPECT_EQ(Walk([](int r) { return r == 0; }), (std::vector<int>{0, 3, 4}));      // the next root still walks
    forest.AutoReplies.SetTarget(&pack);
    EXPECT_EQ(Walk([](int r) { return r == 5; }), (std::vector<int>{5}));
    // Stopping at 1 drops its child 2, but the walk still goes on to root 3.
    EXPECT_EQ(Walk([](int r) { return r == 1; }), (std::vector<int>{5, 0, 1, 3, 4}));
}

TEST_F(ReplyForestTest, BadIndicesAndLoopsAreLoggedNotWalked) {
    forest.ReplyLeaves[2].ChildIndices = {0, 9};  // back to the root, and outside the forest
    Engine::Testing::LogCapture log;
    EXPECT_EQ(Walk([](int) { return false; }), (std::vector<int>{0, 1, 2, 3, 4}));
    // One error is for 2 -> 0 while 0 is on the path, the other for index 9 in a forest of five
    // leaves.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace Brevant::Config

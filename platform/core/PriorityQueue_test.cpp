/*
 * Checks the order in which PriorityQueue hands out its items, chiefly that ties leave in the
 * order they came. Fixed cases cover extreme priorities, removal of duplicates and use after
 * Clear; a seeded random run compares the heap with a sorted vector after each operation.
 */
#include "platform/core/PriorityQueue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace Engine {
namespace {

// Takes the queue by reference and leaves it empty, which the checks after a drain rely on.
std::vector<std::string> Drain(PriorityQueue<std::string>& q) {
    std::vector<std::string> out;
    while (!q.Empty()) out.push_back(q.Dequeue());
    return out;
}

TEST(PriorityQueueTest, LowerFirstAndEqualPrioritiesInInsertionOrder) {
    PriorityQueue<std::string> q;
    q.Enqueue("5", 5);
    q.Enqueue("1a", 1);
    q.Enqueue("1b", 1);
    q.Enqueue("3", 3);
    // The two extremes would expose a comparison done by subtraction, which overflows for
    // INT32_MIN against a positive priority.
    q.Enqueue("min", INT32_MIN);
    q.Enqueue("max", INT32_MAX);
    q.Enqueue("-1", -1);
    EXPECT_EQ(q.Count(), 7u);
    EXPECT_EQ(q.Peek(), "min");
    EXPECT_EQ(q.PeekPriority(), INT32_MIN);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"min", "-1", "1a", "1b", "3", "5", "max"}));
    std::string out;
    EXPECT_FALSE(q.TryDequeue(out));
}

// Against a reference (sort by priority, then by insertion), over random interleavings of
// enqueues, dequeues and removals: a heap that is not stable fails this quickly.
TEST(PriorityQueueTest, MatchesAStableReferenceUnderRandomUse) {
    Random random(7);
    PriorityQueue<int> q;
    std::vector<std::pair<std::int32_t, int>> reference;  // kept in (priority, insertion) order
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
        // Of the values 0 to 9, six enqueue, three dequeue and one removes. An empty reference
        // forces an enqueue, since Peek and Dequeue need an item.
        const int action = random.Range(0, 10);
        if (action < 6 || reference.empty()) {
            const std::int32_t priority = random.Range(-3, 4);  // few values: many ties
            q.Enqueue(next, priority);
            // Passing equal priorities too puts a new tie behind the older ones: priority 1 going
            // into 0, 1, 1, 2 lands at index 3.
            auto it = reference.begin();
            while (it != reference.end() && it->first <= priority) ++it;
            reference.insert(it, {priority, next});
            ++next;
        } else if (action < 9) {
            ASSERT_EQ(q.Peek(), reference.front().second);
            ASSERT_EQ(q.Dequeue(), reference.front().second);
            reference.erase(reference.begin());
        } else {
            const std::size_t pick =
                static_cast<std::size_t>(random.Range(0, static_cast<int>(reference.size())));
            // Each value is enqueued once, so Remove can match only the picked entry, which may
            // sit anywhere in the heap.
            ASSERT_TRUE(q.Remove(reference[pick].second));
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        ASSERT_EQ(q.Count(), reference.size());
    }
    // Sizes matched after the last step, so this also empties the queue.
    for (const auto& [priority, value] : reference) ASSERT_EQ(q.Dequeue(), value);
}

TEST(PriorityQueueTest, RemoveTakesTheEarliestEqualEntryAndClearEmpties) {
    PriorityQueue<std::string> q;
    q.Enqueue("x", 2);
    q.Enqueue("y", 1);
    q.Enqueue("x", 0);
    EXPECT_FALSE(q.Remove("z"));
    // Enqueue order decides here, not priority: the x at 0 is the head but stays, and so drains
    // before y at 1.
    EXPECT_TRUE(q.Remove("x"));  // the one enqueued first, at priority 2
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"x", "y"}));

    q.Enqueue("a", 1);
    q.Enqueue("b", 1);
    int visited = 0;
    q.ForEach([&](std::string&) { ++visited; });
    EXPECT_EQ(visited, 2);
    q.Clear();
    EXPECT_TRUE(q.Empty());
    q.Enqueue("after", 1);  // insertion order keeps counting after a clear
    q.Enqueue("later", 1);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"after", "later"}));
}

}  // namespace
}  // namespace Engine

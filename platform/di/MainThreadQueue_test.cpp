/*
 * Exercises the queue with real threads, with work that posts or drains from inside a drain, and
 * with work that throws. The tests compare the counts returned by Drain with the side effects of
 * the queued lambdas.
 */
#include "platform/di/MainThreadQueue.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"

namespace {

using Engine::MainThreadQueue;

TEST(MainThreadQueueTest, WorkFromManyThreadsRunsOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    MainThreadQueue queue;
    std::vector<std::vector<int>> received(kThreads);  // touched by the main thread only
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::atomic<int> finishedProducers{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because the lambda runs later, when the loop variables have
                // changed or are gone.
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    received[t].push_back(i);
                });
            }
            ++finishedProducers;
        });
    }
    // Drain as a frame loop would, while the producers are still posting.
    std::size_t total = 0;
    // The finished count is read before the pending count. A producer raises it after its last
    // post, so once all four are in, an empty queue stays empty.
    while (finishedProducers.load() < kThreads || queue.PendingCount() > 0) {
        total += queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& producer : producers) producer.join();
    total += queue.Drain();

    EXPECT_EQ(total, static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kPerThread));
        // Order is checked per producer, since how the four threads interleave is not fixed.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("a");
        queue.Post([&] { order.push_back("posted-by-a"); });
        // A worker posting during the drain: also next time.
        std::thread([&] { queue.Post([&] { order.push_back("from-worker"); }); }).join();
        // Returns 0 and logs the single error counted below; the two items posted just before stay
        // queued.
        EXPECT_EQ(queue.Drain(), 0u);  // no nested drain
    });
    queue.Post([&] { order.push_back("b"); });

    {
        Engine::Testing::LogCapture capture;
        // Only "a" and "b" were queued when this drain began.
        EXPECT_EQ(queue.Drain(), 2u);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.PendingCount(), 2u);
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "posted-by-a", "from-worker"}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, AThrowingItemIsLoggedAndTheRestStillRuns) {
    MainThreadQueue queue;
    Engine::Testing::LogCapture capture;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("reply handler bug"); });
    queue.Post([&] { ++ran; });
    queue.Post({});  // ignored
    // Three posts give a count of 2: the throwing item counts, the empty one was never queued.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "reply handler bug"));
}

}  // namespace

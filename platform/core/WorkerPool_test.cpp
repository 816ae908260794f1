#include "platform/core/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Every part runs exactly once per job, whatever the number of parts against threads, job
// after job; with no active threads the caller runs them all, in order.
TEST(WorkerPoolTest, EachPartRunsOnceAndTheCallerWaitsForAll) {
    WorkerPool pool(3);
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{97}}) {
        SCOPED_TRACE(count);
        for (int job = 0; job < 50; ++job) {
            std::vector<std::atomic<int>> runs(count);
            pool.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i;
        }
    }

    pool.SetActive(0);
    std::vector<std::size_t> order;
    std::set<std::thread::id> threads;
    pool.Run(5, [&](std::size_t i) {
        order.push_back(i);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    pool.SetActive(99);
    EXPECT_EQ(pool.Active(), 3);
}

// While the caller is held up in one part, the pool's threads run the others; the pool stops
// cleanly right after a job.
TEST(WorkerPoolTest, TheThreadsRunPartsWhileTheCallerIsBusy) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    bool waitedOut = false;
    {
        WorkerPool pool(2);
        pool.Run(8, [&](std::size_t) {
            if (std::this_thread::get_id() != caller) {
                elsewhere.fetch_add(1);
                return;
            }
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (elsewhere.load() == 0 && !waitedOut) {
                std::this_thread::yield();
                waitedOut = std::chrono::steady_clock::now() > giveUp;
            }
        });
    }
    EXPECT_FALSE(waitedOut) << "no other thread took a part";
    EXPECT_GT(elsewhere.load(), 0);
}

}  // namespace
}  // namespace Engine

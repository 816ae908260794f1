/*
 * Spreads the numbered parts of one job over the calling thread and parked helper threads. Run
 * publishes the job under the mutex and wakes the helpers, then caller and helpers draw indexes
 * from next_ until none are left. Run returns only once running_ is back to zero, so the caller's
 * function outlives its last use.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>

namespace Engine {

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may return 0, which gives -1 and is clamped to no helpers; 16 cores
    // give 7.
    static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 7));
    return pool;
}

WorkerPool::WorkerPool(int threads) {
    threads = std::max(0, threads);
    active_.store(threads, std::memory_order_relaxed);
    threads_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        // Set under the lock so that a thread about to sleep cannot miss it.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::SetActive(int threads) {
    active_.store(std::clamp(threads, 0, Threads()), std::memory_order_relaxed);
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& part) {
    if (count == 0) return;
    // The caller takes a share too, so 3 parts need at most 2 helpers. The early return for 0
    // keeps count - 1 from wrapping.
    const int helpers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(Active()), count - 1));
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) part(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        part_ = &part;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        wanted_ = helpers;
        running_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Drain();
    std::unique_lock lock(mutex_);
    wanted_ = 0;  // a thread not woken yet stays out: nothing is left for it
    // The indexes have run out, but helpers may still be inside their last part.
    done_.wait(lock, [this] { return running_ == 0; });
    part_ = nullptr;
}

void WorkerPool::Work() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The generation check lets a thread join each job at most once, even if it finishes while
        // places are still open.
        wake_.wait(lock, [&] { return stop_ || (generation_ != seen && wanted_ > 0); });
        if (stop_) return;
        seen = generation_;
        --wanted_;
        ++running_;
        lock.unlock();
        Drain();
        lock.lock();
        if (--running_ == 0) done_.notify_all();
    }
}

void WorkerPool::Drain() {
    // fetch_add gives each index to one thread. The counter ends above count_, and Run resets it
    // for the next job.
    for (std::size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed)) {
        (*part_)(i);
    }
}

}  // namespace Engine

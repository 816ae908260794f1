#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A few threads that run the parts of one job beside the thread that asks, which waits for
// them all: for work that splits into parts that touch apart data (the renderer's bands of
// tiles). One job at a time; a part must not throw or start another job.
class WorkerPool {
public:
    // The process's pool: one thread fewer than the machine has cores, at most seven.
    static WorkerPool& Shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs part(0) .. part(count - 1), each once, on the caller's thread and up to Active()
    // others; returns when every part has returned.
    void Run(std::size_t count, const std::function<void(std::size_t)>& part);

    int Threads() const { return static_cast<int>(threads_.size()); }
    int Active() const { return active_.load(std::memory_order_relaxed); }
    // How many of the threads a job may use, 0 (the caller alone) to Threads().
    void SetActive(int threads);

private:
    void Work();
    void Drain();

    std::vector<std::thread> threads_;
    std::atomic<int> active_{0};
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stop_ = false;
    std::uint64_t generation_ = 0;
    int wanted_ = 0;   // threads that may still join the current job
    int running_ = 0;  // threads inside the current job
    const std::function<void(std::size_t)>* part_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
};

}  // namespace Engine

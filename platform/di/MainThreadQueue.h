#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Hands work from any thread to the main thread. The frame loop calls Drain once a frame;
// it runs, in posting order, what was queued before it started. Work posted while draining
// (also by the work itself) waits for the next drain, so a drain always ends.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe. Empty work is ignored.
    void Post(std::function<void()> work);

    // Main thread only. Returns how many items ran. An item that throws is logged as an error
    // and the drain goes on with the next one. A drain called from inside a drain does nothing.
    std::size_t Drain();

    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool draining_ = false;  // main thread only
};

}  // namespace Engine

/*
 * Collects work under a mutex and runs it in batches outside the lock.
 */
#include "platform/di/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/di/CodedError.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    // Returns before touching pending_, so a nested call loses no queued work.
    if (draining_) {
        LogError("[MainThreadQueue]Drain called while draining; ignored.");
        return 0;
    }
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Leaves pending_ empty for new posts. Running the batch unlocked lets work call Post,
        // which would otherwise lock the same mutex twice.
        batch.swap(pending_);
    }
    draining_ = true;
    // Clears the flag on every way out, including an exception from the logging.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    for (std::function<void()>& work : batch) {
        try {
            work();
        } catch (...) {
            LogError("[MainThreadQueue]Queued work threw: " + ErrorMessage(std::current_exception()));
        }
    }
    // Counts items that threw too.
    return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace Engine

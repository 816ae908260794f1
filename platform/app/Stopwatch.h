#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// Monotonic stopwatch that accumulates over its running intervals. Made stopped, at zero.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    static Stopwatch StartNew() {
        Stopwatch w;
        w.Start();
        return w;
    }

    // Starts, or resumes after a stop; a second Start while running changes nothing.
    void Start() {
        if (running_) return;
        running_ = true;
        startedAt_ = Clock::now();
    }
    void Stop() {
        if (!running_) return;
        accumulated_ += Clock::now() - startedAt_;
        running_ = false;
    }
    void Reset() {
        running_ = false;
        accumulated_ = Clock::duration::zero();
    }
    void Restart() {
        Reset();
        Start();
    }

    bool IsRunning() const { return running_; }
    Clock::duration Elapsed() const {
        return running_ ? accumulated_ + (Clock::now() - startedAt_) : accumulated_;
    }
    double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }
    std::int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
    }

private:
    Clock::time_point startedAt_{};
    Clock::duration accumulated_{};
    bool running_ = false;
};

}  // namespace Engine

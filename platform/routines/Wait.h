#pragma once

#include <functional>
#include <utility>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {

namespace detail {

// Scheduler-side half of the awaitables; defined in RoutineScheduler.cpp.
struct WaitAccess {
    static void WaitFrames(Routine::Handle h, int frames);
    static void WaitSeconds(Routine::Handle h, double seconds, bool unscaled);
    static void WaitEndOfFrame(Routine::Handle h);
    // Returns whether the routine must suspend (false: the condition already holds).
    static bool WaitPredicate(Routine::Handle h, std::function<bool()>&& predicate, bool until);
    static bool StartNested(Routine::Handle parent, Routine&& child);
    static bool AwaitHandle(Routine::Handle parent, RoutineHandle handle);
    static bool TakeResumeResult(Routine::Handle h);
};

struct FramesAwaiter : RoutineAwaitable {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const { WaitAccess::WaitFrames(h, frames); }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter : RoutineAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { WaitAccess::WaitEndOfFrame(h); }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter : RoutineAwaitable {
    double seconds;
    bool unscaled;  // false: the clock of the routine's segment
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { WaitAccess::WaitSeconds(h, seconds, unscaled); }
    void await_resume() const noexcept {}
};

struct PredicateAwaiter : RoutineAwaitable {
    std::function<bool()> predicate;
    bool until;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        return WaitAccess::WaitPredicate(h, std::move(predicate), until);
    }
    void await_resume() const noexcept {}
};

// Result of awaiting a routine: true when it ran to its end, false when it was stopped.
struct NestedRoutineAwaiter : RoutineAwaitable {
    Routine child;
    Routine::Handle self{};
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        self = h;
        return WaitAccess::StartNested(h, std::move(child));
    }
    bool await_resume() const noexcept { return WaitAccess::TakeResumeResult(self); }
};

struct HandleAwaiter : RoutineAwaitable {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle.IsRunning(); }
    bool await_suspend(Routine::Handle h) {
        self = h;
        return WaitAccess::AwaitHandle(h, handle);
    }
    bool await_resume() const noexcept { return self ? WaitAccess::TakeResumeResult(self) : true; }
    Routine::Handle self{};
};

}  // namespace detail

// What a routine can wait for. Every wait except EndOfFrame, a condition that
// already holds and a child that ends at once lets at least one frame pass.
namespace Wait {

inline detail::FramesAwaiter NextFrame() {
    return {{}, 1};
}
// `frames` <= 0 does not wait.
inline detail::FramesAwaiter Frames(int frames) {
    return {{}, frames};
}
// After this frame's render hooks (this frame when awaited before that point, else the next).
inline detail::EndOfFrameAwaiter EndOfFrame() {
    return {};
}
// Seconds on the clock of the routine's segment: scaled time in the update
// segment, unscaled in the real-time segment.
inline detail::SecondsAwaiter Seconds(double seconds) {
    return {{}, seconds, false};
}
// Seconds of unscaled time whatever the segment.
inline detail::SecondsAwaiter SecondsRealtime(double seconds) {
    return {{}, seconds, true};
}
// Until the predicate is true: checked at once, then once per frame in the routine's segment.
// The generic "until" form: other modules wrap their completion checks in it
// (a tween that completes, a dialog that hides).
inline detail::PredicateAwaiter Until(std::function<bool()> predicate) {
    return {{}, std::move(predicate), true};
}
// While the predicate is true.
inline detail::PredicateAwaiter While(std::function<bool()> predicate) {
    return {{}, std::move(predicate), false};
}

}  // namespace Wait

inline detail::NestedRoutineAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    return detail::NestedRoutineAwaiter{{}, std::move(child)};
}

inline detail::HandleAwaiter Routine::promise_type::await_transform(RoutineHandle handle) noexcept {
    return detail::HandleAwaiter{{}, handle};
}

}  // namespace Engine

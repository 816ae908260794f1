#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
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

// g++ 12 destroys a closure or aggregate temporary that is bound to a reference
// inside a co_await operand twice. A predicate given as such a temporary must
// therefore be trivially destructible (captures of pointers, Refs, numbers);
// anything else has to be named first.
template <class F>
inline constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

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
// A temporary lambda may capture only trivially destructible values (pointers, Refs,
// numbers); name a lambda that captures more: `auto done = [s] {...}; co_await Wait::Until(done);`.
template <class F>
detail::PredicateAwaiter Until(F&& predicate) {
    static_assert(detail::kSafeInCoAwait<F>,
                  "this temporary would be destroyed twice inside co_await (g++ 12): name the predicate "
                  "first, or use Wait::UntilFinished(handle)");
    return {{}, std::function<bool()>(std::forward<F>(predicate)), true};
}
// While the predicate is true; the same rule for temporaries.
template <class F>
detail::PredicateAwaiter While(F&& predicate) {
    static_assert(
        detail::kSafeInCoAwait<F>,
        "this temporary would be destroyed twice inside co_await (g++ 12): name the predicate first");
    return {{}, std::function<bool()>(std::forward<F>(predicate)), false};
}
// The generic "until done" form: until `handle.IsFinished()` (a tween that completes
// or is killed, a dialog handle that hides). The handle is copied; pass a named one.
template <class H>
requires requires(const std::remove_cvref_t<H>& h) {
    { h.IsFinished() } -> std::convertible_to<bool>;
}
detail::PredicateAwaiter UntilFinished(H&& handle) {
    static_assert(detail::kSafeInCoAwait<H>,
                  "this temporary would be destroyed twice inside co_await (g++ 12): name the handle first");
    return {
        {}, [copy = std::remove_cvref_t<H>(handle)] { return static_cast<bool>(copy.IsFinished()); }, true};
}

}  // namespace Wait

inline detail::NestedRoutineAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    return detail::NestedRoutineAwaiter{{}, std::move(child)};
}

inline detail::HandleAwaiter Routine::promise_type::await_transform(RoutineHandle handle) noexcept {
    return detail::HandleAwaiter{{}, handle};
}

}  // namespace Engine

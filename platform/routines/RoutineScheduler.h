#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {

class Time;

enum class RoutineSegment : unsigned char {
    Update,    // resumed after the per-frame updates; Wait::Seconds counts scaled time
    Realtime,  // resumed right after the update segment; Wait::Seconds counts unscaled time
};

// A start with a tag may claim to be the only routine of that tag for its owner
// (or among owner-less routines).
enum class SingleInstance : unsigned char {
    None,
    Replace,  // stop the running one(s) first
    Refuse,   // do not start while one runs (the new routine is dropped unrun)
};

struct RoutineOptions {
    std::string tag;  // StopTag stops every routine with this tag, whatever its owner
    RoutineSegment segment = RoutineSegment::Update;
    SingleInstance single = SingleInstance::None;
};

// Main-thread scheduler of timed routines (C++20 coroutines).
//
// - Start runs the routine's first step inside the call.
// - An owner (any Engine::Object; for scene objects "live" means alive and
//   active in the hierarchy) is checked before every step, the first included;
//   once it is not live the routine ends silently: no further step, frame destroyed.
//   The scene graph also stops an owner's routines the moment it is deactivated or
//   destroyed, so they never resume on reactivation.
// - Stopping a routine also stops the child it is awaiting through `co_await Child()`.
// - Whoever awaits a routine that ends is released: on normal completion the
//   awaiter resumes at once (same frame) with `true`; when the awaited routine is
//   stopped (by handle, tag, or its owner going away) the awaiter resumes at the
//   next pass of its segment with `false`, unless it is ended itself.
// - A routine that stops itself (or its tag, or its owner) from inside ends at its next wait.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();
    static RoutineScheduler* TryCurrent();

    // A routine owned by nobody (a plain service); it ends only by itself or by a stop.
    RoutineHandle Start(Routine routine, RoutineOptions options = {});
    // A routine tied to `owner`. A routine whose owner is not live is dropped unrun.
    RoutineHandle Start(const Object& owner, Routine routine, RoutineOptions options = {});

    // Calls `action` after `seconds` (scaled, or unscaled in the real-time segment); cancel with Stop.
    RoutineHandle CallAfter(double seconds, std::function<void()> action, RoutineOptions options = {});
    RoutineHandle CallAfter(const Object& owner, double seconds, std::function<void()> action,
                            RoutineOptions options = {});

    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAllOf(const Object& owner);
    void StopTag(std::string_view tag);
    void StopAll();
    bool IsTagRunning(std::string_view tag) const;
    std::size_t RunningCount() const { return running_; }

    // Frame loop only.
    void RunSegment(RoutineSegment segment);
    void RunEndOfFrame();
    // True while a routine step (or a wait condition) is on the stack.
    bool IsStepping() const { return stepping_ > 0; }

private:
    friend struct detail::WaitAccess;
    friend class RoutineHandle;

    enum class WaitKind : unsigned char { None, Frames, Seconds, EndOfFrame, Predicate, Routine, Released };
    enum class StepResult : unsigned char { Suspended, Completed, Stopped };

    struct Entry {
        Routine::Handle coroutine{};
        std::uint32_t generation = 1;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
        bool hasOwner = false;
        bool unscaled = false;
        bool until = true;
        bool awaitedNested = false;
        bool resumeResult = true;
        RoutineSegment segment = RoutineSegment::Update;
        WaitKind wait = WaitKind::None;
        Ref<Object> owner;
        std::uint64_t ownerKey = 0;
        std::int64_t targetFrame = 0;
        std::int64_t waitStartFrame = 0;
        double targetTime = 0;
        std::function<bool()> predicate;
        RoutineHandle awaited;
        std::vector<RoutineHandle> waiters;
        std::string tag;
    };

    RoutineHandle StartInternal(const Object* owner, Routine routine, RoutineOptions options,
                                StepResult* first);
    StepResult Step(std::uint32_t slot);
    bool IsReady(Entry& e);
    bool ShouldEnd(const Entry& e) const;
    void Finish(std::uint32_t slot, bool completed);
    void Release(RoutineHandle waiter, RoutineHandle ended, bool completed);
    const Entry* Find(RoutineHandle handle) const;
    Entry* Find(RoutineHandle handle);
    RoutineHandle HandleOf(std::uint32_t slot) const { return {slot, entries_[slot].generation}; }
    static std::uint64_t KeyOf(const Object& o) {
        return (static_cast<std::uint64_t>(o.HandleSlot()) << 32) | o.HandleGeneration();
    }

    const Time& time_;
    std::deque<Entry> entries_;  // deque: references stay valid while routines start routines
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineHandle> segments_[2];
    std::vector<RoutineHandle> endOfFrame_;
    std::unordered_map<std::uint64_t, std::vector<RoutineHandle>> byOwner_;
    std::size_t running_ = 0;
    std::size_t stale_[2] = {0, 0};  // ended handles left in each segment list
    int stepping_ = 0;
    bool inEndOfFramePass_ = false;
    std::int64_t endOfFrameDoneFrame_ = -1;
};

}  // namespace Engine

/*
 * Runs coroutines as slots in entries_, addressed by handles that pair a slot with a generation.
 * Starting a routine registers it and runs its first step at once; later steps come from
 * RunSegment, from RunEndOfFrame, or from Release when an awaited routine completes. The
 * WaitAccess functions at the end run while a routine is suspending and write its wait state into
 * its entry, which IsReady then reads. Step resumes a coroutine and Finish takes it down, whether
 * it completed or was stopped. User code can run inside both, so handles are looked up again after
 * such calls.
 */
#include "platform/routines/RoutineScheduler.h"

#include "platform/core/LogMessages.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {

RoutineScheduler* g_current = nullptr;
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// must still satisfy a target of 1.0.
constexpr double kTimeEpsilon = 1e-9;

// Both parameters live in the coroutine frame, so stopping the routine during the wait destroys
// the action uncalled.
Routine DelayedCall(double seconds, std::function<void()> action) {
    co_await Wait::Seconds(seconds);
    if (action) action();
}

}  // namespace

// Runs while the exception is still being handled, so the bare throw below can rethrow it to find
// its type. The process ends here; no waiter is released.
void Routine::promise_type::unhandled_exception() noexcept {
    // Exceptions are programming errors; a routine cannot hand one to anybody.
    try {
        throw;
    } catch (const std::exception& e) {
        LogException(std::string("[Routines]Unhandled exception in a routine: ") + e.what());
    } catch (...) {
        LogException("[Routines]Unhandled exception in a routine");
    }
    std::terminate();
}

bool RoutineHandle::IsRunning() const {
    const RoutineScheduler* s = RoutineScheduler::TryCurrent();
    return s && s->IsRunning(*this);
}

// Does nothing when no scheduler exists, so handles may outlive it.
void RoutineHandle::Stop() const {
    if (RoutineScheduler* s = RoutineScheduler::TryCurrent()) s->Stop(*this);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    assert(!g_current && "only one Engine::RoutineScheduler at a time");
    g_current = this;
    entries_.emplace_back();  // slot 0 is never used: a default handle is empty
}

// Stops the routines while g_current is still set, because destructors of their locals may use
// handles, which reach the scheduler through it.
RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no Engine::RoutineScheduler: create an Engine::Application first");
    return *g_current;
}

RoutineScheduler* RoutineScheduler::TryCurrent() {
    return g_current;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOptions options) {
    return StartInternal(nullptr, std::move(routine), std::move(options), nullptr);
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine, RoutineOptions options) {
    return StartInternal(&owner, std::move(routine), std::move(options), nullptr);
}

RoutineHandle RoutineScheduler::CallAfter(double seconds, std::function<void()> action,
                                          RoutineOptions options) {
    return Start(DelayedCall(seconds, std::move(action)), std::move(options));
}

RoutineHandle RoutineScheduler::CallAfter(const Object& owner, double seconds, std::function<void()> action,
                                          RoutineOptions options) {
    return Start(owner, DelayedCall(seconds, std::move(action)), std::move(options));
}

// Every start ends up here. An early return gives an empty handle, and the unstarted routine is
// destroyed with the parameter. When first is given, it reports how the first step ended, with
// Stopped standing for a refused start too.
RoutineHandle RoutineScheduler::StartInternal(const Object* owner, Routine routine, RoutineOptions options,
                                              StepResult* first) {
    if (first) *first = StepResult::Stopped;
    if (!routine.IsValid()) return {};
    if (owner && !owner->IsLiveInHierarchy()) return {};  // dropped unrun (destroys its frame)

    const std::uint64_t ownerKey = owner ? KeyOf(*owner) : 0;
    if (options.single != SingleInstance::None && !options.tag.empty()) {
        std::vector<RoutineHandle> same;
        // Owner and tag must both match, and ownerless routines match only each other. One already
        // asked to stop no longer counts, so it neither blocks a Refuse start nor is stopped
        // twice.
        auto matches = [&](const Entry& e) {
            return e.inUse && !e.stopRequested && e.hasOwner == (owner != nullptr) &&
                   e.ownerKey == ownerKey && e.tag == options.tag;
        };
        if (owner) {
            if (auto it = byOwner_.find(ownerKey); it != byOwner_.end()) {
                for (RoutineHandle h : it->second) {
                    if (const Entry* e = Find(h); e && matches(*e)) same.push_back(h);
                }
            }
        } else {
            for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
                if (matches(entries_[slot])) same.push_back(HandleOf(slot));
            }
        }
        if (!same.empty()) {
            if (options.single == SingleInstance::Refuse) return {};
            // A match that is on the stack, such as a routine restarting itself, is only marked
            // here and ends when its step returns; the new one starts before that.
            for (RoutineHandle h : same) Stop(h);
            // A stopped routine's destructors may have ended the owner.
            if (owner && !owner->IsLiveInHierarchy()) return {};
        }
    }

    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // From here the entry owns the coroutine frame, and Finish destroys it. The promise gets the
    // scheduler and slot before the first resume, since the awaitables find their entry through
    // them.
    e.coroutine = routine.Release();
    e.coroutine.promise().scheduler = this;
    e.coroutine.promise().slot = slot;
    e.inUse = true;
    e.running = false;
    e.stopRequested = false;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    e.ownerKey = ownerKey;
    e.segment = options.segment;
    e.tag = std::move(options.tag);
    e.wait = WaitKind::None;
    e.resumeResult = true;
    e.awaitedNested = false;
    e.awaited = {};
    e.waiters.clear();
    ++running_;
    const RoutineHandle handle = HandleOf(slot);
    // Registration comes before the first step, which may already end the routine: Finish then
    // removes the handle from byOwner_ and counts the one in segments_ as stale.
    if (owner) byOwner_[ownerKey].push_back(handle);
    segments_[static_cast<int>(e.segment)].push_back(handle);

    // The first step may run to the end, so the returned handle can already read as not running.
    const StepResult result = Step(slot);
    if (first) *first = result;
    return handle;
}

// True after a stop request, or once an owned routine's owner is gone or no longer live in the
// hierarchy. Routines without an owner end early only by request.
bool RoutineScheduler::ShouldEnd(const Entry& e) const {
    if (e.stopRequested) return true;
    if (!e.hasOwner) return false;
    const Object* o = e.owner.Get();
    return !o || !o->IsLiveInHierarchy();
}

// Resumes the coroutine up to its next suspension and settles what follows. The entry must not
// already be running. The reference is used again after resume(), during which new routines may be
// added to entries_, so that container must keep references valid as it grows.
RoutineScheduler::StepResult RoutineScheduler::Step(std::uint32_t slot) {
    Entry& e = entries_[slot];
    assert(e.inUse && !e.running);
    if (ShouldEnd(e)) {
        Finish(slot, false);
        return StepResult::Stopped;
    }
    // The old wait is cleared before resuming, because the resumed code sets the next one.
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.running = true;
    ++stepping_;
    e.coroutine.resume();
    --stepping_;
    e.running = false;
    // Tested before ShouldEnd, so a routine that reaches its end counts as completed even if it
    // was asked to stop during that last step.
    if (e.coroutine.done()) {
        Finish(slot, true);
        return StepResult::Completed;
    }
    if (ShouldEnd(e)) {  // stopped, or its owner went away, during the step
        Finish(slot, false);
        return StepResult::Stopped;
    }
    return StepResult::Suspended;
}

// Ends a routine in a fixed order: detach it from the entry and the owner index, free the slot,
// destroy the frame, stop a nested child, then release the waiters. The completed flag tells
// waiters whether it ran to its end.
void RoutineScheduler::Finish(std::uint32_t slot, bool completed) {
    Entry& e = entries_[slot];
    if (!e.inUse) return;
    if (e.running) {  // on the stack: end it when its step returns
        e.stopRequested = true;
        return;
    }
    // Taken before the generation changes, since waiters compare this handle with the one they
    // await.
    const RoutineHandle self = HandleOf(slot);
    Routine::Handle coroutine = std::exchange(e.coroutine, {});
    std::vector<RoutineHandle> waiters = std::move(e.waiters);
    e.waiters.clear();
    const RoutineHandle nested = e.awaitedNested ? e.awaited : RoutineHandle{};
    if (e.hasOwner) {
        auto it = byOwner_.find(e.ownerKey);
        if (it != byOwner_.end()) {
            std::erase(it->second, self);
            if (it->second.empty()) byOwner_.erase(it);
        }
    }
    e.inUse = false;
    e.stopRequested = false;
    e.hasOwner = false;
    e.owner.Reset();
    e.predicate = nullptr;
    e.tag.clear();
    e.awaited = {};
    e.awaitedNested = false;
    e.wait = WaitKind::None;
    // Makes old handles to the slot invalid: after generation 4 becomes 5, a handle holding 4 is
    // no longer found, even when the slot is reused.
    ++e.generation;
    freeSlots_.push_back(slot);
    --running_;
    // The handle stays in its segment list, which may be in the middle of a pass; RunSegment
    // erases it afterwards.
    ++stale_[static_cast<int>(e.segment)];

    // Local destructors may run user code; the slot is already free.
    coroutine.destroy();
    // Only a child started by co_await Child() ends with its parent; a routine awaited through a
    // handle keeps running. The child's own release of this routine finds nothing, as the
    // generation has moved on.
    if (!nested.IsEmpty()) Stop(nested);
    for (RoutineHandle w : waiters) Release(w, self, completed);
}

void RoutineScheduler::Release(RoutineHandle waiter, RoutineHandle ended, bool completed) {
    Entry* p = Find(waiter);
    // The waiter may have ended or moved on to another wait, so it is released only if it still
    // awaits exactly the routine that ended.
    if (!p || p->wait != WaitKind::Routine || p->awaited != ended) return;
    p->resumeResult = completed;
    p->awaited = {};
    p->awaitedNested = false;
    // A completed routine resumes its waiter right here, inside Finish. After a stop the waiter
    // gets the result false and resumes at a later pass instead, so stopping does not run the
    // waiter's next step inside the Stop call.
    if (completed && !p->running) {
        Step(waiter.RawSlot());  // a child that ends hands over in the same frame
    } else {
        p->wait = WaitKind::Released;  // resumes at the next pass of its segment
    }
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
    const std::uint32_t slot = handle.RawSlot();
    if (slot == 0 || slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    return e.inUse && e.generation == handle.RawGeneration() ? &e : nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    return const_cast<Entry*>(std::as_const(*this).Find(handle));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    // A routine stopped during its own step reads as not running at once, though its entry stays
    // in use until the step returns.
    return e && !e->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Find(handle)) Finish(handle.RawSlot(), false);
}

void RoutineScheduler::StopAllOf(const Object& owner) {
    auto it = byOwner_.find(KeyOf(owner));
    if (it == byOwner_.end()) return;
    const std::vector<RoutineHandle> handles = it->second;  // Finish edits the index
    for (RoutineHandle h : handles) Stop(h);
}

void RoutineScheduler::StopTag(std::string_view tag) {
    // Handles are gathered first because stopping runs local destructors, which may start routines
    // and change entries_. A handle that ends in the meantime is simply not found by Stop.
    std::vector<RoutineHandle> handles;
    for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.inUse && e.tag == tag) handles.push_back(HandleOf(slot));
    }
    for (RoutineHandle h : handles) Stop(h);
}

void RoutineScheduler::StopAll() {
    std::vector<RoutineHandle> handles;
    for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
        if (entries_[slot].inUse) handles.push_back(HandleOf(slot));
    }
    for (RoutineHandle h : handles) Stop(h);
}

bool RoutineScheduler::IsTagRunning(std::string_view tag) const {
    for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.inUse && !e.stopRequested && e.tag == tag) return true;
    }
    return false;
}

// Tells whether a segment pass may resume the routine. End-of-frame and routine waits answer false
// because RunEndOfFrame and Release wake them.
bool RoutineScheduler::IsReady(Entry& e) {
    const std::int64_t frame = time_.FrameCount();
    switch (e.wait) {
        case WaitKind::Frames:
            return frame >= e.targetFrame;
        case WaitKind::Seconds: {
            // A timed wait lasts at least until the next frame, even for zero seconds.
            if (frame <= e.waitStartFrame) return false;
            const bool unscaled = e.unscaled || e.segment == RoutineSegment::Realtime;
            const double now = unscaled ? time_.UnscaledTime() : time_.ScaledTime();
            return now + kTimeEpsilon >= e.targetTime;
        }
        case WaitKind::Predicate: {
            // WaitPredicate already tested the condition in the frame the wait began, so the next
            // test belongs to a later frame.
            if (frame <= e.waitStartFrame) return false;
            std::function<bool()> predicate = e.predicate;  // may be replaced while it runs
            ++stepping_;
            const bool value = predicate ? predicate() : true;
            --stepping_;
            return value == e.until;
        }
        case WaitKind::Released:
        case WaitKind::None:
            return true;
        case WaitKind::EndOfFrame:
        case WaitKind::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::RunSegment(RoutineSegment segment) {
    std::vector<RoutineHandle>& list = segments_[static_cast<int>(segment)];
    // Indexing up to a fixed end also tolerates growth of the list, which would invalidate
    // iterators. Nothing is erased until the loop is over.
    const std::size_t end = list.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < end; ++i) {
        const RoutineHandle h = list[i];
        Entry* e = Find(h);
        if (!e || e->running) continue;
        if (ShouldEnd(*e)) {
            Finish(h.RawSlot(), false);
            continue;
        }
        if (!IsReady(*e)) continue;
        e = Find(h);  // a wait condition may have stopped it
        if (e && !e->running && e->wait != WaitKind::Routine) Step(h.RawSlot());
    }
    if (stale_[static_cast<int>(segment)] > 0) {
        std::erase_if(list, [this](RoutineHandle h) { return Find(h) == nullptr; });
        stale_[static_cast<int>(segment)] = 0;
    }
}

void RoutineScheduler::RunEndOfFrame() {
    const std::int64_t frame = time_.FrameCount();
    // Taking the list leaves endOfFrame_ empty to collect waits made during this pass. Handles
    // whose routine has ended or waits for something else are dropped.
    std::vector<RoutineHandle> list = std::move(endOfFrame_);
    endOfFrame_.clear();
    inEndOfFramePass_ = true;
    for (RoutineHandle h : list) {
        Entry* e = Find(h);
        if (!e || e->wait != WaitKind::EndOfFrame || e->running) continue;
        // A wait made after this frame's pass is kept for the next frame's.
        if (e->targetFrame > frame) {
            endOfFrame_.push_back(h);
            continue;
        }
        Step(h.RawSlot());
    }
    inEndOfFramePass_ = false;
    endOfFrameDoneFrame_ = frame;
}

// ---- the scheduler side of the awaitables ----

namespace detail {

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle h) {
    assert(h.promise().scheduler && "a Routine runs only on a RoutineScheduler");
    return *h.promise().scheduler;
}
}  // namespace

// In frame 10, a wait of 2 frames sets the target to 12, and the first segment pass with a frame
// count of at least 12 resumes the routine.
void WaitAccess::WaitFrames(Routine::Handle h, int frames) {
    RoutineScheduler& s = SchedulerOf(h);
    RoutineScheduler::Entry& e = s.entries_[h.promise().slot];
    e.wait = RoutineScheduler::WaitKind::Frames;
    e.targetFrame = s.time_.FrameCount() + frames;
}

void WaitAccess::WaitSeconds(Routine::Handle h, double seconds, bool unscaled) {
    RoutineScheduler& s = SchedulerOf(h);
    RoutineScheduler::Entry& e = s.entries_[h.promise().slot];
    e.wait = RoutineScheduler::WaitKind::Seconds;
    e.unscaled = unscaled;
    const bool useUnscaled = unscaled || e.segment == RoutineSegment::Realtime;
    // Negative durations count as zero. At time 2.0, a wait of 0.5 gives the target 2.5 on the
    // clock chosen above; IsReady must choose the clock the same way.
    e.targetTime = (useUnscaled ? s.time_.UnscaledTime() : s.time_.ScaledTime()) + std::max(0.0, seconds);
    e.waitStartFrame = s.time_.FrameCount();
}

void WaitAccess::WaitEndOfFrame(Routine::Handle h) {
    RoutineScheduler& s = SchedulerOf(h);
    const std::uint32_t slot = h.promise().slot;
    RoutineScheduler::Entry& e = s.entries_[slot];
    const std::int64_t frame = s.time_.FrameCount();
    // During or after the end-of-frame pass of frame 7 the target becomes 8; before the pass it is
    // 7. Without this, a loop awaiting the end of frame could resume twice in one frame.
    const bool passedThisFrame = s.inEndOfFramePass_ || s.endOfFrameDoneFrame_ == frame;
    e.wait = RoutineScheduler::WaitKind::EndOfFrame;
    e.targetFrame = passedThisFrame ? frame + 1 : frame;
    s.endOfFrame_.push_back(s.HandleOf(slot));
}

// Returns true to suspend. A condition that already holds lets the routine go on at once, but if
// the predicate ended the routine, suspending returns control to Step, which finishes it.
bool WaitAccess::WaitPredicate(Routine::Handle h, std::function<bool()>&& predicate, bool until) {
    RoutineScheduler& s = SchedulerOf(h);
    const std::uint32_t slot = h.promise().slot;
    if (predicate) {
        ++s.stepping_;
        const bool value = predicate();
        --s.stepping_;
        // Already satisfied: go on without waiting, unless the routine was ended meanwhile.
        if (value == until) return s.ShouldEnd(s.entries_[slot]);
    }
    RoutineScheduler::Entry& e = s.entries_[slot];
    e.wait = RoutineScheduler::WaitKind::Predicate;
    e.until = until;
    e.predicate = std::move(predicate);
    e.waitStartFrame = s.time_.FrameCount();
    return true;
}

// Starts the child with the parent's tag, segment and owner, so stopping by tag or owner reaches
// both. The child's first step runs inside this call, and the parent suspends only if the child is
// still running afterwards.
bool WaitAccess::StartNested(Routine::Handle parent, Routine&& child) {
    RoutineScheduler& s = SchedulerOf(parent);
    const std::uint32_t parentSlot = parent.promise().slot;
    RoutineOptions options;
    options.tag = s.entries_[parentSlot].tag;
    options.segment = s.entries_[parentSlot].segment;
    const Object* owner = nullptr;
    if (s.entries_[parentSlot].hasOwner) {
        owner = s.entries_[parentSlot].owner.Get();
        if (!owner) return true;  // the owner is gone: suspend so the step ends
    }
    RoutineScheduler::StepResult first;
    const RoutineHandle handle = s.StartInternal(owner, std::move(child), std::move(options), &first);
    RoutineScheduler::Entry& p = s.entries_[parentSlot];
    // The child's first step may have stopped the parent or ended its owner. The child is stopped
    // here because the parent does not yet record it as awaited, so Finish would not find it.
    if (s.ShouldEnd(p)) {
        s.Stop(handle);
        return true;
    }
    if (first != RoutineScheduler::StepResult::Suspended || !s.IsRunning(handle)) {
        // The child is already over, so the parent continues without suspending; the result is
        // false if the child was stopped or never started.
        p.resumeResult = first == RoutineScheduler::StepResult::Completed;
        return false;
    }
    p.wait = RoutineScheduler::WaitKind::Routine;
    p.awaited = handle;
    p.awaitedNested = true;
    s.Find(handle)->waiters.push_back(s.HandleOf(parentSlot));
    return true;
}

bool WaitAccess::AwaitHandle(Routine::Handle parent, RoutineHandle handle) {
    RoutineScheduler& s = SchedulerOf(parent);
    const std::uint32_t parentSlot = parent.promise().slot;
    RoutineScheduler::Entry& p = s.entries_[parentSlot];
    RoutineScheduler::Entry* awaited = s.Find(handle);
    // No wait is set up for a handle that is ended, empty, being stopped or the routine's own. The
    // first two give the result true, the others false; waiting on itself could never end.
    if (!awaited || awaited->stopRequested || s.HandleOf(parentSlot) == handle) {
        p.resumeResult = awaited == nullptr;  // already ended: counts as ended
        return false;
    }
    p.wait = RoutineScheduler::WaitKind::Routine;
    p.awaited = handle;
    p.awaitedNested = false;
    awaited->waiters.push_back(s.HandleOf(parentSlot));
    return true;
}

bool WaitAccess::TakeResumeResult(Routine::Handle h) {
    RoutineScheduler& s = SchedulerOf(h);
    RoutineScheduler::Entry& e = s.entries_[h.promise().slot];
    // Reading resets the result to true, so a false from one wait does not carry over into the
    // next.
    return std::exchange(e.resumeResult, true);
}

}  // namespace detail

}  // namespace Engine

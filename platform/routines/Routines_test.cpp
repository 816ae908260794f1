/*
 * Drives small coroutines through the scheduler and judges them by what they leave behind. A test
 * starts routines that append lines to a log, advances the application with Frame or Frames, then
 * compares the log, so both the order of steps and the frame in which they ran are checked.
 * Handles and RunningCount show whether a routine still exists, and a flag set by a destructor
 * shows when its coroutine frame is gone. The helper coroutines take pointers to the log and to
 * flags or counters, so these must outlive the routines that write to them.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

struct Owner : Component {};

// Sets a flag when the coroutine frame is destroyed, however the routine ended.
struct FrameGuard {
    // Written from the destructor, so the pointee must outlive the coroutine frame and the pointer
    // must not be null.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Has no way to finish by itself: it logs one numbered line per step until something stops it, so
// the highest number in the log tells how many frames it lived. The name is taken by value because
// the coroutine frame must keep it across waits.
Routine Ticker(Lines* log, std::string name, bool* frameDestroyed = nullptr) {
    bool dummy = false;
    // Declared after dummy on purpose: locals are destroyed in reverse order, so dummy still
    // exists when the guard writes to it.
    FrameGuard guard{frameDestroyed ? frameDestroyed : &dummy};
    for (int i = 0;; ++i) {
        log->push_back(name + std::to_string(i));
        co_await Wait::NextFrame();
    }
}

Routine WaitSeconds(Lines* log, std::string name, double seconds, bool unscaled) {
    log->push_back(name + ".begin");
    // Both branches give the same awaiter type and differ in the clock: Seconds follows the
    // segment of the routine, SecondsRealtime ignores it.
    co_await (unscaled ? Wait::SecondsRealtime(seconds) : Wait::Seconds(seconds));
    log->push_back(name + ".end");
}

// gtest builds a new fixture for each test, so the log starts out empty every time.
class RoutinesTest : public Testing::EngineTest {
protected:
    Lines log;
};

TEST_F(RoutinesTest, FirstStepRunsInsideTheStartingCall) {
    const RoutineHandle h = Routines().Start(Ticker(&log, "t"));
    EXPECT_EQ(log, (Lines{"t0"}));
    EXPECT_TRUE(h.IsRunning());
    Frame();
    Frame();
    EXPECT_EQ(log, (Lines{"t0", "t1", "t2"}));
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    Frame();
    // Still three lines: the frame after Stop added nothing.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutinesTest, OwnerDeactivationEndsItSilentlyForGood) {
    GameObject& go = GameObject::Create("A");
    Owner& owner = go.AddComponent<Owner>();
    bool frameDestroyed = false;
    const RoutineHandle h = owner.StartRoutine(Ticker(&log, "t", &frameDestroyed));
    // Lets exactly one resume happen, so a later "t2" could come only from a step taken after the
    // deactivation.
    Frame();
    go.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(frameDestroyed);  // no leak: the coroutine frame is gone at once
    go.SetActive(true);           // no resume on reactivation
    Frames(3);
    EXPECT_EQ(log, (Lines{"t0", "t1"}));
}

// Only the root is switched off; the leaf's own active flag is not touched. Liveness therefore has
// to follow the whole hierarchy, for a GameObject as owner as well as for a component.
TEST_F(RoutinesTest, AncestorDeactivationEndsRoutinesOfTheSubtree) {
    GameObject& root = GameObject::Create("Root");
    GameObject& leaf = GameObject::Create("Leaf", GameObject::Create("Mid", root));
    const RoutineHandle onObject = leaf.StartRoutine(Ticker(&log, "o"));
    const RoutineHandle onComponent = leaf.AddComponent<Owner>().StartRoutine(Ticker(&log, "c"));
    root.SetActive(false);
    EXPECT_FALSE(onObject.IsRunning());
    EXPECT_FALSE(onComponent.IsRunning());
}

// Being live depends on the object being active in the hierarchy, not on the enabled flag of the
// component that owns the routine.
TEST_F(RoutinesTest, DisablingOnlyTheComponentKeepsItRunning) {
    Owner& owner = GameObject::Create("A").AddComponent<Owner>();
    const RoutineHandle h = owner.StartRoutine(Ticker(&log, "t"));
    owner.SetEnabled(false);
    Frame();
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(log, (Lines{"t0", "t1"}));
}

TEST_F(RoutinesTest, DestroyedOwnerEndsItAndAnInactiveOwnerNeverStartsOne) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Owner& bOwner = b.AddComponent<Owner>();
    const RoutineHandle onA = a.StartRoutine(Ticker(&log, "a"));
    const RoutineHandle onB = bOwner.StartRoutine(Ticker(&log, "b"));
    // Destroy takes effect at the end of the frame, so this routine gets one more step and logs
    // "a1". DestroyImmediate ends the other one here, which is why "b1" is missing from the
    // expected log.
    Destroy(a);
    DestroyImmediate(bOwner);
    EXPECT_FALSE(onB.IsRunning());
    EXPECT_TRUE(onA.IsRunning());  // until the end of the frame
    Frame();
    EXPECT_FALSE(onA.IsRunning());

    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    // The owner is checked before the first step too, so the routine is dropped without logging
    // "never0".
    const RoutineHandle never = hidden.StartRoutine(Ticker(&log, "never"));
    EXPECT_FALSE(never.IsRunning());
    EXPECT_EQ(log, (Lines{"a0", "b0", "a1"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

Routine DestroysItsOwner(Lines* log, Ref<GameObject> self) {
    log->push_back("step1");
    co_await Wait::NextFrame();
    // The owner goes away while this routine is on the stack. Its frame cannot be destroyed in the
    // middle of a step, so the rest of the step still runs and the end comes at the next co_await.
    DestroyImmediate(*self.Get());
    log->push_back("after destroy, same step");
    co_await Wait::NextFrame();
    log->push_back("never");
}

TEST_F(RoutinesTest, ARoutineThatEndsItsOwnerTakesNoFurtherStep) {
    GameObject& go = GameObject::Create("A");
    const RoutineHandle h = go.StartRoutine(DestroysItsOwner(&log, &go));
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log, (Lines{"step1", "after destroy, same step"}));
}

TEST_F(RoutinesTest, TagsStopAGroupAcrossOwners) {
    Owner& a = GameObject::Create("A").AddComponent<Owner>();
    Owner& b = GameObject::Create("B").AddComponent<Owner>();
    RoutineOptions tagged;
    tagged.tag = "ChangeBackgroundCoroutineTag";
    const RoutineHandle ta = a.StartRoutine(Ticker(&log, "ta"), tagged);
    const RoutineHandle tb = b.StartRoutine(Ticker(&log, "tb"), tagged);
    // Has no owner, yet shares the tag, so StopTag must reach it as well.
    const RoutineHandle free = Routines().Start(Ticker(&log, "free"), tagged);
    RoutineOptions other;
    other.tag = "DialogueTreeControllerTag";
    const RoutineHandle keep = a.StartRoutine(Ticker(&log, "keep"), other);
    const RoutineHandle untagged = a.StartRoutine(Ticker(&log, "u"));
    EXPECT_TRUE(Routines().IsTagRunning("ChangeBackgroundCoroutineTag"));

    Routines().StopTag("ChangeBackgroundCoroutineTag");
    EXPECT_FALSE(ta.IsRunning());
    EXPECT_FALSE(tb.IsRunning());
    EXPECT_FALSE(free.IsRunning());
    EXPECT_TRUE(keep.IsRunning());
    EXPECT_TRUE(untagged.IsRunning());
    EXPECT_FALSE(Routines().IsTagRunning("ChangeBackgroundCoroutineTag"));

    // Works by owner and ignores tags: it ends both the routine with the other tag and the
    // untagged one.
    a.StopAllRoutines();
    EXPECT_FALSE(keep.IsRunning());
    EXPECT_FALSE(untagged.IsRunning());
}

TEST_F(RoutinesTest, SingleInstancePerOwnerAndTag) {
    Owner& a = GameObject::Create("A").AddComponent<Owner>();
    Owner& b = GameObject::Create("B").AddComponent<Owner>();
    // Both options use the same tag, so they compete for one place per owner although their modes
    // differ.
    RoutineOptions refuse{"Robot", RoutineSegment::Update, SingleInstance::Refuse};
    RoutineOptions replace{"Robot", RoutineSegment::Update, SingleInstance::Replace};

    const RoutineHandle first = a.StartRoutine(Ticker(&log, "first"), refuse);
    const RoutineHandle refused = a.StartRoutine(Ticker(&log, "refused"), refuse);
    EXPECT_TRUE(refused.IsEmpty());
    const RoutineHandle onB = b.StartRoutine(Ticker(&log, "onB"), refuse);  // another owner: its own slot
    EXPECT_TRUE(onB.IsRunning());
    // Replace stops "first" before the new routine takes its first step; the routine of the other
    // owner with the same tag is left alone.
    const RoutineHandle second = a.StartRoutine(Ticker(&log, "second"), replace);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_TRUE(onB.IsRunning());
    EXPECT_EQ(log, (Lines{"first0", "onB0", "second0"}));  // the refused one never ran
}

struct SegmentCase {
    const char* name;
    double timeScale;
    int updateSegmentEnd;    // frame at which Wait::Seconds(1) ends in the update segment (0: never)
    int realtimeSegmentEnd;  // the same in the real-time segment
    int unscaledWaitEnd;     // Wait::SecondsRealtime(1) in the update segment
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SegmentCase;
// failures then print the case name instead of raw bytes.
void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineSegmentTest : public RoutinesTest, public ::testing::WithParamInterface<SegmentCase> {};

// With frames of 0.1 s, a one-second wait takes 10 frames at scale 1. At scale 10 each frame adds
// 1.0 s of scaled time, so it ends in frame 1; at scale 0 scaled time stands still and it does not
// end. The two unscaled waits take 10 frames in each case.
TEST_P(RoutineSegmentTest, RealtimeSegmentIgnoresTheTimeScale) {
    const SegmentCase& c = GetParam();
    Clock().SetTimeScale(c.timeScale);
    Routines().Start(WaitSeconds(&log, "update", 1.0, false));
    RoutineOptions realtime;
    realtime.segment = RoutineSegment::Realtime;
    Routines().Start(WaitSeconds(&log, "realtime", 1.0, false), realtime);
    Routines().Start(WaitSeconds(&log, "unscaled", 1.0, true));
    int updateEnd = 0, realtimeEnd = 0, unscaledEnd = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        Frame(0.1);
        // Lines stay in the log, so later frames find them again; the check for zero keeps the
        // first frame seen. Zero can mean "not yet" because frames are counted from 1.
        for (const auto& line : log) {
            if (line == "update.end" && !updateEnd) updateEnd = frame;
            if (line == "realtime.end" && !realtimeEnd) realtimeEnd = frame;
            if (line == "unscaled.end" && !unscaledEnd) unscaledEnd = frame;
        }
    }
    EXPECT_EQ(updateEnd, c.updateSegmentEnd);
    EXPECT_EQ(realtimeEnd, c.realtimeSegmentEnd);
    EXPECT_EQ(unscaledEnd, c.unscaledWaitEnd);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineSegmentTest,
                         ::testing::Values(SegmentCase{"Normal", 1, 10, 10, 10},
                                           SegmentCase{"Stopped", 0, 0, 10, 10},
                                           SegmentCase{"Skip", 10, 1, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// With waits false the body has no suspension and runs to its end inside the parent's co_await.
Routine Child(Lines* log, bool waits, bool* frameDestroyed) {
    FrameGuard guard{frameDestroyed};
    log->push_back("c1");
    if (waits) co_await Wait::NextFrame();
    log->push_back("c2");
}

Routine Parent(Lines* log, bool childWaits, bool* childFrameDestroyed) {
    log->push_back("p1");
    // Awaiting a Routine starts it as a nested child; the result is true if it ran to its end and
    // false if it was stopped.
    const bool completed = co_await Child(log, childWaits, childFrameDestroyed);
    log->push_back(completed ? "p2" : "p2 (child stopped)");
    co_await Wait::NextFrame();
    log->push_back("p3");
}

TEST_F(RoutinesTest, NestedChildRunsAtOnceAndHandsBackInTheSameFrame) {
    bool childGone = false;
    Routines().Start(Parent(&log, /*childWaits=*/true, &childGone));
    EXPECT_EQ(log, (Lines{"p1", "c1"}));
    Frame();
    EXPECT_EQ(log, (Lines{"p1", "c1", "c2", "p2"}));
    EXPECT_TRUE(childGone);
    Frame();
    EXPECT_EQ(log.back(), "p3");

    log.clear();
    // The whole exchange up to "p2" happens inside Start; the parent first suspends at its own
    // NextFrame.
    Routines().Start(Parent(&log, /*childWaits=*/false, &childGone));
    EXPECT_EQ(log, (Lines{"p1", "c1", "c2", "p2"}));  // a child that ends at once does not suspend
}

TEST_F(RoutinesTest, StoppingTheParentStopsItsNestedChild) {
    bool childGone = false;
    const RoutineHandle parent = Routines().Start(Parent(&log, true, &childGone));
    // A nested child is counted as a routine of its own, hence two.
    EXPECT_EQ(Routines().RunningCount(), 2u);
    parent.Stop();
    EXPECT_TRUE(childGone);
    EXPECT_EQ(Routines().RunningCount(), 0u);
    Frames(2);
    EXPECT_EQ(log, (Lines{"p1", "c1"}));
}

// If the other routine is no longer running, await_ready skips the suspension and the result is
// true, however that routine ended.
Routine Awaits(Lines* log, RoutineHandle other) {
    const bool completed = co_await other;
    log->push_back(completed ? "released: completed" : "released: stopped");
}

TEST_F(RoutinesTest, StoppedRoutineReleasesWhoeverAwaitsIt) {
    const RoutineHandle worker = Routines().Start(Ticker(&log, "w"));
    Routines().Start(Awaits(&log, worker));
    Routines().Start(Awaits(&log, worker));
    worker.Stop();
    EXPECT_EQ(log, (Lines{"w0"}));  // released at the next pass, not inside Stop
    Frame();
    EXPECT_EQ(log, (Lines{"w0", "released: stopped", "released: stopped"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutinesTest, RoutineEndedByItsOwnerReleasesAnOwnerlessAwaiter) {
    GameObject& go = GameObject::Create("A");
    const RoutineHandle worker = go.StartRoutine(Ticker(&log, "w"));
    Routines().Start(Awaits(&log, worker));
    // The awaiter has no owner, so this ends the worker but not the awaiter, which lives on to
    // receive false.
    go.SetActive(false);
    Frame();
    EXPECT_EQ(log, (Lines{"w0", "released: stopped"}));

    log.clear();
    const RoutineHandle finishing = Routines().Start(WaitSeconds(&log, "s", 0.05, false));
    Routines().Start(Awaits(&log, finishing));
    Frames(4);
    EXPECT_EQ(log, (Lines{"s.begin", "s.end", "released: completed"}));
    log.clear();
    Routines().Start(Awaits(&log, finishing));  // already ended: goes straight on
    EXPECT_EQ(log, (Lines{"released: completed"}));
}

Routine EndOfFrameLogger(Lines* log) {
    for (int i = 0; i < 2; ++i) {
        // The second wait begins during the end-of-frame pass and must last until the next frame's
        // pass; otherwise both lines would appear in one frame.
        co_await Wait::EndOfFrame();
        log->push_back("eof routine");
    }
}

TEST_F(RoutinesTest, EndOfFrameComesAfterRenderHooks) {
    // The hooks are added in a different order from the phases, so the expected log reflects the
    // phase order and not the order of registration.
    HookConnection render = App().Loop().AddHook(FramePhase::Render, [&] { log.push_back("render"); });
    HookConnection eof = App().Loop().AddHook(FramePhase::EndOfFrame, [&] { log.push_back("eof hook"); });
    HookConnection update = App().Loop().AddHook(FramePhase::Update, [&] { log.push_back("update"); });
    Routines().Start(EndOfFrameLogger(&log));  // awaited before the frame: this frame's end
    Frame();
    Frame();
    EXPECT_EQ(log, (Lines{"update", "render", "eof routine", "eof hook", "update", "render", "eof routine",
                          "eof hook"}));
}

// Started with the counter at 0, it logs "after 3 frames" in frame 3, "until" in frame 5 when the
// counter reaches 5, "while" in frame 7 when 7 < 7 fails, and "zero seconds" in frame 8.
Routine Counting(Lines* log, int* counter) {
    co_await Wait::Frames(3);
    log->push_back("after 3 frames");
    co_await Wait::Until([] { return true; });  // already true: no wait
    // The temporary lambda captures just a pointer and so is trivially destructible, which Until
    // demands of temporaries.
    co_await Wait::Until([counter] { return *counter >= 5; });
    log->push_back("until");
    co_await Wait::While([counter] { return *counter < 7; });
    log->push_back("while");
    co_await Wait::Seconds(0);
    log->push_back("zero seconds");
}

TEST_F(RoutinesTest, FrameCountsAndConditions) {
    int counter = 0;  // counts frames, bumped before the routines run
    HookConnection tick = App().Loop().AddHook(FramePhase::Update, [&] { ++counter; });
    Routines().Start(Counting(&log, &counter));
    Frames(2);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Lines{"after 3 frames"}));
    Frame();
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log.back(), "until");
    Frame();
    EXPECT_EQ(log.back(), "until");
    Frame();
    EXPECT_EQ(log.back(), "while");
    Frame();  // zero seconds still lets one frame pass
    EXPECT_EQ(log.back(), "zero seconds");
}

// A handle-like value with a non-trivial destructor, as tween and dialog handles have.
struct Job {
    // Copies of a Job share this flag, so the test can finish the copy held inside the routine.
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::string name = "a name long enough to live on the heap, not in the small buffer";
    // Must be const: UntilFinished calls it on a const copy.
    bool IsFinished() const { return *done; }
};

Routine AwaitsNamedThings(Lines* log, Job job) {
    co_await Wait::UntilFinished(job);
    log->push_back("finished " + job.name.substr(0, 6));
    // Captures a Job and a string, so it must be a named variable; passed as an lvalue, it is
    // copied into the awaiter.
    auto longEnough = [job, text = job.name] { return text.size() > 10 && job.IsFinished(); };
    co_await Wait::Until(longEnough);
    log->push_back("named predicate");
}

TEST_F(RoutinesTest, NonTrivialPredicatesAndHandlesAreTakenByName) {
    // Temporaries that g++ 12 would destroy twice inside co_await are refused at compile time.
    auto named = [s = std::string("x")] { return !s.empty(); };
    static_assert(detail::kSafeInCoAwait<decltype(named)&>);
    static_assert(!detail::kSafeInCoAwait<decltype(named)>);
    static_assert(!detail::kSafeInCoAwait<std::function<bool()>>);
    static_assert(detail::kSafeInCoAwait<decltype([p = &log] { return p->empty(); })>);

    Job job;
    // Taken before the move below, which leaves job.done empty.
    const std::shared_ptr<bool> done = job.done;
    Routines().Start(AwaitsNamedThings(&log, std::move(job)));
    Frames(2);
    EXPECT_TRUE(log.empty());
    *done = true;
    Frame();
    // Both lines come in one frame, because the second predicate already holds when it is first
    // checked and does not suspend.
    EXPECT_EQ(log, (Lines{"finished a name", "named predicate"}));
}

TEST_F(RoutinesTest, DelayedCallsFireOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0, owned = 0;
    Routines().CallAfter(0.5, [&] { ++fired; });
    const RoutineHandle cancel = Routines().CallAfter(0.5, [&] { ++cancelled; });
    GameObject& go = GameObject::Create("A");
    Routines().CallAfter(go, 0.5, [&] { ++owned; });
    cancel.Stop();
    // Four frames make 0.4 s, short of the 0.5 s delay; the fifth frame reaches it.
    Frames(4, 0.1);
    EXPECT_EQ(fired, 0);
    go.SetActive(false);  // the owned call ends with its owner
    Frame(0.1);
    EXPECT_EQ(fired, 1);
    Frames(10, 0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(owned, 0);
}

// Reads the handle through a pointer after its first wait, because the first step runs inside
// Start, before the caller has stored the returned handle.
Routine StopsItself(Lines* log, RoutineHandle* self) {
    log->push_back("a");
    co_await Wait::NextFrame();
    self->Stop();
    log->push_back("b (rest of the step)");
    co_await Wait::NextFrame();
    log->push_back("never");
}

TEST_F(RoutinesTest, StopFromInsideEndsAtTheNextWait) {
    RoutineHandle self;
    self = Routines().Start(StopsItself(&log, &self));
    Frames(3);
    EXPECT_EQ(log, (Lines{"a", "b (rest of the step)"}));
    EXPECT_FALSE(self.IsRunning());
}

}  // namespace
}  // namespace Engine

/*
 * Runs tweens with hand-picked time steps and checks the values written, the order of callbacks
 * and the state of handles. No clock is involved, so most expected numbers follow from start +
 * (end - start) * fraction under a linear ease. The fixture's getter and setter share one float,
 * which tests often reset before making a tween because the start value is read from it. Several
 * tests also build a manager of their own, to control its lifetime or its random seed.
 */
#include "platform/tween/TweenManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"

namespace Engine {
namespace {

// An object whose link can be lost in two ways: by destruction, or by clearing active while it
// still exists.
class Thing : public Object {
public:
    bool active = true;
    void Destroy() { MarkDestroyed(); }
    bool IsLiveInHierarchy() const override { return active && !IsDestroyed(); }
};

// The manager is a member, so each test starts with no tweens, the default ease, a value of 0 and
// an empty log.
class TweenTest : public ::testing::Test {
protected:
    TweenManager tweens;
    float value = 0;
    std::vector<std::string> log;

    // Animates the shared value. The getter runs when the tween starts, so value must hold the
    // intended start by then, or already when From is called.
    TweenHandle Linear(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(float dt, int times = 1, UpdateType kind = UpdateType::Normal) {
        for (int i = 0; i < times; ++i) tweens.Update(kind, dt);
    }
    // Records every callback of the tween into log, prefixed with tag.
    void Record(TweenHandle& h, const std::string& tag) {
        // Replaces callbacks set earlier on the same tween. The tag is copied into each lambda, so
        // a temporary string may be passed.
        h.OnStart([this, tag] { log.push_back(tag + ":start"); })
            .OnStepComplete([this, tag] { log.push_back(tag + ":step"); })
            .OnComplete([this, tag] { log.push_back(tag + ":complete"); })
            .OnKill([this, tag] { log.push_back(tag + ":kill"); });
    }
};

TEST_F(TweenTest, PlaysToTheEndValueAndDiesAfterCompleting) {
    TweenHandle h = Linear(10, 1);
    Record(h, "t");
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
    Step(1.0f);  // overshooting time lands exactly on the end
    EXPECT_EQ(value, 10.0f);
    // The single overshooting update ends the loop, completes the tween and removes it, so step,
    // complete and kill arrive in that order within one call.
    EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:step", "t:complete", "t:kill"}));
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsFinished());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<std::pair<float, float>> timeToValue;  // cumulative time -> value (0 -> 1 per loop)
        int stepCompletes;
    };
    // In a yoyo, every second loop runs backwards: at 1.25 the second loop is a quarter done and
    // shows 1 - 0.25 = 0.75, and two loops finish back on 0. Incremental loops start where the
    // last one ended, so 2.25 shows 2.25 and three loops finish on 3. In the last case, time 5.5
    // has crossed five loop ends and 6.75 one more, hence 6 step callbacks.
    const Case cases[] = {
        {LoopType::Restart, 3, {{0.25f, 0.25f}, {1.25f, 0.25f}, {2.5f, 0.5f}, {9, 1}}, 3},
        {LoopType::Yoyo, 2, {{0.25f, 0.25f}, {1.25f, 0.75f}, {1.5f, 0.5f}, {9, 0}}, 2},
        {LoopType::Yoyo, 3, {{2.25f, 0.25f}, {9, 1}}, 3},
        {LoopType::Incremental, 3, {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.25f, 2.25f}, {9, 3}}, 3},
        {LoopType::Restart, -1, {{0.5f, 0.5f}, {100.25f, 0.25f}}, 100},
        // One update crossing several loops reports each of them.
        {LoopType::Yoyo, -1, {{5.5f, 0.5f}, {6.75f, 0.75f}}, 6},
    };
    for (const Case& c : cases) {
        // A manager per case, because the endless tweens never finish by themselves and must go
        // before the locals they write to.
        TweenManager m;
        float v = 0;
        int steps = 0;
        TweenHandle h = m.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; });
        float now = 0;
        for (auto [time, expected] : c.timeToValue) {
            // The table holds cumulative times while Update takes a delta, so the previous time is
            // subtracted.
            m.Update(UpdateType::Normal, time - now);
            now = time;
            EXPECT_NEAR(v, expected, 1e-4)
                << "loop type " << int(c.type) << " x" << c.loops << " at " << time;
        }
        EXPECT_EQ(steps, c.stepCompletes) << "loop type " << int(c.type) << " x" << c.loops;
        EXPECT_EQ(h.IsActive(), c.loops < 0);
    }
}

TEST_F(TweenTest, RelativeFromAndSpeedBasedValues) {
    value = 10;
    // The 5 is an offset from the starting 10, so the tween ends on 15.
    Linear(5, 1).SetRelative();
    Step(1);
    EXPECT_EQ(value, 15);

    value = 10;
    // The 3 becomes the start and the current 10 the end, so half way is 3 + 7 * 0.5 = 6.5.
    Linear(3, 1).From();
    EXPECT_EQ(value, 3) << "a From tween shows its start value at once";
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 6.5f);
    Step(0.5f);
    EXPECT_EQ(value, 10);

    value = 10;
    // The relative from value is 10 - 4 = 6, written by From itself. Killing at once leaves it
    // there, which shows that no update was needed.
    Linear(-4, 1).From(true).Kill();
    EXPECT_EQ(value, 6);

    // From-to needs no getter; speed-based: 10 units at 5 per second take 2 seconds.
    TweenHandle h = tweens.FromTo([this](float v) { value = v; }, 0.0f, 10.0f, 5.0f)
                        .SetEase(Ease::Linear)
                        .SetSpeedBased();
    EXPECT_FLOAT_EQ(h.Duration(), 2.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 5);

    // Vector values blend per component; ints round.
    Vector3 pos{1, 1, 1};
    tweens.To([&] { return pos; }, [&](Vector3 p) { pos = p; }, Vector3(3, 5, 1), 2).SetEase(Ease::Linear);
    int count = 0;
    tweens.To([&] { return count; }, [&](int c) { count = c; }, 10, 2).SetEase(Ease::Linear);
    // A quarter of the 2 seconds passes: x goes from 1 to 1 + 2 * 0.25 = 1.5, y to 1 + 4 * 0.25 =
    // 2, and the unchanged z stays at 1.
    Step(0.5f);
    EXPECT_EQ(pos, Vector3(1.5f, 2, 1));
    EXPECT_EQ(count, 3);  // 2.5 rounds away from zero
}

TEST_F(TweenTest, DelayHoldsTheStartAndPassesOnTheRemainder) {
    value = 1;
    TweenHandle h = Linear(2, 1).SetDelay(0.5f);
    Record(h, "t");
    Step(0.4f);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(log.empty()) << "on-start comes after the delay";
    // 0.4 + 0.35 is 0.75 in total; taking off the 0.5 delay leaves 0.25, which must count towards
    // the tween in this same update.
    Step(0.35f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(value, 1.25f);
    EXPECT_EQ(log, std::vector<std::string>{"t:start"});
}

TEST_F(TweenTest, KillNeverCompletesAndCompleteRunsOnce) {
    struct Case {
        const char* name;
        bool autoKill;
        void (*act)(TweenHandle&);
        std::vector<std::string> expected;
        float value;
    };
    // Complete, Goto past the end and a completing Kill all jump to 10 without reporting a step,
    // while a plain Kill leaves the 2.5 reached so far. Kept tweens log no kill until they are
    // killed explicitly.
    const Case cases[] = {
        {"kill", true, [](TweenHandle& h) { h.Kill(); }, {"t:kill"}, 2.5f},
        {"kill completing", true, [](TweenHandle& h) { h.Kill(true); }, {"t:complete", "t:kill"}, 10},
        {"complete", true, [](TweenHandle& h) { h.Complete(); }, {"t:complete", "t:kill"}, 10},
        {"goto past the end", true, [](TweenHandle& h) { h.Goto(5); }, {"t:complete", "t:kill"}, 10},
        {"complete kept twice",
         false,
         [](TweenHandle& h) { h.Complete(), h.Complete(); },
         {"t:complete"},
         10},
        {"kill completing a completed kept tween",
         false,
         [](TweenHandle& h) { h.Complete(), h.Kill(true); },
         {"t:complete", "t:kill"},
         10},
    };
    for (const Case& c : cases) {
        log.clear();
        value = 0;
        TweenHandle h = Linear(10, 1).SetAutoKill(c.autoKill);
        Step(0.25f);
        // Recording starts after the first update, so on-start has already run and does not appear
        // in the expected logs.
        Record(h, "t");
        c.act(h);
        // A further update shows that a killed or completed tween writes nothing more and runs no
        // callback a second time.
        Step(1);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
    }
}

TEST_F(TweenTest, LinkedTweenDiesSilentlyWithItsObject) {
    struct Case {
        const char* name;
        void (*loseIt)(Thing&);
    };
    const Case cases[] = {
        {"destroyed", [](Thing& t) { t.Destroy(); }},
        {"not live in hierarchy", [](Thing& t) { t.active = false; }},
    };
    for (const Case& c : cases) {
        log.clear();
        Thing owner;
        int writes = 0;
        TweenHandle h = tweens.To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1).SetLink(owner);
        Record(h, "t");
        // Linked to the same owner but paused, so it does not advance; it must still be killed
        // when the link is lost.
        TweenHandle paused = Linear(1, 1).SetLink(owner).Pause();
        Step(0.5f);
        ASSERT_EQ(writes, 1) << c.name;
        c.loseIt(owner);
        // This update notices the lost link and kills before writing, so writes stays at 1 and the
        // log gains only the kill.
        Step(0.1f);
        h.Complete();  // too late: completion never runs for a dead link
        Step(1);
        EXPECT_EQ(writes, 1) << c.name;
        EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:kill"})) << c.name;
        EXPECT_FALSE(h.IsActive()) << c.name;
        EXPECT_FALSE(paused.IsActive()) << c.name << ": paused tweens die with their link too";
    }

    // A link whose object is already gone kills the tween at its first update; so does
    // completing it by hand.
    Thing gone;
    gone.Destroy();
    int writes = 0;
    bool completed = false;
    TweenHandle h = tweens.To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1)
                        .SetLink(Ref<Thing>(&gone))
                        .OnComplete([&] { completed = true; });
    // No update has run since the tween was made, so Complete itself has to check the link. It
    // kills the tween instead of writing the end value or running on-complete.
    h.Complete();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, EachClockMovesOnlyItsOwnTweens) {
    // Time scale 0: the loop passes 0 to Normal and the real delta to Unscaled.
    float scaled = 0, unscaled = 0, fixed = 0, fast = 0;
    auto make = [&](float& target) {
        return tweens.To([&] { return target; }, [&](float v) { target = v; }, 1.0f, 1).SetEase(Ease::Linear);
    };
    make(scaled);
    make(unscaled).SetUpdate(UpdateType::Unscaled);
    make(fixed).SetUpdate(UpdateType::Fixed);
    make(fast).SetTimeScale(2);
    // Normal receives 0 here, so the tween with time scale 2 stays put as well: 0 * 2 is still 0.
    tweens.Update(0.0f, 0.25f);
    tweens.Update(UpdateType::Fixed, 0.5f);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    EXPECT_FLOAT_EQ(fixed, 0.5f);
    EXPECT_EQ(fast, 0);
    // Now only Normal moves: 0.25 for the plain tween and 0.25 * 2 = 0.5 for the scaled one.
    tweens.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);

    // Moving a running tween to another clock.
    float moved = 0;
    TweenHandle h = make(moved);
    Step(0.25f);
    // The quarter already played is kept. The next Normal step no longer reaches the tween, and
    // the Unscaled one takes it from 0.25 to 0.5.
    h.SetUpdate(UpdateType::Unscaled);
    Step(0.25f);
    EXPECT_FLOAT_EQ(moved, 0.25f);
    tweens.Update(UpdateType::Unscaled, 0.25f);
    EXPECT_FLOAT_EQ(moved, 0.5f);
}

// The tweens update in the order they were made, a, b, c, and the test depends on it. The first
// step brings all three to 0.25. In the second, a reaches 0.5 and kills b, which stays at 0.25,
// then c reaches 0.5 and kills itself. The third moves only a and the newly created tween.
TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    Testing::LogCapture logs;
    float a = 0, b = 0, c = 0, late = 0;
    int lateWrites = 0;
    auto make = [&](float& target) {
        return tweens.To([&] { return target; }, [&](float v) { target = v; }, 1.0f, 1).SetEase(Ease::Linear);
    };
    TweenHandle ha = make(a);
    TweenHandle hb = make(b);
    TweenHandle hc = make(c);
    TweenHandle created;
    bool completed = false;
    hb.OnComplete([&] { completed = true; });
    // a, updated first, kills b (later in the list) and makes a new tween.
    ha.OnUpdate([&] {
        tweens.Update(UpdateType::Normal, 10);  // refused: no nested updates
        // During the first step a is at 0.25, so the callback does nothing beyond the refused
        // update.
        if (a < 0.5f) return;
        hb.Kill();
        created = tweens.To([&] { return late; }, [&](float v) { late = v, ++lateWrites; }, 1.0f, 1)
                      .SetEase(Ease::Linear);
        // Clears this callback, so the third step does not create a second tween.
        ha.OnUpdate(nullptr);
    });
    // c kills itself from its own update: no completion, no more writes.
    hc.OnUpdate([&] {
        if (c >= 0.5f) hc.Kill();
    });
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(b, 0.25f) << "killed before its turn in the same update";
    EXPECT_FALSE(hb.IsActive());
    EXPECT_FALSE(hc.IsActive());
    EXPECT_EQ(lateWrites, 0) << "a tween made during an update starts in the next one";
    Step(0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    EXPECT_EQ(c, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Update called from inside a tween callback"));

    // Replacing on-complete while the tween runs: only the new one runs.
    std::string which;
    TweenHandle h = make(value).OnComplete([&] { which = "old"; });
    Step(0.5f);
    h.OnComplete([&] { which = "new"; });
    Step(1);
    EXPECT_EQ(which, "new");
}

TEST_F(TweenTest, DeadHandlesDoNothingEvenWhenTheSlotIsReused) {
    // A default handle belongs to no manager, yet control calls, chained settings and queries must
    // all be harmless on it.
    TweenHandle none;
    none.Kill();
    none.Complete();
    none.Restart();
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Elapsed(), 0);

    TweenHandle old = Linear(1, 1);
    old.Kill();
    TweenHandle fresh = Linear(5, 1);  // takes the recycled slot
    // The old handle names the same slot as fresh but an older generation. If any of these calls
    // got through, fresh would be dead, complete, paused or endless instead of playing at 5 * 0.5
    // = 2.5.
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetLoops(-1);
    Step(0.5f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(old == fresh);

    // Handles outlive their manager safely.
    TweenHandle orphan;
    {
        TweenManager other;
        orphan = other.To([] { return 0.0f; }, [](float) {}, 1.0f, 1);
    }
    // The manager took its world with it, so the handle's weak pointer has expired and the call
    // does nothing.
    orphan.Kill();
    EXPECT_FALSE(orphan.IsActive());
}

// Covers the three sorts of tag: a number, a string and an object set as target. Each bulk call's
// count shows how many tweens it reached.
TEST_F(TweenTest, ControlByIdAndTarget) {
    Thing image;
    float x = 0, y = 0, z = 0;
    auto make = [&](float& target) {
        return tweens.To([&] { return target; }, [&](float v) { target = v; }, 1.0f, 1).SetEase(Ease::Linear);
    };
    make(x).SetId(-7);
    make(y).SetId("curtain");
    make(z).SetTarget(&image);
    // An int id equal to the object's instance id does not match the object.
    EXPECT_EQ(tweens.Pause(image.GetInstanceID()), 0);
    EXPECT_EQ(tweens.Pause(-7), 1);
    // The id was set from a string literal and is looked up with a std::string; both are stored as
    // text, so they match.
    EXPECT_EQ(tweens.Pause(std::string("curtain")), 1);
    Step(0.5f);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_TRUE(tweens.IsTweening(&image));
    EXPECT_FALSE(tweens.IsTweening(-7));
    EXPECT_EQ(tweens.Play(-7), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    // Complete also works on a paused tween: y jumps to 1 and the tween is removed by auto-kill.
    EXPECT_EQ(tweens.Complete("curtain"), 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(tweens.Kill(image), 1);
    EXPECT_EQ(tweens.Kill(image), 0);
    // Only x is left by now, as y completed and z was killed through its target.
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RewindRestartGotoAndKeptTweens) {
    value = 2;
    TweenHandle h = Linear(4, 1).SetAutoKill(false).SetDelay(0.5f);
    Record(h, "t");
    // One second less the 0.5 delay is half the duration, so the value goes from 2 half way to 4.
    Step(1);  // half way
    EXPECT_FLOAT_EQ(value, 3);

    h.Rewind();
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(h.IsPlaying());
    Step(1);
    EXPECT_EQ(value, 2) << "rewound tweens stay paused";

    // Goto leaves out the delay: 0.75 of the way from 2 to 4 is 3.5. It also leaves the tween
    // paused, so Play is needed before the last 0.25 can run.
    h.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 3.5f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Step(0.25f);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(h.IsActive()) << "kept after completion";
    EXPECT_EQ(h.CompletedLoops(), 1);

    // Drops the entries of the first run, so that the log shows on-start, step and complete
    // running again after Restart.
    log.clear();
    h.Restart();  // the delay plays again
    Step(0.25f);
    EXPECT_EQ(value, 2);
    // 0.25 + 0.5 is 0.75 since the restart, which is 0.25 past the delay: 2 + 2 * 0.25 = 2.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:step", "t:complete"}));
    h.Goto(5);  // past the end of a completed tween: nothing more
    EXPECT_EQ(log.size(), 3u);
    h.Kill();
    EXPECT_EQ(log.back(), "t:kill");
}

TEST_F(TweenTest, ShakeIsSeededAndEndsWhereItStarted) {
    // Returns the positions written over one second of 30 updates, using a new manager each time
    // so that no generator state carries over between runs.
    auto run = [](std::uint64_t seed, Random* random = nullptr) {
        TweenManager m;
        m.SetRandomSeed(seed);
        Vector3 pos{5, 5, 0};
        std::vector<Vector3> path;
        m.Shake([&] { return pos; }, [&](Vector3 p) { pos = p, path.push_back(p); }, 1, Vector3(10, 10, 0),
                10, 90, true, random)
            .SetEase(Ease::Linear);
        for (int i = 0; i < 30; ++i) m.Update(UpdateType::Normal, 1.0f / 30);
        return path;
    };
    const auto a = run(1), b = run(1), c = run(2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), Vector3(5, 5, 0));
    for (const Vector3& p : a) {
        // The x and y offsets lie on a circle of radius 10 or, with fading, a smaller one, and
        // points between them stay inside it. The small margin allows for rounding.
        EXPECT_LE((p - Vector3(5, 5, 0)).Magnitude(), 10.0f + 1e-3f);
        EXPECT_EQ(p.z, 0);
    }
    // A caller's random source replaces the manager's generator.
    Random first(42), second(42);
    // The two manager seeds differ but the sources passed in are seeded alike, so equal paths show
    // that the manager's generator was not used.
    EXPECT_EQ(run(1, &first), run(2, &second));
    EXPECT_NE(run(1, &first), a);
}

TEST_F(TweenTest, PunchSwingsBackToRest) {
    // Vibrato 1 over 0.3 s: out to the punch, back half as far the other way, to rest.
    Vector3 pos{0, 1, 0};
    tweens.Punch([&] { return pos; }, [&](Vector3 p) { pos = p; }, Vector3(0, 10, 0), 0.3f, 1, 0.5f)
        .SetEase(Ease::Linear);
    // 1 * 0.3 rounds to 0 swings and is raised to 1, giving offsets 0, 10, -5, 0. Those make three
    // segments of 0.1 s, and adding the resting y of 1 gives 11, -4 and 1.
    const float expected[] = {11, -4, 1};
    for (float y : expected) {
        Step(0.1f);
        EXPECT_TRUE(Approximately(pos, Vector3(0, y, 0), 1e-4f)) << pos.y << " != " << y;
    }
}

TEST_F(TweenTest, EaseSettingsApply) {
    tweens.SetDefaultEase(Ease::InQuad);
    tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1);
    Step(0.5f);
    // The tween sets no ease, so it takes the manager's InQuad: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);

    // The first tween is only half done and would go on writing to the same value.
    tweens.KillAll();
    value = 0;
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 2);  // doubles the fraction
    // Replaces the linear ease set by the helper. At a fraction of 0.25 the curve gives 0.5, so
    // the value is 0.5.
    Linear(1, 1).SetEase(curve);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace Engine

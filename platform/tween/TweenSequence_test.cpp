/*
 * Drives sequences through a TweenManager with hand-picked time steps and checks values, callback
 * order and lifetime. The fixture's Move builds linear tweens on local floats, Mark builds
 * callbacks that append to a shared log, and Step is what advances time. Because the moves are
 * linear, most expected values are plain proportions of elapsed time. A tween reads its start
 * value when playback first reaches it, so each test sets its floats before stepping.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    TweenManager tweens;
    std::vector<std::string> log;

    TweenHandle Move(float& target, float end, float duration) {
        // Getter and setter hold a reference to the caller's float, so it must outlive every
        // update of the tween.
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Mark(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    // Each pass is a separate Update; Step(0.5f, 2) and Step(1) reach the same time but split the
    // work differently, which matters at loop ends.
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(UpdateType::Normal, dt);
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksLandAtTheirTimes) {
    float a = 0, b = 0, c = 0;
    SequenceHandle seq = tweens.Sequence();
    // The times noted beside the calls are those before PrependInterval shifts everything: a
    // really runs 1.0 to 2.0, b 1.0 to 1.5 and c 0.75 to 1.25, while the first callback lands at
    // 0.625 and the last two at 2.0.
    seq.AppendInterval(0.5f)
        .Append(Move(a, 1, 1))   // 0.5 .. 1.5
        .Join(Move(b, 1, 0.5f))  // 0.5 .. 1.0, with a
        .AppendCallback(Mark("cb@1.5"))
        .Insert(0.25f, Move(c, 1, 0.5f))
        .InsertCallback(0.125f, Mark("cb@0.125"))
        .PrependInterval(0.5f)  // everything half a second later
        .AppendCallback(Mark("end"))
        .SetAutoKill(false)
        .OnComplete(Mark("seq:complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    struct Row {
        float time, a, b, c;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {0.5f, 0, 0, 0, {}},
        {0.75f, 0, 0, 0, {"cb@0.125"}},  // c starts at 0.75
        {1.0f, 0, 0, 0.5f, {"cb@0.125"}},
        {1.25f, 0.25f, 0.5f, 1, {"cb@0.125"}},
        {1.5f, 0.5f, 1, 1, {"cb@0.125"}},
        {2.0f, 1, 1, 1, {"cb@0.125", "cb@1.5", "end", "seq:complete"}},
    };
    float now = 0;
    for (const Row& r : rows) {
        Step(r.time - now);
        now = r.time;
        EXPECT_FLOAT_EQ(a, r.a) << "at " << r.time;
        EXPECT_FLOAT_EQ(b, r.b) << "at " << r.time;
        EXPECT_FLOAT_EQ(c, r.c) << "at " << r.time;
        EXPECT_EQ(log, r.log) << "at " << r.time;
    }

    // Jumps are silent: values follow, callbacks do not run.
    log.clear();
    // Auto-kill is off, so the completed sequence is still there to be moved; a, which starts at
    // 1.0, is a quarter through.
    seq.Goto(1.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    seq.Goto(0.25f);  // backwards, before any tween began: all back at their start values
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, EndlessRelativeMovesReturnEachLoopWithoutDrift) {
    // The guide hand's bob: up by 10 then down by 10, relative, forever.
    float y = 100;
    int loopStarts = 0;
    // The second move takes its start when it is first reached, at 110, so its relative end is
    // 100. Later loops reuse these values instead of reading y again, which is why nothing
    // accumulates.
    SequenceHandle seq = tweens.Sequence()
                             .Append(Move(y, 10, 1).SetRelative())
                             .Append(Move(y, -10, 1).SetRelative())
                             .InsertCallback(0, [&] { ++loopStarts; });
    seq.SetLoops(-1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 105);
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(y, 105);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 100);
    EXPECT_EQ(loopStarts, 2);  // the second loop has just begun
    Step(0.25f, 73);           // 20.25 s in total: 10 loops and a quarter of the first move
    EXPECT_FLOAT_EQ(y, 102.5f);
    EXPECT_EQ(loopStarts, 11);
    EXPECT_EQ(seq.CompletedLoops(), 10);
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndCallbacksFireOnEveryCrossing) {
    float a = 0;
    int crossings = 0;
    SequenceHandle seq = tweens.Sequence().Append(Move(a, 1, 1)).InsertCallback(0.5f, [&] { ++crossings; });
    seq.SetLoops(2, LoopType::Yoyo).OnComplete(Mark("complete"));
    // Sequence time runs 0.5, 1, 0.5, 0. Stopping exactly on the callback counts as one crossing,
    // so it fires on arrival at 0.5 in each direction and not again on leaving.
    const std::pair<float, int> expected[] = {{0.5f, 1}, {1.0f, 1}, {0.5f, 2}, {0.0f, 2}};
    for (auto [value, count] : expected) {
        Step(0.5f);
        EXPECT_FLOAT_EQ(a, value);
        EXPECT_EQ(crossings, count);
    }
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, SequenceEaseShapesItsWholeTimeline) {
    float a = 0, b = 0;
    tweens.Sequence().Append(Move(a, 1, 1)).Append(Move(b, 1, 1)).SetEase(Ease::InQuad);
    Step(1);  // sequence time = 2 * 0.5^2 = 0.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
}

TEST_F(SequenceTest, NestedSequencesLoopInsideTheirParent) {
    float x = 0, y = 0, z = 0;
    SequenceHandle inner = tweens.Sequence().Append(Move(x, 1, 1)).Append(Move(x, 0, 1));
    // The loops must be set before nesting, because the parent adds the inner length of 2 s times
    // 2 to its own duration when it is appended.
    inner.SetLoops(2);  // 4 s
    SequenceHandle outer = tweens.Sequence().Append(Move(y, 1, 1)).Append(inner).Append(Move(z, 1, 1));
    EXPECT_FLOAT_EQ(outer.Duration(), 6.0f);
    EXPECT_TRUE(inner.IsNested());
    // Steps of one second carry x across the inner sequence's tween and loop boundaries; at each
    // sampled time inside it, x is halfway up or halfway down.
    const struct {
        float time, x, y, z;
    } rows[] = {{0.5f, 0, 0.5f, 0}, {1.5f, 0.5f, 1, 0}, {2.5f, 0.5f, 1, 0},
                {3.5f, 0.5f, 1, 0}, {4.5f, 0.5f, 1, 0}, {5.5f, 0, 1, 0.5f}};
    float now = 0;
    for (const auto& r : rows) {
        Step(r.time - now);
        now = r.time;
        EXPECT_FLOAT_EQ(x, r.x) << "at " << r.time;
        EXPECT_FLOAT_EQ(y, r.y) << "at " << r.time;
        EXPECT_FLOAT_EQ(z, r.z) << "at " << r.time;
    }
    Step(0.5f);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive()) << "nested tweens die with their sequence";
}

TEST_F(SequenceTest, CompleteSkipsInnerCallbacksAndKillStopsChildren) {
    float a = 0, b = 0;
    TweenHandle first = Move(a, 1, 1).OnComplete(Mark("a:complete"));
    SequenceHandle seq = tweens.Sequence()
                             .Append(first)
                             .AppendCallback(Mark("inner callback"))
                             .Append(Move(b, 1, 1))
                             .OnComplete(Mark("seq:complete"));
    Step(0.5f);
    // b has not begun yet, so completing must both take its values and move it to its end.
    seq.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(log, std::vector<std::string>{"seq:complete"});
    EXPECT_FALSE(first.IsActive());

    log.clear();
    float c = 0;
    TweenHandle child = Move(c, 1, 1).OnKill(Mark("child:kill"));
    SequenceHandle other = tweens.Sequence().Append(child).OnKill(Mark("seq:kill"));
    Step(0.5f);
    // The child dies with its parent and keeps the value it had, 0.5; its own on-kill callback
    // stays silent.
    other.Kill();
    Step(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(log, std::vector<std::string>{"seq:kill"}) << "only the sequence reports its kill";
}

TEST_F(SequenceTest, KeptSequenceLoopsFromWhereItWasBuiltAndReplays) {
    // The one-off jolt: to +s, then to -s (absolute), cycling twice, kept for replays.
    float x = 3;
    // Both ends are absolute: the first move runs from 3 to 10, so a quarter second gives 6.5, and
    // the second runs from 10 to -10.
    SequenceHandle jolt = tweens.Sequence().Append(Move(x, 10, 0.5f)).Append(Move(x, -10, 0.5f));
    jolt.SetLoops(2).SetAutoKill(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 6.5f);
    Step(1);  // 1.25 s: a quarter into the second cycle, which starts again from 3
    EXPECT_FLOAT_EQ(x, 6.5f);
    Step(1);
    EXPECT_EQ(x, -10);
    EXPECT_TRUE(jolt.IsComplete());
    EXPECT_TRUE(jolt.IsFinished());
    // The start value 3 was kept from the first run; the replay does not begin from the current
    // -10.
    jolt.Restart();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 6.5f);
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndControlOfNestedTweens) {
    Testing::LogCapture logs;
    float a = 0, b = 0, c = 0;
    TweenHandle started = Move(a, 1, 1);
    SequenceHandle seq = tweens.Sequence();
    TweenHandle nested = Move(b, 1, 1);
    seq.Append(nested);
    Step(0.25f);
    seq.Append(started);        // refused: both have started
    // The refused tween stays a root tween and joins at the next update, so c has run for only
    // 0.25 s at the end while a has run for 0.5 s.
    seq.Append(Move(c, 1, 1));  // refused: the sequence has started
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_FALSE(started.IsNested());
    nested.Kill();   // refused: the sequence owns it
    nested.Pause();  // refused
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.25f) << "a tween refused by a sequence plays on its own";
    EXPECT_TRUE(nested.IsPlaying());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[Tween] a sequence cannot change once it has started"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Kill on a tween nested in a sequence is ignored"));
}

TEST_F(SequenceTest, ACallbackKillingItsSequenceStopsItAtOnce) {
    float a = 0, b = 0;
    // The handle is declared before the chain so that the callback can capture it by reference.
    SequenceHandle seq = tweens.Sequence();
    seq.Append(Move(a, 1, 1))
        .InsertCallback(0.5f, [&] { seq.Kill(); })
        .Insert(0.5f, Move(b, 1, 1))
        .OnComplete(Mark("complete"));
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 0) << "items after the callback do not run";
    EXPECT_FALSE(seq.IsActive());
    Step(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Engine

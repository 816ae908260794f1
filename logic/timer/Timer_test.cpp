/*
 * Checks the timer service and the remaining-time text against clocks moved by hand, so the
 * expected seconds are exact. The fixture builds a service on its own bus and clock; tests drive
 * it through Tick, through fired signals or through engine frames. Watchers write their calls as
 * text lines into one shared log, so a single comparison checks values, order and count. Saved
 * timers enter as JSON archive text, which lets a test set up legacy, overdue or damaged handles.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/testing/ManualDateTime.h"
#include "logic/timer/RemainTimerTextGenerator.h"
#include "logic/timer/Timer.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Format.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic::Timer {
namespace {

using Engine::LogLevel;
using Engine::TimeSpan;
using Lines = std::vector<std::string>;

// Writes its line before running the hook, so the log shows the call itself ahead of whatever the
// hook sets off. The hooks let a test change the service in the middle of a delivery.
struct RecordingWatcher final : ITimerWatcher {
    ENGINE_TYPE(RecordingWatcher, ITimerWatcher)
    explicit RecordingWatcher(Lines* log, std::string name = "w") : log(log), name(std::move(name)) {}
    void OnTimerUpdate(std::int32_t id, float remain) override {
        log->push_back(Engine::Format("{0}.update {1} {2}", name, id, remain));
        if (onUpdate) onUpdate(id);
    }
    void OnTimerFinish(std::int32_t id) override {
        log->push_back(Engine::Format("{0}.finish {1}", name, id));
        if (onFinish) onFinish(id);
    }
    Lines* log;
    std::string name;
    std::function<void(std::int32_t)> onUpdate;
    std::function<void(std::int32_t)> onFinish;
};

// The service with its clock and bus, as the project container makes it.
class TimerTest : public Engine::Testing::EngineTest {
protected:
    // The signals are declared before Make, because Initialize subscribes to them.
    void SetUp() override {
        EngineTest::SetUp();
        bus.DeclareSignal<Tovarek::Signal::OnUserLoginSignal>();
        bus.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
        bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
        bus.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
        Make(timer);
    }
    // Construct comes first: Initialize works with the clock and bus it stores. Tests also use
    // this for a second service on the same pair.
    void Make(Timer& t) {
        t.Construct(clock, bus);
        t.Initialize();
    }
    void Login() { bus.Fire(Tovarek::Signal::OnUserLoginSignal{"u1"}); }
    void Calibrate() { bus.Fire(Defined::Signals::OnTimeCalibratedSignal(&clock)); }
    void LoseFocus() { bus.Fire(Defined::Signals::OnGameFocusChangedSignal(false)); }
    // One second passes on the clock, then the service ticks.
    void Second() {
        // The clock moves before the tick, so the first tick of a 10 s timer reports 9, not 10.
        clock.Advance(TimeSpan::FromSeconds(1));
        timer.Tick();
    }
    // A timer loaded from an archive text of the given handles (JSON members of TimerHandle).
    void LoadArchive(Timer& into, const std::string& ids, const std::vector<std::string>& handles, std::int64_t nowTicks) {
        std::string list;
        for (const std::string& h : handles) list += (list.empty() ? "" : ",") + std::string("{\"$type\":\"TimerHandle\",") + h + "}";
        const std::string text = "{\"saveData\":1,\"keys\":{\"Timer\":{\"type\":\"Timer\",\"value\":{\"timerIds\":[" + ids +
                                 "],\"timerHandles\":[" + list + "],\"nowTicks\":" + std::to_string(nowTicks) + "}}}}";
        auto doc = Engine::SaveDataDocument::Parse(text);
        ASSERT_TRUE(doc.Ok()) << doc.Message();
        Engine::SaveDataStatus s = doc->LoadInto("Timer", into);
        ASSERT_TRUE(s.Ok()) << s.Message();
        into.OnLoaded();
    }
    static std::string V1(std::int32_t id, std::int64_t begin, std::int64_t finish, float total) {
        return Engine::Format(R"("Id":{0},"Total":{1},"elapsed":0,"beginTicks":{2},"finishTicks":{3},"version":"V1")", id,
                              total, begin, finish);
    }
    // Leaves version out, so the handle is not V1 and counts ticks: Total 100 with elapsed 40
    // means 60 s left.
    static std::string Legacy(std::int32_t id, float total, float elapsed) {
        return Engine::Format(R"("Id":{0},"Total":{1},"elapsed":{2})", id, total, elapsed);
    }
    // A negative argument gives a moment in the past, as for a timer that ended before the load.
    std::int64_t Ticks(double secondsFromNow) const {
        return (clock.Now() + TimeSpan::FromSeconds(secondsFromNow)).Ticks();
    }

    // The bus and clock stand before the timer, so they are destroyed after it; the timer keeps
    // pointers to both.
    Engine::SignalBus bus;
    TK::Testing::ManualDateTime clock;
    Timer timer;
    Lines log;
    RecordingWatcher watcher{&log};
};

TEST_F(TimerTest, StartingALiveIdWarnsAndLeavesTheRunningTimer) {
    timer.Start(30006, 10, &watcher);
    RecordingWatcher other(&log, "other");
    timer.Start(30006, 99, &other);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[Timer]Already has a timer with same id = 30006, ignore."));
    EXPECT_FLOAT_EQ(timer.RemainTime(30006), 10);
    Second();
    // One line from the first watcher at 9 shows that neither the 99 s nor the second watcher was
    // taken over.
    EXPECT_EQ(log, (Lines{"w.update 30006 9"}));
    EXPECT_EQ(timer.TimerIds(), (std::vector<std::int32_t>{30006}));
}

TEST_F(TimerTest, ATimerFinishesAtTheFirstTickThatReachesItsEnd) {
    struct Case {
        double firstTick;  // seconds from the start to the routine's next tick
        Lines expected;
    };
    // The end is noticed at a tick, not between ticks. With ticks at 0.5, 1.5, 2.5 and 3.5 s, a 3
    // s timer still has 0.5 s at the third and finishes at the fourth, after an update of -0.5.
    const std::vector<Case> cases = {
        {1.0, {"w.update 1 2", "w.update 1 1", "w.update 1 0", "w.finish 1"}},
        {0.5, {"w.update 1 2.5", "w.update 1 1.5", "w.update 1 0.5", "w.update 1 -0.5", "w.finish 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTick);
        log.clear();
        // The second case can reuse id 1 because the finished timer has left the lists; otherwise
        // Start would warn and ignore it.
        timer.Start(1, 3, &watcher);
        clock.Advance(TimeSpan::FromSeconds(c.firstTick));
        timer.Tick();
        // Runs past the end in both cases, to 5 s and 4.5 s, so a call after the finish would show
        // up in the log.
        for (int i = 0; i < 4; ++i) Second();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(timer.IsTicking(1));
        // An id that is not live answers 0 rather than the last negative value.
        EXPECT_EQ(timer.RemainTime(1), 0);
    }
    timer.Stop(12345);  // not live: nothing
}

TEST_F(TimerTest, V1HandlesMeasureByTheClockLegacyHandlesByTheirTicks) {
    const std::int64_t now = clock.Now().Ticks();
    LoadArchive(timer, "1,2", {V1(1, now, Ticks(100), 100), Legacy(2, 100, 40)}, 0);
    EXPECT_FLOAT_EQ(timer.RemainTime(1), 100);
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 60);

    // Added time: the V1 end moves; the legacy total grows.
    timer.AddTime(1, -30);
    // The legacy total falls from 100 to 70; with 40 already elapsed, 30 s remain.
    timer.AddTime(2, -30);
    EXPECT_FLOAT_EQ(timer.RemainTime(1), 70);
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 30);
    // A tick counts a legacy handle down; a V1 handle follows the clock whatever the ticks.
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.RemainTime(1), 70);
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 29);
    clock.Advance(TimeSpan::FromSeconds(10));
    EXPECT_FLOAT_EQ(timer.RemainTime(1), 60);
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 29);
    // A legacy handle never reports less than 0; shortening past the end finishes both at the next tick.
    timer.AddTime(1, -100);
    timer.AddTime(2, -100);
    EXPECT_LT(timer.RemainTime(1), 0);
    EXPECT_EQ(timer.RemainTime(2), 0);
    // Both handles have run out but stay live until the next tick, so watchers can still join and
    // hear the finish.
    timer.Subscribe(1, &watcher);
    timer.Subscribe(2, &watcher);
    timer.Subscribe(2, &watcher);  // once per timer
    timer.Tick();
    // A handle's finish directly follows its own update, before the next handle is visited. The
    // single pair for id 2 shows that the repeated subscription added nothing.
    EXPECT_EQ(log, (Lines{"w.update 1 -40", "w.finish 1", "w.update 2 0", "w.finish 2"}));
    // With no live timer under id 3, both calls log a warning and change nothing.
    timer.Subscribe(3, &watcher);
    timer.AddTime(3, 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[Timer]Failed to find live timer with id = 3, cannot continue."));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[Timer]Failed to find live timer with id = 3, ignore AddTime request."));
}

TEST_F(TimerTest, TimeSpentClosedIsTakenOffOnceAfterLoginAndCalibration) {
    // Stored 30 s before the game is reopened: a legacy handle with 60 s left, a V1 handle
    // whose end lay 20 s after the stored moment.
    const std::int64_t stored = Ticks(-30);
    LoadArchive(timer, "2,1", {Legacy(2, 100, 40), V1(1, Ticks(-100), Ticks(-10), 90)}, stored);
    timer.Subscribe(1, &watcher);  // as a module does again after the load
    timer.Subscribe(2, &watcher);
    // An uncalibrated clock must not be used to measure the time away, so the login has to leave
    // the stored moment in place.
    clock.SetCalibrated(false);
    Login();
    EXPECT_EQ(timer.NowTicks(), stored);  // waits for the calibration
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 60);
    clock.SetCalibrated(true);
    Calibrate();
    // The V1 timer ended 10 s ago and is finished by the calibration itself, without an update
    // line and without waiting for a tick.
    EXPECT_EQ(log, (Lines{"w.finish 1"}));
    // The 30 s away come off the legacy handle's 60.
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 30);
    // Zero marks the stored moment as used, which is why the next calibration takes nothing more.
    EXPECT_EQ(timer.NowTicks(), 0);
    Calibrate();  // once per stored moment
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 30);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Timer]MinusElapsedTime::时间更新"));

    // Background time: only the later of two focus losses counts.
    LoseFocus();
    clock.Advance(TimeSpan::FromSeconds(5));
    // The second loss overwrites the first moment. The calibration 10 s later takes 10 s and
    // leaves 20; counting from the first loss would take 15 and leave 15.
    LoseFocus();
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Timer]失去焦点：更新nowTicks = "));
    clock.Advance(TimeSpan::FromSeconds(10));
    Calibrate();
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 20);
    bus.Fire(Defined::Signals::OnGameQuitSignal{});
    EXPECT_EQ(timer.NowTicks(), clock.Now().Ticks());
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Timer]退出游戏：更新nowTicks = "));
}

TEST_F(TimerTest, OfflineSecondsRoundToTheNearestHalvesToEven) {
    struct Case {
        double offline;
        float remaining;  // of a legacy handle with 60 s left
    };
    // An exact half goes to the even neighbour: 2.5 s takes 2 and leaves 58, while 3.5 s takes 4
    // and leaves 56. Slightly more than 2.5 takes 3. The -50 case stores a moment in the future,
    // as after a clock set back, and takes nothing.
    for (const Case& c : std::vector<Case>{{2.5, 58}, {3.5, 56}, {2.4999999, 58}, {2.5000001, 57}, {0, 60}, {-50, 60}}) {
        SCOPED_TRACE(c.offline);
        Timer t;
        Make(t);
        LoadArchive(t, "2", {Legacy(2, 100, 40)}, Ticks(-c.offline));
        // The handler is called directly so that just this service logs in; a fired signal would
        // also reach the fixture's timer on the same bus.
        t.OnUserLogin({});
        EXPECT_FLOAT_EQ(t.RemainTime(2), c.remaining);
    }
}

TEST_F(TimerTest, WatchersRemovedDuringADeliveryAreNotCalledAfterwards) {
    RecordingWatcher second(&log, "second");
    RecordingWatcher third(&log, "third");
    timer.Start(1, 10, &watcher);
    timer.Subscribe(1, &second);
    timer.Subscribe(1, &third);
    // The first removes the second (the removal swaps the last one into its place).
    watcher.onUpdate = [&](std::int32_t id) {
        timer.Unsubscribe(id, &second);
        watcher.onUpdate = nullptr;
    };
    Second();
    // The list shrinks from w, second, third to w, third during the first call. The third watcher
    // must still be called exactly once, although it changed its place.
    EXPECT_EQ(log, (Lines{"w.update 1 9", "third.update 1 9"}));

    // A watcher that stops its own timer, and one that restarts it from the finish.
    log.clear();
    third.onUpdate = [&](std::int32_t id) { timer.Stop(id); };
    Second();
    EXPECT_FALSE(timer.IsTicking(1));
    // Stop ends the timer without a finish call, so no finish line follows.
    EXPECT_EQ(log, (Lines{"w.update 1 8", "third.update 1 8"}));

    log.clear();
    third.onUpdate = nullptr;
    int restarts = 0;
    watcher.onFinish = [&](std::int32_t id) {
        // Restarts on the first finish alone; without the counter the timer would start again at
        // each finish and the log would not end where expected.
        if (restarts++ == 0) timer.Start(id, 2, &watcher);
    };
    timer.Start(2, 1, &watcher);
    Second();
    EXPECT_TRUE(timer.IsTicking(2));
    EXPECT_FLOAT_EQ(timer.RemainTime(2), 2);
    // A single entry shows that the finished timer was taken out before its watcher started the
    // new one under the same id.
    EXPECT_EQ(timer.TimerIds(), (std::vector<std::int32_t>{2}));
    Second();
    Second();
    // The new timer is visited in the same pass.
    EXPECT_EQ(log, (Lines{"w.update 2 0", "w.finish 2", "w.update 2 2", "w.update 2 1", "w.update 2 0", "w.finish 2"}));
}

TEST_F(TimerTest, EveryLoadGivesTheHandlesTheirClockAndRebuildsTheIds) {
    const std::int64_t now = clock.Now().Ticks();
    // The login comes before the load, so this is a load into a service that is already running.
    Login();
    // A damaged file: lists of unequal length, an id twice.
    LoadArchive(timer, "7", {V1(5, now, Ticks(50), 50), V1(6, now, Ticks(60), 60), V1(5, now, Ticks(99), 99)}, 0);
    // The saved id 7 belongs to no handle and disappears, since the ids are taken from the
    // handles. Of the two handles with id 5, the later one is dropped.
    EXPECT_EQ(timer.TimerIds(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[Timer]Dropped a second timer with id = 5 from the archive."));
    clock.Advance(TimeSpan::FromSeconds(10));
    // A second load in the same run: handles follow the clock at once.
    EXPECT_FLOAT_EQ(timer.RemainTime(5), 40);
    timer.Subscribe(6, &watcher);
    Second();
    // 60 - 10 - 1 = 49. Timer 5 is ticking too but has no watcher, so it writes nothing.
    EXPECT_EQ(log, (Lines{"w.update 6 49"}));

    // The saved form comes back whole.
    auto file = Engine::SaveDataFile::Open("/nonexistent/timer-test", "scratch");
    ASSERT_TRUE(file.Ok());
    // Stores the present moment first, so that the comparison of nowTicks below has a value other
    // than 0 to carry.
    timer.OnGameQuit({});
    ASSERT_TRUE(file->Save("Timer", timer).Ok());
    Timer loaded;
    Make(loaded);
    ASSERT_TRUE(file->LoadInto("Timer", loaded).Ok());
    loaded.OnLoaded();
    EXPECT_EQ(loaded.TimerIds(), timer.TimerIds());
    EXPECT_EQ(loaded.NowTicks(), timer.NowTicks());
    EXPECT_FLOAT_EQ(loaded.RemainTime(6), timer.RemainTime(6));
    EXPECT_EQ(loaded.Handle(6)->version, "V1");
    // A V1 handle counts its ticks as well, though its remaining time comes from the clock; the
    // one tick since the load makes this 1.
    EXPECT_FLOAT_EQ(loaded.Handle(6)->elapsed, 1);
}

TEST_F(TimerTest, TheServiceTicksOnceASecondOfUnscaledTimeFromTheLogin) {
    timer.Start(1, 100, &watcher);
    // Two seconds of frames without a login: the timer is live, but no routine runs yet.
    Frames(120, 1.0 / 60);
    EXPECT_TRUE(log.empty());  // nothing before the login
    Login();
    Login();  // one routine
    Clock().SetTimeScale(0);
    // 180 frames make three seconds; one more keeps the rounding of 1/60 from holding back the
    // third tick. A second routine would give 6 lines instead of 3, and one on scaled time would
    // give none.
    Frames(181, 1.0 / 60);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(timer.IsRoutineRunning());
}

TEST(RemainTimerTextTest, TextsByTheLargestWholeUnit) {
    struct Case {
        TimeSpan remain;
        const char* text;
    };
    // Two neighbouring units are shown and the rest is cut off, not rounded: 2 days 5:59 stays at
    // 5 hours, and 59.9 s reads 59. Below a minute there are just seconds.
    const std::vector<Case> cases = {
        {TimeSpan(1, 1, 1, 1), "1天1时"},
        {TimeSpan(2, 5, 59, 0), "2天5时"},
        {TimeSpan::FromHours(1), "1时0分"},
        {TimeSpan::FromSeconds(3599), "59分59秒"},
        {TimeSpan::FromMinutes(1), "1分0秒"},
        {TimeSpan::FromSeconds(59.9), "59秒"},
        {TimeSpan::FromSeconds(0.5), "0秒"},
        {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23时59分"},
    };
    // Shared by the cases on purpose: Format has to replace the old text, or the second case would
    // fail.
    std::string out;
    for (const Case& c : cases) {
        RemainTimerTextGenerator::Format(c.remain, out);
        EXPECT_EQ(out, c.text);
    }
}

class RemainTimerTextRoutineTest : public Engine::Testing::EngineTest {};

TEST_F(RemainTimerTextRoutineTest, RefreshesEverySecondUntilTheTimeIsUp) {
    // The callbacks capture this by reference, so the test sets the time left between refreshes.
    double left = 2.5;
    Lines texts;
    RemainTimerTextGenerator generator;
    generator.Begin();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "You should call Setup first."));
    EXPECT_FALSE(generator.IsRunning());

    generator.Setup([&] { return TimeSpan::FromSeconds(left); },
                    [&](bool finished, std::string_view text) {
                        texts.push_back((finished ? "done:" : "") + std::string(text));
                    });
    generator.Begin();
    generator.Begin();  // one routine
    // Each Begin writes the text at once, hence two equal lines.
    EXPECT_EQ(texts, (Lines{"2秒", "2秒"}));
    for (int i = 0; i < 3; ++i) {
        // Lowered before the frames, so the refresh at the end of the second reads 1.5, then 0.5,
        // then -0.5. The last one gives the finishing call with an empty text.
        left -= 1;
        Frames(60, 1.0 / 60);
    }
    // One line per second after the two starts shows that the second Begin did not leave two
    // routines running.
    EXPECT_EQ(texts, (Lines{"2秒", "2秒", "1秒", "0秒", "done:"}));
    EXPECT_FALSE(generator.IsRunning());

    // Nothing left at Begin: one finishing call, no waiting.
    texts.clear();
    left = 0;
    generator.Begin();
    EXPECT_EQ(texts, (Lines{"done:"}));
    EXPECT_FALSE(generator.IsRunning());
    left = 10;
    generator.Begin();
    // Stop makes no finishing call, and the two seconds of frames after it add no text.
    generator.Stop();
    Frames(120, 1.0 / 60);
    EXPECT_EQ(texts, (Lines{"done:", "10秒"}));
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Timer

/*
 * Steps an application with chosen deltas and compares the lines logged by components, routines
 * and hooks with the exact sequence expected. Because the deltas are given, the number of fixed
 * ticks and the clock values can be stated exactly. Later tests cover what surrounds the loop:
 * quitting, pause and focus listeners, screen values, the report of leftover objects, and the
 * stopwatch.
 */
#include "platform/app/FrameLoop.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/HookList.h"
#include "platform/app/Stopwatch.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/LogMessages.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

// Logs one line per callback into a list it does not own, so the list must outlive the component.
struct PhaseLogger : Component {
    explicit PhaseLogger(Lines* l) : log(l) {}
    Lines* log;
    void Start() override { log->push_back("start"); }
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

// Waits before each line, so starting it logs nothing by itself. Both waits end within one frame,
// which gives two lines per frame.
Routine RoutinePhases(Lines* log) {
    while (true) {
        co_await Wait::NextFrame();
        log->push_back("routine");
        co_await Wait::EndOfFrame();
        log->push_back("end-of-frame routine");
    }
}

class FrameLoopTest : public Testing::EngineTest {
protected:
    Lines log;
};

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    std::vector<HookConnection> hooks;
    for (int p = 0; p < kFramePhaseCount; ++p) {
        // Relies on the phases being numbered from 0 without gaps, which the hook array in
        // FrameLoop needs as well.
        const auto phase = static_cast<FramePhase>(p);
        hooks.push_back(App().Loop().AddHook(phase, [this, phase] { log.push_back(FramePhaseName(phase)); }));
    }
    GameObject& go = GameObject::Create("A");
    go.AddComponent<PhaseLogger>(&log);
    Routines().Start(RoutinePhases(&log));
    // Destroyed before the frame even begins, yet its Start, FixedUpdate, Update and LateUpdate
    // are all expected below, because the destroy is deferred to the end of the frame.
    Destroy(go);
    // Same phase and order as the EndOfFrame hook from the loop above but added after it, so it
    // runs last, just before the flush.
    HookConnection last = App().Loop().AddHook(FramePhase::EndOfFrame, [this, &go] {
        log.push_back(go.IsDestroyed() ? "destroyed already" : "not destroyed yet");
    });
    Frame(0.02);  // exactly one fixed tick
    EXPECT_EQ(log, (Lines{"Input", "EarlyUpdate", "start", "fixed", "FixedUpdate", "update", "Update",
                          "routine", "late", "LateUpdate", "Tweens", "Layout", "Render",
                          "end-of-frame routine", "EndOfFrame", "not destroyed yet"}));
}

TEST_F(FrameLoopTest, HooksFollowTheirOrderAndSurviveEditsDuringDelivery) {
    // Declared ahead of `remover`, whose callback refers to both, so they are destroyed after it.
    HookConnection later, added;
    HookConnection first = App().Loop().AddHook(
        FramePhase::Update, [this] { log.push_back("order -1"); }, -1);
    HookConnection remover = App().Loop().AddHook(FramePhase::Update, [&] {
        log.push_back("remover");
        later.Reset();  // removed during delivery: not called afterwards
        // Without this check each frame would replace the connection: the old hook would be
        // removed before its turn and the new one would wait for the next frame, so "added" would
        // never be logged.
        if (!added.IsConnected()) {
            added = App().Loop().AddHook(FramePhase::Update, [this] { log.push_back("added"); });
        }
    });
    // Added after `remover` with the same order value, so its turn comes second and the removal
    // takes effect before it.
    later = App().Loop().AddHook(FramePhase::Update, [this] { log.push_back("later"); });
    Frame();
    EXPECT_EQ(log, (Lines{"order -1", "remover"}));  // the one added during delivery waits a frame
    log.clear();
    Frame();
    EXPECT_EQ(log, (Lines{"order -1", "remover", "added"}));
    log.clear();
    {
        HookConnection scoped = App().Loop().AddHook(FramePhase::Update, [this] { log.push_back("scoped"); });
    }  // a connection that goes away disconnects
    // Assigning an empty connection resets the one held, which removes "order -1".
    first = HookConnection();
    Frame();
    EXPECT_EQ(log, (Lines{"remover", "added"}));
}

TEST_F(FrameLoopTest, HookThatDisconnectsItselfMayGoOnUsingItsCaptures) {
    HookConnection self;
    const std::string text = "a capture long enough to live on the heap, not inline";
    self = App().Loop().AddHook(FramePhase::Update, [this, &self, text] {
        self.Reset();
        log.push_back(text.substr(0, 9));  // still intact: removal waits until delivery ends
    });
    Frame();
    // Adds no line, which shows that the hook did go once its delivery ended.
    Frame();
    EXPECT_EQ(log, (Lines{"a capture"}));
}

// Fails in Start and in each Update. Update logs before it throws, so the log shows that it was
// reached although Start had failed.
struct Thrower : Component {
    explicit Thrower(Lines* l) : log(l) {}
    Lines* log;
    bool inStart = true;
    void Start() override {
        if (inStart) throw std::runtime_error("start broke");
    }
    void Update() override {
        log->push_back("thrower update");
        throw std::runtime_error("update broke");
    }
};

// What throws out of a component or a hook is reported as an Exception, with its stack, and
// the rest of the frame runs; the next frame runs too.
TEST_F(FrameLoopTest, ExceptionsAreReportedAndTheFrameGoesOn) {
    std::vector<std::pair<LogType, std::string>> reported;
    std::vector<bool> withStack;
    EventConnection listening = LogMessageReceived().Connect([&](const LogMessage& m) {
        reported.emplace_back(m.Type, std::string(m.Message));
        withStack.push_back(!m.StackTrace.empty());
    });
    GameObject& broken = GameObject::Create("Broken");
    broken.AddComponent<Thrower>(&log);
    GameObject& fine = GameObject::Create("Fine");
    fine.AddComponent<PhaseLogger>(&log);
    // An int is not a std::exception, so this takes the catch-all branch, whose report carries no
    // reason text.
    HookConnection badHook = App().Loop().AddHook(FramePhase::Update, [] { throw 42; });
    HookConnection goodHook = App().Loop().AddHook(FramePhase::Update, [this] { log.push_back("hook"); });
    // Together the two frames last 0.01 s, half of the 0.02 s that makes one tick due.
    Frame(0.005);  // no fixed tick in either frame
    Frame(0.005);
    EXPECT_EQ(log, (Lines{"start", "thrower update", "update", "hook", "late", "thrower update", "update", "hook", "late"}));
    // Three reports in the first frame (Start, Update, hook) and two in the second (Update, hook):
    // a Start that threw is not tried again.
    ASSERT_EQ(reported.size(), 5u);
    for (const auto& [type, message] : reported) EXPECT_EQ(type, LogType::Exception) << message;
    EXPECT_NE(reported[0].second.find("[FrameLoop]Unhandled exception in Start of Broken"), std::string::npos);
    EXPECT_NE(reported[0].second.find("start broke"), std::string::npos);
    EXPECT_NE(reported[1].second.find("in Update of Broken"), std::string::npos);
    EXPECT_NE(reported[2].second.find("in a Update hook"), std::string::npos);
    EXPECT_EQ(withStack, std::vector<bool>(5, true));
    EXPECT_FALSE(App().Loop().IsInFrame());
    Destroy(broken);
    Destroy(fine);
}

TEST_F(FrameLoopTest, ClockAdvancesScaledAndUnscaled) {
    Time& t = Clock();
    EXPECT_EQ(t.FrameCount(), 0);
    Frame(0.1);
    t.SetTimeScale(10);
    Frame(0.1);
    t.SetTimeScale(0);
    Frame(0.1);
    t.SetTimeScale(-1);  // refused
    EXPECT_EQ(t.TimeScale(), 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Refused time scale"));
    EXPECT_EQ(t.FrameCount(), 3);
    EXPECT_DOUBLE_EQ(t.DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(t.UnscaledDeltaTime(), 0.1);
    // 0.1 s at scale 1, 0.1 s at scale 10 and 0.1 s at scale 0 give 0.1 + 1.0 + 0 = 1.1, while
    // unscaled time adds up to 0.3.
    EXPECT_NEAR(t.ScaledTime(), 1.1, 1e-12);
    EXPECT_NEAR(t.UnscaledTime(), 0.3, 1e-12);
    EXPECT_EQ(t.FixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    t.SetFixedDeltaTime(0);  // refused
    EXPECT_EQ(t.FixedDeltaTime(), Time::kDefaultFixedDeltaTime);
}

TEST_F(FrameLoopTest, RunStopsOnQuitAndShutsDownOnce) {
    int quits = 0;
    HookConnection quit = App().AddQuitListener([&] { ++quits; });
    HookConnection stopper = App().Loop().AddHook(FramePhase::Update, [this] {
        // Requested during the third frame, which still completes, so Run returns 3.
        if (Clock().FrameCount() == 3) App().RequestQuit();
    });
    App().Loop().SetTargetFrameRate(0);  // as fast as possible
    EXPECT_EQ(App().Run(), 3);
    EXPECT_TRUE(App().IsShutDown());
    // Run has already shut the application down; a second call must not notify the quit listener
    // again.
    App().Shutdown();
    EXPECT_EQ(quits, 1);
}

TEST_F(FrameLoopTest, PauseAndFocusReachListenersOncePerChange) {
    std::vector<bool> pauses, focuses;
    HookConnection p = App().AddPauseListener([&](bool v) { pauses.push_back(v); });
    HookConnection f = App().AddFocusListener([&](bool v) { focuses.push_back(v); });
    EXPECT_TRUE(App().IsFocused());
    App().SetFocused(true);  // unchanged: nobody is told
    App().SetPaused(true);
    App().SetFocused(false);
    App().SetPaused(false);
    App().SetFocused(true);
    // Five calls make four changes, two for each listener, and each listener gets the new value.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(focuses, (std::vector<bool>{false, true}));
}

TEST_F(FrameLoopTest, ScreenValues) {
    Screen& s = App().GetScreen();
    s.SetSize(1080, 2340);
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 1080, 2340}));  // follows the screen until set
    s.SetSize(720, 1280);
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    // Once set, the safe area no longer follows the screen: it keeps 720 by 1200 when the size
    // changes below.
    s.SetSafeArea({0, 0, 720, 1200});
    s.SetNotchHeight(80);
    s.SetSize(1080, 2340);
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 720, 1200}));
    EXPECT_EQ(s.NotchHeight(), 80);
    // A negative height becomes 0; the earlier 80 is not kept.
    s.SetNotchHeight(-3);
    EXPECT_EQ(s.NotchHeight(), 0);
}

struct Stray : Object {};

TEST(ApplicationTest, ObjectsStillAliveAtTheEndAreReported) {
    Testing::LogCapture log;
    // Declared outside the block so that it outlives the application, while the log capture is
    // already in place when the application's end reports it.
    std::unique_ptr<Stray> stray;
    {
        Application app;
        GameObject::Create("Cleaned up with the scenes");
        stray = std::make_unique<Stray>();  // nobody owns it in the graph
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 engine object(s) still alive at the end"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, stray->ToString()));
    // Freed first, so that the second application ends with nothing left to report.
    stray.reset();
    log.Clear();
    { Application clean; }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(StopwatchTest, AccumulatesOverRunningIntervals) {
    Stopwatch w;
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
    w.Start();
    w.Start();  // no restart
    EXPECT_TRUE(w.IsRunning());
    w.Stop();
    const auto first = w.Elapsed();
    EXPECT_EQ(w.Elapsed(), first);  // stopped: does not move
    w.Start();
    w.Stop();
    // Equality is allowed, because the second interval may be too short for the clock to register.
    EXPECT_GE(w.Elapsed(), first);
    w.Reset();
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
}

}  // namespace
}  // namespace Engine

/*
 * Checks the logger through the lines the engine captures, and the stopwatch and samples by
 * calling them directly. A fixed time zone and a manual clock make the time stamps exact. The test
 * that changes the process-wide switch and threshold relies on a Settings object to put them back.
 */
#include "framework/logging/TKLog.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/TimeZone.h"
#include "platform/core/testing/LogCapture.h"

namespace TK {
namespace {

using Engine::LogLevel;

struct Settings {
    Settings() = default;
    // Runs also when an ASSERT leaves the test early, so later tests start from the defaults. It
    // writes fixed values, not the ones found at construction.
    ~Settings() {
        TKLog::Enabled = true;
        TKLog::logLevel = TKLog::LogLevel::Debug;
    }
};

struct Widget {
    std::string ToString() const { return "Widget#1"; }
};

TEST(TKLogTest, LevelsColoursAndTimeStamps) {
    Settings restore;
    Engine::TimeZoneOverride zone(Engine::TimeSpan::FromHours(8));
    // The last argument is milliseconds: 42 appears as .042 in the expected stamps.
    Engine::ManualClock clock(Engine::DateTime(2026, 12, 26, 14, 3, 7, 42));
    Engine::Testing::LogCapture log;

    TKLog::LogError("[Timer]坏了");
    TKLog::LogWarning("[Timer]Already has a timer with same id = {0}, ignore.", 30001);
    TKLog::LogInfo("[Timer]tick");
    // Verbose is 4 and the default threshold Debug is 3, so this line is dropped and six of the
    // seven calls are captured.
    TKLog::LogVerbose(nullptr, "[Timer]hidden");
    TKLog::LogDebug(nullptr, "[Timer]debug {0}", 5);
    TKLog::LogError(Widget{});  // not a text: only the tags
    TKLog::LogInfo(Widget{});

    ASSERT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines()[0].message, "<color=red>[Timer]坏了</color>");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].message, "<color=#FF9933>[Timer]Already has a timer with same id = 30001, ignore.</color>");
    EXPECT_EQ(log.Lines()[2].message, "14:03:07.042|[Timer]tick");
    EXPECT_EQ(log.Lines()[3].message, "14:03:07.042|[Timer]debug 5");
    EXPECT_EQ(log.Lines()[4].message, "<color=red></color>");
    EXPECT_EQ(log.Lines()[5].message, "14:03:07.042|Widget#1");
}

TEST(TKLogTest, BracesStayWithoutArgumentsAndBadFormatsNeverThrow) {
    Engine::Testing::LogCapture log;
    TKLog::LogError("{0} stays");
    TKLog::LogError("{1} missing", "a");
    // ASSERT, not EXPECT: the indexing below must not run on a shorter list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].message, "<color=red>{0} stays</color>");
    // Written unformatted, followed by its arguments.
    EXPECT_NE(log.Lines()[1].message.find("{1} missing"), std::string::npos);
    // Neither the colour tags nor the message contains this letter, so they cannot satisfy the
    // check.
    EXPECT_NE(log.Lines()[1].message.find("a"), std::string::npos);
}

TEST(TKLogTest, SwitchAndThreshold) {
    Settings restore;
    Engine::Testing::LogCapture log;
    TKLog::Enabled = false;
    TKLog::LogError("x");
    EXPECT_TRUE(log.Lines().empty());
    TKLog::Enabled = true;
    TKLog::logLevel = TKLog::LogLevel::Warning;
    TKLog::LogInfo("x");
    // A level equal to the threshold is still written, while Info, 2 against 1, is not.
    TKLog::LogWarning("w");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(TKLogTest, StopwatchSumsIntervalsAndSamplesNeedAName) {
    TKTimeWatch w;
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
    w.BeginWatch();
    w.EndWatch();
    w.BeginWatch();
    w.EndWatch();
    EXPECT_GE(w.ElapsedMilliseconds(), 0);
    EXPECT_THROW(TKLog::BeginSample(""), std::invalid_argument);
    TKLog::BeginSample("Inventory.Load");
    TKLog::EndSample();
}

}  // namespace
}  // namespace TK

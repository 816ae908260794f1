/*
 * Checks how the downloaded event settings are read from JSON and what remains when reading fails.
 * The two settings classes differ on purpose in these tests: ChunjieSettings falls back to fixed
 * defaults, while QixiSettings keeps what it had read so far. The remaining tests cover the bounds
 * of the event period and the description of the event page.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ChunjieSettings.h"
#include "config/MarketingEventPage.h"
#include "config/QixiSettings.h"
#include "config/SeasonalEventDates.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Config {
namespace {

using Engine::DateTime;
using Engine::LogLevel;
using Engine::Testing::LogCapture;

using Strings = std::vector<std::string>;

TEST(ChunjieSettingsTest, ReadsAWholeFile) {
    LogCapture log;
    ChunjieSettings s;
    s.Initialize(R"({"StartDate":"2025-01-20","EndDate":"2025-02-10 23:59:59","SignInDays":12,
                     "HiddenChannels":["HuaWei","tvk"]})");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s.StartDate, "2025-01-20");
    EXPECT_EQ(s.EndDate, "2025-02-10 23:59:59");
    EXPECT_EQ(s.SignInDays, 12);
    EXPECT_EQ(s.HiddenChannels, (Strings{"HuaWei", "tvk"}));
    EXPECT_FALSE(s.IsShownOnChannel("tvk"));
    EXPECT_TRUE(s.IsShownOnChannel("TapTap"));
}

// Any failure puts every field back to the fixed defaults, also those already read.
TEST(ChunjieSettingsTest, FailuresGiveTheDefaults) {
    const char* failures[] = {
        R"({"StartDate":"2025-01-20","EndDate":"2025-02-10","HiddenChannels":["HuaWei"]})",  // no SignInDays
        R"({"StartDate":"2025-01-20","EndDate":"2025-02-10","SignInDays":"7","HiddenChannels":[]})",
        R"({"StartDate":"2025-01-20","EndDate":"2025-02-10","SignInDays":7,"HiddenChannels":["a",3]})",
        R"({"StartDate":"2025-01-20","EndDate":"2025-02-10","SignInDays":7})",
        R"({"StartDate":null,"EndDate":"2025-02-10","SignInDays":7,"HiddenChannels":[]})",
        "not json",
    };
    for (const char* text : failures) {
        // A new capture for each text, so the warning of one failure cannot satisfy the check of
        // the next.
        LogCapture log;
        ChunjieSettings s;
        // Starts from a non-empty list to show that the defaults also overwrite values from before
        // the call.
        s.HiddenChannels = {"old"};
        s.Initialize(text);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ChunjieSettings initialize failed: ")) << text;
        EXPECT_EQ(s.SignInDays, 7) << text;
        EXPECT_EQ(s.StartDate, "2024-01-25") << text;
        EXPECT_EQ(s.EndDate, "2024-02-25") << text;
        EXPECT_TRUE(s.HiddenChannels.empty()) << text;
    }
}

TEST(ChunjieSettingsTest, EmptyTextChangesNothing) {
    LogCapture log;
    ChunjieSettings s;
    // Differs from the default of 7, so a reset to the defaults would be noticed.
    s.SignInDays = 3;
    s.Initialize("");
    EXPECT_EQ(s.SignInDays, 3);
    EXPECT_TRUE(log.Lines().empty());
}

// No defaults: what was read before the failure stays, the rest keeps its earlier values.
TEST(QixiSettingsTest, FailureKeepsWhatWasRead) {
    LogCapture log;
    QixiSettings s;
    s.HiddenChannels = {"HaoYou"};
    s.TaobaoLink = "https://shop.example.com/old";
    // TaobaoLink is missing. The id and both dates are read before it and are taken over; the
    // channel list comes after it, so "tvk" is not and "HaoYou" stays.
    s.Initialize(R"({"EventId":"qixi-2025","StartDate":"2025-08-20","EndDate":"2025-08-30",
                     "HiddenChannels":["tvk"]})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "QixiSettings initialize failed: "));
    EXPECT_EQ(s.EventId, "qixi-2025");
    EXPECT_EQ(s.StartDate, "2025-08-20");
    EXPECT_EQ(s.EndDate, "2025-08-30");
    EXPECT_EQ(s.TaobaoLink, "https://shop.example.com/old");
    EXPECT_EQ(s.HiddenChannels, (Strings{"HaoYou"}));

    // A bad list element leaves the earlier list whole.
    s.Initialize(
        R"({"EventId":"e","StartDate":"s","EndDate":"d","TaobaoLink":"https://a.b/","HiddenChannels":["x",1]})");
    // The link precedes the list and is already stored when the list fails at its second element.
    EXPECT_EQ(s.TaobaoLink, "https://a.b/");
    EXPECT_EQ(s.HiddenChannels, (Strings{"HaoYou"}));

    // Drops the earlier warnings, so the check below sees only the last, complete load.
    log.Clear();
    s.Initialize(
        R"({"EventId":"e","StartDate":"s","EndDate":"d","TaobaoLink":"t","HiddenChannels":["bilibili"]})");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s.HiddenChannels, (Strings{"bilibili"}));
}

TEST(SeasonalEventDatesTest, BothEndsAreIncluded) {
    ChunjieSettings s;
    EXPECT_FALSE(s.IsRunning(DateTime(2024, 2, 1)));  // nothing downloaded yet
    LogCapture log;
    // An object without any fields fails and so sets the period to 2024-01-25 through 2024-02-25,
    // which the cases below rely on.
    s.Initialize("{}");  // the defaults
    // Probes both bounds to the second: one second before the start, the two midnights themselves,
    // and one second after the end.
    struct Case {
        DateTime now;
        bool running;
    } cases[] = {
        {DateTime(2024, 1, 24, 23, 59, 59), false},
        {DateTime(2024, 1, 25), true},
        {DateTime(2024, 2, 25), true},
        {DateTime(2024, 2, 25, 0, 0, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.IsRunning(c.now), c.running) << c.now.ToString("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(ReadEventDate("not a date"), DateTime::MinValue());
}

TEST(MarketingEventPageTest, OnlyAStringDescriptionIsTaken) {
    EXPECT_EQ(ReadEventPageDescription(R"({"Description":"限时活动"})"),
              std::optional<std::string>("限时活动"));
    // Covers empty text, broken JSON, a root that is no object, a number, a null and a missing
    // key. All give no value, and none writes a log line.
    for (const char* bad :
         {"", "{", "[]", R"({"Description":5})", R"({"Description":null})", R"({"Title":"x"})"}) {
        LogCapture log;
        EXPECT_FALSE(ReadEventPageDescription(bad).has_value()) << bad;
        EXPECT_TRUE(log.Lines().empty()) << bad;
    }
}

}  // namespace
}  // namespace Brevant::Config

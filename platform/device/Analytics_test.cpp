/*
 * Runs the two analytics recorders side by side, each with its own file in a temporary folder, and
 * compares what they hold in memory with the lines they wrote. Calls made too early must leave no
 * trace but a warning, so the counts and indexes below start at the first accepted call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/device/DesignEventAnalytics.h"
#include "platform/device/LabelEventAnalytics.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/Json.h"

namespace Engine {
namespace {

using Testing::LogCapture;
using Testing::TempFolder;

// Expects a newline after each line, as the recorder writes it. In a text of two lines of 10
// characters, the first ends at 10 and the second starts at 11.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::string text = TempFolder::ReadBytes(file);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(Json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

TEST(Analytics, StandInsRecordEventsWithKeyChannelAndUserAndAppendJsonLines) {
    TempFolder folder;
    LabelEventAnalytics label(folder / "analytics/label.jsonl");
    DesignEventAnalytics design(folder / "analytics/design.jsonl");
    LogCapture log;

    label.Event("FirstCheckSchedule", "[109001001/序章]");  // before Start: dropped
    design.DesignEvent("FinishSchedule:109001001");         // before Initialize: dropped
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    label.Start("0123456789abcdef01234567", "HuaWei");
    label.SignIn("user-7");
    label.Event("FirstCheckSchedule", "[109001001/序章]");
    label.Event("UserBuy", {{"item", "Flower玫瑰"}}, 3);
    label.Bonus(12, 5);
    // Set before Initialize, so the initialize event carries the user id too.
    design.SetCustomUserId("user-7");
    design.Initialize();
    design.DesignEvent("FinishSchedule:109001001");
    design.ResourceEvent(ResourceFlow::Sink, "GCoin", 30, "Flower", "玫瑰");

    const auto& events = label.Recorder().Events();
    // Start, SignIn, two Event calls and Bonus make five; the call before Start is not among them,
    // so index 2 is the first accepted Event.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2].name, "FirstCheckSchedule");
    EXPECT_EQ(events[2].parameters, (Json{{"label", "[109001001/序章]"}}));
    EXPECT_EQ(events[2].appKey, "0123456789abcdef01234567");
    EXPECT_EQ(events[2].channel, "HuaWei");
    EXPECT_EQ(events[2].userId, "user-7");
    EXPECT_EQ(events[3].parameters, (Json{{"attributes", {{"item", "Flower玫瑰"}}}, {"value", 3}}));
    EXPECT_EQ(label.Recorder().EventsNamed("UserBuy").size(), 1u);

    std::vector<Json> labelLines = ReadLines(folder / "analytics/label.jsonl");
    ASSERT_EQ(labelLines.size(), events.size());
    // Comparing parsed values makes the check independent of how the writer orders or spaces a
    // line.
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(labelLines[i], AnalyticsRecorder::ToJson(events[i]));

    std::vector<Json> designLines = ReadLines(folder / "analytics/design.jsonl");
    ASSERT_EQ(designLines.size(), 3u);
    EXPECT_EQ(designLines[1]["name"], "FinishSchedule:109001001");
    EXPECT_EQ(designLines[1]["userId"], "user-7");
    EXPECT_EQ(designLines[2]["parameters"], (Json{{"flow", "sink"},
                                                  {"currency", "GCoin"},
                                                  {"amount", 30.0},
                                                  {"itemType", "Flower"},
                                                  {"itemId", "玫瑰"}}));
}

}  // namespace
}  // namespace Engine

/*
 * Checks how mails, notices and calendar days are read from JSON, covering good input, tolerated
 * gaps and input that must fail. The mail tests share a fixture that fixes the time zone, the
 * clock and the known item records, and its Read helper takes a JSON text through parsing and the
 * factory in one call. Expected dates are therefore exact values that do not depend on the
 * machine. Notices and calendar days need no records or clock, so their test sets up only the
 * zone.
 */
#include "definitions/defined/Mail.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/testing/ManualDateTime.h"
#include "platform/core/TimeZone.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Defined {
namespace {

using TK::GameBase::BaseConfig;

// Stands in for the item tables. An id that is not in the map gives null, the case in which the
// factory leaves a reward out. A std::map does not move its elements, so a pointer handed out
// stays valid when more records are added.
class MapGetter final : public TK::Interface::IConfigGetter {
public:
    std::map<std::int32_t, BaseConfig> records;
    const BaseConfig* GetBaseConfig(std::int32_t id) const override {
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    }
};

class MailJsonTest : public ::testing::Test {
protected:
    // At UTC+8, midnight UTC reads as 08:00 local time, which is why the expected dates below
    // carry hour 8. The two records are the only ids that rewards can resolve to.
    MailJsonTest() : zone_(Engine::TimeSpan::FromHours(8)) {
        getter_.records[108001002].Id = 108001002;
        getter_.records[108002001].Id = 108002001;
    }

    // Can fail in two places: the text is not valid JSON, or the factory rejects a member. Both
    // come back as the same kind of Error.
    Engine::Result<std::unique_ptr<Mail>> Read(const std::string& json) {
        auto value = Engine::JsonValue::Parse(json);
        if (!value) return value.GetError();
        return Mail::Factory(getter_).FromJson(*value, clock_);
    }

    // Declared first, so the zone is already in force when clock_ is built and is removed only
    // after clock_ is gone.
    Engine::TimeZoneOverride zone_;
    MapGetter getter_;
    TK::Testing::ManualDateTime clock_{
        Engine::DateTime(2026, 7, 15, 9, 30, 0, 0, Engine::DateTimeKind::Local)};
};

TEST_F(MailJsonTest, AWholeMailReadsItsFieldsDatesAndRewards) {
    // The value of "props" is a quoted text with escaped quotes inside, not a nested array.
    auto mail = Read(R"({"id": 7, "title": "补偿", "content": "抱歉", "sender": "运营", "read": 1, "award": 0,
        "startTime": 1767225600000, "expiredTime": 1767312000000,
        "props": "[{\"propId\": \"108001002\", \"count\": 30}, {\"propId\": \"108002001\", \"count\": 2}]"})");
    ASSERT_TRUE(mail) << mail.GetError().Message();
    const Mail& m = **mail;
    EXPECT_EQ(m.Id, 7);
    EXPECT_EQ(m.Title, "补偿");
    EXPECT_TRUE(m.HasRead);
    EXPECT_FALSE(m.HasClaimed);
    // 1767225600000 ms is 2026-01-01 00:00 UTC, hence 08:00 here.
    EXPECT_EQ(m.StartDate, Engine::DateTime(2026, 1, 1, 8, 0, 0, 0, Engine::DateTimeKind::Local));
    ASSERT_EQ(m.Rewards.size(), 2u);
    // Compares addresses: the reward refers to the getter's own record, so the getter has to
    // outlive the mail.
    EXPECT_EQ(m.Rewards[0]->Item.Get(), getter_.GetBaseConfig(108001002));
    EXPECT_EQ(m.Rewards[0]->Num, 30);
    EXPECT_TRUE(m.RewardsAttached());
}

TEST_F(MailJsonTest, MissingOrUnusableDatesAndPropsFallBack) {
    const std::string base = R"("id": 1, "title": "t", "content": "c", "sender": "s", "read": 0, "award": 1)";
    // The three variants cover absent dates, a zero and a text, and a negative start with no
    // expiry. All must give the same defaults.
    for (const std::string& extra : {std::string(), std::string(R"(, "startTime": 0, "expiredTime": "soon")"),
                                     std::string(R"(, "startTime": -5, "props": "")")}) {
        SCOPED_TRACE(extra);
        auto mail = Read("{" + base + extra + "}");
        ASSERT_TRUE(mail) << mail.GetError().Message();
        // The clock stands at 15 July 09:30, so yesterday and tomorrow are 14 and 16 July, both at
        // 00:00 and without the time of day.
        EXPECT_EQ((*mail)->StartDate, Engine::DateTime(2026, 7, 14, 0, 0, 0, 0, Engine::DateTimeKind::Local));
        EXPECT_EQ((*mail)->ExpireDate,
                  Engine::DateTime(2026, 7, 16, 0, 0, 0, 0, Engine::DateTimeKind::Local));
        EXPECT_FALSE((*mail)->RewardsAttached());
        EXPECT_TRUE((*mail)->HasClaimed);
    }
}

TEST_F(MailJsonTest, DamagedMailsAreErrorsThatNameTheMember) {
    const std::string base = R"("title": "t", "content": "c", "sender": "s", "read": 0, "award": 0)";
    struct Case {
        std::string json;
        std::string mentions;
    };
    // Each case breaks one thing: an id that is absent or a text, a title that is a number, a
    // propId that is a number or has trailing letters, a missing count, an unfinished props array,
    // props that is not a text. The last object is never closed, so it already fails in Read's own
    // parse.
    const std::vector<Case> cases = {
        {"{" + base + "}", "id"},
        {R"({"id": "7", )" + base + "}", "id"},
        {R"({"id": 7, "title": 5, "content": "c", "sender": "s", "read": 0, "award": 0})", "title"},
        {R"({"id": 7, )" + base + R"(, "props": "[{\"propId\": 108001002, \"count\": 1}]"})", "propId"},
        {R"({"id": 7, )" + base + R"(, "props": "[{\"propId\": \"12abc\", \"count\": 1}]"})", "propId"},
        {R"({"id": 7, )" + base + R"(, "props": "[{\"propId\": \"108001002\"}]"})", "count"},
        {R"({"id": 7, )" + base + R"(, "props": "[{\"propId\": \"1\", \"count\": 1},"})", "props"},
        {R"({"id": 7, )" + base + R"(, "props": 3})", "props"},
        {R"({"id": 7, )" + base, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto mail = Read(c.json);
        // Has to be fatal, since GetError below is meaningful only for a failed read.
        ASSERT_FALSE(mail);
        EXPECT_NE(mail.GetError().Message().find(c.mentions), std::string::npos) << mail.GetError().Message();
    }
}

TEST_F(MailJsonTest, RewardsOfUnknownRecordsAreLeftOutWithAWarningNamingMailAndId) {
    // Must exist before Read runs, or the warning would be logged before anything captures it.
    Engine::Testing::LogCapture log;
    auto mail = Read(R"({"id": 42, "title": "t", "content": "c", "sender": "s", "read": 0, "award": 0,
        "props": "[{\"propId\": \"999001001\", \"count\": 1}, {\"propId\": \"108002001\", \"count\": 5}]"})");
    ASSERT_TRUE(mail);
    // Two entries went in and the first was dropped, so the known item now sits at index 0.
    ASSERT_EQ((*mail)->Rewards.size(), 1u);
    EXPECT_EQ((*mail)->Rewards[0]->Item.Get()->Id, 108002001);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Mail]mail 42: reward 999001001 names no record"));
}

TEST(NoticeAndHolidayTest, NoticesAndHolidayDaysReadStrictly) {
    Engine::TimeZoneOverride zone(Engine::TimeSpan::FromHours(8));
    auto notice = Engine::JsonValue::Parse(
        R"({"notice": "维护", "orderId": 2, "startTime": 1767225600000, "endTime": 1767312000000})");
    ASSERT_TRUE(notice);
    auto n = Notice::FromJson(*notice);
    ASSERT_TRUE(n) << n.GetError().Message();
    EXPECT_EQ(n->Order, 2);
    EXPECT_EQ(n->ExpireDate, Engine::DateTime(2026, 1, 2, 8, 0, 0, 0, Engine::DateTimeKind::Local));
    // A search from position 0 that must answer 0 is a prefix test; the rest of the text, with its
    // dates, is left open.
    EXPECT_EQ(n->ToString().rfind("[Notice 2 / ", 0), 0u);
    // In turn: no endTime, a notice that is a number, and an order of 2.5, which is not an
    // integer.
    for (const char* bad : {R"({"notice": "x", "orderId": 2, "startTime": 1})", R"({"notice": 1, "orderId": 2,
            "startTime": 1, "endTime": 2})",
                            R"({"notice": "x", "orderId": 2.5, "startTime": 1, "endTime": 2})"}) {
        auto json = Engine::JsonValue::Parse(bad);
        ASSERT_TRUE(json);
        EXPECT_FALSE(Notice::FromJson(*json)) << bad;
    }

    // Builds an object with every member except "holiday" and leaves it open after a comma, so
    // each use below can append its own last member and the closing brace.
    std::string day = "{";
    for (const char* key : {"year", "month", "date", "yearweek", "yearday", "lunar_year", "lunar_month",
                            "lunar_date", "lunar_yearday", "week", "weekend", "workday", "holiday_or",
                            "holiday_overtime", "holiday_today", "holiday_legal", "holiday_recess"})
        day += std::string("\"") + key + "\": 1, ";
    // Only 10 means no holiday; 11 and even 0 count as one.
    for (auto [holiday, expected] : std::vector<std::pair<int, bool>>{{10, false}, {11, true}, {0, true}}) {
        auto json = Engine::JsonValue::Parse(day + "\"holiday\": " + std::to_string(holiday) + "}");
        ASSERT_TRUE(json);
        auto info = HolidayInfo::FromJson(*json);
        ASSERT_TRUE(info) << info.GetError().Message();
        EXPECT_EQ(info->IsHoliday(), expected);
        EXPECT_EQ(info->lunar_yearday, 1);
    }
    // The extra member closes the object properly, so the missing "holiday" is the only reason
    // left for the failure.
    auto noHoliday = Engine::JsonValue::Parse(day + "\"extra\": 1}");
    ASSERT_TRUE(noHoliday);
    EXPECT_FALSE(HolidayInfo::FromJson(*noHoliday));
    auto partial = Engine::JsonValue::Parse(R"({"year": 2026})");
    ASSERT_TRUE(partial);
    EXPECT_FALSE(HolidayInfo::FromJson(*partial));
}

}  // namespace
}  // namespace Brevant::Defined

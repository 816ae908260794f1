#include "framework/helpers/ConvertHelper.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "framework/helpers/TkHelper.h"
#include "framework/helpers/UDateTime.h"
#include "platform/core/TimeZone.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::ConvertHelper {
namespace {

TEST(ConvertHelperTest, NumbersInOrdinaryAndFinancialCharacters) {
    struct Case {
        std::int32_t n;
        const char* ordinary;
        const char* financial;
    } cases[] = {
        {0, "零", "零"},
        {10, "十", "拾"},
        {11, "十一", "拾壹"},
        {15, "十五", "拾伍"},
        {19, "十九", "拾玖"},
        {20, "二十", "贰拾"},
        {23, "二十三", "贰拾叁"},
        {40, "四十", "肆拾"},
        {99, "九十九", "玖拾玖"},
        {100, "不支持>=100的数", "不支持>=100的数"},
        {-1, "不支持负数", "不支持负数"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertHelper::NumberToChinese(c.n), c.ordinary) << c.n;
        EXPECT_EQ(ConvertHelper::NumberToGreatChinese(c.n), c.financial) << c.n;
    }
}

TEST(ConvertHelperTest, MonthsAndLunarDaysRefuseIndicesOutsideTheirTables) {
    EXPECT_EQ(ConvertHelper::ToChineseMonth(1), "一月");
    EXPECT_EQ(ConvertHelper::ToChineseMonth(12), "十二月");
    struct Day {
        std::int32_t d;
        const char* text;
    } days[] = {{0, ""},      {1, "一"},    {10, "十"}, {11, "十一"}, {20, "廿"},
                {21, "廿一"}, {29, "廿九"}, {30, "卅"}, {31, "卅一"}, {39, "卅九"}};
    for (const Day& d : days) EXPECT_EQ(ConvertHelper::ToLunarDay(d.d), d.text) << d.d;
    for (std::int32_t bad : {0, 13, -1})
        EXPECT_THROW(ConvertHelper::ToChineseMonth(bad), std::out_of_range) << bad;
    for (std::int32_t bad : {40, -1}) EXPECT_THROW(ConvertHelper::ToLunarDay(bad), std::out_of_range) << bad;
}

TEST(ConvertHelperTest, RelationNamesAndUnknownRelation) {
    using R = TK::Defined::NumericRelation;
    EXPECT_EQ(ConvertHelper::NumericRelationName(R::GreaterThanOrEqual), "大于等于");
    EXPECT_EQ(ConvertHelper::NumericRelationName(R::Equal), "等于");
    Engine::Testing::LogCapture log;
    EXPECT_EQ(ConvertHelper::NumericRelationName(static_cast<R>(9)), "无效");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[IsNumericRelationMet] unsupported operator! 9"));
}

TEST(ConvertHelperTest, UnixTimeIsShownInTheLocalZone) {
    Engine::TimeZoneOverride zone(Engine::TimeSpan::FromHours(8));
    const Engine::DateTime local = ConvertHelper::UnixTimeToLocalTime(0);
    EXPECT_EQ(local.Year(), 1970);
    EXPECT_EQ(local.Hour(), 8);
    EXPECT_EQ(local.Kind(), Engine::DateTimeKind::Local);
}

TEST(DateTimeUtilsTest, WeekdaysAndTicks) {
    using TK::DateTimeUtils::DateTimeUtils;
    EXPECT_EQ(DateTimeUtils::DayOfWeek(Engine::DateTime(2026, 12, 27)), "周日");
    EXPECT_EQ(DateTimeUtils::DayOfWeek(Engine::DateTime(2026, 12, 26)), "周六");
    EXPECT_EQ(DateTimeUtils::Seconds2Ticks(1), 10'000'000);
}

TEST(UDateTimeTest, StoredTextReadsBackAndBadTextIsTheSmallestDate) {
    Brevant::Defined::DateTimeUtils::UDateTime u;
    u._dateTime = "07/15/2021 00:00:00";
    u.OnAfterDeserialize();
    EXPECT_EQ(static_cast<Engine::DateTime>(u), Engine::DateTime(2021, 7, 15));
    u.OnBeforeSerialize();
    EXPECT_EQ(u._dateTime, "07/15/2021 00:00:00");
    EXPECT_EQ(u.ToString(), "07/15/2021 00:00:00");
    for (const char* bad : {"", "not a date"}) {
        u._dateTime = bad;
        u.OnAfterDeserialize();
        EXPECT_EQ(u.dateTime, Engine::DateTime::MinValue()) << bad;
    }
}

TEST(TkHelperTest, AnchorPoints) {
    using A = TK::Defined::AnchorPointType;
    using TK::Assitance::TkHelper;
    struct Case {
        A type;
        float x, y;
    } cases[] = {{A::BottomLeft, 0, 0},    {A::BottomCenter, 0.5f, 0},      {A::BottomRight, 1, 0},
                 {A::CenterLeft, 0, 0.5f}, {A::Center, 0.5f, 0.5f},         {A::CenterRight, 1, 0.5f},
                 {A::TopLeft, 0, 1},       {A::TopCenter, 0.5f, 1},         {A::TopRight, 1, 1},
                 {A::Custom, 0.5f, 0.5f},  {static_cast<A>(42), 0.5f, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_EQ(TkHelper::AnchorPointByAnchorType(c.type), Engine::Vector2(c.x, c.y))
            << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace TK::ConvertHelper

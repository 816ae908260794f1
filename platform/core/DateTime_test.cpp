/*
 * Checks DateTime against known calendar facts, text forms and time zone conversions, together
 * with the TimeSpan, clock and zone code it works with. Tables of cases run through loops that
 * stream the input into the failure message. Equality looks at ticks only, so Kind gets its own
 * check where it matters. Tests that need a local zone or a set time install a TimeZoneOverride or
 * ManualClock for one scope, and the end of that scope brings the previous one back.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/TimeZone.h"

namespace Engine {
namespace {

// A plain aggregate with no checks, so the tables can hold dates that do not exist, such as 29
// February 2023.
struct Ymd {
    int y, m, d;
};

DateTime D(Ymd v) {
    return DateTime(v.y, v.m, v.d);
}

void ExpectDate(const DateTime& t, Ymd v) {
    EXPECT_EQ(t.Year(), v.y);
    EXPECT_EQ(t.Month(), v.m);
    EXPECT_EQ(t.Day(), v.d);
}

TEST(DateTimeTest, TicksMatchTheCalendar) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 999 ms fills all but the last 0.9999 ms of the range, which is 9999 ticks of 100 ns.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime(2024, 2, 5).DayOfWeek(), DayOfWeek::Monday);
    // Day 0 is a Monday: DayOfWeek() adds 1 to the day number before taking it modulo 7, so 0
    // gives 1.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);

    const DateTime t(2024, 2, 29, 13, 45, 59, 321, DateTimeKind::Local);
    const DateTime back(t.Ticks(), t.Kind());
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    ExpectDate(back, {2024, 2, 29});
    EXPECT_EQ(back.Hour(), 13);
    EXPECT_EQ(back.Minute(), 45);
    EXPECT_EQ(back.Second(), 59);
    EXPECT_EQ(back.Millisecond(), 321);
    EXPECT_EQ(back.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(back.TimeOfDay(), TimeSpan(0, 13, 45, 59, 321));
}

TEST(DateTimeTest, EveryDayRoundTripsThroughItsComponents) {
    // Walks the whole range a day at a time in steps that visit every month and leap rule.
    int expectedWeekday = static_cast<int>(DayOfWeek::Monday);
    // Years 1 to 9999 have 3'652'059 days, so the last valid day number is 3'652'058. A step of 7
    // lands on the same weekday each time, which is why expectedWeekday stays Monday.
    for (std::int64_t day = 0; day < 3'652'059; day += 7) {
        const DateTime t(day * TimeSpan::TicksPerDay);
        const auto rebuilt = DateTime::TryCreate(t.Year(), t.Month(), t.Day());
        ASSERT_TRUE(rebuilt.has_value()) << day;
        ASSERT_EQ(rebuilt->Ticks(), t.Ticks()) << day;
        ASSERT_EQ(static_cast<int>(t.DayOfWeek()), expectedWeekday) << day;
    }
}

TEST(DateTimeTest, InvalidComponentsAreRefused) {
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 below has one.
    // Years 0 and 10000 lie just outside the range.
    for (const Ymd v : {Ymd{2023, 2, 29}, Ymd{1900, 2, 29}, Ymd{2024, 4, 31}, Ymd{2024, 13, 1}, Ymd{0, 1, 1},
                        Ymd{10000, 1, 1}, Ymd{2024, 1, 0}}) {
        EXPECT_FALSE(DateTime::TryCreate(v.y, v.m, v.d).has_value()) << v.y << "-" << v.m << "-" << v.d;
        EXPECT_EQ(D(v), DateTime::MinValue());
    }
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24).has_value());
}

TEST(DateTimeTest, DayAndMonthArithmeticAcrossBoundaries) {
    const struct {
        Ymd start;
        int days;
        Ymd expected;
    } dayCases[] = {
        {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2024, 2, 28}, 2, {2024, 3, 1}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},  {{1900, 2, 28}, 1, {1900, 3, 1}},
        {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2024, 1, 1}, -1, {2023, 12, 31}},
        {{2024, 1, 1}, 366, {2025, 1, 1}},
    };
    for (const auto& c : dayCases) ExpectDate(D(c.start).AddDays(c.days), c.expected);

    const struct {
        Ymd start;
        int months;
        Ymd expected;
    } monthCases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},    {{2023, 1, 31}, 1, {2023, 2, 28}},
        {{2024, 12, 15}, 1, {2025, 1, 15}},   {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2024, 1, 15}, -13, {2022, 12, 15}},
    };
    // January 2024 minus 13 months is December 2022: 13 / 12 gives one year, and the month left
    // over must borrow a second one.
    for (const auto& c : monthCases) ExpectDate(D(c.start).AddMonths(c.months), c.expected);
    ExpectDate(D({2024, 2, 29}).AddYears(1), {2025, 2, 28});
    EXPECT_EQ(DateTime(2024, 1, 31, 10, 30, 0).AddMonths(1).TimeOfDay(), TimeSpan(10, 30, 0));

    EXPECT_EQ((D({2024, 3, 1}) - D({2024, 2, 28})).TotalDays(), 2.0);
    EXPECT_EQ(DateTime(2024, 2, 5, 23, 0, 0).AddHours(2), DateTime(2024, 2, 6, 1, 0, 0));
    EXPECT_EQ(D({2024, 2, 5}).AddSeconds(1.5).Millisecond(), 500);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddYears(-5), DateTime::MinValue());
    EXPECT_LT(D({2024, 2, 5}), D({2024, 2, 6}));
}

TEST(DateTimeTest, ParsesAndFormatsTheStoredForms) {
    // Each text has exactly the digits its pattern asks for, because the loop also formats the
    // parsed value back and compares it with the text. A "yy" of 24 is read as 2024, and 2:03 PM
    // becomes hour 14.
    const struct {
        const char* text;
        const char* format;
        DateTime expected;
    } good[] = {
        {"2024-02-05", "yyyy-MM-dd", DateTime(2024, 2, 5)},
        {"2024-02-29", "yyyy-MM-dd", DateTime(2024, 2, 29)},
        {"2024-02-05 14:03:07", "yyyy-MM-dd HH:mm:ss", DateTime(2024, 2, 5, 14, 3, 7)},
        {"2019/05/03", "yyyy/MM/dd", DateTime(2019, 5, 3)},
        {"07/15/2021 00:00:00", "MM/dd/yyyy HH:mm:ss", DateTime(2021, 7, 15)},
        {"2402051407", "yyMMddHHmm", DateTime(2024, 2, 5, 14, 7, 0)},
        {"14:03:07.042 05.02.2024", "HH:mm:ss.fff dd.MM.yyyy", DateTime(2024, 2, 5, 14, 3, 7, 42)},
        {"2:03 PM Feb 5 2024", "h:mm tt MMM d yyyy", DateTime(2024, 2, 5, 14, 3, 0)},
    };
    for (const auto& c : good) {
        const auto parsed = DateTime::ParseExact(c.text, c.format);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->ToString(c.format), c.text);
    }

    // Parse, tested further down, accepts 2024-2-5 and surrounding blanks, but ParseExact refuses
    // both. In the last row the text is fine and the pattern is at fault, with a quote that is
    // never closed.
    const struct {
        const char* text;
        const char* format;
    } bad[] = {
        {"2024-02-30", "yyyy-MM-dd"},  {"2024-2-5", "yyyy-MM-dd"},
        {"2024-02-05 ", "yyyy-MM-dd"}, {"", "yyyy-MM-dd"},
        {"2024/02/05", "yyyy-MM-dd"},  {"2024-02-05 24:00:00", "yyyy-MM-dd HH:mm:ss"},
        {"20x4-02-05", "yyyy-MM-dd"},  {"2024-02-05", "yyyy-MM-dd'"},
    };
    for (const auto& c : bad) EXPECT_FALSE(DateTime::ParseExact(c.text, c.format).has_value()) << c.text;

    const struct {
        const char* text;
        DateTime expected;
    } loose[] = {
        {"2024-02-05", DateTime(2024, 2, 5)},
        {" 2024-2-5 ", DateTime(2024, 2, 5)},
        {"2024/02/05 14:03", DateTime(2024, 2, 5, 14, 3, 0)},
        {"2024-02-05T14:03:07.5", DateTime(2024, 2, 5, 14, 3, 7, 500)},
        {"07/15/2021 00:00:00", DateTime(2021, 7, 15)},
    };
    for (const auto& c : loose) {
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // An hour needs its minutes, so "14" alone is refused, and text left over after a complete
    // time fails the whole parse.
    for (const char* text : {"", "garbage", "2024-13-01", "2024-02-05 14", "2024-02-05 14:03 extra"})
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;

    EXPECT_EQ(DateTime(2021, 7, 15).ToString(), "07/15/2021 00:00:00");
    EXPECT_EQ(DateTime(2024, 2, 5).ToString("Q"), "");
}

TEST(TimeSpanTest, ComponentsTotalsAndSaturation) {
    const TimeSpan s(1, 2, 5, 30);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 5);
    EXPECT_EQ(s.Seconds(), 30);
    EXPECT_DOUBLE_EQ(s.TotalHours(), 26 + 5.0 / 60 + 30.0 / 3600);
    const TimeSpan negative = -TimeSpan::FromMinutes(90);
    // -90 minutes splits into -1 hour and -30 minutes: both parts carry the sign, instead of -2
    // hours and +30 minutes.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // A millisecond has 10'000 ticks, so this is half a tick, and the half goes up to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);  // rounds to the nearest tick
    EXPECT_EQ(TimeSpan::FromSeconds(1).Ticks(), 10'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue());
    // 2^62 fits in 64 bits, but a plain 64-bit multiplication by the 864'000'000'000 ticks of a
    // day would wrap to 0, so the result must saturate without relying on the wrapped product.
    EXPECT_EQ(TimeSpan::FromDays(std::int64_t{1} << 62), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromDays(1), TimeSpan::MaxValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(0, 59, 59).ToString(), "00:59:59");
    EXPECT_EQ(TimeSpan::FromTicks(-1).ToString(), "-00:00:00.0000001");
}

TEST(DateTimeTest, UnixTimeIsCountedFromUtc) {
    const TimeZoneOverride china(TimeSpan::FromHours(8));
    const DateTime epoch = DateTime::FromUnixTimeMilliseconds(0);
    EXPECT_EQ(epoch, DateTime(1970, 1, 1));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    const DateTime local = epoch.ToLocalTime();
    EXPECT_EQ(local, DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUnixTimeSeconds(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 1, 0).ToUnixTimeMilliseconds(),
              1000);                                                            // unspecified counts as local
    // Division that truncates toward zero would give 0 here.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeSeconds(), -1);  // rounds down
    // The count is 06:03:47 UTC on that day, and the +8 offset makes it 14:03:47.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1707113027).ToLocalTime(), DateTime(2024, 2, 5, 14, 3, 47));
}

TEST(ClockTest, NowComesFromTheInstalledClockInTheInjectedZone) {
    const TimeZoneOverride china(TimeSpan::FromHours(8));
    {
        // The start is given in local time: 23:59:59 at +8 is 15:59:59 UTC, so the expected values
        // depend on the zone override above.
        ManualClock clock(DateTime(2024, 2, 5, 23, 59, 59, 0, DateTimeKind::Local));
        EXPECT_EQ(DateTime::Now(), DateTime(2024, 2, 5, 23, 59, 59));
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 2, 5, 15, 59, 59));
        EXPECT_EQ(DateTime::Today(), DateTime(2024, 2, 5));
        clock.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(DateTime::Today(), DateTime(2024, 2, 6));
        {
            ManualClock inner(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
            EXPECT_EQ(DateTime::Now(), DateTime(2000, 1, 1, 8, 0, 0));
        }
        // The inner clock has gone, and the outer one shows again with its one-second advance
        // kept.
        EXPECT_EQ(DateTime::Today(), DateTime(2024, 2, 6));
    }
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);  // back on the system clock
}

TEST(TimeZoneTest, NamedZonesFollowDaylightSaving) {
    const TimeZoneOverride newYork("America/New_York");
    ASSERT_TRUE(newYork.IsValid());
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 7, 1, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 1, 1, 7, 0, 0));
    // Skipped (02:30 on 10 March) and repeated (01:30 on 3 November) hours take standard time.
    EXPECT_EQ(DateTime(2024, 3, 10, 2, 30, 0).ToUniversalTime(), DateTime(2024, 3, 10, 7, 30, 0));
    // 01:30 comes twice that night, at 05:30 and at 06:30 UTC; the standard offset of -5 picks the
    // second.
    EXPECT_EQ(DateTime(2024, 11, 3, 1, 30, 0).ToUniversalTime(), DateTime(2024, 11, 3, 6, 30, 0));
    EXPECT_EQ(DateTime(2024, 7, 1, 8, 0, 0, 0, DateTimeKind::Local).ToString("zzz K"), "-04:00 -04:00");
    {
        const TimeZoneOverride shanghai("Asia/Shanghai");
        EXPECT_EQ(DateTime(2024, 7, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 8);
        // Overrides nest and the newest one counts: midnight UTC at -3 is 21:00 of the day before.
        // Leaving the block undoes both in reverse order, back to New York.
        const TimeZoneOverride fixed(TimeSpan::FromHours(-3));
        EXPECT_EQ(DateTime(2024, 7, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 21);
    }
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 8);  // restored

    // An unknown zone, two paths and an empty name are refused. Conversion then goes by UTC, not
    // by the New York zone still in scope: 12:00 stays 12:00.
    for (const char* name : {"Not/AZone", "../../etc/passwd", "/etc/localtime", ""}) {
        const TimeZoneOverride bad(name);
        EXPECT_FALSE(bad.IsValid()) << name;
        EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 12) << name;
    }
}

}  // namespace
}  // namespace Engine

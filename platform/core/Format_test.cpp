/*
 * Checks the text formatter by running real patterns and comparing the results with literal
 * expected text. Most tests pass a table of rows to one shared helper, while the malformed
 * patterns use a loop of their own. Small local types stand in for caller objects, so the argument
 * packing is exercised along with the formatting. The closing checks also cover the bool results
 * and what is left in a caller's string after success and failure.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Case {
    std::string actual;
    const char* expected;
};

// The Format calls have all run by the time the vector is built, so this only compares. EXPECT_EQ
// lets the loop go on after a mismatch, and the zero-based index is needed because every row fails
// at the same source line.
void ExpectAll(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

// Has only a ToString() without parameters, so AppendCustom drops any format. It calls Format
// while an outer Format is running, which works because each call builds its own string. 1205
// splits into 12 and 5, and D2 pads the 5: "12.05元".
struct Money {
    int cents;
    std::string ToString() const { return Format("{0}.{1:D2}元", cents / 100, cents % 100); }
};

// ToString needs an argument here, so AppendCustom takes its format branch. Echoing the format
// shows that exactly the text after the colon arrives.
struct Tagged {
    std::string ToString(std::string_view format) const { return "tag:" + std::string(format); }
};

// With no ToString(Level) to be found, MakeArg falls through to its enum branch and packs the
// underlying int. Adding such a function in this namespace would change the "1" row.
enum class Level { Error = 0, Warning = 1 };

// X depends on the width MakeArg records from sizeof: -1 gives 8 digits as int, 16 as int64_t and
// 2 as int8_t. The D width counts digits without the sign, so -5 becomes "-05".
TEST(FormatTest, IntegerFormatsTheGameUses) {
    ExpectAll({
        {Format("{0:D2}", 5), "05"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D}", 0), "0"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", -1234), "-1,234"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:N0}", std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Format("{0:N}", 1234), "1,234.00"},
        {Format("{0:F1}", 5), "5.0"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format("{0:X}", std::int8_t{-1}), "FF"},
        {Format("{0:G3}", 12345), "1.23E+04"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0:P0}", 1), "100 %"},
        {Format("{0}", Level::Warning), "1"},
    });
}

// A negative that rounds to zero keeps its sign here ("-0.00"), unlike in custom patterns. P
// scales by 100 before rounding, so 0.125 with P1 is "12.5 %".
TEST(FormatTest, FloatingPointRoundsHalfAwayFromZeroOnTheExactValue) {
    ExpectAll({
        {Format("{0:F1}", 2.25), "2.3"},    // exactly halfway
        {Format("{0:F1}", 2.35), "2.4"},    // just above halfway in binary
        {Format("{0:F2}", 1.005), "1.00"},  // just below halfway in binary
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F0}", -2.5), "-3"},
        {Format("{0:F0}", 0.4), "0"},
        {Format("{0:F2}", -0.001), "-0.00"},
        {Format("{0:F1}", 99.96), "100.0"},
        {Format("{0:N2}", 1234.5), "1,234.50"},
        {Format("{0:P1}", 0.125), "12.5 %"},
        {Format("{0:E2}", 12345.678), "1.23E+004"},
        {Format("{0:e}", 0.0), "0.000000e+000"},
        {Format("{0:F3}", 0.1f), "0.100"},
    });
}

TEST(FormatTest, FloatingPointDefaultIsShortestRoundTrip) {
    ExpectAll({
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3.0f), "0.33333334"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {Format("{0}", 100.0), "100"},
        {Format("{0}", -60.0), "-60"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", 1e-5), "1E-05"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 123456.0), "123456"},
        {Format("{0}", -0.0), "-0"},
        {Format("{0}", 0.5f), "0.5"},
        {Format("{0}", std::nan("")), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {Format("{0:G3}", 3.14159), "3.14"},
    });
}

// A comma after the last digit placeholder divides by 1000: 1234567 becomes 1234.567, rounded to
// "1,235K". The second section of a pattern gets the magnitude without a minus, so -1.5 gives
// "(1.50)".
TEST(FormatTest, CustomNumericPatterns) {
    ExpectAll({
        {Format("{0:0.00}", 3.14159), "3.14"},
        {Format("{0:0.00}", 1.005), "1.01"},  // custom patterns see 15 significant digits first
        {Format("{0:00}", 7), "07"},
        {Format("{0:000}", 1234), "1234"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:#,##0.00}", 1234.5), "1,234.50"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:0.#}", 2.0), "2"},
        {Format("{0:0.0#}", 2.0), "2.0"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:#,##0,K}", 1234567), "1,235K"},
        {Format("{0:0.00;(0.00)}", -1.5), "(1.50)"},
        {Format("{0:0;-0;zero}", 0), "zero"},
        {Format("{0:0.0}", -0.01), "0.0"},
        {Format("{0:'#'0}", 5), "#5"},
    });
}

TEST(FormatTest, DatesAndSpans) {
    const DateTime t(2024, 2, 5, 14, 3, 7, 42);
    // 1 day, 2 hours, 5 minutes, 30 seconds. The one-digit hour tells the padded "c" form
    // (1.02:05:30) from "g" (1:2:05:30).
    const TimeSpan span(1, 2, 5, 30);
    ExpectAll({
        {Format("{0:HH:mm:ss.fff}", t), "14:03:07.042"},
        {Format("{0:yyyy-MM-dd}", t), "2024-02-05"},
        {Format("{0:yyyy-MM-dd HH:mm:ss}", t), "2024-02-05 14:03:07"},
        {Format("{0:yyMMddHHmm}", t), "2402051403"},
        {Format("{0:yyyy/MM/dd}", t), "2024/02/05"},
        {Format("{0}", t), "02/05/2024 14:03:07"},
        {Format("{0:dddd, MMM d}", t), "Monday, Feb 5"},
        {Format("{0:h:mm tt}", t), "2:03 PM"},
        {Format("{0:s}", t), "2024-02-05T14:03:07"},
        {Format("{0:HH:mm:ss.FFF}", DateTime(2024, 2, 5, 14, 3, 7)), "14:03:07"},
        {Format("{0:'at' H\\h}", t), "at 14h"},
        {Format("{0}", span), "1.02:05:30"},
        {Format("{0:c}", -TimeSpan::FromSeconds(90)), "-00:01:30"},
        {Format("{0:hh\\:mm\\:ss}", span), "02:05:30"},
        {Format("{0:g}", span), "1:2:05:30"},
        {Format("{0:%d}", span), "1"},
        {Format("{0:mm':'ss'.'ff}", TimeSpan::FromMilliseconds(61250)), "01:01.25"},
    });
}

TEST(FormatTest, TextsBoolsAndObjects) {
    // A typed null pointer takes a different MakeArg branch from the nullptr literal; both end as
    // a Null argument and print nothing.
    const char* missing = nullptr;
    ExpectAll({
        {Format("{0}|{1}", true, false), "True|False"},
        {Format("{0}", std::string("中文")), "中文"},
        {Format("{0}", std::string_view("view")), "view"},
        {Format("[{0}]", missing), "[]"},
        {Format("{0}{1}", 'A', U'中'), "A中"},
        {Format("{0:D2}", "text"), "text"},  // texts ignore the format
        {Format("{0}", Money{1205}), "12.05元"},
        {Format("{0:abc}", Tagged{}), "tag:abc"},
        {Format("{0}", nullptr), ""},
    });
}

// "中文" is six UTF-8 bytes but two UTF-16 units, so width 4 adds two spaces. The emoji is one code
// point but two units, so width 3 adds one.
TEST(FormatTest, PatternsAlignmentAndEscapes) {
    ExpectAll({
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0,4}]", "中文"), "[  中文]"},  // widths count UTF-16 units
        {Format("[{0,3}]", "😀"), "[ 😀]"},
        {Format("[{0 , 3:D2}]", 7), "[ 07]"},
        {Format("[{0,1}]", "long"), "[long]"},
        {Format("{{0}}", 1), "{0}"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("a}}b{{"), "a}b{"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0}天{1}小时{2}分钟", 1, 2, 5), "1天2小时5分钟"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 0, 59, 59), "00:59:59"},
        {Format("{0}/{1:D2}/{2:D2}", 2019, 5, 3), "2019/05/03"},
        {Format("{0:HH:mm:ss.fff}|{1}", DateTime(2024, 2, 5, 14, 3, 7, 42), "[Timer]tick"),
         "14:03:07.042|[Timer]tick"},
        {FormatValue(1234567, "N0"), "1,234,567"},
        {FormatValue(2.5, "D2"), ""},
    });
}

TEST(FormatTest, MalformedPatternsGiveThePatternFollowedByTheArguments) {
    const struct {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Format("{1}", "a"), "{1} | a"},
        {Format("{0}"), "{0}"},
        {Format("[Timer]id = {0", 7), "[Timer]id = {0 | 7"},
        {Format("x } y", 7), "x } y | 7"},
        {Format("{a}", 7), "{a} | 7"},
        {Format("{}", 7), "{} | 7"},
        {Format("{0,}", 7), "{0,} | 7"},
        {Format("{-1}", 7), "{-1} | 7"},
        {Format("{0:D2}", 2.5), "{0:D2} | 2.5"},
        {Format("{0:Q}", 5), "{0:Q} | 5"},
        {Format("{0:D99999}", 5), "{0:D99999} | 5"},
        {Format("{0:X}", 1.5f), "{0:X} | 1.5"},
        {Format("{0:yyyy-MM-dd'}", DateTime(2024, 2, 5)), "{0:yyyy-MM-dd'} | 02/05/2024 00:00:00"},
        {Format("{0:hh:mm}", TimeSpan(1, 2, 3)), "{0:hh:mm} | 01:02:03"},
        {Format("{0:ffffffff}", DateTime(2024, 2, 5)), "{0:ffffffff} | 02/05/2024 00:00:00"},
        {Format("{0:{}", 1), "{0:{} | 1"},
        {Format("{1000000}", 1), "{1000000} | 1"},
        {Format("{0,1000000}", 1), "{0,1000000} | 1"},
    };
    // No index is needed, since each expected text begins with the pattern that produced it.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);

    // Starting with old text shows that TryFormat clears the string first; the second call shows
    // the same for leftover fallback text.
    std::string out = "stale";
    EXPECT_FALSE(TryFormat(out, "{2}", 1, 2));
    EXPECT_EQ(out, "{2} | 1 | 2");
    EXPECT_TRUE(TryFormat(out, "{0}+{1}", 1, 2));
    EXPECT_EQ(out, "1+2");

    // AppendFormat keeps what is already there. The failing pattern's own '|' appears just once in
    // the result, so no partial output remains ahead of the fallback.
    std::string line = "head:";
    EXPECT_TRUE(AppendFormat(line, "{0:D3}", 7));
    EXPECT_FALSE(AppendFormat(line, "|{9}", 8));
    EXPECT_EQ(line, "head:007|{9} | 8");
}

}  // namespace
}  // namespace Engine

/*
 * Converts between tick counts since 0001-01-01 and calendar fields, and formats and parses dates
 * by pattern. TicksOf validates fields and packs them into ticks; CivilFromDays does the reverse
 * for the date part. TryFormat expands a one-letter format through StandardPattern and hands the
 * result to FormatCustom, while ParseExact uses the same table with ParseCustom. Parse reads a few
 * fixed layouts instead, and both parsers collect into Fields and finish in Build. The current
 * time comes from Clock and local offsets come from LocalTimeZone.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/core/FormatTokens.h"
#include "platform/core/TimeZone.h"

namespace Engine {

namespace {

using FormatTokens::AppendPadded;
using FormatTokens::RepeatCount;

// Entry m holds the days before month m + 1, so month m has table[m] - table[m - 1] days: February
// is 59 - 31 = 28. The 13th entry is the length of the year; it makes that work for December and
// ends the month search in CivilFromDays.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// These include leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr std::int64_t kDaysPer400Years = 146097, kDaysPer100Years = 36524, kDaysPer4Years = 1461;

// The order is part of the logic: formatting indexes this with DayOfWeek(), and parsing compares
// the matched index with it, so Sunday must stay 0.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

struct Civil {
    int year, month, day, dayOfYear;  // dayOfYear 0-based
};

bool Leap(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Counts the leap days of the completed years. For 2001, y is 2000, giving 730000 + 500 - 20 + 5 =
// 730485 days.
std::int64_t DaysBeforeYear(int year) {
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Peels off 400-, 100-, 4- and 1-year blocks from a zero-based day number. Day 730484 leaves 4
// blocks of 400 and 146096 days, then 3, 24 and 3 of the smaller blocks and 365 days, which is
// 1600 + 300 + 96 + 3 + 1 = 2000, day 365, or December 31.
Civil CivilFromDays(std::int64_t n) {
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // The fourth century of a cycle is one day longer than kDaysPer100Years, so its last day
    // divides to 4. Left at 4, 2000-12-31 would come out as 2001-01-01.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // Same effect in a four-year block: its last day has index 1460, and 1460 / 365 is 4.
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n);
    const auto& table = Leap(c.year) ? kDaysToMonth366 : kDaysToMonth365;
    // Finds the first month whose end lies past n. In a leap year n = 60 passes 31 and 60, stops
    // at 91, and gives March 1.
    int m = 1;
    while (table[m] <= n) ++m;
    c.month = m;
    c.day = static_cast<int>(n - table[m - 1] + 1);
    return c;
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay);
}

std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second,
                                    std::int64_t fractionTicks) {
    // Year and month are checked first because the day limit and the table lookup below depend on
    // them.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return std::nullopt;
    const auto& table = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    // Day 1 means no full days have passed in the month, hence the - 1.
    const std::int64_t days = DaysBeforeYear(year) + table[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + fractionTicks;
}

// An Unspecified value is treated as local time here, as in ToUniversalTime.
TimeSpan OffsetFor(const DateTime& d) {
    if (d.Kind() == DateTimeKind::Utc) return TimeSpan::Zero();
    return LocalTimeZone::OffsetAtLocal(d.Ticks());
}

void AppendOffset(std::string& out, TimeSpan offset, int tokenLength) {
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out.push_back(minutes < 0 ? '-' : '+');
    // The sign is already written, so division and remainder work on a positive count. An offset
    // of -210 minutes gives "-3" for z, "-03" for zz and "-03:30" for zzz.
    if (minutes < 0) minutes = -minutes;
    AppendPadded(out, minutes / 60, tokenLength >= 2 ? 2 : 1);
    if (tokenLength >= 3) out.push_back(':'), AppendPadded(out, minutes % 60, 2);
}

// Appends to out as it goes, so a false return can leave partial text behind; TryFormat cuts it
// off again.
bool FormatCustom(std::string& out, const DateTime& d, std::string_view f) {
    const Civil c = CivilOf(d.Ticks());
    const std::int64_t fraction = d.Ticks() % TimeSpan::TicksPerSecond;
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        // A positive result is the number of pattern characters consumed, 0 means the character is
        // not a literal, and a negative result rejects the format.
        if (const int literal = FormatTokens::AppendLiteral(out, f, i)) {
            if (literal < 0) return false;
            i += static_cast<std::size_t>(literal);
            continue;
        }
        // n is both the width of the token and the distance i moves afterwards. Cases that consume
        // a different number of characters overwrite it.
        int n = RepeatCount(f, i);
        switch (ch) {
            case 'y':
                if (n <= 2)
                    AppendPadded(out, c.year % 100, n);
                else
                    AppendPadded(out, c.year, n);
                break;
            case 'M':
                if (n <= 2)
                    AppendPadded(out, c.month, n);
                else
                    out.append(n == 3 ? kMonthNames[c.month - 1].substr(0, 3) : kMonthNames[c.month - 1]);
                break;
            case 'd':
                if (n <= 2) {
                    AppendPadded(out, c.day, n);
                } else {
                    const auto name = kDayNames[static_cast<int>(d.DayOfWeek())];
                    out.append(n == 3 ? name.substr(0, 3) : name);
                }
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendPadded(out, d.Hour() % 12 == 0 ? 12 : d.Hour() % 12, n >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendPadded(out, d.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, d.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, d.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                // A tick is a ten-millionth of a second, so there are seven fraction digits at
                // most.
                if (n > 7) return false;
                std::int64_t part = fraction;
                // Drops the digits that were not asked for, without rounding: 1234567 ticks with
                // "fff" give 123.
                for (int k = n; k < 7; ++k) part /= 10;
                int digits = n;
                // F also drops trailing zeros but keeps leading ones through the padding width.
                // For 500000 ticks, "FFF" starts with 50, trims to 5 with two digits left, and
                // writes "05".
                if (ch == 'F') {
                    while (digits > 0 && part % 10 == 0) part /= 10, --digits;
                    if (digits == 0) {
                        // Nothing to show: a separator written just before goes too.
                        if (!out.empty() && out.back() == '.') out.pop_back();
                        break;
                    }
                }
                AppendPadded(out, part, digits);
                break;
            }
            case 't':
                // The second argument is a character count, so a single t writes just "A" or "P".
                out.append(d.Hour() < 12 ? "AM" : "PM", n == 1 ? 1 : 2);
                break;
            case 'g':
                out.append("A.D.");
                break;
            case 'K':
                // An Unspecified value matches neither branch and writes nothing, so the text
                // makes no claim about its zone.
                if (d.Kind() == DateTimeKind::Utc)
                    out.push_back('Z');
                else if (d.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetFor(d), 3);
                n = 1;
                break;
            case 'z':
                AppendOffset(out, OffsetFor(d), n);
                break;
            case '%':
                // "%d" is the one-letter custom form of "d".
                if (i + 1 >= f.size() || f[i + 1] == '%') return false;
                // The recursion goes one level deep, since the substring is a single character
                // that is not '%'.
                if (!FormatCustom(out, d, f.substr(i + 1, 1))) return false;
                n = 2;
                break;
            default:
                out.push_back(ch);  // ':' and '/' are the invariant separators themselves
                n = 1;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// An empty result means the letter names no standard format; TryFormat and ParseExact both turn
// that into a failure.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            // GMT has to be quoted, as a bare M would be read as the month.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        // Same pattern as 'F'; the difference is that TryFormat converts the value to UTC first
        // for 'U'.
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

// --- parsing ---

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return pos_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    // Advances only on a match, so a caller can test for an optional character and carry on from
    // the same place.
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value, int* digitsRead = nullptr) {
        // Stopping at maxDigits lets fields touch: "yyyyMMdd" splits 20240315 into 2024, 03 and
        // 15. On failure the digits read stay consumed, which is why callers give up the whole
        // parse.
        int n = 0;
        value = 0;
        while (n < maxDigits && !AtEnd() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            value = value * 10 + (s_[pos_] - '0');
            ++pos_, ++n;
        }
        if (digitsRead) *digitsRead = n;
        return n >= minDigits;
    }
    // Case-insensitive match of one of the names (longest first is the caller's order); returns the index.
    int Name(const std::string_view* names, int count, std::size_t length) {
        for (int i = 0; i < count; ++i) {
            // A length of 0 compares full names; otherwise only the first length letters of each
            // name count.
            const std::string_view name = length ? names[i].substr(0, length) : names[i];
            // A name longer than the remaining text cannot match, and skipping it keeps the
            // comparison from reading past the end.
            if (s_.size() - pos_ < name.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k)
                same = std::tolower(static_cast<unsigned char>(s_[pos_ + k])) ==
                       std::tolower(static_cast<unsigned char>(name[k]));
            if (same) {
                pos_ += name.size();
                return i;
            }
        }
        return -1;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

struct Fields {
    // Fields the pattern does not mention keep these values, so "08:30" read with "HH:mm" becomes
    // 0001-01-01 08:30. The -1 markers below mean the field was not read.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    int hour12 = -1;  // set by 'h', resolved with 'tt'
    // 0 for AM and 1 for PM, the index in kAmPm.
    int pm = -1;
    int dayOfWeek = -1;
};

int TwoDigitYear(int yy) {
    // 49 becomes 2049 and 50 becomes 1950.
    return yy < 50 ? 2000 + yy : 1900 + yy;
}

// Walks pattern and text together and stops at the first mismatch, possibly with x half filled.
// Ranges are not checked here: month 13 passes this step and is refused by TicksOf through Build.
bool ParseCustom(Reader& r, std::string_view f, Fields& x) {
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        int n = RepeatCount(f, i);
        int v = 0, digits = 0;
        switch (ch) {
            case 'y':
                if (n <= 2) {
                    if (!r.Number(n == 1 ? 1 : 2, 2, v)) return false;
                    x.year = TwoDigitYear(v);
                } else {
                    if (!r.Number(n, n, v)) return false;
                    x.year = v;
                }
                break;
            case 'M':
                if (n <= 2) {
                    // A single M takes one or two digits, while MM insists on two.
                    if (!r.Number(n, 2, x.month)) return false;
                } else {
                    const int m = r.Name(kMonthNames.data(), 12, n == 3 ? 3 : 0);
                    if (m < 0) return false;
                    x.month = m + 1;
                }
                break;
            case 'd':
                if (n <= 2) {
                    if (!r.Number(n, 2, x.day)) return false;
                } else {
                    x.dayOfWeek = r.Name(kDayNames.data(), 7, n == 3 ? 3 : 0);
                    if (x.dayOfWeek < 0) return false;
                }
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                // The 12-hour value goes to a field of its own because its meaning depends on AM
                // or PM, which may appear later in the text.
                if (!r.Number(n >= 2 ? 2 : 1, 2, v)) return false;
                (ch == 'H' ? x.hour : ch == 'h' ? x.hour12 : ch == 'm' ? x.minute : x.second) = v;
                break;
            }
            case 'f':
            case 'F': {
                if (n > 7) return false;
                // f requires exactly n digits; F accepts fewer, even none.
                if (!r.Number(ch == 'f' ? n : 0, n, v, &digits)) return false;
                std::int64_t ticks = v;
                // Scales by the digits actually read: "25" is multiplied by 10 five times to
                // 2500000 ticks, a quarter of a second.
                for (int k = digits; k < 7; ++k) ticks *= 10;
                x.fraction = ticks;
                break;
            }
            case 't': {
                static constexpr std::string_view kAmPm[] = {"AM", "PM"};
                x.pm = r.Name(kAmPm, 2, n == 1 ? 1 : 0);
                if (x.pm < 0) return false;
                break;
            }
            case '\'':
            case '"': {
                // The closing quote must be the same character as the opening one, so one kind of
                // quote can enclose the other.
                const std::size_t close = f.find(ch, i + 1);
                if (close == std::string_view::npos) return false;
                for (char lit : f.substr(i + 1, close - i - 1))
                    if (!r.Accept(lit)) return false;
                // Covers the literal text and both quotes.
                n = static_cast<int>(close - i + 1);
                break;
            }
            case '\\':
                if (i + 1 >= f.size() || !r.Accept(f[i + 1])) return false;
                n = 2;
                break;
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%' || !ParseCustom(r, f.substr(i + 1, 1), x))
                    return false;
                n = 2;
                break;
            default:
                if (!r.Accept(ch)) return false;
                n = 1;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// Turns the collected fields into a date, or nullopt when they are out of range or contradict each
// other.
std::optional<DateTime> Build(const Fields& x) {
    int hour = x.hour;
    if (x.hour12 >= 0) {
        if (x.hour12 < 1 || x.hour12 > 12) return std::nullopt;
        // 12 wraps to 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
        // Without a marker the hour is taken as AM.
        hour = x.hour12 % 12 + (x.pm == 1 ? 12 : 0);
    } else if (x.pm >= 0 && ((x.pm == 1) != (hour >= 12)) && hour != 0) {
        return std::nullopt;  // "13 AM"
    }
    const auto ticks = TicksOf(x.year, x.month, x.day, hour, x.minute, x.second, x.fraction);
    if (!ticks) return std::nullopt;
    DateTime d(*ticks);
    // A weekday in the text must agree with the date: "Mon" with 2024-03-15, a Friday, is refused.
    if (x.dayOfWeek >= 0 && static_cast<int>(d.DayOfWeek()) != x.dayOfWeek) return std::nullopt;
    return d;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Line ends are stripped only at the back; a leading one makes Parse fail at its first number.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Invalid fields silently give the default DateTime(). Use TryCreate where the caller must notice
// them.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TryCreate(year, month, day, hour, minute, second, millisecond, kind).value_or(DateTime())) {}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    const auto ticks = TicksOf(year, month, day, hour, minute, second,
                               std::int64_t{millisecond} * TimeSpan::TicksPerMillisecond);
    if (!ticks) return std::nullopt;
    return DateTime(*ticks, kind);
}

DateTime DateTime::UtcNow() {
    // Going through Clock means an installed ClockSource also governs Now and Today, which build
    // on this.
    return DateTime(Clock::UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    // Returning 0 for a bad month keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    const auto& table = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

// Year, Month, Day and DayOfYear each repeat the full conversion from ticks. Code that needs
// several can call CivilOf once, as FormatCustom does.
int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}
int DateTime::DayOfYear() const {
    return CivilOf(ticks_).dayOfYear + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t r = 0;
    // On overflow, picks the end of the range that the shift was heading for.
    if (__builtin_add_overflow(ticks_, ticks, &r)) r = ticks > 0 ? MaxTicks : 0;
    return DateTime(r, kind_);  // the constructor clamps into range
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOf(ticks_);
    // Counts months from year 0 with January as 0, in 64 bits so that a large argument cannot
    // overflow. January 2024 plus 1 is 24289, which splits into year 2024 and remainder 1,
    // February.
    const std::int64_t total = std::int64_t{c.year} * 12 + (c.month - 1) + months;
    // 12 is January of year 1 and 120000 would be January of year 10000. Clamping here also keeps
    // the TicksOf call below within its valid range, so its result can be dereferenced.
    if (total < 12) return DateTime(0, kind_);
    if (total >= 10000 * 12) return DateTime(MaxTicks, kind_);
    const int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
    // January 31 plus one month becomes February 29 in 2024. The lost days do not come back: one
    // month back from there is January 29.
    const int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(*TicksOf(year, month, day, 0, 0, 0, 0) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Both limits come before the multiplication so that years * 12 fits in an int.
    if (years > 10000) return DateTime(MaxTicks, kind_);
    if (years < -10000) return DateTime(0, kind_);
    return AddMonths(years * 12);
}

// An Unspecified value is taken as UTC here but as local time in ToUniversalTime, so the two calls
// are not inverses for it.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(AddTicks(LocalTimeZone::OffsetAtUtc(ticks_).Ticks()).ticks_, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is looked up by local ticks, since the UTC instant is what is being computed.
    return DateTime(AddTicks(-LocalTimeZone::OffsetAtLocal(ticks_).Ticks()).ticks_, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan::FromSeconds(seconds));
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan::FromMilliseconds(milliseconds));
}

// Half a second before 1970 gives -1; subtracting the epoch first and then truncating would give
// 0.
std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Whole seconds from year 1 first, so instants before 1970 round down like everything else.
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond -
           UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

bool DateTime::TryFormat(std::string& out, std::string_view format) const {
    const std::size_t before = out.size();
    bool ok;
    if (format.empty()) {
        ok = FormatCustom(out, *this, StandardPattern('G'));
    } else if (format.size() == 1) {
        const std::string_view pattern = StandardPattern(format[0]);
        // Only 'U' changes the value; the other standard formats print the fields as stored.
        const DateTime value = format[0] == 'U' ? ToUniversalTime() : *this;
        ok = !pattern.empty() && FormatCustom(out, value, pattern);
    } else {
        ok = FormatCustom(out, *this, format);
    }
    // Removes partial output, so on failure out holds just what the caller passed in.
    if (!ok) out.resize(before);
    return ok;
}

std::string DateTime::ToString() const {
    return FormatTokens::FormattedText(*this, "G");
}

std::string DateTime::ToString(std::string_view format) const {
    return FormatTokens::FormattedText(*this, format);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    // A single character is looked up as a standard format, so a one-letter custom pattern has to
    // be written with '%', as in "%d".
    if (format.size() == 1) {
        format = StandardPattern(format[0]);
        if (format.empty()) return std::nullopt;
    }
    if (format.empty()) return std::nullopt;
    Reader r(text);
    Fields x;
    // Text left over after the pattern ends is a failure too.
    if (!ParseCustom(r, format, x) || !r.AtEnd()) return std::nullopt;
    return Build(x);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    Reader r(text);
    Fields x;
    int a = 0, b = 0, c = 0, digits = 0;
    // The length of the first number decides the layout: four digits mean the year comes first,
    // one or two mean the month does, and three are refused below.
    if (!r.Number(1, 4, a, &digits)) return std::nullopt;
    if (digits == 4) {  // year first: yyyy-M-d or yyyy/M/d
        // The separator found here is required again before the day, so "2024-03/15" fails.
        const char sep = r.Peek();
        if ((sep != '-' && sep != '/') || !r.Accept(sep) || !r.Number(1, 2, b) || !r.Accept(sep) ||
            !r.Number(1, 2, c))
            return std::nullopt;
        x.year = a, x.month = b, x.day = c;
    } else {  // M/d/yyyy
        if (digits > 2 || !r.Accept('/') || !r.Number(1, 2, b) || !r.Accept('/') || !r.Number(4, 4, c))
            return std::nullopt;
        x.month = a, x.day = b, x.year = c;
    }
    bool utc = false;
    if (!r.AtEnd()) {
        if (!r.Accept('T') && !r.Accept(' ')) return std::nullopt;
        while (r.Accept(' ')) {
        }
        // Once a date is followed by 'T' or a space, hours and minutes are mandatory; seconds and
        // fraction stay optional.
        if (!r.Number(1, 2, x.hour) || !r.Accept(':') || !r.Number(2, 2, x.minute)) return std::nullopt;
        if (r.Accept(':')) {
            if (!r.Number(2, 2, x.second)) return std::nullopt;
            if (r.Accept('.')) {
                int f = 0;
                if (!r.Number(1, 7, f, &digits)) return std::nullopt;
                std::int64_t ticks = f;
                // Same scaling as in ParseCustom: ".5" becomes 5000000 ticks.
                for (int k = digits; k < 7; ++k) ticks *= 10;
                x.fraction = ticks;
            }
        }
        utc = r.Accept('Z');
        // 'Z' is the one zone marker understood, so a numeric offset such as "+02:00" is left
        // unread and fails here.
        if (!r.AtEnd()) return std::nullopt;
    }
    auto d = Build(x);
    // Text ending in 'Z' is marked as UTC and returned as local time; without it the fields are
    // returned as written.
    if (d && utc) return d->SpecifyKind(DateTimeKind::Utc).ToLocalTime();
    return d;
}

}  // namespace Engine

/*
 * Renders a time span as text, in a standard one-letter form or a custom pattern. TryFormat first
 * splits the ticks into a sign and unsigned parts, then writes those parts itself or lets
 * FormatCustom walk the pattern. Output is appended to the caller's string, so failure paths cut
 * it back to its earlier length.
 */
#include "platform/core/TimeSpan.h"

#include "platform/core/FormatTokens.h"

namespace Engine {

namespace {

using FormatTokens::AppendPadded;
using FormatTokens::RepeatCount;

// Leading `digits` of the 7-digit tick fraction; with `trim`, trailing zeros dropped.
void AppendFraction(std::string& out, std::uint64_t fraction, int digits, bool trim) {
    // Cuts, never rounds: fraction 1234567 with 3 digits becomes 123.
    for (int i = digits; i < 7; ++i) fraction /= 10;
    // Each dropped zero also shortens the width: 1200000 at 7 digits ends as 12 at 2 digits. An
    // all-zero fraction writes nothing.
    if (trim) {
        while (digits > 0 && fraction % 10 == 0) fraction /= 10, --digits;
        if (digits == 0) return;
    }
    AppendPadded(out, fraction, digits);
}

struct Parts {
    bool negative;
    std::uint64_t days, hours, minutes, seconds, fraction;
};

// Each part is the remainder within the next larger unit; days are unbounded.
Parts Split(std::int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 has no
    // signed counterpart.
    const std::uint64_t t =
        p.negative ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    p.days = t / TimeSpan::TicksPerDay;
    p.hours = t / TimeSpan::TicksPerHour % 24;
    p.minutes = t / TimeSpan::TicksPerMinute % 60;
    p.seconds = t / TimeSpan::TicksPerSecond % 60;
    p.fraction = t % TimeSpan::TicksPerSecond;
    return p;
}

// Never reads p.negative, so a custom pattern prints -1 h and 1 h alike. On false, out may hold
// partial text, which the caller removes.
bool FormatCustom(std::string& out, const Parts& p, std::string_view f) {
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        // Nonzero means a literal was met: a positive result is the pattern length to skip, a
        // negative one a malformed literal.
        if (const int literal = FormatTokens::AppendLiteral(out, f, i)) {
            if (literal < 0) return false;
            i += static_cast<std::size_t>(literal);
            continue;
        }
        int n = RepeatCount(f, i);
        switch (c) {
            case 'd':
                if (n > 8) return false;
                AppendPadded(out, p.days, n);
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) return false;
                AppendPadded(out, c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds, n);
                break;
            case 'f':
            case 'F':
                if (n > 7) return false;
                AppendFraction(out, p.fraction, n, c == 'F');
                break;
            case '%': {
                // "%d" is the one-letter custom form of "d"; it may not chain another '%'.
                if (i + 1 >= f.size() || f[i + 1] == '%') return false;
                const std::size_t before = out.size();
                // A backslash escape takes two characters, so the nested call must receive both.
                const std::size_t len = f[i + 1] == '\\' ? 2 : 1;
                if (!FormatCustom(out, p, f.substr(i + 1, len))) return out.resize(before), false;
                n = static_cast<int>(1 + len);
                break;
            }
            default:
                return false;  // literals must be quoted or escaped
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool TimeSpan::TryFormat(std::string& out, std::string_view format) const {
    const Parts p = Split(ticks_);
    const std::size_t before = out.size();
    // 1 day 2:03:04.5 gives "1.02:03:04.5000000"; days and fraction are left out when zero.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (p.negative) out.push_back('-');
        if (p.days != 0) AppendPadded(out, p.days, 1), out.push_back('.');
        AppendPadded(out, p.hours, 2), out.push_back(':');
        AppendPadded(out, p.minutes, 2), out.push_back(':');
        AppendPadded(out, p.seconds, 2);
        if (p.fraction != 0) out.push_back('.'), AppendPadded(out, p.fraction, 7);
        return true;
    }
    if (format == "g" || format == "G") {
        // The same span gives "1:02:03:04.5000000" for "G" and "1:2:03:04.5" for "g".
        const bool full = format == "G";
        if (p.negative) out.push_back('-');
        if (full || p.days != 0) AppendPadded(out, p.days, 1), out.push_back(':');
        AppendPadded(out, p.hours, full ? 2 : 1), out.push_back(':');
        AppendPadded(out, p.minutes, 2), out.push_back(':');
        AppendPadded(out, p.seconds, 2);
        // The short form gets here only with a nonzero fraction, so trimming never leaves a bare
        // dot.
        if (full || p.fraction != 0) out.push_back('.'), AppendFraction(out, p.fraction, 7, !full);
        return true;
    }
    // A lone unknown letter is refused before the custom path: "d" fails where "%d" works.
    if (format.size() == 1 || !FormatCustom(out, p, format)) {
        out.resize(before);
        return false;
    }
    return true;
}

std::string TimeSpan::ToString() const {
    return FormatTokens::FormattedText(*this, "c");
}

std::string TimeSpan::ToString(std::string_view format) const {
    return FormatTokens::FormattedText(*this, format);
}

}  // namespace Engine

/*
 * Expands composite patterns such as "{0,8:F2}" into UTF-8 text. AppendComposite runs Compose,
 * which reads each placeholder, has FormatArg::AppendTo write the argument at the end of out, and
 * pads that piece afterwards. Numbers become a decimal Number, so rounding and layout work on
 * digits rather than in binary floating point; a letter with optional digits goes to
 * FormatStandard, other formats to FormatCustomNumber. A bad format is reported by returning
 * false, and AppendComposite then cuts off the partial output and writes the raw pattern with the
 * arguments, so the line stays readable.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>

#include "platform/core/Utf16.h"

namespace Engine {

namespace {

// Larger indices and widths are malformed patterns.
constexpr int kMaxIndex = 1'000'000;
// ReadNumber compares with its limit after each digit, so the next value * 10 cannot overflow an
// int.
constexpr int kMaxWidth = 1'000'000;
// A precision above this is refused rather than producing megabytes from a log line.
constexpr int kMaxPrecision = 999;

// A decimal number: value = 0.d1d2d3... x 10^scale, digits without leading or trailing zeros
// (empty for zero).
struct Number {
    bool negative = false;
    bool floating = false;  // floating-point values keep a sign on zero ("-0.00")
    std::string digits;
    // Position of the decimal point: 1200 is digits "12" with scale 4, and 0.05 is "5" with scale
    // -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // Each leading zero removed moves the point, so "005" with scale 1 becomes "5" with scale -1.
    // Trailing zeros go without touching scale. Zero ends with empty digits and scale 0, which
    // IsZero and the printing code rely on.
    void Normalize() {
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        scale -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }
    // Keeps `count` leading digits, rounding half away from zero on the exact digits.
    void RoundTo(int count) {
        if (count >= static_cast<int>(digits.size())) return;
        // A negative count means the value is below a tenth of the last kept unit, so it rounds to
        // zero. Count 0 can still round up: 0.0078125 to two decimals has scale -2, drops its '7'
        // and becomes 0.01.
        if (count < 0) {
            digits.clear();
        } else {
            const bool up = digits[static_cast<std::size_t>(count)] >= '5';
            digits.resize(static_cast<std::size_t>(count));
            if (up) {
                // The carry runs left over nines: 9.95 as "995" kept to two digits becomes "00",
                // gains a leading 1 and scale 2, and normalises to "1", which is 10.
                int i = count - 1;
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                    digits[static_cast<std::size_t>(i--)] = '0';
                if (i >= 0) {
                    ++digits[static_cast<std::size_t>(i)];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++scale;
                }
            }
        }
        Normalize();
    }
    char DigitAt(int i) const {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    }
};

Number FromInteger(std::uint64_t magnitude, bool negative) {
    Number n;
    n.negative = negative;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    n.scale = static_cast<int>(n.digits.size());
    n.Normalize();
    return n;
}

// Parses to_chars output ("123.45" or "1.2345e+02") of a non-negative value.
void ParseChars(Number& n, std::string_view s) {
    int exponent = 0;
    if (auto e = s.find('e'); e != std::string_view::npos) {
        // from_chars accepts a minus sign but no plus, hence the extra character skipped. For
        // "1.2345e+02" the digits are 12345 and scale is 1 + 2 = 3, which reads 123.45.
        std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
        s = s.substr(0, e);
    }
    const std::size_t dot = s.find('.');
    const std::size_t intLen = dot == std::string_view::npos ? s.size() : dot;
    n.digits.assign(s.substr(0, intLen));
    if (dot != std::string_view::npos) n.digits.append(s.substr(dot + 1));
    n.scale = static_cast<int>(intLen) + exponent;
    n.Normalize();
}

// Every digit of the binary value: a double has a finite decimal expansion, and rounding on it
// gives the correctly rounded result, halves away from zero.
Number ExactDigits(double v) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(v);
    v = std::fabs(v);
    // Zero returns early with its sign already recorded, so -0.0 can print as "-0.00".
    if (v == 0) return n;
    int e = 0;
    // v = m * 2^(e-53) with m an integer; trailing zero bits of m reduce the fraction digits needed.
    auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(v, &e), 53));
    int binaryExponent = e - 53;
    while (m != 0 && (m & 1) == 0) m >>= 1, ++binaryExponent;
    // Each factor 1/2 needs one decimal digit: 0.375 is 3 * 2^-3, so three fraction digits print
    // it exactly. An integer needs none.
    const int fractionDigits = binaryExponent < 0 ? -binaryExponent : 0;
    // Room for the extremes of a double: 309 integer digits, or 1074 fraction digits for the
    // smallest subnormal.
    char buf[1600];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, fractionDigits);
    ParseChars(n, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    return n;
}

// Instantiated for float and double separately, because the shortest text depends on the type:
// 0.1f must give "1" and not the longer digits it has as a double.
template <class F>
Number ShortestDigits(F v) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return n;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    ParseChars(n, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    return n;
}

void AppendDigits(std::string& out, const Number& n, int from, int to) {
    for (int i = from; i < to; ++i) out.push_back(n.DigitAt(i));
}

void AppendSign(std::string& out, const Number& n) {
    if (n.negative && (n.floating || !n.IsZero())) out.push_back('-');
}

// Integer part with optional ',' groups, then `decimals` digits after '.'.
void AppendFixed(std::string& out, const Number& n, int decimals, bool groups) {
    const int intDigits = n.scale > 0 ? n.scale : 0;
    if (intDigits == 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < intDigits; ++i) {
            // Groups are counted from the right: with 7 digits, commas go before i = 1 and i = 4,
            // giving 1,234,567.
            if (groups && i > 0 && (intDigits - i) % 3 == 0) out.push_back(',');
            out.push_back(n.DigitAt(i));
        }
    }
    if (decimals > 0) {
        out.push_back('.');
        // With a negative scale the first indices are below zero: 0.05 prints DigitAt(-1) and
        // DigitAt(0), that is "05".
        AppendDigits(out, n, n.scale, n.scale + decimals);
    }
}

void AppendExponent(std::string& out, int exponent, char symbol, int minDigits) {
    out.push_back(symbol);
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out.push_back('0');
    out += digits;
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expSymbol) {
    AppendSign(out, n);
    if (n.IsZero()) {
        out.push_back('0');
        return;
    }
    const int count = static_cast<int>(n.digits.size());
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes 1E-05.
    if (n.scale > maxDigits || n.scale < -3) {
        out.push_back(n.digits[0]);
        if (count > 1) out.push_back('.'), AppendDigits(out, n, 1, count);
        AppendExponent(out, n.scale - 1, expSymbol, 2);
        return;
    }
    if (n.scale <= 0) {
        out.push_back('0');
    } else {
        AppendDigits(out, n, 0, n.scale);
    }
    if (count > n.scale) {
        out.push_back('.');
        for (int i = n.scale; i < 0; ++i) out.push_back('0');
        AppendDigits(out, n, n.scale > 0 ? n.scale : 0, count);
    }
}

// Integers fill exact and bits; floating values fill only value, and DigitsFor expands them when a
// format needs it.
struct NumericArg {
    bool isInteger = false;
    bool isFloat = false;    // single precision
    std::uint64_t bits = 0;  // two's complement at `bytes` width, for X
    std::uint8_t bytes = 0;
    double value = 0;
    Number exact;  // integers only
};

// Rounding from the exact expansion decides apparent ties by the stored value: 2.675 is held as
// 2.67499..., so F2 gives 2.67.
Number DigitsFor(const NumericArg& a) {
    return a.isInteger ? a.exact : ExactDigits(a.value);
}

// Standard format: a letter and an optional precision of up to three digits.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    precision = -1;
    if (f.size() == 1) {
        letter = f[0];
        return true;
    }
    int p = 0;
    for (char c : f.substr(1)) {
        if (c < '0' || c > '9') return false;
        p = p * 10 + (c - '0');
        if (p > 999'999'999) return false;
    }
    letter = f[0];
    precision = p;
    return true;
}

bool FormatStandard(std::string& out, const NumericArg& a, char letter, int precision) {
    if (precision > kMaxPrecision) return false;
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'D': {
            if (!a.isInteger) return false;
            AppendSign(out, a.exact);
            // scale is the digit count including stripped zeros. The sign does not count towards
            // the precision, so -42 with D4 gives -0042.
            const int count = static_cast<int>(a.exact.IsZero() ? 1 : a.exact.scale);
            for (int i = count; i < precision; ++i) out.push_back('0');
            AppendDigits(out, a.exact, 0, count);
            return true;
        }
        case 'X': {
            if (!a.isInteger) return false;
            const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            char buf[16];
            int n = 0;
            std::uint64_t v = a.bits;
            // Digits come out lowest first and are reversed below. bits is cut to the argument's
            // width, so a one-byte -1 gives FF, and 16 digits are enough for 64 bits.
            do {
                buf[n++] = hex[v & 15];
                v >>= 4;
            } while (v != 0);
            for (int i = n; i < precision; ++i) out.push_back('0');
            while (n > 0) out.push_back(buf[--n]);
            return true;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            Number n = DigitsFor(a);
            // Keeping scale + decimals digits cuts just after the last decimal shown: 123.456 with
            // two decimals keeps 3 + 2 = 5 digits and gives 123.46.
            n.RoundTo(n.scale + decimals);
            AppendSign(out, n);
            AppendFixed(out, n, decimals, upper == 'N');
            return true;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            Number n = DigitsFor(a);
            // Multiplying by 100 is a shift of the point. Zero must keep scale 0, or AppendFixed
            // would print two integer digits.
            if (!n.IsZero()) n.scale += 2;
            n.RoundTo(n.scale + decimals);
            AppendSign(out, n);
            AppendFixed(out, n, decimals, true);
            out += " %";
            return true;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            Number n = DigitsFor(a);
            n.RoundTo(decimals + 1);
            AppendSign(out, n);
            out.push_back(n.DigitAt(0));
            if (decimals > 0) out.push_back('.'), AppendDigits(out, n, 1, decimals + 1);
            AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter == 'E' ? 'E' : 'e', 3);
            return true;
        }
        case 'G':
        case 'R': {
            const char expSymbol = letter == 'g' ? 'e' : 'E';
            if (a.isInteger) {
                Number n = a.exact;
                // Without a precision the limit equals the integer's own length, so it stays
                // plain; G2 on 1234 keeps "12" with scale 4, which exceeds 2 and gives 1.2E+03.
                const int digits = n.IsZero() ? 1 : n.scale;
                int maxDigits = digits;
                if (upper == 'G' && precision > 0) n.RoundTo(precision), maxDigits = precision;
                AppendGeneral(out, n, maxDigits, expSymbol);
                return true;
            }
            if (upper == 'R' || precision <= 0) {
                const Number n =
                    a.isFloat ? ShortestDigits(static_cast<float>(a.value)) : ShortestDigits(a.value);
                // Shortest digits, but plain notation up to the round-trip digit count.
                const int roundTrip = a.isFloat ? 9 : 17;
                // 1e16 has one digit but scale 17, so the limit of 17 keeps it plain; 1e17 has
                // scale 18 and gets an exponent.
                AppendGeneral(out, n, std::max(static_cast<int>(n.digits.size()), roundTrip), expSymbol);
                return true;
            }
            Number n = ExactDigits(a.value);
            n.RoundTo(precision);
            AppendGeneral(out, n, precision, expSymbol);
            return true;
        }
        default:
            return false;
    }
}

// --- custom numeric patterns: 0 # . , % and literals, up to three ';' sections ---

std::size_t SkipLiteral(std::string_view f, std::size_t i) {
    // Returns the index after the token at i, which is a quoted run, a backslash with its
    // character, or one plain character. An unclosed quote or a final backslash gives npos, which
    // the callers turn into a rejected format.
    if (f[i] == '\'' || f[i] == '"') {
        const std::size_t close = f.find(f[i], i + 1);
        return close == std::string_view::npos ? std::string_view::npos : close + 1;
    }
    if (f[i] == '\\') return i + 2 <= f.size() ? i + 2 : std::string_view::npos;
    return i + 1;
}

bool SplitSections(std::string_view f, std::string_view (&sections)[3], int& count) {
    count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size();) {
        if (f[i] == ';') {
            // A third ';' would start a fourth section and is refused. Empty sections are kept,
            // and pick falls back to the first section for them.
            if (count == 2) return false;
            sections[count++] = f.substr(start, i - start);
            start = ++i;
            continue;
        }
        i = SkipLiteral(f, i);
        if (i == std::string_view::npos) return false;
    }
    sections[count++] = f.substr(start);
    return true;
}

// For "#,##0.0#" this holds 4 integer placeholders, firstIntZero 3, 2 decimal placeholders,
// lastDecimalZero 1 and groups set.
struct CustomLayout {
    int intPlaceholders = 0;
    int firstIntZero = -1;  // index among the integer placeholders
    int decimalPlaceholders = 0;
    int lastDecimalZero = 0;  // decimal digits always shown
    bool hasDecimalPoint = false;
    bool groups = false;
    int scaleShift = 0;  // powers of ten from % and scaling commas
};

bool Analyze(std::string_view f, CustomLayout& l) {
    int pendingCommas = 0;  // commas seen right after integer placeholders
    bool seenPlaceholder = false;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '0' || c == '#') {
            // A comma with integer placeholders on both sides asks for grouping; one that ends up
            // before the point, a literal or the end divides by 1000 instead. So "0,.0" shows 1234
            // as 1.2.
            if (pendingCommas > 0 && !l.hasDecimalPoint) l.groups = true;
            pendingCommas = 0;
            seenPlaceholder = true;
            if (l.hasDecimalPoint) {
                ++l.decimalPlaceholders;
                if (c == '0') l.lastDecimalZero = l.decimalPlaceholders;
            } else {
                if (c == '0' && l.firstIntZero < 0) l.firstIntZero = l.intPlaceholders;
                ++l.intPlaceholders;
            }
        } else if (c == ',') {
            if (seenPlaceholder && !l.hasDecimalPoint) ++pendingCommas;
        } else if (c == '.') {
            if (!l.hasDecimalPoint) l.scaleShift -= 3 * pendingCommas;
            pendingCommas = 0;
            l.hasDecimalPoint = true;
        } else if (c == '%') {
            l.scaleShift += 2;
        } else if ((c == 'E' || c == 'e') && i + 1 < f.size() &&
                   (f[i + 1] == '0' || f[i + 1] == '+' || f[i + 1] == '-')) {
            return false;  // scientific custom patterns are not supported
        }
        const std::size_t next = SkipLiteral(f, i);
        if (next == std::string_view::npos) return false;
        if (c != ',' && c != '0' && c != '#' && c != '.') {
            // a literal between placeholders ends a run of scaling commas
            if (pendingCommas > 0 && !l.hasDecimalPoint) l.scaleShift -= 3 * pendingCommas;
            pendingCommas = 0;
        }
        i = next;
    }
    if (!l.hasDecimalPoint) l.scaleShift -= 3 * pendingCommas;
    return true;
}

void AppendCustomSection(std::string& out, const Number& n, std::string_view f, const CustomLayout& l,
                         bool withMinus) {
    if (withMinus) out.push_back('-');
    const int intDigits = n.scale > 0 ? n.scale : 0;
    // Counts placeholders from the first '0' on, so "#00" requires two digits.
    const int mandatoryInt = l.firstIntZero < 0 ? 0 : l.intPlaceholders - l.firstIntZero;
    // Integer positions printed: the number's own digits, or the mandatory zeros when more. Extra
    // digits beyond the placeholders go out at the first placeholder.
    const int printedInt = std::max(intDigits, mandatoryInt);
    // Aligns digits with placeholders from the right. 1234 in "00" gives 2, so the first
    // placeholder prints positions 0 to 2; 5 in "###" gives -2, so the first two placeholders
    // print nothing.
    const int offset = printedInt - l.intPlaceholders;
    auto appendIntDigit = [&](int position) {  // counted from the left of printedInt
        const int fromRight = printedInt - 1 - position;
        out.push_back(fromRight >= intDigits ? '0' : n.DigitAt(intDigits - 1 - fromRight));
        if (l.groups && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    bool afterPoint = false, pointPending = false;
    int intSeen = 0, decSeen = 0;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                const int k = intSeen++;
                if (k == 0)
                    for (int p = 0; p < offset; ++p) appendIntDigit(p);
                if (k + offset >= 0) appendIntDigit(k + offset);
            } else {
                const int k = decSeen++;
                const int digitIndex = n.scale + k;
                // Optional decimals stop where the digits do, and the point waits until one is
                // printed: 1.5 in "0.0#" gives 1.5, and 3 in "0.##" gives 3.
                if (digitIndex < static_cast<int>(n.digits.size()) || k < l.lastDecimalZero) {
                    if (pointPending) out.push_back('.'), pointPending = false;
                    out.push_back(n.DigitAt(digitIndex));
                }
            }
            ++i;
        } else if (c == '.') {
            if (!afterPoint) {
                // A pattern such as ".00" has no placeholder for the integer part, so it goes out
                // here: 12.5 prints as 12.50, and 0.5 as .50.
                if (l.intPlaceholders == 0)
                    for (int p = 0; p < printedInt; ++p) appendIntDigit(p);
                afterPoint = pointPending = true;
            }
            ++i;
        } else if (c == ',') {
            ++i;
        } else if (c == '\'' || c == '"') {
            // The closing quote exists, because Analyze has already refused a section with an open
            // one; the same holds for the character after a backslash.
            const std::size_t close = f.find(c, i + 1);
            out.append(f.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\') {
            out.push_back(f[i + 1]);
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
}

bool FormatCustomNumber(std::string& out, const NumericArg& a, std::string_view f) {
    std::string_view sections[3];
    int count = 0;
    if (!SplitSections(f, sections, count)) return false;
    Number value = DigitsFor(a);
    // Custom patterns see a floating value at its usual precision (15 digits, 7 for float).
    if (!a.isInteger) value.RoundTo(a.isFloat ? 7 : 15);
    auto pick = [&](bool zero) {
        if (zero && count == 3 && !sections[2].empty()) return 2;
        if (value.negative && !zero && count >= 2 && !sections[1].empty()) return 1;
        return 0;
    };
    int section = pick(value.IsZero());
    // The section is chosen before rounding but may change after it: -0.4 with "0;(0);none" starts
    // in section 1, rounds to zero and is laid out again with section 2. The second pass cannot
    // switch again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CustomLayout layout;
        if (!Analyze(sections[section], layout)) return false;
        Number n = value;
        if (!n.IsZero()) n.scale += layout.scaleShift;
        n.RoundTo(n.scale + layout.decimalPlaceholders);
        const int again = pick(n.IsZero());
        if (n.IsZero() && again != section && attempt == 0) {
            section = again;  // rounded to zero: the zero section applies after all
            continue;
        }
        // The minus is automatic only in the first section; a negative section must carry its own
        // marks, as in "0;(0)".
        AppendCustomSection(out, n, sections[section], layout, section == 0 && n.negative && !n.IsZero());
        return true;
    }
    return false;
}

bool AppendNumber(std::string& out, const NumericArg& a, std::string_view format) {
    // Infinity and NaN have no digits and skip the format altogether, so even a malformed one
    // succeeds here.
    if (!a.isInteger && !std::isfinite(a.value)) {
        out += std::isnan(a.value) ? "NaN" : a.value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    if (format.empty()) format = "G";
    char letter = 0;
    int precision = -1;
    const std::size_t before = out.size();
    // A lone letter is taken as a standard format, so "Q" fails rather than printing as a literal.
    const bool ok = ParseStandard(format, letter, precision) ? FormatStandard(out, a, letter, precision)
                                                             : FormatCustomNumber(out, a, format);
    if (!ok) out.resize(before);
    return ok;
}

}  // namespace

bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (type_) {
        case Type::Null:
            // A null argument adds no text but counts as success, so Compose still applies its
            // width.
            return true;
        case Type::Bool:
            out += u_ ? "True" : "False";
            return true;
        case Type::Char:
            Utf16::AppendUtf8(out, static_cast<char32_t>(u_));
            return true;
        case Type::String:
            out.append(s_, u_);
            return true;
        case Type::DateTime:
            return Engine::DateTime(i_, static_cast<DateTimeKind>(bytes_)).TryFormat(out, format);
        case Type::TimeSpan:
            return Engine::TimeSpan(i_).TryFormat(out, format);
        case Type::Custom:
            append_(out, object_, format);
            return true;
        case Type::Signed:
        case Type::Unsigned: {
            NumericArg a;
            a.isInteger = true;
            a.bytes = bytes_;
            const bool negative = type_ == Type::Signed && i_ < 0;
            const std::uint64_t raw = type_ == Type::Signed ? static_cast<std::uint64_t>(i_) : u_;
            // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose
            // magnitude 2^63 does not fit a signed integer.
            a.exact = FromInteger(negative ? std::uint64_t{0} - raw : raw, negative);
            // The 8-byte case is split off because shifting a 64-bit value by 64 is undefined.
            a.bits = bytes_ >= 8 ? raw : raw & ((std::uint64_t{1} << (8 * bytes_)) - 1);
            return AppendNumber(out, a, format);
        }
        case Type::Float:
        case Type::Double: {
            NumericArg a;
            a.isFloat = type_ == Type::Float;
            a.value = a.isFloat ? static_cast<double>(f_) : d_;
            return AppendNumber(out, a, format);
        }
    }
    return false;
}

namespace FormatDetail {

namespace {

// Pattern "{5}" with the single argument 1 gives "{5} | 1"; the arguments are written with an
// empty format.
void AppendFallback(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    out += pattern;
    for (const FormatArg& arg : args) {
        out += " | ";
        arg.AppendTo(out, {});
    }
}

bool ReadNumber(std::string_view p, std::size_t& i, int limit, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
        value = value * 10 + (p[i] - '0');
        if (value >= limit) return false;
        ++i;
    }
    // Finding no digits is a failure, which rejects "{}" and "{0,}".
    return i > start;
}

void SkipSpaces(std::string_view p, std::size_t& i) {
    while (i < p.size() && p[i] == ' ') ++i;
}

bool Compose(std::string& out, std::string_view p, std::span<const FormatArg> args) {
    std::size_t i = 0;
    while (i < p.size()) {
        const std::size_t brace = p.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(p.substr(i));
            return true;
        }
        out.append(p.substr(i, brace - i));
        i = brace;
        // A doubled brace is text, so "{{0}}" comes out as "{0}" and uses no argument.
        if (i + 1 < p.size() && p[i + 1] == p[i]) {  // "{{" or "}}"
            out.push_back(p[i]);
            i += 2;
            continue;
        }
        if (p[i] == '}') return false;
        ++i;
        int index = 0;
        if (!ReadNumber(p, i, kMaxIndex, index)) return false;
        SkipSpaces(p, i);
        int width = 0;
        bool left = false;
        if (i < p.size() && p[i] == ',') {
            ++i;
            SkipSpaces(p, i);
            if (i < p.size() && p[i] == '-') left = true, ++i;
            if (!ReadNumber(p, i, kMaxWidth, width)) return false;
            SkipSpaces(p, i);
        }
        std::string_view spec;
        if (i < p.size() && p[i] == ':') {
            // The specifier ends at the first brace, so it cannot contain one, not even doubled or
            // quoted.
            const std::size_t close = p.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || p[close] == '{') return false;
            spec = p.substr(i + 1, close - i - 1);
            i = close;
        }
        if (i >= p.size() || p[i] != '}') return false;
        ++i;
        if (static_cast<std::size_t>(index) >= args.size()) return false;
        const std::size_t start = out.size();
        if (!args[static_cast<std::size_t>(index)].AppendTo(out, spec)) return false;
        if (width > 0) {
            // Width is compared with Utf16::Length rather than the byte count, as out holds UTF-8.
            // Text longer than the width is not cut.
            const std::size_t units = Utf16::Length(std::string_view(out).substr(start));
            if (units < static_cast<std::size_t>(width)) {
                const std::size_t pad = static_cast<std::size_t>(width) - units;
                if (left)
                    out.append(pad, ' ');
                else
                    out.insert(start, pad, ' ');
            }
        }
    }
    return true;
}

}  // namespace

bool AppendComposite(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    // out may already hold the caller's text, so a failure cuts back only to this length before
    // the fallback is written.
    const std::size_t before = out.size();
    if (Compose(out, pattern, args)) return true;
    out.resize(before);
    AppendFallback(out, pattern, args);
    return false;
}

}  // namespace FormatDetail

}  // namespace Engine

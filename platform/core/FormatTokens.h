#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Pieces shared by the custom date and time-span formats.
namespace Engine::FormatTokens {

// Decimal digits of value, zero-padded to width (a '-' first for negatives).
inline void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) out.push_back('-'), magnitude = std::uint64_t{0} - magnitude;
    char buf[24];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = n; i < width; ++i) out.push_back('0');
    while (n > 0) out.push_back(buf[--n]);
}

// How often f[i] repeats from i on.
inline int RepeatCount(std::string_view f, std::size_t i) {
    std::size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return static_cast<int>(j - i);
}

// A quoted literal ('...' or "...") or a backslash escape starting at f[i]: appends its text and
// returns how many characters of f it used; 0 when f[i] starts none, -1 when it is not closed.
inline int AppendLiteral(std::string& out, std::string_view f, std::size_t i) {
    if (f[i] == '\\') {
        if (i + 1 >= f.size()) return -1;
        out.push_back(f[i + 1]);
        return 2;
    }
    if (f[i] != '\'' && f[i] != '"') return 0;
    const std::size_t close = f.find(f[i], i + 1);
    if (close == std::string_view::npos) return -1;
    out.append(f.substr(i + 1, close - i - 1));
    return static_cast<int>(close - i + 1);
}

// What value.TryFormat writes for `format`; empty when it refuses the format.
template <class T>
std::string FormattedText(const T& value, std::string_view format) {
    std::string text;
    value.TryFormat(text, format);
    return text;
}

}  // namespace Engine::FormatTokens

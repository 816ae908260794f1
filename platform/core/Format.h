#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

// The one text formatter of the game: composite patterns as the game's texts are written,
//   Engine::Format("{0}天{1}小时", days, hours), "{0:D2}", "{0:N0}", "{0,-8}", "{{literal}}",
// with the invariant culture (',' groups, '.' decimals, English day and month names).
//
// Pattern: "{" index ["," alignment] [":" format] "}". Alignment pads with spaces to that many
// UTF-16 units (negative = left-aligned). "{{" and "}}" are literal braces; the format ends at the
// first '}'.
//
// Arguments and the formats they take:
// - integers: D[n], X/x[n], N[n], F[n], E[n], G[n], P[n], R and custom patterns ("0.00", "#,##0", "00");
// - float/double: the same except D and X; no format gives the shortest text that reads back to the
//   same value ("0.1", "1E+20"); halves round away from zero ("{0:F0}" of 2.5 is "3");
// - DateTime: standard letters or custom patterns ("yyyy-MM-dd", "HH:mm:ss.fff", "yyMMddHHmm");
// - TimeSpan: "c" (default), "g", "G" or custom ("hh\:mm\:ss");
// - bool ("True"/"False"), char, strings, nullptr (empty): the format is ignored;
// - enums print their number unless a free ToString(value) is found next to them;
// - any other type with a ToString() member (or ToString(std::string_view format) to take the format,
//   or a free ToString(value) found by argument lookup).
//
// A malformed pattern or a format an argument does not take never throws: Format returns the pattern
// followed by " | " and each argument in its default form, so nothing the caller meant to say is lost;
// TryFormat/AppendFormat also report false.
namespace Engine {

class FormatArg {
public:
    enum class Type : std::uint8_t {
        Null,
        Bool,
        Char,
        Signed,
        Unsigned,
        Float,
        Double,
        String,
        DateTime,
        TimeSpan,
        Custom
    };
    // Appends the object's text for a format (possibly empty).
    using CustomAppend = void (*)(std::string& out, const void* object, std::string_view format);

    static FormatArg Null() { return FormatArg(Type::Null); }
    static FormatArg Bool(bool v) {
        FormatArg a(Type::Bool);
        a.u_ = v;
        return a;
    }
    static FormatArg Char(char32_t v) {
        FormatArg a(Type::Char);
        a.u_ = v;
        return a;
    }
    static FormatArg Signed(std::int64_t v, std::uint8_t bytes) {
        FormatArg a(Type::Signed);
        a.i_ = v, a.bytes_ = bytes;
        return a;
    }
    static FormatArg Unsigned(std::uint64_t v, std::uint8_t bytes) {
        FormatArg a(Type::Unsigned);
        a.u_ = v, a.bytes_ = bytes;
        return a;
    }
    static FormatArg Float(float v) {
        FormatArg a(Type::Float);
        a.f_ = v;
        return a;
    }
    static FormatArg Double(double v) {
        FormatArg a(Type::Double);
        a.d_ = v;
        return a;
    }
    static FormatArg String(std::string_view v) {
        FormatArg a(Type::String);
        a.s_ = v.data(), a.u_ = v.size();
        return a;
    }
    static FormatArg Date(Engine::DateTime v) {
        FormatArg a(Type::DateTime);
        a.i_ = v.Ticks(), a.bytes_ = static_cast<std::uint8_t>(v.Kind());
        return a;
    }
    static FormatArg Span(Engine::TimeSpan v) {
        FormatArg a(Type::TimeSpan);
        a.i_ = v.Ticks();
        return a;
    }
    static FormatArg Custom(const void* object, CustomAppend append) {
        FormatArg a(Type::Custom);
        a.object_ = object, a.append_ = append;
        return a;
    }

    Type GetType() const { return type_; }
    // Appends the text for `format`; false (out unchanged) when the argument does not take it.
    bool AppendTo(std::string& out, std::string_view format) const;

private:
    explicit FormatArg(Type type) : type_(type) {}

    Type type_;
    std::uint8_t bytes_ = 0;  // integer width (for X of negatives) or DateTime kind
    union {
        std::int64_t i_;
        std::uint64_t u_ = 0;
        float f_;
        double d_;
    };
    union {
        const char* s_ = nullptr;
        const void* object_;
    };
    CustomAppend append_ = nullptr;
};

namespace FormatDetail {

template <class T>
concept HasToStringMember = requires(const T& v) {
    v.ToString();
};
template <class T>
concept HasToStringWithFormat = requires(const T& v, std::string_view f) {
    v.ToString(f);
};
template <class T>
concept HasFreeToString = requires(const T& v) {
    ToString(v);
};

inline void AppendText(std::string& out, const std::string& s) {
    out += s;
}
inline void AppendText(std::string& out, std::string_view s) {
    out += s;
}
inline void AppendText(std::string& out, const char* s) {
    if (s) out += s;
}

template <class T>
void AppendCustom(std::string& out, const void* object, std::string_view format) {
    const T& v = *static_cast<const T*>(object);
    if constexpr (HasToStringWithFormat<T>)
        AppendText(out, v.ToString(format));
    else if constexpr (HasToStringMember<T>)
        AppendText(out, v.ToString());
    else
        AppendText(out, ToString(v));
}

template <class T>
FormatArg MakeArg(const T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return FormatArg::Bool(v);
    } else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, char8_t> ||
                         std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t> ||
                         std::is_same_v<U, wchar_t>) {
        return FormatArg::Char(static_cast<char32_t>(static_cast<std::make_unsigned_t<U>>(v)));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return FormatArg::Signed(v, sizeof(U));
    } else if constexpr (std::is_integral_v<U>) {
        return FormatArg::Unsigned(v, sizeof(U));
    } else if constexpr (std::is_same_v<U, float>) {
        return FormatArg::Float(v);
    } else if constexpr (std::is_floating_point_v<U>) {
        return FormatArg::Double(static_cast<double>(v));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return FormatArg::Null();
    } else if constexpr (std::is_array_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        return FormatArg::String(std::string_view(v, ::strnlen(v, std::extent_v<U>)));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return v ? FormatArg::String(v) : FormatArg::Null();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return FormatArg::String(std::string_view(v));
    } else if constexpr (std::is_same_v<U, DateTime>) {
        return FormatArg::Date(v);
    } else if constexpr (std::is_same_v<U, TimeSpan>) {
        return FormatArg::Span(v);
    } else if constexpr (HasToStringMember<U> || HasToStringWithFormat<U> || HasFreeToString<U>) {
        return FormatArg::Custom(&v, &AppendCustom<U>);
    } else if constexpr (std::is_enum_v<U>) {
        return MakeArg(static_cast<std::underlying_type_t<U>>(v));
    } else {
        static_assert(!std::is_pointer_v<U>, "Format takes no pointers: pass the value or its text");
        static_assert(std::is_pointer_v<U>,
                      "Format needs a number, text, DateTime, TimeSpan or a ToString()");
        return FormatArg::Null();
    }
}

// Appends the composite result; on a bad pattern appends the fallback text instead and returns false.
bool AppendComposite(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

}  // namespace FormatDetail

template <class... Args>
bool AppendFormat(std::string& out, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> packed{FormatDetail::MakeArg(args)...};
    return FormatDetail::AppendComposite(out, pattern, packed);
}

// out receives the result; on false it receives the fallback text (pattern, then the arguments).
template <class... Args>
bool TryFormat(std::string& out, std::string_view pattern, const Args&... args) {
    out.clear();
    return AppendFormat(out, pattern, args...);
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    AppendFormat(out, pattern, args...);
    return out;
}

// One value with one format, as value.ToString(format) would give it; empty when the value does not
// take the format.
template <class T>
std::string FormatValue(const T& value, std::string_view format = {}) {
    std::string out;
    FormatDetail::MakeArg(value).AppendTo(out, format);
    return out;
}

}  // namespace Engine

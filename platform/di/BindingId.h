#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The id a binding is found under: none, an integer or a string. Ids compare by kind
// and value, so the integer 5 and the string "5" are different ids.
class BindingId {
public:
    enum class Kind : std::uint8_t { None, Integer, String };

    BindingId() = default;
    BindingId(const char* text) : kind_(Kind::String), text_(text) {}  // NOLINT: ids read as literals
    BindingId(std::string text) : kind_(Kind::String), text_(std::move(text)) {}  // NOLINT
    BindingId(std::string_view text) : kind_(Kind::String), text_(text) {}        // NOLINT
    template <class I>
    requires(std::is_integral_v<I> || std::is_enum_v<I>) BindingId(I value)
        : kind_(Kind::Integer), number_(static_cast<std::int64_t>(value)) {}  // NOLINT

    Kind GetKind() const { return kind_; }
    bool IsNone() const { return kind_ == Kind::None; }
    std::int64_t Number() const { return number_; }
    const std::string& Text() const { return text_; }

    bool operator==(const BindingId& other) const {
        if (kind_ != other.kind_) return false;
        if (kind_ == Kind::Integer) return number_ == other.number_;
        if (kind_ == Kind::String) return text_ == other.text_;
        return true;
    }

    // For messages: 902001001, "HpConfig" (quoted) or "no id".
    std::string ToString() const;

private:
    Kind kind_ = Kind::None;
    std::int64_t number_ = 0;
    std::string text_;
};

// An id written in a type, for dependencies that are asked for under an id:
//   void Construct(Engine::Id<float, "textSpeed"> textSpeed, Engine::Id<IRedDotNode&, 902001004> parent);
struct IdLiteral {
    static constexpr std::size_t kMaxText = 63;
    bool isText = false;
    long long number = 0;
    char text[kMaxText + 1] = {};

    constexpr IdLiteral(long long n) : number(n) {}  // NOLINT
    template <std::size_t N>
    constexpr IdLiteral(const char (&s)[N]) : isText(true) {  // NOLINT
        static_assert(N - 1 <= kMaxText, "binding id literal too long");
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }

    BindingId ToId() const { return isText ? BindingId(std::string_view(text)) : BindingId(number); }
};

// A dependency found under an id. T is what an undecorated parameter would be:
// `float` (a copy), `Foo&` (required), `Foo*` (optional), `std::vector<Foo*>` (all).
template <class T, IdLiteral K>
struct Id {
    T value;

    static BindingId GetId() { return K.ToId(); }
    operator T() const { return value; }  // NOLINT: reads like the plain dependency
    T Get() const { return value; }
};

}  // namespace Engine

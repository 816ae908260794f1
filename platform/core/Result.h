#pragma once

// Result<T>: the value of a fallible operation, or an Error with a readable text.
//
//   Engine::Result<int32_t> code = reply.GetInt32("code");
//   if (!code) return code.GetError();          // passes the failure on
//   Use(*code);
//
// or, in a function that itself returns a Result:
//   ENGINE_TRY(int32_t code, reply.GetInt32("code"));

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

class Error {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }

    // Adds what was being done: "reading Settings: " + message.
    Error WithContext(std::string_view context) const& {
        return Error(std::string(context) + ": " + message_);
    }

private:
    std::string message_;
};

template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::decay_t<T>, Error>);

public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, T> &&
             !std::is_same_v<std::decay_t<U>, Error> && !std::is_same_v<std::decay_t<U>, Result>)
        Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}            // NOLINT
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(state_);
    }
    T& Value() & {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(state_);
    }
    T&& Value() && {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(std::move(state_));
    }
    const T& operator*() const& { return Value(); }
    T& operator*() & { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }

    // The value, or `fallback` when this is a failure.
    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(state_) : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::get<0>(std::move(state_)) : std::move(fallback); }

    const Error& GetError() const {
        assert(!Ok() && "GetError() of a successful Result");
        return std::get<1>(state_);
    }
    // Empty for a success.
    std::string_view ErrorText() const { return Ok() ? std::string_view() : GetError().Message(); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}  // NOLINT

    bool Ok() const { return !error_.has_value(); }
    explicit operator bool() const { return Ok(); }

    const Error& GetError() const {
        assert(!Ok() && "GetError() of a successful Result");
        return *error_;
    }
    std::string_view ErrorText() const { return Ok() ? std::string_view() : error_->Message(); }

private:
    std::optional<Error> error_;
};

// A success or an Error.
using Status = Result<void>;

}  // namespace Engine

#define ENGINE_RESULT_CONCAT_INNER(a, b) a##b
#define ENGINE_RESULT_CONCAT(a, b) ENGINE_RESULT_CONCAT_INNER(a, b)

// ENGINE_TRY(decl, expr): evaluates a Result; on failure returns its Error from the
// enclosing function, else declares `decl` with the value.
#define ENGINE_TRY(decl, ...) ENGINE_TRY_IMPL(ENGINE_RESULT_CONCAT(engineTry_, __LINE__), decl, __VA_ARGS__)
#define ENGINE_TRY_IMPL(tmp, decl, ...)   \
    auto tmp = (__VA_ARGS__);             \
    if (!tmp.Ok()) return tmp.GetError(); \
    decl = std::move(tmp).Value()

// ENGINE_TRY_STATUS(expr): returns the Error of a failed Status.
#define ENGINE_TRY_STATUS(...)                                          \
    do {                                                                \
        auto engineTryStatus_ = (__VA_ARGS__);                          \
        if (!engineTryStatus_.Ok()) return engineTryStatus_.GetError(); \
    } while (false)

#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/Json.h"

namespace Engine {

class JavaProxy;
class JavaObject;

namespace detail {
struct NativeBridgeCore;

// The shared part of a native object reference; the last copy releases the object.
struct JavaInstanceHandle {
    std::weak_ptr<NativeBridgeCore> core;
    std::string className;
    std::uint64_t id = 0;
    ~JavaInstanceHandle();
};
}  // namespace detail

// What crosses the native bridge: null (or no value, for void methods), booleans,
// 32-bit integers, strings, native object references and interface proxies.
using JavaValue =
    std::variant<std::monostate, bool, int, std::string, JavaObject, std::shared_ptr<JavaProxy>>;

// `void` methods answer Status, the others Result<T>.
template <class R>
using JavaResult = std::conditional_t<std::is_void_v<R>, Status, Result<R>>;

// A reference to an object on the native side (one made with JavaClass::New, or
// returned by a call). Copies share the reference; the object is released when the
// last copy goes. A default-constructed JavaObject is null. Calls through a null
// reference, or after the bridge is gone, are Errors.
class JavaObject {
public:
    JavaObject() = default;

    bool IsNull() const { return !handle_; }
    // Empty for null.
    const std::string& ClassName() const;
    std::uint64_t InstanceId() const { return handle_ ? handle_->id : 0; }

    // Calls an instance method: `obj.Call<bool>("isNotchReady")`, `obj.Call("setCallback", proxy)`.
    // Arguments: bool, int, strings, JavaObject, std::shared_ptr to a JavaProxy, nullptr.
    template <class R = void, class... A>
    JavaResult<R> Call(std::string_view method, const A&... args) const;

    Result<JavaValue> CallRaw(std::string_view method, std::vector<JavaValue> args) const;

    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.handle_ == b.handle_; }

private:
    friend struct detail::NativeBridgeCore;
    explicit JavaObject(std::shared_ptr<detail::JavaInstanceHandle> handle) : handle_(std::move(handle)) {}
    std::shared_ptr<detail::JavaInstanceHandle> handle_;
};

// "null", "bool", "int", "string", "object" or "proxy".
std::string_view JavaValueTypeName(const JavaValue& value);
// The value as recorded for assertions: null, true/false, numbers, strings,
// {"object": class, "id": n}, {"proxy": interface}.
Json JavaValueToJson(const JavaValue& value);
Json JavaValuesToJson(std::span<const JavaValue> values);

// Arguments into values. Anything else (long, double, unsigned) does not compile: say what you mean.
inline JavaValue ToJavaValue(std::nullptr_t) {
    return JavaValue();
}
inline JavaValue ToJavaValue(bool value) {
    return JavaValue(std::in_place_type<bool>, value);
}
inline JavaValue ToJavaValue(int value) {
    return JavaValue(std::in_place_type<int>, value);
}
inline JavaValue ToJavaValue(std::string_view value) {
    return JavaValue(std::in_place_type<std::string>, value);
}
inline JavaValue ToJavaValue(const char* value) {
    return JavaValue(std::in_place_type<std::string>, value);
}
inline JavaValue ToJavaValue(const std::string& value) {
    return JavaValue(std::in_place_type<std::string>, value);
}
inline JavaValue ToJavaValue(const JavaObject& value) {
    return JavaValue(std::in_place_type<JavaObject>, value);
}
template <class P>
requires std::is_convertible_v<std::shared_ptr<P>, std::shared_ptr<JavaProxy>> JavaValue
ToJavaValue(const std::shared_ptr<P>& proxy) {
    return JavaValue(std::in_place_type<std::shared_ptr<JavaProxy>>, proxy);
}
inline JavaValue ToJavaValue(const JavaValue& value) {
    return value;
}

namespace detail {
// Logs and returns the Error of a call whose answer has another type than asked.
Error JavaTypeMismatch(std::string_view className, std::string_view method, const JavaValue& got,
                       std::string_view expected);

template <class R>
Result<R> FromJavaValue(std::string_view className, std::string_view method, JavaValue value) {
    if constexpr (std::is_same_v<R, JavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) return JavaObject();  // a null reference
        if (auto* object = std::get_if<JavaObject>(&value)) return std::move(*object);
        return JavaTypeMismatch(className, method, value, "object");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
        return JavaTypeMismatch(className, method, value, "string");
    } else if constexpr (std::is_same_v<R, int>) {
        if (auto* number = std::get_if<int>(&value)) return *number;
        return JavaTypeMismatch(className, method, value, "int");
    } else if constexpr (std::is_same_v<R, bool>) {
        if (auto* flag = std::get_if<bool>(&value)) return *flag;
        return JavaTypeMismatch(className, method, value, "bool");
    } else if constexpr (std::is_same_v<R, JavaValue>) {
        return value;
    } else {
        static_assert(sizeof(R) == 0,
                      "native calls return void, bool, int, std::string, JavaObject or JavaValue");
    }
}

template <class R>
JavaResult<R> TypedJavaResult(std::string_view className, std::string_view method, Result<JavaValue> raw) {
    if (!raw) return raw.GetError();
    if constexpr (std::is_void_v<R>) {
        return {};  // whatever a method returns, a void call ignores it
    } else {
        return FromJavaValue<R>(className, method, std::move(raw).Value());
    }
}
}  // namespace detail

template <class R, class... A>
JavaResult<R> JavaObject::Call(std::string_view method, const A&... args) const {
    return detail::TypedJavaResult<R>(ClassName(), method,
                                      CallRaw(method, std::vector<JavaValue>{ToJavaValue(args)...}));
}

}  // namespace Engine

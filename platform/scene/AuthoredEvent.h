#pragma once

// Authored events: lists of calls wired in templates and scenes ("when this button is
// clicked, deactivate Panel"). The data is plain described structs, filled by the content
// loader and copied by Instantiate like any other field; calls reach their members
// through the invokable registry below.
//
//   "onClose": {"calls": [{"target": "Panel", "method": "SetActive", "argument": false},
//                         {"target": "Panel/Title:Label", "method": "SetText", "dynamic": true}]}
//
// A call names its target by path inside the same template or scene (an object, or a
// component with ":Class"), a member by the name it was registered under, and 0 or 1
// argument: a fixed bool, int, float or string, or (with "dynamic": true) the value the
// event itself passes when raised.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/reflection/ObjectType.h"
#include "platform/reflection/Type.h"

namespace Engine {

// What a member takes, and what a call passes.
enum class AuthoredArgumentMode : std::int32_t { Void, Bool, Int, Float, String, Dynamic };

}  // namespace Engine

namespace Engine {

// A value passed to a member: nothing, or a bool, int, float or string.
using InvokeValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

// Mode of the value (Void for nothing).
AuthoredArgumentMode ModeOf(const InvokeValue& value);
const char* AuthoredArgumentModeName(AuthoredArgumentMode mode);

struct AuthoredArgument {
    ENGINE_STRUCT(AuthoredArgument)

    AuthoredArgumentMode mode = AuthoredArgumentMode::Void;
    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    // The fixed value (nothing for Void and Dynamic).
    InvokeValue Value() const;

    static void DescribeType(TypeBuilder<AuthoredArgument>& t) {
        t.Field("mode", &AuthoredArgument::mode)
            .Field("boolValue", &AuthoredArgument::boolValue)
            .Field("intValue", &AuthoredArgument::intValue)
            .Field("floatValue", &AuthoredArgument::floatValue)
            .Field("stringValue", &AuthoredArgument::stringValue);
    }
};

struct AuthoredCall {
    ENGINE_STRUCT(AuthoredCall)

    Ref<Object> target;  // a game object or a component; copies of a template point into the copy
    std::string method;
    AuthoredArgument argument;

    static void DescribeType(TypeBuilder<AuthoredCall>& t) {
        t.Field("target", &AuthoredCall::target)
            .Field("method", &AuthoredCall::method)
            .Field("argument", &AuthoredCall::argument);
    }
};

struct AuthoredEvent {
    ENGINE_STRUCT(AuthoredEvent)

    std::vector<AuthoredCall> calls;

    bool Empty() const { return calls.empty(); }
    static void DescribeType(TypeBuilder<AuthoredEvent>& t) { t.Field("calls", &AuthoredEvent::calls); }
};

// ---- the invoke seam ------------------------------------------------------------

// Members that authored events may call, per class, by name. Registered once per member,
// at start-up, by the class's own code:
//   RegisterInvokable<GameObject>("SetActive", &GameObject::SetActive);
// Members take nothing or one bool, int (any integer up to 32 bits), float (or double) or
// string (std::string, const std::string& or std::string_view) and may return anything
// (ignored). A name can be registered once per class and parameter mode; lookups walk the
// class hierarchy and prefer the most derived class.
class InvokableRegistry {
public:
    struct Member {
        const TypeInfo* owner = nullptr;
        std::string name;
        AuthoredArgumentMode parameter = AuthoredArgumentMode::Void;
        void* (*cast)(Object&) = nullptr;  // the target as the owner class, or null
        std::function<void(void* self, const InvokeValue& value)> call;
    };

    static bool Register(Member member);
    // The member for a call on `target`: with `parameter` given, the one taking that mode.
    static const Member* Find(Object& target, std::string_view name);
    static const Member* Find(Object& target, std::string_view name, AuthoredArgumentMode parameter);
};

namespace Detail {
template <class A>
constexpr AuthoredArgumentMode ParameterMode() {
    using U = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<U, bool>)
        return AuthoredArgumentMode::Bool;
    else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4)
        return AuthoredArgumentMode::Int;
    else if constexpr (std::is_floating_point_v<U>)
        return AuthoredArgumentMode::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return AuthoredArgumentMode::String;
    else
        static_assert(sizeof(U) == 0, "authored events pass only bool, int, float or string");
}

template <class A>
decltype(auto) ArgumentAs(const InvokeValue& v) {
    using U = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<U, bool>)
        return std::get<bool>(v);
    else if constexpr (std::is_integral_v<U>)
        return static_cast<U>(std::get<std::int32_t>(v));
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<U>(std::get<float>(v));
    else if constexpr (std::is_same_v<U, std::string_view>)
        return std::string_view(std::get<std::string>(v));
    else
        return std::get<std::string>(v);
}

template <class T, class C, class M, class... A>
bool RegisterInvokableImpl(std::string name, M member) {
    static_assert(std::is_base_of_v<Object, T>, "authored events call members of engine objects");
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or one of its bases");
    static_assert(sizeof...(A) <= 1, "authored events call members with 0 or 1 argument");
    InvokableRegistry::Member m;
    m.owner = &TypeOf<T>();
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 1) m.parameter = (ParameterMode<A>(), ...);
    m.cast = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
    m.call = [member](void* self, const InvokeValue& value) {
        T& target = *static_cast<T*>(self);
        if constexpr (sizeof...(A) == 0) {
            (target.*member)();
        } else {
            (target.*member)(ArgumentAs<A>(value)...);
        }
    };
    return InvokableRegistry::Register(std::move(m));
}
}  // namespace Detail

template <class T, class C, class R, class... A>
bool RegisterInvokable(std::string name, R (C::*member)(A...)) {
    return Detail::RegisterInvokableImpl<T, C, R (C::*)(A...), A...>(std::move(name), member);
}
template <class T, class C, class R, class... A>
bool RegisterInvokable(std::string name, R (C::*member)(A...) const) {
    return Detail::RegisterInvokableImpl<T, C, R (C::*)(A...) const, A...>(std::move(name), member);
}

// Calls one member. `dynamicArgument` is the event's own value, passed to Dynamic calls.
// An empty or destroyed target, an unknown member or an argument of the wrong mode is an
// Error (nothing is called).
Status InvokeAuthoredCall(const AuthoredCall& call, const InvokeValue& dynamicArgument = {});

// Calls every call in order, over a copy of the list (a call may change the event); a
// call that fails is logged ("[AuthoredEvent]...") and the rest still run. Calls whose
// target is gone are skipped silently: their object was destroyed.
void InvokeAuthoredEvent(const AuthoredEvent& event, const InvokeValue& dynamicArgument = {});

class GameObject;

// Calls the member registered under `name` (taking the value's mode) on every component of
// `target` that has one, in component order, as a message to the object. Components without
// such a member are passed over; a component destroyed by an earlier call is skipped. Returns
// how many were called.
int SendMessageToComponents(GameObject& target, std::string_view name, const InvokeValue& value = {});

}  // namespace Engine

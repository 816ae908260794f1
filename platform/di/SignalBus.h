#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/DeliveryList.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/di/SignalToken.h"
#include "platform/reflection/Type.h"

namespace Engine {

// What a fire that reaches nobody does.
enum class MissingSubscriber {
    Warn,    // the default: a warning naming the signal; the firing code goes on
    Silent,  // "optional subscriber": fired by services whether or not anyone listens
};

namespace detail {

std::size_t NextSignalTypeId();

// Dense per-type index, shared by every bus, so a fire finds its list without hashing.
template <class T>
std::size_t SignalTypeId() {
    static const std::size_t id = NextSignalTypeId();
    return id;
}

// "Brevant::UI::OnHideUiDialogSignal" -> "OnHideUiDialogSignal" (namespaces stripped,
// also inside template arguments).
std::string ShortTypeName(const std::type_info& type);

// The name used in messages: the reflected name when the class is described, otherwise
// the compiler's name without namespaces.
template <class T>
std::string SignalName() {
    if constexpr (Engine::Detail::IsDescribedClass<T>) {
        return TypeName<T>();
    } else {
        return ShortTypeName(typeid(T));
    }
}
using SignalNameFn = std::string (*)();

class SignalHandler {
public:
    virtual ~SignalHandler() = default;
    virtual void Invoke(const void* signal) = 0;
};

template <class T, class F>
class SignalFunctor final : public SignalHandler {
public:
    explicit SignalFunctor(F f) : f_(std::move(f)) {}
    void Invoke(const void* signal) override {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            f_(*static_cast<const T*>(signal));
        } else {
            f_();
        }
    }

private:
    F f_;
};

inline constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

// Identity of a (receiver, member function) handler. The receiver address is compared,
// never dereferenced through this key.
struct SignalKey {
    void* receiver = nullptr;
    const std::type_info* methodType = nullptr;
    alignas(void*) unsigned char method[kMethodBytes] = {};
    std::size_t methodSize = 0;

    bool operator==(const SignalKey& other) const {
        return receiver == other.receiver && methodSize == other.methodSize && methodType &&
               other.methodType && *methodType == *other.methodType &&
               std::memcmp(method, other.method, methodSize) == 0;
    }
};

struct SignalEntry {
    using Call = void (*)(const SignalEntry& entry, const void* signal);

    Call call = nullptr;
    SignalKey key;                           // member handlers
    std::unique_ptr<SignalHandler> functor;  // callable handlers
    std::uint64_t token = 0;                 // callable handlers
    Ref<Object> guard;                       // receivers that are engine objects
    bool guarded = false;
};

struct SignalTypeState {
    SignalNameFn nameOf = nullptr;
    std::string name;  // readable, filled on first use
    bool declared = false;
    MissingSubscriber missing = MissingSubscriber::Warn;
    DeliveryList<SignalEntry> entries;  // subscription order
};

struct SignalBusState {
    std::vector<std::unique_ptr<SignalTypeState>> types;  // by SignalTypeId
    std::uint64_t nextToken = 1;
};

template <class R, class M>
SignalKey MakeSignalKey(R* receiver, M method) {
    static_assert(sizeof(M) <= kMethodBytes, "unexpected member function pointer size");
    SignalKey key;
    key.receiver = const_cast<void*>(static_cast<const void*>(receiver));
    key.methodType = &typeid(M);
    std::memcpy(key.method, &method, sizeof(M));
    key.methodSize = sizeof(M);
    return key;
}

template <class T, class R, class M>
void CallMember(const SignalEntry& entry, const void* signal) {
    // Copy what is needed first: the handler may unsubscribe itself.
    M method;
    std::memcpy(&method, entry.key.method, sizeof(M));
    R* receiver = static_cast<R*>(entry.key.receiver);
    if constexpr (std::is_invocable_v<M, R*, const T&>) {
        std::invoke(method, receiver, *static_cast<const T*>(signal));
    } else {
        std::invoke(method, receiver);
    }
}

void CallFunctor(const SignalEntry& entry, const void* signal);

SignalTypeState& DeclareType(SignalBusState& bus, std::size_t typeId, SignalNameFn nameOf,
                             MissingSubscriber missing);
const SignalTypeState* FindDeclared(const SignalBusState& bus, std::size_t typeId);
// Throws std::logic_error naming the type and the operation when T was never declared.
SignalTypeState& RequireDeclared(SignalBusState& bus, std::size_t typeId, SignalNameFn nameOf,
                                 const char* operation);

void Deliver(SignalTypeState& type, const void* signal);

enum class AddMode { RefuseDuplicate, Unique };
bool AddMember(SignalTypeState& type, SignalEntry entry, AddMode mode);
SignalToken AddFunctor(SignalBusState& bus, SignalTypeState& type, std::size_t typeId,
                       std::unique_ptr<SignalHandler> handler);
bool HasMember(const SignalTypeState& type, const SignalKey& key);
bool RemoveMember(SignalTypeState& type, const SignalKey& key);
bool RemoveToken(SignalBusState& bus, SignalToken token);
bool HasToken(const SignalBusState& bus, SignalToken token);
void ReportMissingMember(const SignalTypeState& type);
void ReportMissingToken();
void ReportDestroyedReceiver(const SignalTypeState& type);

}  // namespace detail

// Handle returned by DeclareSignal, for the one option a declaration has. Use it at once.
class SignalDeclaration {
public:
    SignalDeclaration(std::weak_ptr<detail::SignalBusState> bus, std::size_t typeId)
        : bus_(std::move(bus)), typeId_(typeId) {}

    // A fire with no subscriber is silent instead of warned about.
    SignalDeclaration& OptionalSubscriber();

private:
    std::weak_ptr<detail::SignalBusState> bus_;
    std::size_t typeId_;
};

// Typed, synchronous publish and subscribe; one class per signal, its fields the payload.
//
// Delivery rules (main thread only):
// - Fire delivers before it returns, to the subscribers of that exact type, in subscription order,
//   under the contract of DeliveryList (platform/core/DeliveryList.h): a handler unsubscribed
//   meanwhile is skipped; a handler subscribed meanwhile is first called by the next fire. Nested
//   fires, of the same or another type, are allowed. Destroying the bus during a fire ends the
//   fire: nobody else is called (the later subscribers may be services torn down with it).
// - Firing or subscribing to an undeclared type throws std::logic_error (a wiring mistake).
// - Identity of a handler is (receiver, member function), or the token of a callable. Subscribe
//   refuses a second identical subscription with an error log; SubscribeUnique adds only when
//   absent, silently. Unsubscribe of a missing subscription logs an error and does nothing;
//   TryUnsubscribe tolerates it.
// - A receiver that is an Engine::Object is held weakly: once destroyed it is never called again,
//   even if it forgot to unsubscribe.
class SignalBus {
public:
    SignalBus() : state_(std::make_shared<detail::SignalBusState>()) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;
    ~SignalBus();

    // Declaring again only changes the option.
    template <class T>
    SignalDeclaration DeclareSignal(MissingSubscriber missing = MissingSubscriber::Warn) {
        detail::DeclareType(*state_, detail::SignalTypeId<T>(), &detail::SignalName<T>, missing);
        return SignalDeclaration(state_, detail::SignalTypeId<T>());
    }

    template <class T>
    bool IsDeclared() const {
        return detail::FindDeclared(*state_, detail::SignalTypeId<T>()) != nullptr;
    }

    template <class T>
    void Fire(const T& signal) {
        detail::SignalTypeState& type =
            detail::RequireDeclared(*state_, detail::SignalTypeId<T>(), &detail::SignalName<T>, "Fire");
        detail::Deliver(type, &signal);
    }

    template <class T>
    void Fire() {
        Fire(T{});
    }

    // Member handlers: void (R::*)(const T&) or void (R::*)(), const or not.
    template <class T, class R, class M>
    void Subscribe(R* receiver, M method) {
        AddMemberHandler<T>(receiver, method, detail::AddMode::RefuseDuplicate);
    }

    // Subscribes unless already subscribed (keeps the existing place in the order).
    template <class T, class R, class M>
    bool SubscribeUnique(R* receiver, M method) {
        return AddMemberHandler<T>(receiver, method, detail::AddMode::Unique);
    }

    template <class T, class R, class M>
    void Unsubscribe(R* receiver, M method) {
        detail::SignalTypeState& type = TypeFor<T>("Unsubscribe");
        if (detail::RemoveMember(type, detail::MakeSignalKey(receiver, method))) return;
        // A destroyed engine object may already have been dropped by a fire.
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<R>>) {
            if (receiver && receiver->IsDestroyed()) return;
        }
        detail::ReportMissingMember(type);
    }

    template <class T, class R, class M>
    bool TryUnsubscribe(R* receiver, M method) {
        return detail::RemoveMember(TypeFor<T>("TryUnsubscribe"), detail::MakeSignalKey(receiver, method));
    }

    template <class T, class R, class M>
    bool IsSubscribed(R* receiver, M method) const {
        const detail::SignalTypeState* type = detail::FindDeclared(*state_, detail::SignalTypeId<T>());
        return type && detail::HasMember(*type, detail::MakeSignalKey(receiver, method));
    }

    // Callable handlers taking const T& or nothing; the token is their identity.
    template <class T, class F>
    [[nodiscard]] SignalToken Subscribe(F&& handler) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, const T&> || std::is_invocable_v<Fn&>,
                      "a signal handler takes const T& or nothing");
        detail::SignalTypeState& type = TypeFor<T>("Subscribe");
        return detail::AddFunctor(*state_, type, detail::SignalTypeId<T>(),
                                  std::make_unique<detail::SignalFunctor<T, Fn>>(std::forward<F>(handler)));
    }

    // Like Subscribe(handler), but the subscription ends with the returned connection.
    template <class T, class F>
    SignalConnection Connect(F&& handler) {
        SignalToken token = Subscribe<T>(std::forward<F>(handler));
        return SignalConnection(state_, token);
    }

    void Unsubscribe(SignalToken token) {
        if (!detail::RemoveToken(*state_, token)) detail::ReportMissingToken();
    }
    bool TryUnsubscribe(SignalToken token) { return detail::RemoveToken(*state_, token); }
    bool IsSubscribed(SignalToken token) const { return detail::HasToken(*state_, token); }

    // Signal types declared with the given option (the signal installer's tests count them).
    std::size_t DeclaredCount(MissingSubscriber missing) const;

    // Live subscriptions of T (0 when T is not declared).
    template <class T>
    std::size_t SubscriberCount() const {
        const detail::SignalTypeState* type = detail::FindDeclared(*state_, detail::SignalTypeId<T>());
        return type ? type->entries.Size() : 0;
    }

private:
    template <class T>
    detail::SignalTypeState& TypeFor(const char* operation) {
        return detail::RequireDeclared(*state_, detail::SignalTypeId<T>(), &detail::SignalName<T>, operation);
    }

    template <class T, class R, class M>
    bool AddMemberHandler(R* receiver, M method, detail::AddMode mode) {
        static_assert(std::is_member_function_pointer_v<M>, "pass a receiver and a pointer to its member");
        static_assert(std::is_invocable_v<M, R*, const T&> || std::is_invocable_v<M, R*>,
                      "a signal handler takes const T& or nothing");
        detail::SignalTypeState& type = TypeFor<T>("Subscribe");
        if (!receiver) throw std::invalid_argument("[SignalBus]Subscribe with a null receiver");
        detail::SignalEntry entry;
        entry.call = &detail::CallMember<T, R, M>;
        entry.key = detail::MakeSignalKey(receiver, method);
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<R>>) {
            if (receiver->IsDestroyed()) {  // would never be called
                detail::ReportDestroyedReceiver(type);
                return false;
            }
            entry.guard = Ref<Object>(receiver);
            entry.guarded = true;
        }
        return detail::AddMember(type, std::move(entry), mode);
    }

    std::shared_ptr<detail::SignalBusState> state_;
};

}  // namespace Engine

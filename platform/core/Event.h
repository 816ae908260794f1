#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/DeliveryList.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Engine {

// Token of one added handler; unique across all events of the run. Empty when nothing was added.
class EventHandlerId {
public:
    constexpr EventHandlerId() = default;
    constexpr explicit EventHandlerId(std::uint64_t value) : value_(value) {}
    constexpr std::uint64_t Value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool operator==(const EventHandlerId&) const = default;

private:
    std::uint64_t value_ = 0;
};

namespace EventDetail {

inline EventHandlerId NextId() {
    static std::atomic<std::uint64_t> next{0};
    return EventHandlerId(++next);
}

// The handler list lives here, shared, so that a raise in progress and the connections outlive the
// Event object itself.
class StateBase {
public:
    virtual ~StateBase() = default;
    virtual bool Remove(EventHandlerId id) = 0;
};

// (receiver, member function) or a free function: what makes "the same handler".
struct Identity {
    const void* receiver = nullptr;
    const void* typeTag = nullptr;  // one per member/function pointer type
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const Identity&) const = default;
};

template <class M>
inline constexpr char kTypeTag = 0;

template <class M>
Identity MakeIdentity(const void* receiver, M pointer) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member function pointer size");
    Identity id;
    id.receiver = receiver;
    id.typeTag = &kTypeTag<M>;
    std::memcpy(id.bytes.data(), &pointer, sizeof(M));
    return id;
}

}  // namespace EventDetail

// Removes its handler when destroyed (or on Disconnect), safe after the event itself is gone.
class [[nodiscard]] EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<EventDetail::StateBase> state, EventHandlerId id)
        : state_(std::move(state)), id_(id) {}
    EventConnection(EventConnection&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, EventHandlerId())) {}
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, EventHandlerId());
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() {
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = EventHandlerId();
    }
    // Keeps the handler connected for good and forgets it.
    EventHandlerId Release() {
        state_.reset();
        return std::exchange(id_, EventHandlerId());
    }
    EventHandlerId Id() const { return id_; }

private:
    std::weak_ptr<EventDetail::StateBase> state_;
    EventHandlerId id_;
};

// The per-object event of the engine and the game (main thread only).
//
// Delivery follows the contract of DeliveryList (platform/core/DeliveryList.h): handlers run in
// the order they were added; one added during a raise is first called by the next raise; one
// removed is not called after its removal; raises nest; tombstones go after the outermost raise.
// Besides:
// - a handler may destroy the event: the raise then calls nobody else, and the running handler
//   stays alive until it returns;
// - a handler bound to an Engine::Object receiver is held by Ref and skipped once the object is gone;
//   a plain receiver must remove its handlers (or hold an EventConnection) before it dies.
//
// Identity: Add returns a token for Remove. Handlers added as (receiver, &Type::Method) or as a free
// function also have an identity, for AddUnique and Remove(receiver, &Type::Method); removing by
// identity takes the most recently added match.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Function pointers take the overloads with identity instead.
    template <class F>
    static constexpr bool IsCallable =
        std::is_invocable_v<std::decay_t<F>&, Args...> && !std::is_pointer_v<std::decay_t<F>>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Abandon();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Event() { Abandon(); }

    // A callable (lambda, std::function): it has no identity, so keep the token to remove it.
    template <class F>
    requires IsCallable<F> EventHandlerId Add(F&& handler) {
        Handler h(std::forward<F>(handler));
        if (!h) return EventHandlerId();
        return Push(std::move(h), {}, false, {});
    }
    EventHandlerId Add(void (*function)(Args...)) {
        if (!function) return EventHandlerId();
        return Push(function, EventDetail::MakeIdentity(nullptr, function), true, {});
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> EventHandlerId Add(T* receiver, M method) {
        if (!receiver || !method) return EventHandlerId();
        return PushMember(receiver, method);
    }

    // Adds unless the same handler is already there; returns the token of the one in place.
    EventHandlerId AddUnique(void (*function)(Args...)) {
        if (auto id = FindLast(EventDetail::MakeIdentity(nullptr, function))) return id;
        return Add(function);
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> EventHandlerId AddUnique(T* receiver, M method) {
        if (auto id = FindLast(EventDetail::MakeIdentity(receiver, method))) return id;
        return Add(receiver, method);
    }

    // As Add, but removed again when the returned connection is destroyed.
    template <class F>
    requires IsCallable<F> EventConnection Connect(F&& handler) {
        return Connection(Add(std::forward<F>(handler)));
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> EventConnection Connect(T* receiver, M method) {
        return Connection(Add(receiver, method));
    }

    bool Remove(EventHandlerId id) { return state_ && state_->Remove(id); }
    bool Remove(void (*function)(Args...)) {
        return RemoveLast(EventDetail::MakeIdentity(nullptr, function));
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(T* receiver, M method) { return RemoveLast(EventDetail::MakeIdentity(receiver, method)); }
    // Every handler bound to this receiver; returns how many.
    std::size_t RemoveAll(const void* receiver) {
        if (!state_ || !receiver) return 0;
        return state_->list.RemoveIf([receiver](const Slot& s) { return s.identity.receiver == receiver; });
    }
    void RemoveAll() {
        if (state_) state_->list.Clear();
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Contains(T* receiver, M method) const {
        return static_cast<bool>(FindLast(EventDetail::MakeIdentity(receiver, method)));
    }
    bool Contains(EventHandlerId id) const {
        if (!state_ || !id) return false;
        const Slot* s = state_->list.FindFirst([id](const Slot& slot) { return slot.id == id; });
        return s && s->ReceiverAlive();
    }

    // Handlers that would be called by a raise now.
    std::size_t Count() const {
        return state_ ? state_->list.CountIf([](const Slot& s) { return s.ReceiverAlive(); }) : 0;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        if (!state_) return;
        // A handler may destroy the event: the state then outlives it until the raise ends.
        state_->list.Deliver([&](Slot& slot) {
            if (!slot.ReceiverAlive()) return false;
            slot.handler(args...);
            return true;
        });
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        EventHandlerId id;
        Handler handler;
        EventDetail::Identity identity;
        bool hasIdentity = false;
        bool objectReceiver = false;
        std::uint32_t refSlot = 0, refGeneration = 0;

        bool ReceiverAlive() const {
            return !objectReceiver || ObjectRegistry::Resolve(refSlot, refGeneration) != nullptr;
        }
    };

    struct State final : EventDetail::StateBase {
        DeliveryList<Slot> list;

        bool Remove(EventHandlerId id) override {
            return id && list.RemoveFirst([id](const Slot& s) { return s.id == id; });
        }
    };

    struct ObjectRef {
        bool isObject = false;
        std::uint32_t slot = 0, generation = 0;
    };

    EventHandlerId Push(Handler handler, EventDetail::Identity identity, bool hasIdentity, ObjectRef ref) {
        if (!state_) state_ = std::make_shared<State>();
        Slot s;
        s.id = EventDetail::NextId();
        s.handler = std::move(handler);
        s.identity = identity;
        s.hasIdentity = hasIdentity;
        s.objectReceiver = ref.isObject;
        s.refSlot = ref.slot;
        s.refGeneration = ref.generation;
        return state_->list.Add(std::move(s)).id;
    }

    template <class T, class M>
    EventHandlerId PushMember(T* receiver, M method) {
        const auto identity = EventDetail::MakeIdentity(receiver, method);
        using Plain = std::remove_const_t<T>;
        if constexpr (std::is_base_of_v<Object, Plain>) {
            // Held weakly: a destroyed receiver is skipped, never called.
            const Ref<Plain> ref(receiver);
            if (!ref) return EventHandlerId();
            Handler h = [ref, method](Args... args) {
                if (Plain* p = ref.Get()) std::invoke(method, *p, args...);
            };
            return Push(std::move(h), identity, true, {true, ref.RawSlot(), ref.RawGeneration()});
        } else {
            Handler h = [receiver, method](Args... args) { std::invoke(method, *receiver, args...); };
            return Push(std::move(h), identity, true, {});
        }
    }

    EventHandlerId FindLast(const EventDetail::Identity& identity) const {
        if (!state_) return EventHandlerId();
        const Slot* s = state_->list.FindLast([&identity](const Slot& slot) {
            return slot.hasIdentity && slot.identity == identity && slot.ReceiverAlive();
        });
        return s ? s->id : EventHandlerId();
    }

    bool RemoveLast(const EventDetail::Identity& identity) {
        const EventHandlerId id = FindLast(identity);
        return id && state_->Remove(id);
    }

    EventConnection Connection(EventHandlerId id) {
        if (!id) return EventConnection();
        return EventConnection(std::weak_ptr<EventDetail::StateBase>(state_), id);
    }

    // Tells a raise in progress to stop; the state itself goes when the outermost raise ends.
    void Abandon() {
        if (state_ && state_->list.Delivering()) state_->list.StopAndRelease(state_);
        state_.reset();
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine

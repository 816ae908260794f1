#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"
#include "platform/scene/AuthoredEvent.h"

namespace Engine {

// The event of a widget (Button.onClick, Toggle.onValueChanged ...): the runtime
// listeners, on the one multicast Event, with the delivery rules written there.
//   AddListener       adds (a callable twice is two listeners; keep the id to remove it)
//   AddListenerOnce   adds a (receiver, member) or free function unless it is already
//                     there: added twice, it is called once
//   RemoveListener    by id, by (receiver, member) or function; RemoveAllListeners
// Listeners are called in the order added, after the widget's own bookkeeping, so a
// listener may destroy the widget. The authored calls (the AuthoredEvent base, "calls" in
// templates) run first; a single bool, int, float or string argument reaches calls whose
// argument mode is Dynamic.
template <class... Args>
class UIEvent : public AuthoredEvent {
    ENGINE_STRUCT(UIEvent, AuthoredEvent)

public:
    template <class F>
    requires Event<Args...>::template IsCallable<F> EventHandlerId AddListener(F&& listener) {
        return event_.Add(std::forward<F>(listener));
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> EventHandlerId AddListener(T* receiver, M method) {
        return event_.Add(receiver, method);
    }
    EventHandlerId AddListener(void (*function)(Args...)) { return event_.Add(function); }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M> EventHandlerId AddListenerOnce(T* receiver, M method) {
        return event_.AddUnique(receiver, method);
    }
    EventHandlerId AddListenerOnce(void (*function)(Args...)) { return event_.AddUnique(function); }

    bool RemoveListener(EventHandlerId id) { return event_.Remove(id); }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool RemoveListener(T* receiver, M method) { return event_.Remove(receiver, method); }
    bool RemoveListener(void (*function)(Args...)) { return event_.Remove(function); }
    void RemoveAllListeners() { event_.RemoveAll(); }

    std::size_t ListenerCount() const { return event_.Count(); }
    void Invoke(Args... args) {
        if (!calls.empty()) InvokeAuthoredEvent(*this, DynamicValue(args...));
        event_.Invoke(args...);
    }

private:
    static InvokeValue DynamicValue() { return {}; }
    template <class A>
    static InvokeValue DynamicValue(const A& a) {
        if constexpr (std::is_same_v<A, bool>) return a;
        else if constexpr (std::is_integral_v<A>) return static_cast<std::int32_t>(a);
        else if constexpr (std::is_floating_point_v<A>) return static_cast<float>(a);
        else if constexpr (std::is_convertible_v<const A&, std::string>) return std::string(a);
        else return {};
    }
    template <class A, class B, class... Rest>
    static InvokeValue DynamicValue(const A&, const B&, const Rest&...) { return {}; }

    Event<Args...> event_;
};

}  // namespace Engine

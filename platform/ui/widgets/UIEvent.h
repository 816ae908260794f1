#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"

namespace Engine {

// The event of a widget (Button.onClick, Toggle.onValueChanged ...): the runtime
// listeners, on the one multicast Event, with the delivery rules written there.
//   AddListener       adds (a callable twice is two listeners; keep the id to remove it)
//   AddListenerOnce   adds a (receiver, member) or free function unless it is already
//                     there: added twice, it is called once
//   RemoveListener    by id, by (receiver, member) or function; RemoveAllListeners
// Listeners are called in the order added, after the widget's own bookkeeping, so a
// listener may destroy the widget.
template <class... Args>
class UIEvent {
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
    void Invoke(Args... args) { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

}  // namespace Engine

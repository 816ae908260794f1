#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace TK::Notification {

class Notification;

// A subscriber callback: a member function on a receiver, or a free function. Two
// callbacks are the same when they call the same method on the same receiver. A receiver
// that is an engine object is held by Ref: once it is destroyed the callback is never
// called (and a new object at the same address is another receiver).
class NotificationCallback {
public:
    NotificationCallback() = default;
    NotificationCallback(std::nullptr_t) {}  // NOLINT: "no callback"

    template <class R, class C>
    requires std::is_base_of_v<C, R> NotificationCallback(R* receiver,
                                                          void (C::*method)(const Notification&)) {
        if (!receiver || !method) return;
        C* target = receiver;
        receiver_ = target;
        methodType_ = &typeid(method);
        std::memcpy(method_, &method, sizeof(method));
        methodSize_ = sizeof(method);
        call_ = [](void* r, const unsigned char* bytes, const Notification& n) {
            void (C::*m)(const Notification&);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<C*>(r)->*m)(n);
        };
        if constexpr (std::is_base_of_v<Engine::Object, std::remove_cv_t<R>>) {
            guard_ = Engine::Ref<Engine::Object>(receiver);
            guarded_ = true;
        }
    }

    NotificationCallback(void (*function)(const Notification&)) {  // NOLINT
        if (!function) return;
        methodType_ = &typeid(function);
        std::memcpy(method_, &function, sizeof(function));
        methodSize_ = sizeof(function);
        call_ = [](void*, const unsigned char* bytes, const Notification& n) {
            void (*f)(const Notification&);
            std::memcpy(&f, bytes, sizeof(f));
            f(n);
        };
    }

    explicit operator bool() const { return call_ != nullptr; }

    // False once an engine-object receiver has been destroyed.
    bool IsAlive() const { return call_ && (!guarded_ || guard_.Get() != nullptr); }

    // Calls the callback unless its receiver is gone.
    void operator()(const Notification& n) const {
        if (IsAlive()) call_(receiver_, method_, n);
    }

    bool operator==(const NotificationCallback& o) const {
        return call_ && o.call_ && receiver_ == o.receiver_ && methodSize_ == o.methodSize_ &&
               *methodType_ == *o.methodType_ && std::memcmp(method_, o.method_, methodSize_) == 0 &&
               guarded_ == o.guarded_ && (!guarded_ || guard_ == o.guard_);
    }

    const void* Receiver() const { return receiver_; }

private:
    using Call = void (*)(void* receiver, const unsigned char* method, const Notification& n);
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    void* receiver_ = nullptr;
    Call call_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    std::size_t methodSize_ = 0;
    Engine::Ref<Engine::Object> guard_;
    bool guarded_ = false;
};

}  // namespace TK::Notification

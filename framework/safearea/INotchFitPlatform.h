#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/app/Screen.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace TK::NotchFit {

// A callback run when the safe area becomes known. Two callbacks are equal when they name the same
// receiver and member (or the same free function), so one can be unregistered by naming it again.
// A receiver that is an engine object is held by handle: once destroyed it is never called.
class NotchInitCallback {
public:
    NotchInitCallback() = default;
    template <class T>
    NotchInitCallback(T* receiver, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(Key::method));
        key_.receiver = receiver;
        std::memcpy(key_.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            Engine::Ref<T> ref(receiver);
            call_ = [ref, method] {
                if (T* r = ref.Get()) (r->*method)();
            };
        } else {
            call_ = [receiver, method] { (receiver->*method)(); };
        }
    }
    NotchInitCallback(void (*function)()) {  // NOLINT: a free function is a callback as it is
        key_.function = function;
        call_ = function;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()() const {
        if (call_) call_();
    }
    bool operator==(const NotchInitCallback& other) const { return key_ == other.key_; }

private:
    struct Key {
        const void* receiver = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        void (*function)() = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::function<void()> call_;
};

// Finds the part of the screen that UI may use.
class INotchFitPlatform {
public:
    virtual ~INotchFitPlatform() = default;
    // Whether the safe area is known.
    virtual bool HasInitialized() const = 0;
    // In screen pixels, origin at the bottom-left corner.
    virtual Engine::ScreenRect GetSafeArea() const = 0;
    virtual void Initialize() = 0;
    // The same callback may be registered twice (and then runs twice); unregistering removes the last
    // equal entry.
    virtual void RegisterInitCallback(NotchInitCallback callback) = 0;
    virtual void UnRegisterInitCallback(const NotchInitCallback& callback) = 0;
};

}  // namespace TK::NotchFit

#pragma once

// The object payload of a notification: a pointer that remembers what it points at, so
// that a receiver can ask for the class it expects. A described class (ENGINE_TYPE) is
// recognised through its bases too (an ItemCurrency asked for as ItemBase); other classes
// (payload bundles) only as their own class.

#include <type_traits>
#include <typeinfo>

#include "platform/reflection/Type.h"

namespace TK::Notification {

class NotificationData {
public:
    NotificationData() = default;
    NotificationData(std::nullptr_t) {}  // NOLINT: "no payload" reads naturally as nullptr
    template <class T>
    NotificationData(T* object) {  // NOLINT: implicit, as the payload of Publish
        if (!object) return;
        using U = std::remove_cv_t<T>;
        exact_ = &typeid(U);
        if constexpr (requires(const U& u) { u.GetType(); }) {
            reflected_ = &object->GetType();
            object_ = const_cast<void*>(dynamic_cast<const void*>(object));
        } else if constexpr (Engine::Detail::IsDescribedClass<U>) {
            reflected_ = &Engine::TypeOf<U>();
            object_ = const_cast<U*>(object);
        } else {
            object_ = const_cast<U*>(object);
        }
    }

    bool IsNull() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }

    // The payload as a T, or null when there is none or it is not a T.
    template <class T>
    T* As() const {
        if (!object_) return nullptr;
        using U = std::remove_cv_t<T>;
        if constexpr (Engine::Detail::IsDescribedClass<U>) {
            if (reflected_) return static_cast<T*>(reflected_->Upcast(object_, Engine::TypeOf<U>()));
        }
        if (*exact_ == typeid(U) && !reflected_) return static_cast<T*>(object_);
        return nullptr;
    }

    // Identity of the object pointed at.
    template <class T>
    bool Is(const T* object) const {
        return object ? As<const T>() == object : object_ == nullptr;
    }

private:
    void* object_ = nullptr;                       // the complete object
    const std::type_info* exact_ = nullptr;        // the static class it was published as
    const Engine::TypeInfo* reflected_ = nullptr;  // its dynamic described class, when it has one
};

}  // namespace TK::Notification

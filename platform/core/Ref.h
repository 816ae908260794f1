#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

// Weak handle to a scene-graph object: {slot, generation}. Reads as empty once
// the object is destroyed. There is deliberately no operator->: callers write
//   if (auto* button = ref.Get()) button->Click();
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) {  // NOLINT: implicit from a live object is the common case
        if (object && !object->IsDestroyed()) {
            slot_ = object->HandleSlot();
            generation_ = object->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : slot_(other.RawSlot()), generation_(other.RawGeneration()) {}

    // Null once the object is gone.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an Engine::Object");
        Object* o = ObjectRegistry::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity comparison: two refs to the same (possibly destroyed) object compare equal.
    bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
    bool operator==(const T* object) const { return *this == Ref(object); }

    void Reset() { slot_ = 0, generation_ = 0; }

    std::uint32_t RawSlot() const { return slot_; }
    std::uint32_t RawGeneration() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Downcast a handle; empty when the object is gone or not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace Engine

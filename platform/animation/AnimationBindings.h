#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/animation/Forward.h"
#include "platform/core/Object.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Forward.h"

namespace Engine {

// The animatable properties: setters by (class, property name), registered by the classes
// that own the properties, so that clips can drive them without knowing the classes.
//
//   AnimationBindings::Register<Transform>("m_LocalPosition.x", [](Transform& t, float x) {
//       Vector3 p = t.LocalPosition(); p.x = x; t.SetLocalPosition(p); });
//
// A setter registered for a class serves its subclasses too (a "m_Color.a" of Graphic
// animates an Image); the most derived registration wins. Built in: "m_IsActive" of
// GameObject and "m_Enabled" of every Component (a value above 0.5 is true).
// Register from the owning module's start-up or a static initialiser; main thread only.
// The UI module registers: Transform "m_LocalPosition.x/y/z", "m_LocalScale.x/y/z",
// "m_LocalEulerAngles.z"; RectTransform "m_AnchoredPosition.x/y", "m_SizeDelta.x/y";
// Graphic "m_Color.r/g/b/a"; CanvasGroup "m_Alpha". A binding that finds nothing is logged
// once; components cache resolved targets per clip and look a missing one up again.
class AnimationBindings {
public:
    using Setter = std::function<void(Object& target, float value)>;

    template <class T, class F>
    static void Register(std::string property, F setter) {
        static_assert(std::is_base_of_v<Object, T>, "animatable classes are engine objects");
        static_assert(std::is_invocable_v<F&, T&, float>, "a setter takes (T&, float)");
        RegisterRaw(TypeOf<T>(), std::move(property),
                    [fn = std::move(setter)](Object& target, float value) mutable {
                        fn(static_cast<T&>(target), value);
                    });
    }
    static void RegisterRaw(const TypeInfo& type, std::string property, Setter setter);

    // Whether a setter exists for that class (or a base) and property.
    static bool IsRegistered(const TypeInfo& type, std::string_view property);

    struct Target {
        Object* object = nullptr;        // null when the binding finds nothing
        const Setter* setter = nullptr;  // stays valid for the run
        std::string problem;             // why not, for the log
    };
    // The object a binding drives below `root` and the setter for its property.
    static Target Resolve(GameObject& root, const AnimationCurveBinding& binding);
};

}  // namespace Engine

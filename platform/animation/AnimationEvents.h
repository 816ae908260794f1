#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/animation/AnimationEvent.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {

// The members that clip events may call by name, per component class:
//
//   AnimationEvents::Register<WAMMole>("RemoveTarget", &WAMMole::RemoveTarget);   // void ()
//   AnimationEvents::Register<UISlapGame>("OnSlap", &UISlapGame::OnSlap);           // void (int)
//
// A member takes nothing, an int, a float, a string or the AnimationEvent; the event's
// parameter of that kind is passed. A registration serves subclasses too (the most derived
// one wins). Register from a static initialiser or start-up; main thread only.
class AnimationEvents {
public:
    using Call = std::function<void(Component& receiver, const AnimationEvent& event)>;

    template <class T, class R, class... A>
    static void Register(std::string name, R (T::*method)(A...)) {
        RegisterRaw(TypeOf<T>(), std::move(name), Bind<T>(method));
    }
    template <class T, class R, class... A>
    static void Register(std::string name, R (T::*method)(A...) const) {
        RegisterRaw(TypeOf<T>(), std::move(name), Bind<T>(method));
    }
    static void RegisterRaw(const TypeInfo& type, std::string name, Call call);

    // Runs the event on `target`: its callback when it has one, else the registered member on
    // every component of the object that has it, in component order. A receiver destroyed by an
    // earlier one is skipped. False (and a warning) when nobody received it.
    static bool Dispatch(GameObject& target, const AnimationEvent& event, std::string_view clipName);

private:
    template <class T, class M>
    static Call Bind(M method) {
        static_assert(std::is_base_of_v<Component, T>, "animation events call components");
        return [method](Component& c, const AnimationEvent& e) {
            T& receiver = static_cast<T&>(c);
            if constexpr (std::is_invocable_v<M, T&>) {
                (receiver.*method)();
            } else if constexpr (std::is_invocable_v<M, T&, const AnimationEvent&>) {
                (receiver.*method)(e);
            } else if constexpr (std::is_invocable_v<M, T&, const std::string&>) {
                (receiver.*method)(e.stringParameter);
            } else if constexpr (IsFloatMember<M>()) {
                (receiver.*method)(e.floatParameter);
            } else if constexpr (std::is_invocable_v<M, T&, int>) {
                (receiver.*method)(e.intParameter);
            } else {
                static_assert(sizeof(T) == 0,
                              "an event member takes (), (int), (float), (string) or (AnimationEvent)");
            }
        };
    }
    template <class M>
    struct FirstArgument;
    template <class T, class R, class A>
    struct FirstArgument<R (T::*)(A)> {
        using Type = std::remove_cvref_t<A>;
    };
    template <class T, class R, class A>
    struct FirstArgument<R (T::*)(A) const> {
        using Type = std::remove_cvref_t<A>;
    };
    template <class M>
    static constexpr bool IsFloatMember() {
        if constexpr (requires { typename FirstArgument<M>::Type; }) {
            return std::is_floating_point_v<typename FirstArgument<M>::Type>;
        } else {
            return false;
        }
    }
};

}  // namespace Engine

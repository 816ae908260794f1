#pragma once

// Compile-time helpers of the container: type keys, readable names for messages and
// the closure of a class's declared bases (ENGINE_TYPE's EngineBases).

#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/reflection/Type.h"

namespace Engine {

// Identity of a type inside the container: the address of a per-type static.
using TypeKey = const void*;

namespace DiDetail {

template <class T>
struct KeyTag {
    static constexpr char tag = 0;
};

// The class template itself, for open generic bindings.
template <template <class...> class TT>
struct OpenTag {
    static constexpr char tag = 0;
};

std::string DemangledName(const std::type_info& type);

}  // namespace DiDetail

template <class T>
constexpr TypeKey KeyOf() {
    return &DiDetail::KeyTag<std::remove_cv_t<T>>::tag;
}

// Fully qualified C++ name, for error messages.
template <class T>
const std::string& DisplayName() {
    static const std::string name = DiDetail::DemangledName(typeid(T));
    return name;
}

namespace DiDetail {

template <class T>
const std::string& DisplayNameFn() {
    return DisplayName<T>();
}
using NameFn = const std::string& (*)();

template <class L, class T>
struct Contains;
template <class T, class... Ts>
struct Contains<TypeList<Ts...>, T> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

template <class L, class T>
struct AppendUnique;
template <class T, class... Ts>
struct AppendUnique<TypeList<Ts...>, T> {
    using type = std::conditional_t<Contains<TypeList<Ts...>, T>::value, TypeList<Ts...>, TypeList<Ts..., T>>;
};

// The bases a class declares. A class without a macro of its own inherits its base's
// EngineSelf; it is then treated as declaring that one base.
template <class T>
struct DeclaredBases {
    using type = TypeList<>;
};
template <class T>
requires requires {
    typename T::EngineBases;
    typename T::EngineSelf;
}
struct DeclaredBases<T> {
    using type = std::conditional_t<std::is_same_v<typename T::EngineSelf, T>, typename T::EngineBases,
                                    TypeList<typename T::EngineSelf>>;
};
template <class T>
requires(!requires { typename T::EngineBases; }) && Detail::HasDescription<T> struct DeclaredBases<T> {
    using type = typename TypeDescription<T>::Bases;
};

// Every class reachable through declared bases, nearest first, each once.
template <class Acc, class Bases>
struct CollectBases;
template <class Acc>
struct CollectBases<Acc, TypeList<>> {
    using type = Acc;
};
template <class Acc, class B, class... Rest>
struct CollectBases<Acc, TypeList<B, Rest...>> {
    using WithB = typename AppendUnique<Acc, B>::type;
    using WithClosure = typename CollectBases<WithB, typename DeclaredBases<B>::type>::type;
    using type = typename CollectBases<WithClosure, TypeList<Rest...>>::type;
};

template <class T>
using BaseClosure = typename CollectBases<TypeList<>, typename DeclaredBases<T>::type>::type;

// Bases first, then the class (post-order), each once: the order of field injection.
template <class Acc, class T>
struct BaseFirstImpl;
template <class Acc, class Bases>
struct BaseFirstList;
template <class Acc>
struct BaseFirstList<Acc, TypeList<>> {
    using type = Acc;
};
template <class Acc, class B, class... Rest>
struct BaseFirstList<Acc, TypeList<B, Rest...>> {
    using type = typename BaseFirstList<typename BaseFirstImpl<Acc, B>::type, TypeList<Rest...>>::type;
};
template <class Acc, class T>
struct BaseFirstImpl {
    using AfterBases = typename BaseFirstList<Acc, typename DeclaredBases<T>::type>::type;
    using type = typename AppendUnique<AfterBases, T>::type;
};
template <class T>
using BaseFirstChain = typename BaseFirstImpl<TypeList<>, T>::type;

// "All its interfaces": the base closure without scene-graph classes (an object or a
// component is never a service contract).
template <class Acc, class L>
struct FilterContracts;
template <class Acc>
struct FilterContracts<Acc, TypeList<>> {
    using type = Acc;
};
template <class... Acc, class B, class... Rest>
struct FilterContracts<TypeList<Acc...>, TypeList<B, Rest...>> {
    using Next = std::conditional_t<std::is_base_of_v<Object, B>, TypeList<Acc...>, TypeList<Acc..., B>>;
    using type = typename FilterContracts<Next, TypeList<Rest...>>::type;
};
template <class T>
using InterfacesOf = typename FilterContracts<TypeList<>, BaseClosure<T>>::type;

template <class L, class T>
struct Prepend;
template <class... Ts, class T>
struct Prepend<TypeList<Ts...>, T> {
    using type = TypeList<T, Ts...>;
};

// Keys of a class and of everything it declares as a base: what "for C only" matches.
template <class L>
struct KeyArray;
template <class... Ts>
struct KeyArray<TypeList<Ts...>> {
    static constexpr TypeKey keys[sizeof...(Ts) + 1] = {KeyOf<Ts>()..., nullptr};
    static constexpr std::size_t count = sizeof...(Ts);
};
template <class T>
std::span<const TypeKey> TargetKeys() {
    using Keys = KeyArray<typename Prepend<BaseClosure<T>, T>::type>;
    return {Keys::keys, Keys::count};
}

template <class T>
struct OpenKeyOf {
    static constexpr bool isInstance = false;
    static constexpr TypeKey value = nullptr;
};
template <template <class...> class TT, class... A>
struct OpenKeyOf<TT<A...>> {
    static constexpr bool isInstance = true;
    static constexpr TypeKey value = &OpenTag<TT>::tag;
};

// The address of the complete object, which identifies it whatever base it is seen through.
template <class T>
const void* CompleteAddress(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
        return p ? dynamic_cast<const void*>(p) : nullptr;
    } else {
        return p;
    }
}

template <class T>
const Object* AsEngineObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return p;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const Object*>(p);
    } else {
        return nullptr;
    }
}

}  // namespace DiDetail
}  // namespace Engine

#pragma once

// Template part of Container.h: how dependencies are deduced and handed over.

#include <array>
#include <tuple>

namespace Engine {

// Describes injected fields of one class, in its `static void InjectFields(FieldInjection<C>& f)`:
//   f.Field(&ItemBase::configGetter).Field(&ItemBase::clock).Optional(&ItemBase::bus);
// Member kinds: `T*` (null when bound to null), `Engine::Ref<T>` for scene objects,
// `std::vector<T*>` (every binding), `Container*`, or a value (copied).
template <class C>
class FieldInjection {
public:
    FieldInjection(C& object, const InjectContext& request) : object_(object), request_(request) {}

    // Required: ContainerError when nothing is bound.
    template <class M>
    FieldInjection& Field(M C::*member, const BindingId& id = {}) {
        Assign(object_.*member, id, true);
        return *this;
    }
    // Left as it is when nothing is bound.
    template <class M>
    FieldInjection& Optional(M C::*member, const BindingId& id = {}) {
        Assign(object_.*member, id, false);
        return *this;
    }

private:
    template <class M>
    void Assign(M& slot, const BindingId& id, bool required);

    C& object_;
    const InjectContext& request_;
};

// Registers a class for injection by its dynamic type, for classes that are only ever
// made from data (saves, templates) and have their own Construct or InjectFields. Write
// it once at namespace scope in the class's .cpp.
#define ENGINE_INJECTABLE(...)                                                      \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineInjectable_, __LINE__) = \
        ::Engine::DiDetail::RegisterInjectorOf<__VA_ARGS__>()

namespace DiDetail {

template <class T>
struct IsIdWrapper : std::false_type {};
template <class T, IdLiteral K>
struct IsIdWrapper<Id<T, K>> : std::true_type {
    using Inner = T;
};

template <class T>
struct IsPointerList : std::false_type {};
template <class E, class Alloc>
struct IsPointerList<std::vector<E*, Alloc>> : std::true_type {
    using Element = std::remove_cv_t<E>;
};

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

template <class C>
concept DeclaresInjectFields = requires {
    static_cast<void (*)(FieldInjection<C>&)>(&C::InjectFields);
};

template <class T>
concept HasVirtualType = requires(const T& t) {
    { t.GetType() } -> std::same_as<const TypeInfo&>;
    requires T::EngineHasVirtualType;
};
// With its own ENGINE_TYPE (not only inherited): it has a TypeInfo of its own.
template <class T>
concept DescribedPolymorphic = HasVirtualType<T> && Detail::HasIntrusiveType<T>;

template <class M>
struct MemberFnTraits;
template <class C, class R, class... A>
struct MemberFnTraits<R (C::*)(A...)> {
    using Params = TypeList<A...>;
};
template <class C, class R, class... A>
struct MemberFnTraits<R (C::*)(A...) noexcept> {
    using Params = TypeList<A...>;
};

template <class T>
using NormalizedArg = std::conditional_t<std::is_pointer_v<std::remove_cvref_t<T>>,
                                         std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>*,
                                         std::remove_cvref_t<T>>;

// Whether a factory argument of type A fills a Construct parameter of type P.
template <class P, class A>
constexpr bool ArgFills() {
    using U = std::remove_cvref_t<P>;
    if constexpr (IsIdWrapper<U>::value || std::is_same_v<U, Container> || std::is_same_v<U, Container*>) {
        return false;
    } else {
        return std::is_same_v<NormalizedArg<P>, NormalizedArg<A>>;
    }
}

// For each Construct parameter, the index of the factory argument that fills it (first
// unused of the same type), or -1 when the container resolves it.
template <class Params, class Args>
struct ArgMap;
template <class... P, class... A>
struct ArgMap<TypeList<P...>, TypeList<A...>> {
    static constexpr std::size_t NP = sizeof...(P);
    static constexpr std::size_t NA = sizeof...(A);
    template <class Pi>
    static constexpr std::array<bool, NA> Row() {
        return {ArgFills<Pi, A>()...};
    }
    struct Result {
        std::array<int, NP> map{};
        bool allUsed = true;
    };
    static constexpr Result Compute() {
        constexpr std::array<std::array<bool, NA>, NP> fills = {Row<P>()...};
        Result r;
        std::array<bool, NA> used{};
        for (std::size_t i = 0; i < NP; ++i) {
            r.map[i] = -1;
            for (std::size_t j = 0; j < NA; ++j) {
                if (fills[i][j] && !used[j]) {
                    used[j] = true;
                    r.map[i] = static_cast<int>(j);
                    break;
                }
            }
        }
        for (std::size_t j = 0; j < NA; ++j) r.allUsed = r.allUsed && used[j];
        return r;
    }
    static constexpr Result value = Compute();
};

template <class U>
Container::Lookup LookupFor(const BindingId& id);

template <class ArgsTuple>
struct ArgsOfImpl;
template <class... A>
struct ArgsOfImpl<std::tuple<A...>> {
    using type = TypeList<A...>;
};
template <class ArgsTuple>
using ArgsOf = typename ArgsOfImpl<ArgsTuple>::type;

// The class a field of type M is looked up as.
template <class M>
struct FieldTarget {
    using type = std::remove_cv_t<M>;
};
template <class U>
struct FieldTarget<U*> {
    using type = std::remove_cv_t<U>;
};
template <class U>
struct FieldTarget<Ref<U>> {
    using type = U;
};

// What a Construct parameter of type P receives.
template <class P>
P ResolveParam(const InjectContext& request, const BindingId& id) {
    using U = std::remove_cvref_t<P>;
    Container& c = *request.container;
    if constexpr (IsIdWrapper<U>::value) {
        static_assert(std::is_same_v<P, U>, "take Engine::Id<...> by value");
        using Inner = typename IsIdWrapper<U>::Inner;
        return U{ResolveParam<Inner>(request, U::GetId())};
    } else if constexpr (std::is_same_v<U, Container>) {
        static_assert(std::is_lvalue_reference_v<P>, "take the container as Engine::Container&");
        return c;
    } else if constexpr (std::is_same_v<U, Container*>) {
        return &c;
    } else if constexpr (std::is_lvalue_reference_v<P>) {
        return c.template ResolveRequired<std::remove_cv_t<std::remove_reference_t<P>>>(id, request);
    } else if constexpr (std::is_pointer_v<U>) {
        return c.template ResolveOptional<std::remove_cv_t<std::remove_pointer_t<U>>>(id, request);
    } else if constexpr (Detail::IsRef<U>::value) {
        return U(c.template ResolveOptional<typename Detail::IsRef<U>::Element>(id, request));
    } else if constexpr (IsPointerList<U>::value) {
        return U(c.template ResolveAllTyped<typename IsPointerList<U>::Element>(id, request));
    } else {
        static_assert(!std::is_rvalue_reference_v<P>, "take dependencies by reference, pointer or value");
        return U(c.template ResolveRequired<U>(id, request));
    }
}

template <class P, int ArgIndex, class ArgsTuple>
P ParamValue(const InjectContext& request, ArgsTuple& args) {
    if constexpr (ArgIndex >= 0) {
        using A = std::tuple_element_t<static_cast<std::size_t>(ArgIndex), ArgsTuple>;
        return static_cast<P>(std::forward<A>(std::get<static_cast<std::size_t>(ArgIndex)>(args)));
    } else {
        return ResolveParam<P>(request, BindingId{});
    }
}

template <class T, class ArgsTuple, class... P, std::size_t... I>
void CallConstruct(T& object, const InjectContext& request, ArgsTuple& args, TypeList<P...>,
                   std::index_sequence<I...>) {
    using Map = ArgMap<TypeList<P...>, ArgsOf<ArgsTuple>>;
    static_assert(Map::value.allUsed,
                  "an argument given to Instantiate/Create is taken neither by the constructor nor by "
                  "a Construct parameter of the same type");
    // Braced initialisation resolves the parameters left to right.
    std::tuple<P...> values{ParamValue<P, Map::value.map[I]>(request, args)...};
    std::apply([&object](auto&&... v) { (object.*(&T::Construct))(std::forward<decltype(v)>(v)...); },
               std::move(values));
}

// Whether Instantiate<T>(A...) compiles: the constructor takes the arguments, or T is
// default-constructible and its Construct takes every one of them.
template <class T, class... A>
constexpr bool InstantiableWith() {
    if constexpr (std::is_abstract_v<T>) {
        return false;
    } else if constexpr (sizeof...(A) > 0 && std::is_constructible_v<T, A&&...>) {
        return true;
    } else if constexpr (!std::is_default_constructible_v<T>) {
        return false;
    } else if constexpr (sizeof...(A) == 0) {
        return true;
    } else if constexpr (HasConstruct<T>) {
        using Params = typename MemberFnTraits<decltype(&T::Construct)>::Params;
        return ArgMap<Params, TypeList<A&&...>>::value.allUsed;
    } else {
        return false;
    }
}

template <class T>
InjectContext TargetContext(Container& container, T& object, const InjectContext* parent) {
    InjectContext ctx;
    ctx.container = &container;
    ctx.targetTypes = TargetKeys<T>();
    ctx.targetObject = CompleteAddress(&object);
    ctx.targetEngineObject = AsEngineObject(&object);
    ctx.targetName = &DisplayNameFn<T>;
    ctx.parent = parent;
    ctx.depth = parent ? parent->depth + 1 : 0;
    return ctx;
}

template <class T, class ArgsTuple>
void InjectMembers(Container& container, T& object, const InjectContext* parent, ArgsTuple& args) {
    const InjectContext ctx = TargetContext(container, object, parent);
    [&]<class... C>(TypeList<C...>) {
        (
            [&] {
                if constexpr (DeclaresInjectFields<C>) {
                    FieldInjection<C> fields(static_cast<C&>(object), ctx);
                    C::InjectFields(fields);
                }
            }(),
            ...);
    }(BaseFirstChain<T>{});
    if constexpr (HasConstruct<T>) {
        using Params = typename MemberFnTraits<decltype(&T::Construct)>::Params;
        [&]<class... P>(TypeList<P...> params) {
            CallConstruct(object, ctx, args, params, std::index_sequence_for<P...>{});
        }(Params{});
    } else {
        static_assert(std::tuple_size_v<ArgsTuple> == 0,
                      "arguments given to Instantiate/Create, but the class neither takes them in its "
                      "constructor nor has a Construct method");
    }
}

using InjectorFn = void (*)(Container& container, void* object, const InjectContext* parent);
bool RegisterInjector(const TypeInfo& type, InjectorFn injector);
InjectorFn FindInjector(const TypeInfo& type);

template <class T>
void InjectErased(Container& container, void* object, const InjectContext* parent) {
    std::tuple<> none;
    InjectMembers(container, *static_cast<T*>(object), parent, none);
}

template <class T>
bool RegisterInjectorOf() {
    if constexpr (DescribedPolymorphic<T>) {
        static const bool registered = RegisterInjector(TypeOf<T>(), &InjectErased<T>);
        return registered;
    } else {
        return false;
    }
}

// The nearest class of `dynamic` (itself first, then its bases breadth-first) that has an
// injector, and the object seen as that class.
std::pair<InjectorFn, void*> FindDynamicInjector(const TypeInfo& dynamic, void* complete);

template <class U>
Binding& CloseOpen(Container& owner, const OpenBinding& open);

template <class U>
constexpr CloseFn CloseFnFor() {
    if constexpr (OpenKeyOf<U>::isInstance && !std::is_abstract_v<U> && std::is_default_constructible_v<U>) {
        return &CloseOpen<U>;
    } else {
        return nullptr;
    }
}

template <class U>
Container::Lookup LookupFor(const BindingId& id) {
    return Container::Lookup{KeyOf<U>(), &id, &DisplayNameFn<U>, CloseFnFor<U>(), OpenKeyOf<U>::value};
}

template <class P>
ProviderFn NewProvider() {
    return [](Container& owner, const InjectContext& request) -> Produced {
        std::unique_ptr<P> object = owner.MakeInjected<P>(&request);
        P* raw = object.get();
        return Produced{raw, OwnedBox(object.release())};
    };
}

template <class U>
Binding& CloseOpen(Container& owner, const OpenBinding& open) {
    Binding& b = owner.NewClosedBinding({ContractEntry{KeyOf<U>(), &DisplayNameFn<U>, &Upcast<U, U>}});
    b.id = open.id;
    b.lifetime = open.lifetime;
    b.source = SourceKind::New;
    b.provider = NewProvider<U>();
    b.producedType = KeyOf<U>();
    b.producedName = &DisplayNameFn<U>;
    return b;
}

}  // namespace DiDetail

template <class C>
template <class M>
void FieldInjection<C>::Assign(M& slot, const BindingId& id, bool required) {
    Container& c = *request_.container;
    if constexpr (std::is_same_v<M, Container*>) {
        slot = &c;
    } else if constexpr (DiDetail::IsPointerList<M>::value) {
        auto all = c.ResolveAllTyped<typename DiDetail::IsPointerList<M>::Element>(id, request_);
        slot.assign(all.begin(), all.end());
    } else {
        using U = typename DiDetail::FieldTarget<M>::type;
        const Container::Lookup lookup = DiDetail::LookupFor<U>(id);
        const Container::Resolved r = c.ResolveRaw(lookup, request_);
        if (!r.found) {
            if (required) Container::ThrowMissing(lookup, request_);
            return;
        }
        if constexpr (std::is_pointer_v<M>) {
            slot = static_cast<U*>(r.object);
        } else if constexpr (Detail::IsRef<M>::value) {
            slot = M(static_cast<U*>(r.object));
        } else {
            if (!r.object) {
                if (required) Container::ThrowNull(lookup, request_);
                return;
            }
            slot = *static_cast<const U*>(r.object);
        }
    }
}

// --- Container templates -------------------------------------------------------------------

template <class U>
U& Container::ResolveRequired(const BindingId& id, const InjectContext& request) {
    if constexpr (std::is_same_v<U, Container>) {
        return *request.container;
    } else {
        const Lookup lookup = DiDetail::LookupFor<U>(id);
        const Resolved r = ResolveRaw(lookup, request);
        if (!r.found) ThrowMissing(lookup, request);
        if (!r.object) ThrowNull(lookup, request);
        return *static_cast<U*>(r.object);
    }
}

template <class U>
U* Container::ResolveOptional(const BindingId& id, const InjectContext& request) {
    if constexpr (std::is_same_v<U, Container>) {
        return request.container;
    } else {
        return static_cast<U*>(ResolveRaw(DiDetail::LookupFor<U>(id), request).object);
    }
}

template <class U>
std::vector<U*> Container::ResolveAllTyped(const BindingId& id, const InjectContext& request) {
    std::vector<void*> raw = ResolveAllRaw(DiDetail::LookupFor<U>(id), request);
    std::vector<U*> out;
    out.reserve(raw.size());
    for (void* p : raw) out.push_back(static_cast<U*>(p));
    return out;
}

template <class T>
T& Container::Resolve(const BindingId& id) {
    return ResolveRequired<std::remove_cv_t<T>>(id, CodeContext());
}

template <class T>
T* Container::TryResolve(const BindingId& id) {
    return ResolveOptional<std::remove_cv_t<T>>(id, CodeContext());
}

template <class T>
std::vector<T*> Container::ResolveAll(const BindingId& id) {
    return ResolveAllTyped<std::remove_cv_t<T>>(id, CodeContext());
}

template <class T>
bool Container::HasBinding(const BindingId& id) {
    return HasBindingRaw(DiDetail::LookupFor<std::remove_cv_t<T>>(id));
}

template <class T, class... A>
std::unique_ptr<T> Container::MakeInjected(const InjectContext* parent, A&&... args) {
    static_assert(!std::is_abstract_v<T>, "cannot make an abstract class: bind it To<a concrete class>()");
    FlushPending();
    DiDetail::RegisterInjectorOf<T>();
    std::unique_ptr<T> object;
    if constexpr (sizeof...(A) > 0 && std::is_constructible_v<T, A&&...>) {
        object.reset(new T(std::forward<A>(args)...));
        std::tuple<> none;
        DiDetail::InjectMembers(*this, *object, parent, none);
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "the container makes classes with a default constructor (or one taking exactly the "
                      "factory arguments); take dependencies in Construct");
        object.reset(new T());
        std::tuple<A&&...> rest(std::forward<A>(args)...);
        DiDetail::InjectMembers(*this, *object, parent, rest);
    }
    return object;
}

template <class T, class... A>
std::unique_ptr<T> Container::Instantiate(A&&... args) {
    return MakeInjected<T>(nullptr, std::forward<A>(args)...);
}

template <class T>
void Container::InjectNow(T& object) {
    const void* group = DiDetail::CompleteAddress(&object);
    const std::uint64_t mark = BeginInjection();
    DiDetail::RegisterInjectorOf<T>();
    bool done = false;
    if constexpr (DiDetail::HasVirtualType<T>) {
        const TypeInfo* own = nullptr;
        if constexpr (DiDetail::DescribedPolymorphic<T>) own = &TypeOf<T>();
        const TypeInfo& dynamic = object.GetType();
        if (&dynamic != own) {
            void* complete = const_cast<void*>(group);
            auto [injector, seen] = DiDetail::FindDynamicInjector(dynamic, complete);
            if (injector) {
                injector(*this, seen, nullptr);
                done = true;
            }
        }
    }
    if (!done) {
        std::tuple<> none;
        DiDetail::InjectMembers(*this, object, nullptr, none);
    }
    EndInjection(group, mark);
}

template <class T>
void Container::Inject(T& object) {
    static_assert(!std::is_const_v<T>, "cannot inject a const object");
    FlushPending();
    if (installing_) {
        const Object* engineObject = DiDetail::AsEngineObject(&object);
        Enqueue([this, target = &object, ref = Ref<Object>(engineObject),
                 isEngineObject = engineObject != nullptr] {
            if (isEngineObject && !ref.Get()) return;  // destroyed before installation ended
            InjectNow(*target);
        });
        return;
    }
    InjectNow(object);
}

template <class T>
SignalDeclaration Container::DeclareSignal(MissingSubscriber missing) {
    SignalBus* bus = TryResolve<SignalBus>();
    if (!bus) {
        throw ContainerError("Container: DeclareSignal<" + DisplayName<T>() +
                             ">() found no signal bus; call InstallSignalBus() first");
    }
    return bus->DeclareSignal<T>(missing);
}

template <class TInstaller, class... A>
TInstaller& Container::Install(A&&... args) {
    auto installer = std::make_unique<TInstaller>(std::forward<A>(args)...);
    TInstaller& ref = *installer;
    installers_.push_back(std::move(installer));
    Install(static_cast<Installer&>(ref));
    return ref;
}

template <class T, class... A>
std::unique_ptr<T> Factory<T, A...>::Create(A... args) {
    if (custom_) return custom_->Create(std::forward<A>(args)...);
    if constexpr (DiDetail::InstantiableWith<T, A...>()) {
        return container_->template Instantiate<T>(std::forward<A>(args)...);
    } else {
        throw ContainerError("Container: the factory of " + DisplayName<T>() +
                             " cannot make it from its arguments; bind it with FromFactory<...>()");
    }
}

}  // namespace Engine

#pragma once

// The fluent half of a binding statement, returned by Container::Bind and friends:
//
//   Container.Bind<IFoo>().To<Foo>().AsSingle().WithId("x").WhenInjectedInto<Bar>().NonLazy();
//
// Source (one): To<P>() (a new P), FromInstance, FromValue, FromMethod, FromResolve,
// FromSubContainerResolve, FromFactory (factory bindings). The produced class must derive
// from every contract. Lifetime: AsSingle, AsCached, AsTransient (the default for new
// objects; instance and value sources have none). The statement is checked when the next
// one starts or the container is used (no source, a second binding under the same id).
// Included by Container.h.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/di/Container.inl"  // LookupFor, NewProvider

namespace Engine {

template <class... Cs, class Concrete>
class BindingBuilder<TypeList<Cs...>, Concrete> {
    template <class P>
    using Next = BindingBuilder<TypeList<Cs...>, P>;
    using First = std::tuple_element_t<0, std::tuple<Cs...>>;
    using Produced = DiDetail::Produced;

public:
    BindingBuilder(Container& container, DiDetail::Binding& binding) : c_(&container), b_(&binding) {}

    // --- sources ---------------------------------------------------------------------------

    // A new P: constructed, fields injected, Construct called.
    template <class P>
    Next<P> To() {
        SetNew<P>();
        return {*c_, *b_};
    }

    // A given object, not owned. Null is accepted and injected as null. A scene-graph
    // object is held by handle: once destroyed it reads as null.
    template <class P>
    Next<P> FromInstance(P* object) {
        SetProduced<P>(DiDetail::SourceKind::Instance);
        if (const Object* engineObject = DiDetail::AsEngineObject(object)) {
            b_->provider = [raw = const_cast<std::remove_cv_t<P>*>(object), ref = Ref<Object>(engineObject)](
                               Container&, const InjectContext&) {
                return Produced{ref.Get() ? raw : nullptr, {}};
            };
        } else {
            b_->provider = [raw = const_cast<std::remove_cv_t<P>*>(object)](Container&,
                                                                            const InjectContext&) {
                return Produced{raw, {}};
            };
        }
        return {*c_, *b_};
    }
    template <class P>
    requires(!std::is_pointer_v<P> &&
             !Detail::IsUniquePtr<std::remove_cv_t<P>>::value) Next<P> FromInstance(P& object) {
        return FromInstance(&object);
    }
    Next<First> FromInstance(std::nullptr_t) { return FromInstance(static_cast<First*>(nullptr)); }
    // A given object, owned by the container from now on (destroyed when it ends).
    template <class P>
    Next<P> FromInstance(std::unique_ptr<P> object) {
        P* raw = object.get();
        if (object) c_->Own(DiDetail::OwnedBox(object.release()));
        return FromInstance(raw);
    }
    // A copy kept by the container; by-value parameters get a copy of it each time.
    template <class V>
    auto FromValue(V&& value) {
        using D = std::decay_t<V>;
        // Bind<float>().FromValue(1.0) keeps a float; a subclass value keeps its own class.
        using P = std::conditional_t<std::is_convertible_v<D*, First*>, D, First>;
        auto copy = std::make_unique<P>(std::forward<V>(value));
        return FromInstance(std::move(copy));
    }

    // A function of the binding's container, called as the lifetime asks: returning
    // std::unique_ptr<P> (owned by the container), P* or P& (not owned) or a P value (kept).
    // It may also take the InjectContext of the request.
    template <class F>
    auto FromMethod(F method) {
        using R =
            decltype(CallMethod(method, std::declval<Container&>(), std::declval<const InjectContext&>()));
        using P = typename MethodResult<R>::type;
        SetProduced<P>(DiDetail::SourceKind::Method);
        b_->provider = [method = std::move(method)](Container& owner, const InjectContext& request) mutable {
            if constexpr (Detail::IsUniquePtr<R>::value) {
                R made = CallMethod(method, owner, request);
                P* raw = made.get();
                return Produced{raw, DiDetail::OwnedBox(made.release())};
            } else if constexpr (std::is_pointer_v<R>) {
                return Produced{const_cast<P*>(CallMethod(method, owner, request)), {}};
            } else if constexpr (std::is_lvalue_reference_v<R>) {
                return Produced{const_cast<P*>(&CallMethod(method, owner, request)), {}};
            } else {
                P* made = new P(CallMethod(method, owner, request));
                return Produced{made, DiDetail::OwnedBox(made)};
            }
        };
        return Next<P>{*c_, *b_};
    }

    // An alias: whatever the container gives for Q (under `id`), with Q's own lifetime.
    template <class Q>
    Next<Q> FromResolve(const BindingId& id = {}) {
        SetProduced<Q>(DiDetail::SourceKind::Resolve);
        b_->provider = [id](Container& owner, const InjectContext& request) {
            return Produced{&owner.template ResolveRequired<Q>(id, request), {}};
        };
        return {*c_, *b_};
    }

    // P resolved from a child container of this one that `install(Container&)` fills; the
    // child resolves everything else from this container. One child per instance made
    // (once for single/cached; per request for transient). The child makes its eager
    // services but initialises nothing: this binding takes part in this container's start.
    template <class F>
    auto FromSubContainerResolve(F install) {
        using P = std::conditional_t<std::is_void_v<Concrete>, First, Concrete>;
        SetProduced<P>(DiDetail::SourceKind::SubContainer);
        b_->provider = [install = std::move(install)](Container& owner,
                                                      const InjectContext& request) mutable {
            auto child = std::make_unique<Container>(&owner);
            child->ownedByParent_ = true;
            install(*child);
            child->FinishInstalling();
            child->MakeStartServices();
            const BindingId none;
            const Container::Lookup lookup = DiDetail::LookupFor<P>(none);
            const Container::Resolved r = child->ResolveLocal(lookup, request);
            if (!r.found) {
                throw ContainerError("Container: the child container made for '" + DisplayName<P>() +
                                     "' binds no '" + DisplayName<P>() + "'");
            }
            return Produced{r.object, DiDetail::OwnedBox(child.release())};
        };
        return Next<P>{*c_, *b_};
    }

    // A component of a scene object (the installer's own, or one it was given), looked up
    // when the binding is asked for; null once the object is gone or has none.
    template <class G>
    auto FromComponentOn(G& gameObject) {
        using P = std::conditional_t<std::is_void_v<Concrete>, First, Concrete>;
        SetProduced<P>(DiDetail::SourceKind::Instance);
        b_->provider = [object = Ref<G>(&gameObject)](Container&, const InjectContext&) {
            G* g = object.Get();
            return Produced{g ? g->template GetComponent<P>() : nullptr, {}};
        };
        return Next<P>{*c_, *b_};
    }

    // Factory bindings only: creation handed to a user class implementing
    // IFactory<std::unique_ptr<T>(A...)>, made and injected by this container.
    template <class Custom>
    requires DiDetail::IsFactory<Concrete>::value BindingBuilder& FromFactory() {
        using Delegate = typename Concrete::Delegate;
        static_assert(std::is_convertible_v<Custom*, Delegate*>,
                      "the custom factory must implement the IFactory");
        b_->provider = [](Container& owner, const InjectContext& request) {
            std::unique_ptr<Delegate> custom = owner.MakeInjected<Custom>(&request);
            auto* made = new Concrete(owner, std::move(custom));
            return Produced{made, DiDetail::OwnedBox(made)};
        };
        return *this;
    }

    // --- lifetime, id, conditions, start ---------------------------------------------------

    BindingBuilder& AsSingle() { return SetLifetime(Lifetime::Single); }
    BindingBuilder& AsCached() { return SetLifetime(Lifetime::Cached); }
    BindingBuilder& AsTransient() { return SetLifetime(Lifetime::Transient); }

    BindingBuilder& WithId(const BindingId& id) {
        b_->id = id;
        return *this;
    }
    // Only for objects of class C (or of a class declaring C among its bases).
    template <class C>
    BindingBuilder& WhenInjectedInto() {
        b_->whenInto = KeyOf<C>();
        b_->whenIntoName = &DiDetail::DisplayNameFn<C>;
        return *this;
    }
    // Only for that one object.
    template <class X>
    BindingBuilder& WhenInjectedIntoInstance(const X* object) {
        b_->hasObjectCondition = true;
        if (const Object* engineObject = DiDetail::AsEngineObject(object)) {
            b_->whenIsEngineObject = true;
            b_->whenEngineObject = Ref<Object>(engineObject);
        } else {
            b_->whenObject = DiDetail::CompleteAddress(object);
        }
        return *this;
    }
    template <class X>
    requires(!std::is_pointer_v<X>) BindingBuilder& WhenInjectedIntoInstance(const X& object) {
        return WhenInjectedIntoInstance(&object);
    }
    // Made when the container starts even if nothing asks for it.
    BindingBuilder& NonLazy() {
        b_->nonLazy = true;
        return *this;
    }
    // Initialised by hand elsewhere: the container's start does not call Initialize.
    BindingBuilder& SkipInitialize() {
        b_->skipInitialize = true;
        return *this;
    }

    // For the container: the default source of a binding made by To<P> or BindInterfacesTo<P>.
    template <class P>
    void SetNew() {
        SetProduced<P>(DiDetail::SourceKind::New);
        b_->provider = DiDetail::NewProvider<P>();
    }

private:
    template <class R>
    struct MethodResult {
        using type = std::remove_cv_t<std::remove_reference_t<R>>;
    };
    template <class R>
    struct MethodResult<R*> {
        using type = std::remove_cv_t<R>;
    };
    template <class R>
    struct MethodResult<std::unique_ptr<R>> {
        using type = R;
    };

    template <class F>
    static decltype(auto) CallMethod(F& method, Container& owner, const InjectContext& request) {
        if constexpr (std::is_invocable_v<F&, Container&, const InjectContext&>) {
            return method(owner, request);
        } else if constexpr (std::is_invocable_v<F&, Container&>) {
            return method(owner);
        } else {
            static_assert(std::is_invocable_v<F&>,
                          "FromMethod takes (Container&[, const InjectContext&]) or ()");
            return method();
        }
    }

    template <class P>
    void SetProduced(DiDetail::SourceKind source) {
        using Q = std::remove_cv_t<P>;
        static_assert((std::is_convertible_v<Q*, Cs*> && ...),
                      "the bound class must be (or derive from) every contract of the binding");
        if constexpr (!std::is_void_v<Concrete>) {
            static_assert(std::is_convertible_v<Q*, Concrete*>,
                          "the source must give the class named in To<>");
        }
        b_->source = source;
        b_->producedType = KeyOf<Q>();
        b_->producedName = &DiDetail::DisplayNameFn<Q>;
        std::size_t i = 0;
        ((b_->contracts[i++].upcast = &DiDetail::Upcast<Q, Cs>), ...);
    }

    BindingBuilder& SetLifetime(Lifetime lifetime) {
        b_->lifetime = lifetime;
        return *this;
    }

    Container* c_;
    DiDetail::Binding* b_;
};

// The lifetime of an open generic binding (BindOpenGeneric<TT>()), applied per closed type.
class OpenBindingBuilder {
public:
    explicit OpenBindingBuilder(DiDetail::OpenBinding& open) : open_(&open) {}
    OpenBindingBuilder& AsSingle() { return Set(Lifetime::Single); }
    OpenBindingBuilder& AsCached() { return Set(Lifetime::Cached); }
    OpenBindingBuilder& AsTransient() { return Set(Lifetime::Transient); }
    OpenBindingBuilder& WithId(const BindingId& id) {
        open_->id = id;
        return *this;
    }

private:
    OpenBindingBuilder& Set(Lifetime lifetime) {
        open_->lifetime = lifetime;
        return *this;
    }
    DiDetail::OpenBinding* open_;
};

// --- Container binding entry points ------------------------------------------------------------

namespace DiDetail {
template <class... Cs>
std::vector<ContractEntry> ContractsOf(TypeList<Cs...>) {
    return {ContractEntry{KeyOf<Cs>(), &DisplayNameFn<Cs>, nullptr, false}...};
}
template <class L>
struct FirstOf;
template <class T, class... Ts>
struct FirstOf<TypeList<T, Ts...>> {
    using type = T;
};
}  // namespace DiDetail

template <class... Contracts>
auto Container::Bind() {
    static_assert(sizeof...(Contracts) > 0, "name at least one contract");
    using List = TypeList<std::remove_cv_t<Contracts>...>;
    DiDetail::Binding& b = NewBinding(DiDetail::ContractsOf(List{}));
    BindingBuilder<List, void> builder(*this, b);
    if constexpr (sizeof...(Contracts) == 1) {
        using C = typename DiDetail::FirstOf<List>::type;
        if constexpr (std::is_class_v<C> && !std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            builder.template SetNew<C>();
        }
    }
    return builder;
}

template <class Contract>
auto Container::Rebind(const BindingId& id) {
    FlushPending();
    Unbind(KeyOf<std::remove_cv_t<Contract>>(), id);
    auto builder = Bind<Contract>();
    builder.WithId(id);
    return builder;
}

template <class T>
auto Container::BindInterfacesTo() {
    using List = DiDetail::InterfacesOf<T>;
    static_assert(!std::is_same_v<List, TypeList<>>,
                  "the class declares no bases (ENGINE_TYPE(T, Bases...))");
    DiDetail::Binding& b = NewBinding(DiDetail::ContractsOf(List{}));
    b.interfacesBinding = true;
    BindingBuilder<List, T> builder(*this, b);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) builder.template SetNew<T>();
    return builder;
}

template <class T>
auto Container::BindInterfacesAndSelfTo() {
    using List = typename DiDetail::Prepend<DiDetail::InterfacesOf<T>, T>::type;
    DiDetail::Binding& b = NewBinding(DiDetail::ContractsOf(List{}));
    b.interfacesBinding = true;
    BindingBuilder<List, T> builder(*this, b);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) builder.template SetNew<T>();
    return builder;
}

template <class T>
auto Container::BindInstance(T& object) {
    return Bind<std::remove_cv_t<T>>().FromInstance(&object);
}

template <class T>
auto Container::BindInstance(T* object) {
    return Bind<std::remove_cv_t<T>>().FromInstance(object);
}

template <class V>
auto Container::BindValue(V&& value) {
    using D = std::decay_t<V>;
    using P = std::conditional_t<std::is_same_v<D, const char*> || std::is_same_v<D, char*>, std::string, D>;
    return Bind<P>().FromValue(P(std::forward<V>(value)));
}

template <class T, class... A>
auto Container::BindFactory() {
    using F = Factory<T, A...>;
    auto builder = Bind<F, IFactory<std::unique_ptr<T>(A...)>>().FromMethod(
        [](Container& owner) { return std::make_unique<F>(owner); });
    builder.AsCached();
    return builder;
}

template <template <class...> class TT>
OpenBindingBuilder Container::BindOpenGeneric() {
    FlushPending();
    const TypeKey key = &DiDetail::OpenTag<TT>::tag;
    DiDetail::OpenBinding& open = open_[key];
    open.openKey = key;
    return OpenBindingBuilder(open);
}

}  // namespace Engine

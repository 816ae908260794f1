#pragma once

// The dependency-injection container. Every service of the game is made and wired here.
// One container per level: the project container (root, whole run), one child per scene,
// and small children (screens, or made by a binding). The nearest container with a match
// answers. In short:
//
//   Container.BindInterfacesTo<Timer>().AsCached();                  // under all its bases
//   Container.Bind<ICurrencyQuery>().To<CurrencyQuery>().AsSingle();
//   Container.BindValue(2.0f).WithId("textSpeed");
//   Container.BindFactory<DailyResetFlag, int>().AsSingle();
//
// A class states what it needs in one public method, called after construction:
//
//   void Construct(IConfigGetter& configs,            // required
//                  IDateTime* clock,                  // optional: null when unbound
//                  Engine::Id<float, "textSpeed"> s,  // by id (string or integer)
//                  std::vector<IRedDotNode*> all,     // every binding of the type
//                  Engine::Container& container);     // the injecting container
//
// and, if it keeps injected fields, in `static void InjectFields(Engine::FieldInjection<C>&)`.
// Fields of every class in the declared base chain are filled first (bases first); then
// the most derived Construct is called once. A subclass that declares its own Construct
// calls its base's Construct itself, first. One Construct per class (no overloads).
// Parameters (and fields): T& required, T* optional, T by value (a copy of a bound value),
// Ref<T> a scene object, std::vector<T*> every binding of T. A bound vector value is asked
// for by reference (Engine::Id<const std::vector<Graph*>&, "UnlockScheduleGraphs">): by
// value the parameter means all bindings of T.
//
// Construct only stores collaborators; subscribe in Initialize: an object can be injected
// again (pooled objects, archive-loaded items), which calls Construct again. A class only
// ever made from data (saves, templates) that has its own Construct or InjectFields writes
// ENGINE_INJECTABLE(C) in its .cpp, or it is injected as its nearest registered base.
//
// Bindings: one unconditional binding per type and id; without an id several bindings form
// a list (ResolveAll, a vector parameter) and a single request for them is an error. A
// binding for one class or object (WhenInjectedInto...) wins over a general one for that
// target; where its condition does not hold it is invisible and the parent is asked next.
// AsSingle means one per container per concrete class (other sources with AsSingle act as
// cached); FromMethod without a lifetime is called for every request.
//
// Ownership: the container owns what it makes and destroys it in reverse order of
// completion when it ends (after Dispose); objects given to it are not owned unless given
// as std::unique_ptr. A container that ends first ends its remaining children. So a service
// may keep references to its collaborators: they come from its own container or an ancestor,
// which end after it. Nothing is ticked by the container. Main thread only.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/di/Binding.h"
#include "platform/di/BindingId.h"
#include "platform/di/ContainerError.h"
#include "platform/di/ContainerTypes.h"
#include "platform/di/Disposable.h"
#include "platform/di/Factory.h"
#include "platform/di/Initializable.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "platform/reflection/Type.h"

namespace Engine {

class GameObject;
class Component;
template <class Contracts, class Concrete>
class BindingBuilder;
class OpenBindingBuilder;
template <class C>
class FieldInjection;

class Container {
public:
    // A root container (the project's) has no parent; a child resolves from its parent
    // whatever it does not bind itself.
    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return parent_; }

    // Ends the container now (what the destructor does): its remaining child containers
    // end first, then Dispose runs (if it started) and what it owns is destroyed. Using an
    // ended container is a ContainerError; destroying it later does nothing more.
    void End();
    bool HasEnded() const { return ended_; }

    // --- binding -------------------------------------------------------------------------

    // One binding statement under one or more contracts (e.g. IGetValue<bool> with
    // ISetValue<bool>). Without a source, a single concrete contract is made new.
    template <class... Contracts>
    auto Bind();
    // Replaces this container's earlier bindings of the contract (under the same id).
    template <class Contract>
    auto Rebind(const BindingId& id = {});
    // Under every class in the closure of T's declared bases; made when the container starts.
    template <class T>
    auto BindInterfacesTo();
    template <class T>
    auto BindInterfacesAndSelfTo();
    // Bind<T>().FromInstance(object): not owned; a null pointer is accepted.
    template <class T>
    auto BindInstance(T& object);
    template <class T>
    auto BindInstance(T* object);
    // Bind<V>().FromValue(value): a copy kept by the container (string literals become std::string).
    template <class V>
    auto BindValue(V&& value);
    // Factory<T, A...> (also as IFactory<std::unique_ptr<T>(A...)>), one per binding.
    template <class T, class... A>
    auto BindFactory();
    // A class template: a request for TT<X> makes (and, when cached, keeps) one binding per X.
    template <template <class...> class TT>
    OpenBindingBuilder BindOpenGeneric();

    // This container's own signal bus (made on the first call, then the same one). A
    // container without one uses the nearest ancestor's; buses never forward to each other.
    SignalBus& InstallSignalBus();
    // Declares T on the nearest bus (ContainerError when there is none).
    template <class T>
    SignalDeclaration DeclareSignal(MissingSubscriber missing = MissingSubscriber::Warn);

    void Install(Installer& installer);
    // Makes the installer (kept until the container ends) and installs it.
    template <class TInstaller, class... A>
    TInstaller& Install(A&&... args);

    // Ends installation and starts: performs the injections queued while installing, makes
    // the eager services and every service bound under its interfaces (binding order),
    // then calls Initialize on those bound as IInitializable (binding order, each once).
    // A class bound under its own type only (not its interfaces) is not initialised.
    // Start a parent before its children.
    void Start();
    bool IsInstalling() const { return installing_; }
    bool IsStarted() const { return started_; }

    // --- use -----------------------------------------------------------------------------
    // The container itself is injectable (Container& parameter, Container* field): it is the
    // one doing the injection. Resolve, TryResolve and HasBinding from code ask without a
    // target, so bindings for one class or object only never answer them.

    // Required: ContainerError when nothing is bound or the binding holds null.
    template <class T>
    T& Resolve(const BindingId& id = {});
    // Null when nothing is bound or the binding holds null.
    template <class T>
    T* TryResolve(const BindingId& id = {});
    // Every match in binding order, this container's first, then its parent's.
    template <class T>
    std::vector<T*> ResolveAll(const BindingId& id = {});
    template <class T>
    bool HasBinding(const BindingId& id = {});

    // Fills an existing object (fields, then Construct), by its dynamic class when that is
    // registered (ENGINE_INJECTABLE or bound/instantiated somewhere). Repeatable: injecting
    // again refills it and releases the per-request objects made for the previous time.
    // Per-request objects made for a scene object are released once it is destroyed (at the
    // next injection); those made for code (Resolve of a transient) live until the container
    // ends, so code that wants to own one calls Instantiate.
    // While the container is installing, the injection is queued until Start and the queue
    // runs in order then, so an object injected early gets services bound after it.
    template <class T>
    void Inject(T& object);
    // A new T, injected; `args` go to its constructor or to its Construct (by type).
    template <class T, class... A>
    std::unique_ptr<T> Instantiate(A&&... args);

    // Injects every component of the tree, pre-order, inactive objects too (each by its
    // dynamic class); the subtree of an object carrying a ContainerContext is left to that
    // context's own container, made now with this one as its parent. Queued while installing.
    void InjectGameObject(GameObject& root);
    // A copy of a template made through this container: its components are injected
    // (through the scene graph's instantiate hook) before any of them wakes up. The
    // process-wide hook is this container's for the duration of the call, then the
    // previous one again. Null as Instantiate.
    GameObject* InstantiateTemplate(const GameObject& source, GameObject* parent = nullptr);
    // The same, answering the copy's counterpart of `component`.
    Component* InstantiateTemplate(const Component& component, GameObject* parent = nullptr);

    // --- type-erased core (used by the templates; not for game code) -----------------

    struct Lookup {
        TypeKey type = nullptr;
        const BindingId* id = nullptr;
        DiDetail::NameFn name = nullptr;
        DiDetail::CloseFn close = nullptr;  // set for instances of a class template
        TypeKey openKey = nullptr;
    };
    struct Resolved {
        bool found = false;
        void* object = nullptr;  // points to the looked-up type
    };
    Resolved ResolveRaw(const Lookup& lookup, const InjectContext& request);
    std::vector<void*> ResolveAllRaw(const Lookup& lookup, const InjectContext& request);
    bool HasBindingRaw(const Lookup& lookup);
    InjectContext CodeContext() {
        InjectContext request;
        request.container = this;
        return request;
    }

    [[noreturn]] static void ThrowMissing(const Lookup& lookup, const InjectContext& request);
    [[noreturn]] static void ThrowNull(const Lookup& lookup, const InjectContext& request);
    static std::string DescribeRequest(const InjectContext& request);

    DiDetail::Binding& NewBinding(std::vector<DiDetail::ContractEntry> contracts);
    DiDetail::Binding& NewClosedBinding(std::vector<DiDetail::ContractEntry> contracts);
    void Own(DiDetail::OwnedBox box, const void* group = nullptr, const Object* groupObject = nullptr);
    // Ends installation without starting: queued injections and eager services (child
    // containers of bindings, which leave initialisation to their parent's binding).
    void FinishInstalling();
    void MakeStartServices();
    Resolved ResolveLocal(const Lookup& lookup, const InjectContext& request);
    void FlushPending();

    template <class U>
    U& ResolveRequired(const BindingId& id, const InjectContext& request);
    template <class U>
    U* ResolveOptional(const BindingId& id, const InjectContext& request);
    template <class U>
    std::vector<U*> ResolveAllTyped(const BindingId& id, const InjectContext& request);
    template <class T, class... A>
    std::unique_ptr<T> MakeInjected(const InjectContext* parent, A&&... args);
    template <class T>
    void InjectNow(T& object);

private:
    struct IndexEntry {
        DiDetail::Binding* binding;
        std::uint32_t contract;
    };
    struct OwnedEntry {
        DiDetail::OwnedBox box;
        const void* group;  // the object a per-request instance was made for
        Ref<Object> groupObject;
        bool groupIsEngineObject;
        std::uint64_t seq;
    };
    struct SingleEntry {
        void* object = nullptr;
        bool made = false;
        bool making = false;
    };

    void Commit(DiDetail::Binding& binding);
    void Unbind(TypeKey type, const BindingId& id);
    const IndexEntry* FindLocal(const Lookup& lookup, const InjectContext& request);
    void* Provide(DiDetail::Binding& binding, std::uint32_t contract, const InjectContext& request);
    void* ProduceObject(DiDetail::Binding& binding, const InjectContext& request);
    void* ExistingObject(const DiDetail::Binding& binding);
    std::uint64_t BeginInjection();
    void EndInjection(const void* group, std::uint64_t mark);
    void ReleaseGroup(const void* group, std::uint64_t before);
    void InitializeServices();
    void DisposeServices();
    void Enqueue(std::function<void()> injection) { queued_.push_back(std::move(injection)); }
    void CheckAlive() const;
    void InjectTree(GameObject& object);

    Container* parent_;
    std::vector<Container*> children_;
    bool ownedByParent_ = false;  // the child container of a binding
    bool ended_ = false;
    bool installing_ = true;
    bool started_ = false;
    std::vector<std::unique_ptr<DiDetail::Binding>> bindings_;
    DiDetail::Binding* pending_ = nullptr;
    std::size_t nextOrder_ = 0;
    std::unordered_map<TypeKey, std::vector<IndexEntry>> index_;
    std::unordered_map<TypeKey, DiDetail::OpenBinding> open_;
    std::unordered_map<TypeKey, SingleEntry> singles_;
    std::vector<OwnedEntry> owned_;
    std::uint64_t nextSeq_ = 0;
    std::unordered_map<const void*, std::size_t> groupSizes_;  // per-request objects per target
    std::size_t engineGroups_ = 0;                             // of those, made for scene objects
    std::vector<std::function<void()>> queued_;
    std::vector<IDisposable*> disposables_;
    std::vector<std::unique_ptr<Installer>> installers_;

    template <class Contracts, class Concrete>
    friend class BindingBuilder;
    friend class OpenBindingBuilder;
};

}  // namespace Engine

#include "platform/di/BindingBuilder.h"
#include "platform/di/Container.inl"

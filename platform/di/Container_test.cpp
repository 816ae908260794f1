/*
 * Exercises the dependency container through its public calls: lifetimes, contracts, ids, error
 * texts, conditions, rebinding, injection, start and end order, and the signal bus. A typical test
 * makes its own container, states bindings, calls Start() and then checks identity, counts or
 * messages on what Resolve, Inject or Instantiate gives back. The small classes between the tests
 * are the services and clients being wired; their Construct and InjectFields signatures state what
 * the container must supply. Order is observed through a Journal, and object counts through static
 * counters, which outlive a test and so are reset by the tests that read them.
 */
#include "platform/di/Container.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using Engine::Container;
using Engine::ContainerError;
using Engine::Id;
using testing::HasSubstr;

// Records what happened, in order, across the objects of one test.
struct Journal {
    // Services hold a pointer to the journal and write to it even from their destructors, so a
    // test declares the journal before the container that owns those services.
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// --- a small hierarchy of interfaces ---------------------------------------------------------

class IBase {
    ENGINE_TYPE(IBase)
    virtual ~IBase() = default;
};
class IFoo : public IBase {
    // Naming IBase here is what lets a class that lists just IFoo be bound as IBase too: the
    // container follows declared bases, not the C++ inheritance itself.
    ENGINE_TYPE(IFoo, IBase)
    virtual int Value() const = 0;
};
class IBar {
    ENGINE_TYPE(IBar)
    virtual ~IBar() = default;
};

// Has two polymorphic bases, so its IFoo and IBar parts lie at different addresses. Identity
// checks therefore cast back to Foo or convert both sides to one type first.
class Foo final : public IFoo, public IBar {
    ENGINE_TYPE(Foo, IFoo, IBar)
    static inline int made = 0;
    Foo() { ++made; }
    int Value() const override { return 7; }
};

// Answers 9 where Foo answers 7, so a test can tell which binding of IFoo it was given.
class Other final : public IFoo {
    ENGINE_TYPE(Other, IFoo)
    int Value() const override { return 9; }
};

template <class T>
class IGetValue {
    ENGINE_TYPE(IGetValue)
    virtual ~IGetValue() = default;
    virtual T Get() const = 0;
};
template <class T>
class ISetValue {
    ENGINE_TYPE(ISetValue)
    virtual ~ISetValue() = default;
    virtual void Set(T value) = 0;
};
// One flag behind a reading and a writing interface: a value set through one and seen through the
// other proves that both lead to the same object.
class BoolFlag final : public IGetValue<bool>, public ISetValue<bool> {
    ENGINE_TYPE(BoolFlag, IGetValue<bool>, ISetValue<bool>)
    bool value = false;
    bool Get() const override { return value; }
    void Set(bool v) override { value = v; }
};

// --- lifetimes ----------------------------------------------------------------------------------

struct LifetimeCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*bind)(Container&);
    bool twoStatementsShare;  // IFoo and IBar come from two statements of the same class
    bool repeatShares;        // asking twice for IFoo
};

// Single shares one Foo between statements, cached shares within one statement, transient shares
// nothing. A row thus reads (true, true), (false, true) or (false, false).
const LifetimeCase kLifetimeCases[] = {
    {"single",
     [](Container& c) {
         c.Bind<IFoo>().To<Foo>().AsSingle();
         c.Bind<IBar>().To<Foo>().AsSingle();
     },
     true, true},
    {"cached",
     [](Container& c) {
         // Each statement keeps its own cached object, so IFoo and IBar lead to two different Foos
         // although both name the same class.
         c.Bind<IFoo>().To<Foo>().AsCached();
         c.Bind<IBar>().To<Foo>().AsCached();
     },
     false, true},
    {"transient",
     [](Container& c) {
         c.Bind<IFoo>().To<Foo>().AsTransient();
         c.Bind<IBar>().To<Foo>().AsTransient();
     },
     false, false},
    {"default is transient",
     [](Container& c) {
         // With no lifetime call the expectations equal those of the transient row.
         c.Bind<IFoo>().To<Foo>();
         c.Bind<IBar>().To<Foo>();
     },
     false, false},
};

TEST(ContainerLifetime, SharingFollowsTheLifetime) {
    for (const LifetimeCase& lc : kLifetimeCases) {
        SCOPED_TRACE(lc.name);
        Container c;
        lc.bind(c);
        c.Start();
        // The references come from different interfaces, so they are cast down to Foo to make the
        // pointers comparable.
        auto* a = dynamic_cast<Foo*>(&c.Resolve<IFoo>());
        auto* b = dynamic_cast<Foo*>(&c.Resolve<IBar>());
        auto* again = dynamic_cast<Foo*>(&c.Resolve<IFoo>());
        // Stops before the comparisons if a cast failed: two null pointers would compare equal and
        // look like sharing.
        ASSERT_TRUE(a && b && again);
        EXPECT_EQ(a == b, lc.twoStatementsShare);
        EXPECT_EQ(a == again, lc.repeatShares);
    }
}

TEST(ContainerLifetime, CachedIsSharedAcrossTheContractsOfOneStatement) {
    Container c;
    // The two contracts belong to one statement and so to one cache, unlike the two statements of
    // the "cached" row above.
    c.Bind<IGetValue<bool>, ISetValue<bool>>().To<BoolFlag>().AsCached();
    c.Start();
    c.Resolve<ISetValue<bool>>().Set(true);
    EXPECT_TRUE(c.Resolve<IGetValue<bool>>().Get());
}

TEST(ContainerLifetime, SingleIsPerContainer) {
    Container parent;
    parent.Bind<IFoo>().To<Foo>().AsSingle();
    parent.Start();
    Container child(&parent);
    // The child has no IFoo of its own, so that request is answered by the parent with the
    // parent's Foo, while IBar makes a second Foo in the child. Sharing by AsSingle stops at the
    // container's edge.
    child.Bind<IBar>().To<Foo>().AsSingle();
    child.Start();
    EXPECT_NE(static_cast<void*>(dynamic_cast<Foo*>(&child.Resolve<IFoo>())),
              static_cast<void*>(dynamic_cast<Foo*>(&child.Resolve<IBar>())));
}

class Eager final {
    ENGINE_TYPE(Eager)
    static inline int made = 0;
    Eager() { ++made; }
};
class Lazy final {
    ENGINE_TYPE(Lazy)
    static inline int made = 0;
    Lazy() { ++made; }
};

TEST(ContainerLifetime, EagerServicesAreMadeWhenTheContainerStarts) {
    // The counters are statics and keep their values between tests and repeated runs in one
    // process.
    Eager::made = Lazy::made = 0;
    Container c;
    c.Bind<Eager>().AsCached().NonLazy();
    c.Bind<Lazy>().AsCached();
    // A NonLazy binding is still just a statement until Start(); nothing is made while bindings
    // are being added.
    EXPECT_EQ(Eager::made, 0);
    c.Start();
    EXPECT_EQ(Eager::made, 1);
    EXPECT_EQ(Lazy::made, 0);
    // The eager object went into the cache, so asking for it now must not raise the count to 2.
    c.Resolve<Eager>();
    EXPECT_EQ(Eager::made, 1);
}

// --- contracts -------------------------------------------------------------------------------

TEST(ContainerContracts, InterfacesCoverTheClosureOfDeclaredBases) {
    Container c;
    c.BindInterfacesTo<Foo>().AsCached();
    c.Start();
    EXPECT_EQ(c.Resolve<IFoo>().Value(), 7);
    EXPECT_TRUE(c.HasBinding<IBar>());
    EXPECT_TRUE(c.HasBinding<IBase>());  // a base of a base
    EXPECT_FALSE(c.HasBinding<Foo>());   // not the class itself
    // Foo has a single IBase part, reached through IFoo, so the upcast gives one definite address.
    // Its equality shows that the IBase contract shares the cached object.
    EXPECT_EQ(dynamic_cast<IBase*>(&c.Resolve<IFoo>()), &c.Resolve<IBase>());
}

TEST(ContainerContracts, InterfacesAndSelfAlsoCoverTheClass) {
    Container c;
    c.BindInterfacesAndSelfTo<Foo>().AsCached();
    c.Start();
    // Both interface requests must land inside this one object; the casts select the part of it
    // that each request returns.
    Foo& self = c.Resolve<Foo>();
    EXPECT_EQ(static_cast<IFoo*>(&self), &c.Resolve<IFoo>());
    EXPECT_EQ(static_cast<IBar*>(&self), &c.Resolve<IBar>());
}

TEST(ContainerContracts, TwoContractsUnderOneIdShareTheStatement) {
    Container c;
    c.Bind<IGetValue<bool>, ISetValue<bool>>().WithId("DailyDetectiveAnimation").To<BoolFlag>().AsSingle();
    c.Start();
    // A request without an id does not fall back to a binding that has one.
    EXPECT_FALSE(c.HasBinding<IGetValue<bool>>());  // only under its id
    c.Resolve<ISetValue<bool>>("DailyDetectiveAnimation").Set(true);
    EXPECT_TRUE(c.Resolve<IGetValue<bool>>("DailyDetectiveAnimation").Get());
}

// --- open generics -------------------------------------------------------------------------

template <class T>
class ItemsGetter final {
    // A static member of a template exists once per closed type, so the counter of
    // ItemsGetter<ContactItem> is not touched by ItemsGetter<ScheduleItem>.
    ENGINE_TYPE(ItemsGetter)
    static inline int made = 0;
    ItemsGetter() { ++made; }
    IFoo* foo = nullptr;
    // The closed types are not listed in any binding, so a filled foo shows that objects made from
    // the open binding get their dependencies as well.
    void Construct(IFoo& f) { foo = &f; }
};
// Serves, like ScheduleItem, just as a type argument that yields a distinct closed type.
struct ContactItem {
    ENGINE_STRUCT(ContactItem)
};
struct ScheduleItem {
    ENGINE_STRUCT(ScheduleItem)
};

template <class T>
class ConfigRef final {
    ENGINE_TYPE(ConfigRef)
};

class NeedsGetters final {
    ENGINE_TYPE(NeedsGetters)
    ItemsGetter<ContactItem>* contacts = nullptr;
    ItemsGetter<ScheduleItem>* schedules = nullptr;
    // Asks for two closings of one template in a single call; one open binding has to answer both.
    void Construct(ItemsGetter<ContactItem>& c, ItemsGetter<ScheduleItem>& s) {
        contacts = &c;
        schedules = &s;
    }
};

TEST(ContainerOpenGeneric, OneCachedInstancePerClosedType) {
    ItemsGetter<ContactItem>::made = 0;
    Container c;
    c.Bind<IFoo>().To<Foo>().AsSingle();
    // Names the template without arguments. The first request for a closed type makes its object,
    // and later requests for the same type reuse it.
    c.BindOpenGeneric<ItemsGetter>().AsCached();
    c.BindOpenGeneric<ConfigRef>().AsTransient();
    c.Start();
    auto needs = c.Instantiate<NeedsGetters>();
    EXPECT_EQ(needs->contacts, &c.Resolve<ItemsGetter<ContactItem>>());
    // The two pointer types are unrelated and cannot be compared directly, hence the casts to
    // void*.
    EXPECT_NE(static_cast<void*>(needs->contacts), static_cast<void*>(needs->schedules));
    // Construct and the direct Resolve above asked for the same closed type, yet it was made once.
    EXPECT_EQ(ItemsGetter<ContactItem>::made, 1);
    EXPECT_NE(needs->contacts->foo, nullptr);  // closed instances are injected
    // The transient open binding gives a new object for each request, even of the same closed
    // type.
    EXPECT_NE(&c.Resolve<ConfigRef<ContactItem>>(), &c.Resolve<ConfigRef<ContactItem>>());
    // This closed type has not been requested before; the open binding alone makes it count as
    // bound.
    EXPECT_TRUE(c.HasBinding<ConfigRef<ScheduleItem>>());
}

// --- sources -------------------------------------------------------------------------------

class Tracked final {
    ENGINE_TYPE(Tracked)
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};

TEST(ContainerSources, InstancesAreNotOwnedUnlessGivenAsUniquePtr) {
    Tracked::alive = 0;
    Tracked given;
    {
        Container c;
        c.BindInstance(given);
        // Handing over a unique_ptr passes ownership to the container; the reference given to
        // BindInstance above does not.
        c.Bind<Tracked>().WithId("owned").FromInstance(std::make_unique<Tracked>());
        c.Start();
        EXPECT_EQ(&c.Resolve<Tracked>(), &given);
        // One is the local object and one the container's own. After the block the count falls to
        // 1, because just the owned one goes with the container.
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 1);
}

class ProcessWide final {
    ENGINE_TYPE(ProcessWide)
    static ProcessWide& Instance() {
        static ProcessWide instance;
        return instance;
    }
};

TEST(ContainerSources, ProcessWideSingletonIsBoundAsAnInstance) {
    {
        Container c;
        // A raw pointer leaves ownership where it was, which is needed here: the object is a
        // function-local static that the container must not delete.
        c.Bind<ProcessWide>().FromInstance(&ProcessWide::Instance());
        c.Start();
        EXPECT_EQ(&c.Resolve<ProcessWide>(), &ProcessWide::Instance());
    }
    EXPECT_NO_FATAL_FAILURE(ProcessWide::Instance());  // still alive after the container
}

class NeedsOptional final {
    ENGINE_TYPE(NeedsOptional)
    IFoo* foo = reinterpret_cast<IFoo*>(1);
    IBar* bar = reinterpret_cast<IBar*>(1);
    // Pointer parameters mark optional dependencies: a missing or null binding arrives as nullptr
    // instead of raising an error. Both fields start at the non-null address 1, so finding null
    // later proves that Construct ran and wrote them.
    void Construct(IFoo* f, IBar* b) {
        foo = f;
        bar = b;
    }
};
// A reference parameter marks a required dependency, the counterpart of the pointers in
// NeedsOptional.
class NeedsRequired final {
    ENGINE_TYPE(NeedsRequired)
    void Construct(IFoo&) {}
};

TEST(ContainerSources, NullInstanceIsInjectedAsNull) {
    Container c;
    // Binding null is different from not binding: the type counts as bound, yet an optional
    // request gets nullptr.
    c.Bind<IFoo>().FromInstance(nullptr);
    c.Start();
    EXPECT_TRUE(c.HasBinding<IFoo>());
    EXPECT_EQ(c.TryResolve<IFoo>(), nullptr);
    auto optional = c.Instantiate<NeedsOptional>();
    EXPECT_EQ(optional->foo, nullptr);  // bound to null
    EXPECT_EQ(optional->bar, nullptr);  // not bound at all
    // Caught by hand instead of with EXPECT_THROW so that two parts of the message can be checked:
    // the cause and the class that needed it.
    try {
        c.Instantiate<NeedsRequired>();
        FAIL() << "a required reference cannot take null";
    } catch (const ContainerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("IFoo' is bound to a null (or destroyed) instance"));
        EXPECT_THAT(e.what(), HasSubstr("needed by (anonymous namespace)::NeedsRequired"));
    }
}

TEST(ContainerSources, MethodResultsAreOwnedOnlyWhenMade) {
    Tracked::alive = 0;
    Tracked external;
    {
        Container c;
        int calls = 0;
        // The method's return type decides ownership. This one returns a unique_ptr, so the
        // container keeps and later destroys the object; the one below returns a raw pointer to an
        // object it leaves alone.
        c.Bind<Tracked>()
            .FromMethod([&calls](Container&) {
                ++calls;
                return std::make_unique<Tracked>();
            })
            .AsCached();
        c.Bind<Tracked>().WithId("external").FromMethod([&external] { return &external; });
        c.Start();
        Tracked& made = c.Resolve<Tracked>();
        EXPECT_EQ(&made, &c.Resolve<Tracked>());
        // The result is cached, so two requests ran the method once.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(&c.Resolve<Tracked>("external"), &external);
        // The external object plus the one the method made; after the container ends just the
        // external one remains.
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(ContainerSources, AliasResolvesThroughTheOtherBinding) {
    Container c;
    c.Bind<BoolFlag>().AsCached();
    // FromResolve makes no object. It forwards the request to the BoolFlag binding, so both
    // aliases and the class itself share that binding's cached flag.
    c.Bind<IGetValue<bool>>().WithId("Query").FromResolve<BoolFlag>();
    c.Bind<ISetValue<bool>>().WithId("Set").FromResolve<BoolFlag>();
    c.Start();
    c.Resolve<ISetValue<bool>>("Set").Set(true);
    EXPECT_TRUE(c.Resolve<IGetValue<bool>>("Query").Get());
    EXPECT_EQ(static_cast<IGetValue<bool>*>(&c.Resolve<BoolFlag>()), &c.Resolve<IGetValue<bool>>("Query"));
}

// A calculator made in a small child container that holds its settings.
class DelayCalculator final {
    ENGINE_TYPE(DelayCalculator)
    static inline int made = 0;
    DelayCalculator() { ++made; }
    float min = 0, max = 0;
    IFoo* fromParent = nullptr;
    // The ids are part of the parameter types, which lets two floats be told apart in one
    // signature. The wrapper converts to float by itself in the assignments below.
    void Construct(Id<float, "replyTimeMin"> lo, Id<float, "replyTimeMax"> hi, IFoo& foo) {
        min = lo;
        max = hi;
        fromParent = &foo;
    }
};

// Runs against the small child container, not the one that holds the outer binding, so the two
// floats are invisible outside it.
void InstallDelayCalculator(Container& sub) {
    sub.Bind<DelayCalculator>().AsSingle();
    sub.BindValue(1.0f).WithId("replyTimeMin");
    sub.BindValue(5.0f).WithId("replyTimeMax");
}

TEST(ContainerSources, SubContainerHoldsItsOwnBindingsAndResolvesTheRestFromItsParent) {
    DelayCalculator::made = 0;
    Container c;
    c.Bind<IFoo>().To<Foo>().AsSingle();
    // There are two lifetimes at work: the one in the installer applies inside the child, and this
    // one decides whether the outer container keeps the child's result or asks for a new one.
    c.Bind<DelayCalculator>().FromSubContainerResolve(&InstallDelayCalculator).AsSingle();
    c.Start();
    DelayCalculator& calc = c.Resolve<DelayCalculator>();
    EXPECT_EQ(calc.min, 1.0f);
    EXPECT_EQ(calc.max, 5.0f);
    // The child binds no IFoo, so the calculator received the outer container's single instance.
    EXPECT_EQ(calc.fromParent, &c.Resolve<IFoo>());
    EXPECT_EQ(&calc, &c.Resolve<DelayCalculator>());
    EXPECT_EQ(DelayCalculator::made, 1);
    EXPECT_FALSE(c.HasBinding<float>("replyTimeMin"));  // the settings stay inside
}

TEST(ContainerSources, TransientSubContainerIsMadePerRequest) {
    DelayCalculator::made = 0;
    Container c;
    c.Bind<IFoo>().To<Foo>().AsSingle();
    // Each request runs the installer on a new child container. The calculator is single inside
    // its child, so two requests still give two calculators and the counter reads 2.
    c.Bind<DelayCalculator>().FromSubContainerResolve(&InstallDelayCalculator).AsTransient();
    c.Start();
    EXPECT_NE(&c.Resolve<DelayCalculator>(), &c.Resolve<DelayCalculator>());
    EXPECT_EQ(DelayCalculator::made, 2);
}

// --- values and ids --------------------------------------------------------------------------

using Engine::Ease;  // the tweening library's easing curves
// Carries no type macro: a plain struct can be bound and injected as a value.
struct PriceInfo {
    int currency = 0;
    int amount = 0;
};

class Tunables final {
    ENGINE_TYPE(Tunables)
    int previewLength = 0;
    float duration = 0;
    std::string tag;
    Ease ease = Ease::Linear;
    PriceInfo price;
    const std::string* tagRef = nullptr;
    // The last parameter asks for the same id as the string before it, but by reference, so that
    // the test can compare a copy with the stored value itself.
    void Construct(Id<int, "MessagePreviewLength"> n, Id<float, "ScrollDuration"> d,
                   Id<std::string, "DialogueTreeControllerTag"> t, Id<Ease, "PreviewDetectiveEase"> e,
                   Id<PriceInfo, "AccelerationPriceInfo"> p,
                   Id<const std::string&, "DialogueTreeControllerTag"> r) {
        previewLength = n;
        duration = d;
        tag = t.Get();
        ease = e;
        price = p;
        tagRef = &r.Get();
    }
};

TEST(ContainerIds, ValuesByIdReachConstruct) {
    Container c;
    c.BindValue(20).WithId("MessagePreviewLength");
    c.BindValue(0.51f).WithId("ScrollDuration");
    // Bound from a literal, yet requested as std::string, so the binding is kept under that type
    // and not as a character pointer.
    c.BindValue("Dialogue").WithId("DialogueTreeControllerTag");
    c.BindValue(Ease::InOutQuint).WithId("PreviewDetectiveEase");
    c.BindValue(PriceInfo{3, 40}).WithId("AccelerationPriceInfo");
    c.Start();
    auto t = c.Instantiate<Tunables>();
    EXPECT_EQ(t->previewLength, 20);
    EXPECT_EQ(t->duration, 0.51f);
    EXPECT_EQ(t->tag, "Dialogue");
    EXPECT_EQ(t->ease, Ease::InOutQuint);
    EXPECT_EQ(t->price.amount, 40);
    // Equal addresses show that a reference parameter sees the string held by the container, not a
    // temporary that would dangle after Construct.
    EXPECT_EQ(t->tagRef, &c.Resolve<std::string>("DialogueTreeControllerTag"));
}

// The integer 5, the text "5" and no id at all are three separate slots for the same type int.
TEST(ContainerIds, IdsCompareByKindAndValue) {
    Container c;
    c.BindValue(1).WithId(5);
    c.BindValue(2).WithId("5");
    c.BindValue(3);
    c.Start();
    EXPECT_EQ(c.Resolve<int>(5), 1);
    EXPECT_EQ(c.Resolve<int>("5"), 2);
    EXPECT_EQ(c.Resolve<int>(), 3);
    // An unknown id is not answered by the binding without an id, which holds 3.
    EXPECT_FALSE(c.HasBinding<int>(6));
}

class IRedDotNode {
    ENGINE_TYPE(IRedDotNode)
    virtual ~IRedDotNode() = default;
    virtual int NodeId() const = 0;
};
// Reports the id it was made with, so a lookup that returned a neighbour's node would be noticed.
class RedDotNode final : public IRedDotNode {
    ENGINE_TYPE(RedDotNode, IRedDotNode)
    explicit RedDotNode(int id = 0) : id_(id) {}
    int NodeId() const override { return id_; }

private:
    int id_;
};

TEST(ContainerIds, RedDotNodesUnderIntegerIds) {
    Container c;
    std::vector<std::unique_ptr<RedDotNode>> nodes;
    // The range covers 35 ids and one is skipped, which leaves 34 bindings of one type told apart
    // by id alone.
    for (int id = 902001001; id <= 902001035; ++id) {
        if (id == 902001003) continue;  // Contact has no node
        // The vector owns the nodes. When it grows it moves the unique_ptrs, not the nodes, so the
        // raw pointers already bound stay valid.
        nodes.push_back(std::make_unique<RedDotNode>(id));
        c.Bind<IRedDotNode>().WithId(id).FromInstance(nodes.back().get());
    }
    c.Start();
    for (int id = 902001001; id <= 902001035; ++id) {
        if (id == 902001003) {
            EXPECT_FALSE(c.HasBinding<IRedDotNode>(id));
            EXPECT_EQ(c.TryResolve<IRedDotNode>(id), nullptr);
            continue;
        }
        EXPECT_EQ(c.Resolve<IRedDotNode>(id).NodeId(), id);
    }
    // The same digits as text do not match an integer id.
    EXPECT_FALSE(c.HasBinding<IRedDotNode>("902001001"));
    EXPECT_TRUE(c.ResolveAll<IRedDotNode>().empty());  // none without an id
}

// --- errors ------------------------------------------------------------------------------------

class NeedsMissing final {
    ENGINE_TYPE(NeedsMissing)
    void Construct(Id<IRedDotNode&, 902001003> node) { (void)node; }
};
// Cannot be created because F() is pure, so a binding that names no To<> or other source has
// nothing to give.
class Abstract {
    ENGINE_TYPE(Abstract)
    virtual ~Abstract() = default;
    virtual void F() = 0;
};
// Declared ahead because CycleA takes a reference to CycleB before that class is defined.
class CycleB;
class CycleA final {
    ENGINE_TYPE(CycleA)
    void Construct(CycleB&) {}
};
class CycleB final {
    ENGINE_TYPE(CycleB)
    void Construct(CycleA&) {}
};
// The pointer makes the dependency optional, but the binding exists, so it is still followed:
// making one object asks for another without end. A transient binding has no shared object to
// recognise as already in progress, so the limit on depth stops the chain.
class SelfTransient final {
    ENGINE_TYPE(SelfTransient)
    void Construct(SelfTransient*) {}
};

struct ErrorCase {
    const char* name;
    void (*run)();
    // A fragment that must occur in the message, not the whole text, so wording around it may
    // change.
    const char* message;
};

// Type names are expected in demangled form, including "(anonymous namespace)::" for the classes
// of this test. Renaming or moving a class changes the expected texts.
const ErrorCase kErrorCases[] = {
    {"missing, from code",
     [] {
         Container c;
         c.Start();
         // Asked for directly, so there is no chain of classes to report and the message says the
         // request came from code.
         c.Resolve<IFoo>();
     },
     "Container: no binding for '(anonymous namespace)::IFoo', asked for from code"},
    {"missing with id, from Construct",
     [] {
         Container c;
         c.Start();
         c.Instantiate<NeedsMissing>();
     },
     "no binding for '(anonymous namespace)::IRedDotNode' under id 902001003, needed by "
     "(anonymous namespace)::NeedsMissing"},
    {"missing string id",
     [] {
         Container c;
         c.Start();
         c.Resolve<float>("textSpeed");
     },
     "no binding for 'float' under id \"textSpeed\""},
    {"second binding under one id",
     [] {
         Container c;
         RedDotNode a(1), b(2);
         c.Bind<IRedDotNode>().WithId(902001001).FromInstance(&a);
         // Two different nodes, but one type and one id: this is rejected even though nobody asks
         // for the node.
         c.Bind<IRedDotNode>().WithId(902001001).FromInstance(&b);
         c.Start();
     },
     "a second binding of '(anonymous namespace)::IRedDotNode' under id 902001001; only one binding is "
     "allowed per type and id"},
    {"two bindings without id, one asked for",
     [] {
         Container c;
         c.Bind<IFoo>().To<Foo>().AsCached();
         c.Bind<IFoo>().To<Other>().AsCached();
         c.Start();
         // Two bindings without an id are allowed, since they can be read as a list. The error
         // belongs to this request, which wants exactly one.
         c.Resolve<IFoo>();
     },
     "2 bindings of '(anonymous namespace)::IFoo' match where one is needed"},
    {"no source",
     [] {
         Container c;
         c.Bind<Abstract>();
         c.Start();
     },
     "the binding of '(anonymous namespace)::Abstract' has no source"},
    {"circular",
     [] {
         Container c;
         c.Bind<CycleA>().AsCached();
         c.Bind<CycleB>().AsCached();
         c.Start();
         // CycleA needs CycleB, which needs CycleA again before its cached object is finished.
         c.Resolve<CycleA>();
     },
     "circular dependency: '(anonymous namespace)::CycleA' is needed while it is being made"},
    {"transient cycle",
     [] {
         Container c;
         c.Bind<SelfTransient>().AsTransient();
         c.Start();
         c.Resolve<SelfTransient>();
     },
     "dependency chain too deep while making '(anonymous namespace)::SelfTransient'"},
    {"child container without the bound class",
     [] {
         Container c;
         // The installer binds nothing, so the child container is made but cannot supply the class
         // it was made for.
         c.Bind<Foo>().FromSubContainerResolve([](Container&) {}).AsCached();
         c.Start();
         c.Resolve<Foo>();
     },
     "the child container made for '(anonymous namespace)::Foo' binds no '(anonymous namespace)::Foo'"},
};

TEST(ContainerErrors, AreReportedWithTypeAndId) {
    for (const ErrorCase& ec : kErrorCases) {
        SCOPED_TRACE(ec.name);
        try {
            ec.run();
            // Reached when the case returned without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContainerError& e) {
            EXPECT_THAT(e.what(), HasSubstr(ec.message));
        }
    }
}

TEST(ContainerErrors, BindingsWithoutIdFormAList) {
    Container c;
    c.Bind<IFoo>().To<Foo>().AsCached();
    c.Bind<IFoo>().To<Other>().AsCached();
    c.Start();
    std::vector<IFoo*> all = c.ResolveAll<IFoo>();
    // Fatal on purpose, because the lines below index the vector. They also fix the order: the
    // list follows the order of the bindings.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Value(), 7);
    EXPECT_EQ(all[1]->Value(), 9);
}

class ListUser final {
    ENGINE_TYPE(ListUser)
    std::vector<IFoo*> foos;
    // A vector of pointers asks for the whole list of bindings without an id, where a plain IFoo&
    // would ask for exactly one.
    void Construct(std::vector<IFoo*> all) { foos = std::move(all); }
};

// A list gathers across the parent chain, while a request for one object stops at the first
// container that can answer. The child's Other gives 9 and the parent's Foo gives 7, so the list
// reads 9, 7 and the single request gives 9.
TEST(ContainerErrors, ListInjectionTakesThisContainersFirstThenTheParents) {
    Container parent;
    parent.Bind<IFoo>().To<Foo>().AsCached();
    parent.Start();
    Container child(&parent);
    child.Bind<IFoo>().To<Other>().AsCached();
    child.Start();
    auto user = child.Instantiate<ListUser>();
    ASSERT_EQ(user->foos.size(), 2u);
    EXPECT_EQ(user->foos[0]->Value(), 9);
    EXPECT_EQ(user->foos[1]->Value(), 7);
    EXPECT_EQ(child.Resolve<IFoo>().Value(), 9);  // the nearest container answers
}

// --- conditions ------------------------------------------------------------------------------

class ScheduleTip {
    ENGINE_TYPE(ScheduleTip)
    virtual ~ScheduleTip() = default;
    int timerId = 0;
    void Construct(int id) { timerId = id; }
};
// Has no Construct of its own and uses the inherited one. It matches a condition on ScheduleTip
// because that is its declared base.
class SpecialScheduleTip final : public ScheduleTip {
    ENGINE_TYPE(SpecialScheduleTip, ScheduleTip)
};
class ClueHint final {
    ENGINE_TYPE(ClueHint)
    int timerId = 0;
    void Construct(int id) { timerId = id; }
};

TEST(ContainerConditions, ForOneClassOnly) {
    Container c;
    // For a ScheduleTip both int bindings apply, and the conditional one wins instead of the pair
    // being reported as ambiguous.
    c.BindValue(30002).WhenInjectedInto<ScheduleTip>();
    c.BindValue(1);
    c.Start();
    EXPECT_EQ(c.Instantiate<ScheduleTip>()->timerId, 30002);
    EXPECT_EQ(c.Instantiate<SpecialScheduleTip>()->timerId, 30002);  // declares ScheduleTip as its base
    EXPECT_EQ(c.Instantiate<ClueHint>()->timerId, 1);
    // A request from code has no receiving class, so the conditional binding does not match and
    // just the general value remains.
    EXPECT_EQ(c.Resolve<int>(), 1);
}

class UiManager final {
    ENGINE_TYPE(UiManager)
    explicit UiManager(std::string n = {}) : name(std::move(n)) {}
    std::string name;
};
class TipUi final {
    ENGINE_TYPE(TipUi)
    UiManager* manager = nullptr;
    void Construct(UiManager& m) { manager = &m; }
};

TEST(ContainerConditions, ForOneObjectOnly) {
    UiManager sceneManager{"scene"}, tipManager{"tip"};
    TipUi tipUi, otherTipUi;
    Container c;
    c.BindInstance(sceneManager);
    // The condition names one object, not its class: otherTipUi is also a TipUi, yet it gets the
    // general manager.
    c.BindInstance(tipManager).WhenInjectedIntoInstance(tipUi);
    c.Start();
    c.Inject(tipUi);
    c.Inject(otherTipUi);
    EXPECT_EQ(tipUi.manager, &tipManager);
    EXPECT_EQ(otherTipUi.manager, &sceneManager);
}

// Derives from Engine::Object, which lets the container notice that such an object has been
// destroyed, both as a bound instance and as the object named in a condition.
class SceneThing final : public Engine::Object {
public:
    ENGINE_TYPE(SceneThing)
    UiManager* manager = nullptr;
    void Construct(UiManager& m) { manager = &m; }
};

TEST(ContainerConditions, SceneObjectsAreHeldByHandle) {
    UiManager general{"general"}, special{"special"};
    auto target = std::make_unique<SceneThing>();
    auto bound = std::make_unique<SceneThing>();
    Container c;
    c.BindInstance(general);
    c.BindInstance(special).WhenInjectedIntoInstance(target.get());
    // The test keeps ownership through its unique_ptr and can therefore destroy the object while
    // the container still has the binding.
    c.Bind<SceneThing>().FromInstance(bound.get());
    c.Start();
    c.Inject(*target);
    EXPECT_EQ(target->manager, &special);
    EXPECT_EQ(c.TryResolve<SceneThing>(), bound.get());
    bound.reset();  // destroyed: the binding now reads as null
    EXPECT_TRUE(c.HasBinding<SceneThing>());
    EXPECT_EQ(c.TryResolve<SceneThing>(), nullptr);
    // A new object at a reused address is not the one the condition named.
    target.reset();
    SceneThing other;
    // The named object is gone by now, so its condition must match nothing and the general manager
    // is the answer.
    c.Inject(other);
    EXPECT_EQ(other.manager, &general);
}

// --- rebinding ---------------------------------------------------------------------------------

class SignalBusStub final {
    ENGINE_TYPE(SignalBusStub)
};
class HalvoApi {
    ENGINE_TYPE(HalvoApi)
    static inline int made = 0;
    // Also runs when a HalvoHmsApi is made, so a count of 1 proves that no separate base object
    // was created beside the subclass.
    HalvoApi() { ++made; }
    virtual ~HalvoApi() = default;
};
class HalvoHmsApi final : public HalvoApi {
    ENGINE_TYPE(HalvoHmsApi, HalvoApi)
};
class HmsApi final {
    ENGINE_TYPE(HmsApi)
};
class ChannelApi {
    ENGINE_TYPE(ChannelApi)
    static inline int made = 0;
    // Points to a log owned by the running test, or is null when nobody is listening; the
    // Construct methods check it before writing.
    static inline std::vector<std::string>* order = nullptr;
    ChannelApi() { ++made; }
    virtual ~ChannelApi() = default;
    SignalBusStub* bus = nullptr;
    HalvoApi* halvo = nullptr;
    void Construct(SignalBusStub& b, HalvoApi& h) {
        bus = &b;
        halvo = &h;
        if (order) order->push_back("ChannelApi::Construct");
    }
};
class ChannelHmsApi final : public ChannelApi {
    ENGINE_TYPE(ChannelHmsApi, ChannelApi)
    HmsApi* hms = nullptr;
    // The subclass calls its base's Construct first, then keeps its own collaborators.
    void Construct(SignalBusStub& b, HalvoApi& h, HmsApi& m) {
        // The container calls just the Construct of the most derived class, so the base's part has
        // to be called from here. If the container called it too, the log in the test would show
        // it twice.
        ChannelApi::Construct(b, h);
        hms = &m;
        if (order) order->push_back("ChannelHmsApi::Construct");
    }
};

TEST(ContainerRebind, RequestsForTheBaseGetTheOneSubclassInstance) {
    ChannelApi::made = HalvoApi::made = 0;
    std::vector<std::string> order;
    ChannelApi::order = &order;
    Container c;
    c.Bind<SignalBusStub>().AsCached();
    c.Bind<ChannelApi>().AsCached();
    c.Bind<HalvoApi>().AsCached();
    // Replaces the earlier ChannelApi binding instead of adding a second one, which would make a
    // request for one ChannelApi ambiguous.
    c.Rebind<ChannelApi>().To<ChannelHmsApi>().AsCached();
    c.Rebind<HalvoApi>().To<HalvoHmsApi>().AsCached();
    c.Bind<HmsApi>().AsCached();
    c.Start();
    auto* channel = dynamic_cast<ChannelHmsApi*>(&c.Resolve<ChannelApi>());
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel, &c.Resolve<ChannelApi>());
    // The rebinding also holds for dependencies: ChannelApi::Construct asked for HalvoApi& and
    // received the subclass.
    EXPECT_NE(dynamic_cast<HalvoHmsApi*>(channel->halvo), nullptr);
    EXPECT_EQ(channel->hms, &c.Resolve<HmsApi>());
    EXPECT_EQ(ChannelApi::made, 1);
    EXPECT_EQ(HalvoApi::made, 1);
    // The replaced binding is gone from the list as well.
    EXPECT_EQ(c.ResolveAll<ChannelApi>().size(), 1u);
    EXPECT_THAT(order, testing::ElementsAre("ChannelApi::Construct", "ChannelHmsApi::Construct"));
    // The log is a local variable, so the static pointer is cleared before it would dangle.
    ChannelApi::order = nullptr;
}

// --- injection order, fields, repeated injection -------------------------------------------------

class IConfigGetter {
    ENGINE_TYPE(IConfigGetter)
    virtual ~IConfigGetter() = default;
};
class ConfigGetter final : public IConfigGetter {
    ENGINE_TYPE(ConfigGetter, IConfigGetter)
};
class IDateTime {
    ENGINE_TYPE(IDateTime)
    virtual ~IDateTime() = default;
};

class ItemBase {
    ENGINE_TYPE(ItemBase)
    virtual ~ItemBase() = default;
    IConfigGetter* configGetter = nullptr;
    // A non-null marker that is compared but not dereferenced. If injection wrote null for the
    // unbound optional field, the difference would show.
    IDateTime* dateTime = reinterpret_cast<IDateTime*>(1);
    Journal* journal = nullptr;
    int constructs = 0;
    // Lists just the fields this class declares; subclasses list their own, and the container
    // joins the lists along the declared bases.
    static void InjectFields(Engine::FieldInjection<ItemBase>& f) {
        f.Field(&ItemBase::configGetter).Optional(&ItemBase::dateTime).Field(&ItemBase::journal);
    }
};
class ContactItem2 : public ItemBase {
    ENGINE_TYPE(ContactItem2, ItemBase)
    int favour = 0;
    // Does not repeat the fields of ItemBase. They are filled from the base's own list, which the
    // check in Construct relies on.
    static void InjectFields(Engine::FieldInjection<ContactItem2>& f) {
        f.Field(&ContactItem2::favour, "favour");
    }
    void Construct(Journal& j) {
        ++constructs;
        // Records whether the base's field and this class's field were already filled when
        // Construct ran: configGetter non-null and favour equal to 3 give the first text.
        j.Add(configGetter && favour == 3 ? "Construct after fields" : "Construct too early");
    }
};

TEST(ContainerInjection, FieldsOfTheBaseChainThenConstruct) {
    Journal journal;
    ConfigGetter configs;
    Container c;
    // Binds an existing object under its interfaces, so ItemBase finds it as IConfigGetter.
    c.BindInterfacesTo<ConfigGetter>().FromInstance(&configs);
    c.BindInstance(journal);
    c.BindValue(3).WithId("favour");
    c.Start();
    auto item = c.Instantiate<ContactItem2>();
    EXPECT_EQ(item->configGetter, &configs);
    EXPECT_EQ(item->dateTime, reinterpret_cast<IDateTime*>(1));  // optional, unbound: left alone
    EXPECT_THAT(journal.lines, testing::ElementsAre("Construct after fields"));
}

TEST(ContainerInjection, ByDynamicClassThroughABaseReference) {
    Journal journal;
    ConfigGetter configs;
    Container c;
    c.BindInterfacesTo<ConfigGetter>().FromInstance(&configs);
    c.BindInstance(journal);
    c.BindValue(3).WithId("favour");
    c.Start();
    auto made = c.Instantiate<ContactItem2>();  // registers the class
    std::unique_ptr<ItemBase> loaded = std::make_unique<ContactItem2>();
    c.Inject(*loaded);  // seen as ItemBase, injected as ContactItem2
    // The field belongs to the subclass, so a value of 3 shows that injection used the object's
    // real class and not the static type ItemBase.
    EXPECT_EQ(static_cast<ContactItem2&>(*loaded).favour, 3);
    EXPECT_EQ(loaded->constructs, 1);
}

class Messenger final {
    ENGINE_TYPE(Messenger)
    static inline int alive = 0;
    Messenger() { ++alive; }
    ~Messenger() { --alive; }
};
class PooledView final {
    ENGINE_TYPE(PooledView)
    Messenger* messenger = nullptr;
    UiManager* manager = nullptr;
    int constructs = 0;
    // Mixes a dependency made anew for each request with a shared one, so repeated injection can
    // be checked for both.
    void Construct(Messenger& m, UiManager& u) {
        messenger = &m;
        manager = &u;
        ++constructs;
    }
};

TEST(ContainerInjection, InjectingAgainRefillsWithoutPilingUpPerRequestObjects) {
    Messenger::alive = 0;
    UiManager manager;
    {
        Container c;
        c.Bind<Messenger>().AsTransient();
        c.BindInstance(manager);
        c.Start();
        PooledView view;
        // Each pass creates a new Messenger for the same view, as when a pooled view is used
        // again. Without releasing the old ones the count would reach 3.
        for (int i = 0; i < 3; ++i) c.Inject(view);
        EXPECT_EQ(view.constructs, 3);
        EXPECT_EQ(view.manager, &manager);
        EXPECT_EQ(Messenger::alive, 1);  // the previous ones were released
        PooledView other;
        c.Inject(other);
        // Each injected object keeps its own Messenger; injecting the second view does not release
        // the first one's.
        EXPECT_EQ(Messenger::alive, 2);
    }
    EXPECT_EQ(Messenger::alive, 0);
}

TEST(ContainerInjection, PerRequestObjectsOfDestroyedSceneObjectsAreReleased) {
    Messenger::alive = 0;
    // Has no type macro at all: injection through Construct works for an Object that declares
    // nothing about itself.
    class View final : public Engine::Object {
    public:
        void Construct(Messenger&) {}
    };
    Container c;
    c.Bind<Messenger>().AsTransient();
    c.Start();
    {
        View view;
        c.Inject(view);
        EXPECT_EQ(Messenger::alive, 1);
    }
    View next;
    c.Inject(next);
    // Two Messengers have been made in all. One left alive means that the one made for the
    // destroyed view was released by the time this injection finished.
    EXPECT_EQ(Messenger::alive, 1);
}

class ContainerUser final {
    ENGINE_TYPE(ContainerUser)
    Container* container = nullptr;
    Container* field = nullptr;
    static void InjectFields(Engine::FieldInjection<ContainerUser>& f) { f.Field(&ContainerUser::field); }
    void Construct(Container& c) { container = &c; }
};

// No statement binds Container. A child hands out itself, not its parent, whether asked through
// Construct, a field or Resolve.
TEST(ContainerInjection, TheContainerIsInjectable) {
    Container parent;
    parent.Start();
    Container child(&parent);
    child.Start();
    auto user = child.Instantiate<ContainerUser>();
    EXPECT_EQ(user->container, &child);
    EXPECT_EQ(user->field, &child);
    EXPECT_EQ(&child.Resolve<Container>(), &child);
}

// --- installation and start ---------------------------------------------------------------------

class Service : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(Service, Engine::IInitializable, Engine::IDisposable)
    Journal* journal = nullptr;
    std::string name;
    void Construct(Journal& j) { journal = &j; }
    // Uses the journal without a check, so it depends on Construct having run first.
    void Initialize() override { journal->Add("init " + name); }
    void Dispose() override { journal->Add("dispose " + name); }
};
// Every N gives a distinct class, so several services can be bound side by side and recognised in
// the journal by their number.
template <int N>
class NamedService final : public Service {
    ENGINE_TYPE(NamedService, Service)
    NamedService() { name = std::to_string(N); }
    ~NamedService() override {
        // The pointer is null if the object was never injected, for instance when it was made but
        // not wired.
        if (journal) journal->Add("destroy " + name);
    }
};

// Needs a service that is bound after it is injected.
class Graph final {
    ENGINE_TYPE(Graph)
    Journal* journal = nullptr;
    void Construct(Journal& j, NamedService<9>& late) {
        journal = &j;
        // The late service has a journal only if it was fully injected before being passed here;
        // otherwise the line gets the suffix " early" and the test fails.
        j.Add(std::string("inject graph") + (late.journal ? "" : " early"));
    }
};

// Start() first runs the queued injection, which creates 9 as a dependency, then makes the
// remaining services 2, 1, 3 and 4. After that it initialises in the order of the statements, so 9
// comes last although it was made first.
TEST(ContainerStart, QueuedInjectionThenEagerThenInitializeInBindingOrder) {
    Journal journal;
    Graph graph;
    {
        Container c;
        c.BindInstance(journal);
        c.BindInterfacesTo<NamedService<2>>().AsCached();
        c.Inject(graph);  // installing: queued
        c.BindInterfacesTo<NamedService<1>>().AsCached();
        c.BindInterfacesAndSelfTo<NamedService<9>>().AsSingle();
        c.BindInterfacesTo<NamedService<3>>().AsCached().SkipInitialize();  // initialised by hand
        c.Bind<NamedService<4>>().AsCached().NonLazy();  // not under its interfaces: not initialised
        // Nothing at all has happened yet, not even the injection requested above.
        EXPECT_TRUE(journal.lines.empty());
        c.Start();
        EXPECT_THAT(journal.lines, testing::ElementsAre("inject graph", "init 2", "init 1", "init 9"));
        journal.lines.clear();
    }
    // Disposal runs backwards through the statements: 3, 9, 1, 2. Service 3 is included because it
    // skipped just Initialize, and 4 is missing because it was not bound as IDisposable. All
    // disposals come before the first destruction, so a service can still use others in Dispose.
    EXPECT_THAT(journal.lines,
                testing::ElementsAre("dispose 3", "dispose 9", "dispose 1", "dispose 2",
                                     // destroyed in reverse creation order
                                     // 9 was made first, for the queued injection
                                     "destroy 4", "destroy 3", "destroy 1", "destroy 2", "destroy 9"));
}

TEST(ContainerStart, ParentStartsBeforeChildAndEndsAfter) {
    Journal journal;
    {
        Container project;
        project.BindInstance(journal);
        project.BindInterfacesTo<NamedService<1>>().AsCached();
        project.BindInterfacesTo<NamedService<2>>().AsCached();
        project.Start();
        {
            Container scene(&project);
            // The journal these services need is bound in the project container and found through
            // the parent.
            scene.BindInterfacesTo<NamedService<3>>().AsCached();
            scene.Start();
        }
    }
    // Starting the scene does not initialise the project's services again, and the scene's are
    // disposed and destroyed before any of the project's.
    EXPECT_THAT(journal.lines, testing::ElementsAre("init 1", "init 2", "init 3", "dispose 3", "destroy 3",
                                                    "dispose 2", "dispose 1", "destroy 2", "destroy 1"));
}

TEST(ContainerStart, AParentEndingFirstEndsItsChildFirst) {
    Journal journal;
    auto project = std::make_unique<Container>();
    project->BindInstance(journal);
    project->BindInterfacesTo<NamedService<1>>().AsCached();
    project->Start();
    Container scene(project.get());
    scene.BindInterfacesTo<NamedService<2>>().AsCached();
    scene.Start();
    journal.lines.clear();
    // The scene is still in scope here. The parent ends it first, while the services and journal
    // binding it borrows still exist, and only then ends its own.
    project.reset();  // e.g. torn down in an order the scene graph chose
    EXPECT_THAT(journal.lines, testing::ElementsAre("dispose 2", "destroy 2", "dispose 1", "destroy 1"));
    EXPECT_TRUE(scene.HasEnded());
    EXPECT_EQ(scene.Parent(), nullptr);
    // An ended container reports an error instead of answering. The parent that supplied the
    // journal is no longer there to ask.
    EXPECT_THROW(scene.Resolve<Journal>(), ContainerError);
}

TEST(ContainerStart, OneServiceUnderTwoInterfaceBindingsIsInitialisedOnce) {
    Journal journal;
    Container c;
    c.BindInstance(journal);
    c.BindInterfacesTo<NamedService<1>>().AsSingle();
    // AsSingle makes both statements lead to one object, which is therefore listed twice as
    // IInitializable but must be initialised once.
    c.BindInterfacesAndSelfTo<NamedService<1>>().AsSingle();
    c.Start();
    EXPECT_THAT(journal.lines, testing::ElementsAre("init 1"));
}

class TimerInstaller final : public Engine::Installer {
public:
    // Takes an argument to show that Install<T>(...) passes its arguments on to the installer's
    // constructor.
    explicit TimerInstaller(Journal& j) : journal_(j) {}
    void InstallBindings() override {
        GetContainer().BindInstance(journal_);
        GetContainer().BindInterfacesTo<NamedService<5>>().AsCached();
    }

private:
    Journal& journal_;
};

struct ProjectSettings {
    // The default differs from the 30 used in the test, so reading 30 proves that the given
    // settings reached the binding.
    int messagePreviewLength = 20;
};
class SettingsInstallerUnderTest final : public Engine::SettingsInstaller<ProjectSettings> {
public:
    using SettingsInstaller::SettingsInstaller;
    void InstallBindings() override {
        GetContainer().BindValue(Settings().messagePreviewLength).WithId("MessagePreviewLength");
    }
};

TEST(ContainerStart, InstallersFromCodeAndSettings) {
    Journal journal;
    const ProjectSettings settings{30};
    SettingsInstallerUnderTest settingsInstaller(settings);
    Container c;
    c.Install<TimerInstaller>(journal);
    // This form takes an installer that the caller made and keeps, where the line above lets the
    // container make one.
    c.Install(settingsInstaller);
    c.Start();
    EXPECT_THAT(journal.lines, testing::ElementsAre("init 5"));
    EXPECT_EQ(c.Resolve<int>("MessagePreviewLength"), 30);
}

}  // namespace

namespace {

struct OnSceneSwitchedSignal {
    int scene = 0;
};
struct OsaRequestSizeChangeSignal {};

class SceneSwitchListener final {
    ENGINE_TYPE(SceneSwitchListener)
    int heard = 0;
    // Subscribes while being constructed, so it can hear signals as soon as the container has made
    // it.
    void Construct(Engine::SignalBus& bus) {
        bus.Subscribe<OnSceneSwitchedSignal>(this, &SceneSwitchListener::OnSwitched);
    }
    void OnSwitched(const OnSceneSwitchedSignal& s) { heard = s.scene; }
};

TEST(ContainerSignals, ChildrenUseTheNearestBus) {
    Container project;
    Engine::SignalBus& projectBus = project.InstallSignalBus();
    EXPECT_EQ(&project.InstallSignalBus(), &projectBus);  // one bus per container
    // Needs a bus to declare on, so it comes after InstallSignalBus().
    project.DeclareSignal<OnSceneSwitchedSignal>();
    // Nothing asks for the listener before the signal is fired, so it must be made at Start() to
    // be subscribed in time.
    project.Bind<SceneSwitchListener>().AsSingle().NonLazy();
    project.Start();

    Container scene(&project);  // no bus of its own
    scene.Start();
    EXPECT_EQ(&scene.Resolve<Engine::SignalBus>(), &projectBus);
    scene.Resolve<Engine::SignalBus>().Fire(OnSceneSwitchedSignal{3});
    // The value is read right after Fire returns, so the handler must have run within that call.
    EXPECT_EQ(project.Resolve<SceneSwitchListener>().heard, 3);

    Container list(&scene);  // a list view's own bus is separate
    Engine::SignalBus& listBus = list.InstallSignalBus();
    // Declared on the nearest bus, which is the list's own. The checks below confirm that neither
    // bus knows the other's signal.
    list.DeclareSignal<OsaRequestSizeChangeSignal>();
    list.Start();
    EXPECT_NE(&listBus, &projectBus);
    EXPECT_TRUE(listBus.IsDeclared<OsaRequestSizeChangeSignal>());
    EXPECT_FALSE(projectBus.IsDeclared<OsaRequestSizeChangeSignal>());
    EXPECT_FALSE(listBus.IsDeclared<OnSceneSwitchedSignal>());
}

TEST(ContainerSignals, DeclaringWithoutABusIsAnError) {
    Container c;
    try {
        // Fails at once and needs no Start(), because neither this container nor a parent has a
        // bus.
        c.DeclareSignal<OnSceneSwitchedSignal>();
        FAIL();
    } catch (const ContainerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("found no signal bus; call InstallSignalBus() first"));
    }
}

}  // namespace

namespace {

class SavedItem {
    ENGINE_TYPE(SavedItem)
    virtual ~SavedItem() = default;
    Journal* journal = nullptr;
    static void InjectFields(Engine::FieldInjection<SavedItem>& f) { f.Field(&SavedItem::journal); }
};
// Only ever made from data: registered by the macro, never named to the container.
class SavedContact final : public SavedItem {
    ENGINE_TYPE(SavedContact, SavedItem)
    void Construct(Journal& j) { j.Add("SavedContact::Construct"); }
};
// Registers the class at program level. Without it, the test would have no earlier call that tells
// the container about SavedContact, as Instantiate<ContactItem2>() does in the test above.
ENGINE_INJECTABLE(SavedContact);
// Needs nothing of its own: injected as its nearest registered base.
class SavedPlain final : public SavedItem {
    ENGINE_TYPE(SavedPlain, SavedItem)
};

TEST(ContainerInjection, ClassesMadeFromDataRegisterForInjectionByDynamicClass) {
    Journal journal;
    Container c;
    c.BindInstance(journal);
    c.Start();
    // CreateRaw gives an untyped address of a SavedContact, and Upcast turns it into the address
    // of its SavedItem part, which makes the cast from void* valid. The unique_ptr then owns the
    // object and deletes it through the virtual destructor.
    std::unique_ptr<SavedItem> contact(static_cast<SavedItem*>(Engine::TypeOf<SavedContact>().Upcast(
        Engine::TypeOf<SavedContact>().CreateRaw(), Engine::TypeOf<SavedItem>())));
    std::unique_ptr<SavedItem> plain = std::make_unique<SavedPlain>();
    c.Inject(*contact);
    c.Inject(*plain);
    EXPECT_EQ(contact->journal, &journal);
    // SavedPlain is not registered, so it is injected as SavedItem and still gets the base's
    // field.
    EXPECT_EQ(plain->journal, &journal);
    // One line for two injections: SavedPlain has no Construct to call.
    EXPECT_THAT(journal.lines, testing::ElementsAre("SavedContact::Construct"));
}

}  // namespace

/*
 * Checks that a container-bound factory passes the arguments of Create to the constructor or to
 * Construct and has the container supply the rest. The fixture binds one shared store and three
 * factories, then each test starts the container, resolves a factory and compares ids and
 * addresses on what it made. Later tests wrap a factory in a transient binding, replace creation
 * with a user class, and use a factory from a child container. The made objects keep plain
 * pointers to the store, so the container or local that holds it must outlive them.
 */
#include "platform/di/Factory.h"

#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/di/Container.h"

namespace {

using Engine::Container;
using Engine::Factory;
using Engine::IFactory;

// A stored flag table shared by every flag object made over it.
class IKeyValueStore {
    ENGINE_TYPE(IKeyValueStore)
    virtual ~IKeyValueStore() = default;
    virtual bool Get(int key) const = 0;
    virtual void Set(int key, bool value) = 0;
};
class KeyValueStore final : public IKeyValueStore {
    ENGINE_TYPE(KeyValueStore, IKeyValueStore)
    std::map<int, bool> values;
    // A key that was never set reads as false. The count check comes first because at throws on a
    // missing key.
    bool Get(int key) const override { return values.count(key) && values.at(key); }
    void Set(int key, bool value) override { values[key] = value; }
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

// Arguments reach Construct (no constructor takes them).
class DailyResetFlag final : public IGetValue<bool>, public ISetValue<bool> {
    ENGINE_TYPE(DailyResetFlag, IGetValue<bool>, ISetValue<bool>)
    int id = 0;
    IKeyValueStore* store = nullptr;
    // flagId comes from Create and the store from the container. Only the address of the store is
    // kept.
    void Construct(int flagId, IKeyValueStore& s) {
        id = flagId;
        store = &s;
    }
    bool Get() const override { return store->Get(id); }
    void Set(bool v) override { store->Set(id, v); }
};

// Arguments reach the constructor; Construct still gets the container's services.
class RedDotNode final {
    ENGINE_TYPE(RedDotNode)
    RedDotNode(int nodeId, RedDotNode* parentNode) : id(nodeId), parent(parentNode) {}
    RedDotNode() = default;
    int id = 0;
    // Not owned: the parent must stay alive for as long as the child uses it.
    RedDotNode* parent = nullptr;
    IKeyValueStore* store = nullptr;
    void Construct(IKeyValueStore& s) { store = &s; }
};

enum class ContactPropertyType { Favour, Confidence };
struct ContactConfig {
    ENGINE_STRUCT(ContactConfig)
    int Id = 0;
};

// Several arguments of different and equal types, in order, mixed with services.
class UpdatePropertyCommand final {
    ENGINE_TYPE(UpdatePropertyCommand)
    const ContactConfig* contact = nullptr;
    ContactPropertyType type = ContactPropertyType::Favour;
    int delta = 0;
    int extra = 0;
    IKeyValueStore* store = nullptr;
    // The service sits between the arguments, so matching goes by type and not by position. The
    // two ints share a type and are told apart by order alone: Create(contact, Confidence, 5, 6)
    // gives d = 5 and e = 6.
    void Construct(const ContactConfig& c, IKeyValueStore& s, ContactPropertyType t, int d, int e) {
        // Keeps the caller's record by address, so a temporary must not be passed to Create.
        contact = &c;
        store = &s;
        type = t;
        delta = d;
        extra = e;
    }
};

class Fixture : public testing::Test {
protected:
    // Binds but does not start the container. Each test calls Start itself, which leaves room to
    // add its own bindings first.
    void SetUp() override {
        c.BindInterfacesTo<KeyValueStore>().AsSingle();
        c.BindFactory<DailyResetFlag, int>().AsSingle();
        c.BindFactory<RedDotNode, int, RedDotNode*>();
        c.BindFactory<UpdatePropertyCommand, const ContactConfig&, ContactPropertyType, int, int>();
    }
    Container c;
};

TEST_F(Fixture, ArgumentsReachConstructAndTheRestIsInjected) {
    c.Start();
    auto& flags = c.Resolve<Factory<DailyResetFlag, int>>();
    std::unique_ptr<DailyResetFlag> a = flags.Create(30004);
    std::unique_ptr<DailyResetFlag> b = flags.Create(30004);
    // AsSingle applies to the factory, not to its products: equal arguments still give two
    // objects.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->id, 30004);
    EXPECT_EQ(a->store, &c.Resolve<IKeyValueStore>());
    a->Set(true);
    EXPECT_TRUE(b->Get());  // two objects over the same stored flag
    // The factory is also its interface.
    EXPECT_EQ(static_cast<IFactory<std::unique_ptr<DailyResetFlag>(int)>*>(&flags),
              &c.Resolve<IFactory<std::unique_ptr<DailyResetFlag>(int)>>());
}

TEST_F(Fixture, ArgumentsReachTheConstructorWhenItTakesThem) {
    c.Start();
    auto& nodes = c.Resolve<Factory<RedDotNode, int, RedDotNode*>>();
    auto root = nodes.Create(902001004, nullptr);
    // root is declared before child, so it is destroyed after it and the parent pointer stays
    // valid.
    auto child = nodes.Create(902001002, root.get());
    EXPECT_EQ(child->id, 902001002);
    EXPECT_EQ(child->parent, root.get());
    // The constructor takes no store, so a set pointer shows that Construct ran as well.
    EXPECT_EQ(child->store, &c.Resolve<IKeyValueStore>());
}

TEST_F(Fixture, SeveralArgumentsMatchByTypeInOrder) {
    c.Start();
    const ContactConfig contact{102001001};
    auto cmd =
        c.Resolve<Factory<UpdatePropertyCommand, const ContactConfig&, ContactPropertyType, int, int>>()
            .Create(contact, ContactPropertyType::Confidence, 5, 6);
    // Equal addresses show that the reference went through the factory without a copy of the
    // record.
    EXPECT_EQ(cmd->contact, &contact);
    EXPECT_EQ(cmd->type, ContactPropertyType::Confidence);
    EXPECT_EQ(cmd->delta, 5);
    EXPECT_EQ(cmd->extra, 6);
    EXPECT_NE(cmd->store, nullptr);
}

TEST_F(Fixture, PerRequestValueMadeByAFunctionOverTheFactory) {
    // One transient binding serves two interfaces. Every resolve runs the function again, so the
    // reader and the writer are separate flags that meet only in the store under key 30004.
    c.Bind<IGetValue<bool>, ISetValue<bool>>()
        .WithId("DailyDetectiveAnimation")
        .FromMethod(
            [](Container& owner) { return owner.Resolve<Factory<DailyResetFlag, int>>().Create(30004); })
        .AsTransient();
    c.Start();
    IGetValue<bool>& first = c.Resolve<IGetValue<bool>>("DailyDetectiveAnimation");
    ISetValue<bool>& second = c.Resolve<ISetValue<bool>>("DailyDetectiveAnimation");
    // The two interfaces are different bases of DailyResetFlag and can have different addresses
    // within one object. Casting both back to the concrete type makes the comparison one of whole
    // objects.
    EXPECT_NE(static_cast<const void*>(dynamic_cast<DailyResetFlag*>(&first)),
              static_cast<const void*>(dynamic_cast<DailyResetFlag*>(&second)));
    second.Set(true);
    EXPECT_TRUE(first.Get());
    EXPECT_TRUE(c.Resolve<IKeyValueStore>().Get(30004));
}

class Chat final {
    ENGINE_TYPE(Chat)
    std::string text;
    std::string madeBy;
};
// A user factory: takes over creation, is itself injected.
class ChatFactory final : public IFactory<std::unique_ptr<Chat>(std::string)> {
    ENGINE_TYPE(ChatFactory)
    IKeyValueStore* store = nullptr;
    void Construct(IKeyValueStore& s) { store = &s; }
    std::unique_ptr<Chat> Create(std::string text) override {
        auto chat = std::make_unique<Chat>();
        chat->text = std::move(text);
        // Records whether Construct ran before Create, which the test reads back as "custom,
        // injected".
        chat->madeBy = store ? "custom, injected" : "custom";
        return chat;
    }
};

TEST_F(Fixture, CustomFactoryClassesTakeOverCreation) {
    c.BindFactory<Chat, std::string>().FromFactory<ChatFactory>();
    // Binds the same class a second time, directly under the interface and with an id, so it can
    // be resolved without the Factory wrapper.
    c.Bind<IFactory<std::unique_ptr<Chat>(std::string)>>().WithId("direct").To<ChatFactory>().AsCached();
    c.Start();
    auto chat = c.Resolve<Factory<Chat, std::string>>().Create("hi");
    EXPECT_EQ(chat->text, "hi");
    EXPECT_EQ(chat->madeBy, "custom, injected");
    auto direct = c.Resolve<IFactory<std::unique_ptr<Chat>(std::string)>>("direct").Create("yo");
    EXPECT_EQ(direct->text, "yo");
}

TEST(FactoryScope, MadeFromTheContainerThatBoundIt) {
    // Declared before the containers, so both stores outlive the containers that refer to them.
    KeyValueStore projectStore, sceneStore;
    Container project;
    project.BindInterfacesTo<KeyValueStore>().FromInstance(&projectStore);
    project.BindFactory<DailyResetFlag, int>();
    project.Start();
    Container scene(&project);
    scene.BindInterfacesTo<KeyValueStore>().FromInstance(&sceneStore);
    scene.Start();
    // scene has no such factory binding, so the resolve reaches the parent. The factory still
    // builds from project, and the flag gets projectStore although scene binds a store of its own.
    auto flag = scene.Resolve<Factory<DailyResetFlag, int>>().Create(1);
    EXPECT_EQ(flag->store, &projectStore);
}

}  // namespace

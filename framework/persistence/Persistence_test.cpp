/*
 * Checks the persistence classes against real registries and an in-memory archive. Recorded
 * objects write each pass they receive to one shared list, and the tests compare that list with
 * the expected order. Other tests cover the adaptor for plain services, duplicate and absent keys,
 * the archive that keeps nothing, and the key-value store.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/persistence/MemoryArchive.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/persistence/PersistableAdaptor.h"
#include "framework/persistence/PersistableObject.h"
#include "framework/persistence/StoreMem.h"
#include "framework/testing/InMemoryArchive.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"

namespace TK::Interface {
namespace {

// Shared by all Recorded objects and kept for the whole process, so a test that reads it clears it
// first.
std::vector<std::string>& Passes() {
    static std::vector<std::string> passes;
    return passes;
}

// Records the passes it receives; saves `value`.
class Recorded : public PersistableObject {
    ENGINE_TYPE(Recorded, PersistableObject)
    explicit Recorded(std::string tag = {}) : tag_(std::move(tag)) {}
    int value = 0;
    void OnArchiveWillLoad(IArchive& archive) override {
        // Logged before the base class loads, so the entry appears even when the archive lacks the
        // key.
        Passes().push_back(tag_ + ".load");
        PersistableObject::OnArchiveWillLoad(archive);
    }
    void OnWillInject(Engine::Container&) override { Passes().push_back(tag_ + ".inject"); }
    void OnLoaded() override { Passes().push_back(tag_ + ".loaded"); }
    void OnWillSave() override { Passes().push_back(tag_ + ".willSave"); }
    void OnArchiveWillSave(IArchive& archive) override {
        Passes().push_back(tag_ + ".save");
        PersistableObject::OnArchiveWillSave(archive);
    }
    static void DescribeType(Engine::TypeBuilder<Recorded>& t) { t.Field("value", &Recorded::value); }

private:
    std::string tag_;
};
// Differs from its base only in class name. That gives it the key RecordedB, so both can sit in
// one registry.
class RecordedB : public Recorded {
    ENGINE_TYPE(RecordedB, Recorded)
    using Recorded::Recorded;
};
// A template, so its key includes the type arguments. It logs no passes and therefore does not
// show up in the expected lists.
template <class K, class V>
class KeyValueMap : public PersistableObject {
    ENGINE_TYPE(KeyValueMap, PersistableObject)
    std::map<K, V> values;
    static void DescribeType(Engine::TypeBuilder<KeyValueMap>& t) { t.Field("values", &KeyValueMap::values); }
};

TEST(PersistInventoryTest, LoadRunsThreePassesAndSaveTwoInRegistrationOrder) {
    Passes().clear();
    Engine::Testing::LogCapture log;
    Recorded a("A");
    RecordedB b("B");
    KeyValueMap<int, bool> c;
    PersistInventory registry;  // without a container the inject pass is skipped (error logged)
    registry.Add(a);
    registry.Add(b);
    registry.Add(c);
    EXPECT_EQ(c.PersistKey(), "KeyValueMap<int, bool>");
    EXPECT_EQ(a.PersistKey(), "Recorded");
    EXPECT_EQ(b.PersistKey(), "RecordedB");

    Testing::InMemoryArchive archive;
    archive.Register(registry);
    archive.Register(registry);  // kept once
    archive.CreateAndLoad("u1");
    // Three objects are registered but only A and B log. No inject entries appear because the
    // registry has no container, yet OnLoaded still runs.
    EXPECT_EQ(Passes(), (std::vector<std::string>{"A.load", "B.load", "A.loaded", "B.loaded"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[PersistInventory]no container"));

    Passes().clear();
    a.value = 3;
    c.values[7] = true;
    archive.Save();
    EXPECT_EQ(Passes(), (std::vector<std::string>{"A.willSave", "B.willSave", "A.save", "B.save"}));

    // Blank objects in a second registry stand for a new session. The key comes from the class and
    // not the tag, so a2 reads what a stored: value 3, and c2 gets the entry 7.
    Recorded a2("A");
    KeyValueMap<int, bool> c2;
    PersistInventory fresh;
    fresh.Add(a2);
    fresh.Add(c2);
    // Calls the load pass directly; this registry is never registered with the archive.
    fresh.OnArchiveWillLoad(archive);
    EXPECT_EQ(a2.value, 3);
    EXPECT_TRUE(c2.values.at(7));
}

// A plain service, persisted through an adaptor; injected with a value the container binds.
class PlainCounter {
    ENGINE_TYPE(PlainCounter)
    virtual ~PlainCounter() = default;
    int count = 0;
    // Not named in DescribeType, so it is no persisted field; its value comes from injection
    // alone.
    int injected = 0;
    void Construct(int value) { injected = value; }
    static void DescribeType(Engine::TypeBuilder<PlainCounter>& t) { t.Field("count", &PlainCounter::count); }
};

TEST(PersistInventoryTest, WithAContainerTheInjectPassRunsBetweenLoadAndLoaded) {
    Passes().clear();
    Engine::Container container;
    // The int that reaches PlainCounter::Construct when the adaptor has its target injected.
    container.BindValue(5);
    container.Start();
    Recorded a("A");
    RecordedB b("B");
    PlainCounter plain;
    PersistInventory registry(container);
    registry.Add(a);
    // The registry owns the adaptor but not plain. Since plain is declared before the registry, it
    // is destroyed after it and outlives the adaptor.
    registry.Add(std::make_unique<PersistableAdaptor>(plain));
    registry.Add(b);
    ASSERT_NE(registry.Find("PlainCounter"), nullptr);  // the adapted class's name, not the adaptor's
    EXPECT_EQ(registry.Find("PersistableAdaptor"), nullptr);

    Testing::InMemoryArchive archive;
    archive.Register(registry);
    archive.CreateAndLoad("u");
    EXPECT_EQ(Passes(),
              (std::vector<std::string>{"A.load", "B.load", "A.inject", "B.inject", "A.loaded", "B.loaded"}));
    EXPECT_EQ(plain.injected, 5);  // the adaptor had its target injected

    plain.count = 9;
    archive.Save();
    PlainCounter restored;
    // Reads the key straight from the archive, without registry or adaptor: the data was stored as
    // a PlainCounter.
    EXPECT_TRUE(archive.LoadInto("PlainCounter", restored));
    EXPECT_EQ(restored.count, 9);
}

TEST(PersistInventoryTest, ASecondObjectWithTheSameKeyIsRefused) {
    // Two tags but one class, hence one key, Recorded.
    Recorded a("A"), again("again");
    PersistInventory registry;
    registry.Add(a);
    EXPECT_THROW(registry.Add(again), std::logic_error);
    EXPECT_EQ(registry.Count(), 1u);
    // The refused Add must leave the first object in place.
    EXPECT_EQ(registry.Find("Recorded"), &a);
}

TEST(PersistInventoryTest, AnObjectWhoseKeyIsAbsentKeepsItsStateAndStillHearsTheLaterPasses) {
    Passes().clear();
    Engine::Testing::LogCapture log;
    Recorded a("A");
    // A value other than the default 0, so a load that reset the object would be noticed.
    a.value = 11;
    PersistInventory registry;
    registry.Add(a);
    Testing::InMemoryArchive archive;
    archive.Register(registry);
    // Nothing was saved in this archive before, so the key Recorded is absent.
    archive.CreateAndLoad("new-user");
    EXPECT_EQ(a.value, 11);
    EXPECT_EQ(Passes().back(), "A.loaded");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key=Recorded: key not exists!"));
}

TEST(MemoryArchiveTest, KeepsNothing) {
    MemoryArchive archive;
    Recorded a("A");
    archive.Save("k", a);
    // The save just above left nothing behind, so the load reports false.
    EXPECT_FALSE(archive.LoadInto("k", a));
    EXPECT_FALSE(archive.ArchiveExists("x"));
    EXPECT_FALSE(archive.Exists());
    EXPECT_TRUE(archive.IsValidArchive("any"));
    EXPECT_EQ(archive.Export(), "");
    EXPECT_FALSE(archive.IsEnabled());
    archive.SetIsEnabled(true);
    EXPECT_TRUE(archive.IsEnabled());
    EXPECT_EQ(archive.CurrentFile(), nullptr);
    EXPECT_FALSE(archive.ReplaceArchive("a", "b").Ok());
}

TEST(StoreMemTest, SeparateMapsAccumulationAndEmptyTexts) {
    StoreMem store;
    // The first call finds no key, returns the start 5 and stores 5 + 2 = 7. The second returns 7
    // and stores 9; its start is ignored because the key now exists.
    EXPECT_EQ(store.AccumGetInt("k", 5, 2), 5);
    EXPECT_EQ(store.AccumGetInt("k", 5, 2), 7);
    EXPECT_EQ(store.GetInt("k", 0), 9);
    store.SetString("k", "text");  // the same key in another map
    EXPECT_EQ(store.GetInt("k", 0), 9);
    EXPECT_TRUE(store.HasString("k"));
    // An empty text removes the key, so the getter below falls back to its default.
    store.SetString("k", "");
    EXPECT_FALSE(store.HasString("k"));
    EXPECT_EQ(store.GetString("k", "default"), "default");
    store.SetBool("b", true);
    store.SetFloat("f", 0.5f);
    EXPECT_TRUE(store.HasBool("b"));
    EXPECT_FLOAT_EQ(store.GetFloat("f", 0), 0.5f);
    // Lowered first, so that the check after ClearAll proves that ClearAll itself raises the flag.
    store.SetIsDirty(false);
    store.ClearAll();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(store.GetBool("b", false));
    std::vector<std::string> saved;
    // Lists the reflected fields in the order DescribeType names them; the unique id and the dirty
    // flag must not be among them.
    Engine::TypeOf<StoreMem>().ForEachField(
        &store, [&](const Engine::FieldInfo& f, void*) { saved.push_back(f.Name()); });
    EXPECT_EQ(saved, (std::vector<std::string>{"_ints", "_bools", "_strings", "_floats"}));
}

}  // namespace
}  // namespace TK::Interface

/*
 * Checks sorted record collections, id-based holders and caching references against one small set
 * of five records. The fixture puts the records in a config container, binds it with a getter in a
 * dependency container, and points Global::ConfigGetter at that getter while a test runs.
 * Collections reach the records through injection, holders through the static, and references
 * through the getter injected into them.
 */
#include <gtest/gtest.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "definitions/helpers/ConfigHolder.h"
#include "definitions/helpers/SerializableConfig.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Config {
namespace {

using Configs::Helpers::ConfigHolder;
using Configs::Helpers::Global;
using Helper::ConfigCollectionFactory;
using TK::GameBase::BaseConfig;

class HelpersTest : public ::testing::Test {
protected:
    HelpersTest() {
        // Added out of id order on purpose, so that only the sort in Prepare can give the
        // ascending lists the tests expect.
        Add<ContactConfig>(102001002, "林雨");
        Add<PlayerConfig>(102003001, "我");
        Add<ContactConfig>(102001001, "周明轩");
        Add<HpConfig>(108002001, "电池");
        Add<CurrencyConfig>(108001002, "金币");
        container.Bind<TK::GameBase::ConfigContainer>().FromInstance(&configs);
        container.Bind<TK::Interface::IConfigGetter>().To<TK::GameBase::ConfigGetter>().AsSingle();
        container.Start();
        factory = ConfigCollectionFactory(container);
        // The static outlives the fixture. It is saved here and put back in the destructor, or it
        // would go on pointing at a getter of a container that is gone.
        previousGetter = Global::ConfigGetter;
        Global::ConfigGetter = &container.Resolve<TK::Interface::IConfigGetter>();
    }
    ~HelpersTest() override { Global::ConfigGetter = previousGetter; }

    template <class T>
    void Add(std::int32_t id, std::string name) {
        auto c = std::make_unique<T>();
        c->Id = id;
        c->Name = std::move(name);
        configs.AddConfig(std::move(c));
    }
    template <class T>
    std::vector<std::int32_t> Ids() {
        auto* collection = factory.CreateConfigCollection<T>();
        std::vector<std::int32_t> ids;
        for (auto e = collection->GetEnumerator(); e.MoveNext();) ids.push_back(e.Current()->Id);
        // Counted before Dispose, after which the collection may not be touched.
        EXPECT_EQ(collection->Count(), static_cast<int>(ids.size()));
        collection->Dispose();
        return ids;
    }

    // Declared before the container, which is bound to its address, and so destroyed after it.
    TK::GameBase::ConfigContainer configs;
    Engine::Container container;
    ConfigCollectionFactory factory;
    TK::Interface::IConfigGetter* previousGetter = nullptr;
};

TEST_F(HelpersTest, CollectionsHoldTheClassAndItsSubclassesInIdOrder) {
    EXPECT_EQ(Ids<ContactConfig>(), (std::vector<std::int32_t>{102001001, 102001002, 102003001}));
    EXPECT_EQ(Ids<CurrencyConfig>(), (std::vector<std::int32_t>{108001002, 108002001}));
    EXPECT_EQ(Ids<BaseConfig>(),
              (std::vector<std::int32_t>{102001001, 102001002, 102003001, 108001002, 108002001}));
    // A class without records gives an empty collection, not a null one.
    EXPECT_TRUE(Ids<ChatConfig>().empty());
}

TEST_F(HelpersTest, ADisposedCollectionIsReusedWithAFreshSnapshot) {
    auto* first = factory.CreateConfigCollection<ContactConfig>();
    first->Dispose();
    // Each record class has a pool of its own, so this claim cannot take the object just given
    // back; the next one, for ContactConfig again, does.
    auto* second = factory.CreateConfigCollection<CurrencyConfig>();
    auto* third = factory.CreateConfigCollection<ContactConfig>();
    EXPECT_EQ(third, first);  // back from the pool
    ASSERT_EQ(third->Count(), 3);
    EXPECT_EQ((*third)[0]->Name, "周明轩");
    EXPECT_EQ(second->Count(), 2);
    second->Dispose();
    third->Dispose();
}

TEST_F(HelpersTest, HolderResolvesThroughTheGlobalGetter) {
    ConfigHolder none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(none.Name(), "Null");
    EXPECT_EQ(none.ShortDesc(), "Null");

    ConfigHolder contact(*configs.GetBaseConfig(102001001));
    EXPECT_TRUE(contact.IsValid());
    EXPECT_EQ(contact.Name(), "周明轩");
    EXPECT_EQ(contact.ShortDesc(), "[102001001/周明轩]");
    EXPECT_NE(contact.Get<ContactConfig>(), nullptr);
    // The record is found, but the dynamic_cast to another class turns it into null.
    EXPECT_EQ(contact.Get<CurrencyConfig>(), nullptr);

    ConfigHolder missing(109001999);
    EXPECT_TRUE(missing.IsValid());  // says nothing about the record
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(missing.Name(), "Null");

    ConfigHolder same(102001001);
    // One holder was made from a record and the other from a bare id; only the class and the id
    // count.
    EXPECT_TRUE(ConfigHolder::Equals(&contact, &same));
    EXPECT_FALSE(ConfigHolder::Equals(&contact, nullptr));
    EXPECT_FALSE(ConfigHolder::Equals(&contact, &missing));
    EXPECT_TRUE(ConfigHolder::Equals(nullptr, nullptr));
    EXPECT_EQ(ConfigHolder::GetHashCode(same), 102001001);
    same.Set(static_cast<const BaseConfig*>(nullptr));
    EXPECT_EQ(same.ItemId, 0);
}

TEST_F(HelpersTest, HolderBeforeTheGetterIsSetLogsAndAnswersNothing) {
    // The fixture's destructor still restores the saved getter, so clearing it here does not reach
    // the next test.
    Global::ConfigGetter = nullptr;
    Engine::Testing::LogCapture log;
    ConfigHolder contact(102001001);
    EXPECT_EQ(contact.Get(), nullptr);
    EXPECT_EQ(contact.Name(), "Null");
    // Nothing is cached, so Get and Name each try to resolve the id and each log one error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(ConfigHolder().Get(), nullptr);  // id 0 needs no getter
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(HelpersTest, SerializableConfigCachesByIdAndReadsMissingAsZero) {
    Config::SerializableConfigFactory references(container);
    // Create stores the given record as the cached one, so the first Value needs no lookup.
    auto reference = references.Create<ContactConfig>(configs.GetConfig<ContactConfig>(102001002));
    EXPECT_EQ(reference->configId, 102001002);
    EXPECT_EQ(reference->Value()->Name, "林雨");

    // SetId also drops the cached record; otherwise Value would go on answering the previous
    // contact.
    reference->SetId(102003001);  // a subclass record
    EXPECT_EQ(reference->Value()->Name, "我");
    // configId stays 108001002 here, while Id reads 0 because it goes through Value, which finds
    // no ContactConfig.
    reference->SetId(108001002);  // a record of another class
    EXPECT_EQ(reference->Value(), nullptr);
    EXPECT_EQ(reference->Id(), 0);
    reference->SetId(102001999);  // no record
    EXPECT_EQ(reference->Id(), 0);
    reference->SetValue(nullptr);
    EXPECT_EQ(reference->configId, 0);
    EXPECT_EQ(references.Create<ContactConfig>()->Value(), nullptr);
}

}  // namespace
}  // namespace Brevant::Config

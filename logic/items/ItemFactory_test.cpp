/*
 * Runs the factory inside a real container, with the item classes registered and the services an
 * item needs bound. The case table drives the main test, which compares both the promised class
 * name and the type of the object actually made. A second test goes the other way, from the
 * registered class names back to the table, so neither side can grow unnoticed. The remaining
 * tests cover the order of injection and setup, and that every call gives a new object.
 */
#include "logic/items/ItemFactory.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/config/ConfigContainer.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/items/ItemBindings.h"
#include "logic/testing/ItemClassStandIns.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Item {
namespace {

// Fills the IItemRemover binding so that items can be injected; removing is not part of these
// tests.
class NoRemover final : public TK::GameBase::IItemRemover {
public:
    void RemoveItem(std::int32_t) override {}
};

// The factory with the services an item has injected, and every item class registered.
class ItemFactoryTest : public ::testing::Test {
protected:
    // The order matters: classes are registered and bindings made before the container starts, and
    // the factory is resolved only after that.
    ItemFactoryTest() {
        Testing::RegisterItemClassStandIns();
        container.InstallSignalBus();
        container.BindInstance(configs);
        container.Bind<TK::Interface::IConfigGetter>().To<TK::GameBase::ConfigGetter>().AsSingle();
        container.Bind<TK::Notification::ISendNotification>().FromInstance(&notifications);
        container.Bind<TK::Date::IDateTime>().FromInstance(&clock);
        container.Bind<TK::GameBase::IItemRemover>().FromInstance(&remover);
        InstallItemFactoryBindings(container);
        container.Start();
        // The interface type is not enough here, because the tests also call ClassName on the
        // concrete class. Casting to a reference throws if another class were bound, so a wrong
        // binding shows up in the fixture and not as a null pointer later.
        factory = &dynamic_cast<ItemFactory&>(container.Resolve<TK::Interface::IItemFactory>());
    }

    // These objects are bound by address or reference, so they are declared before the container:
    // members are destroyed in reverse order, and the container goes first while they still exist.
    TK::GameBase::ConfigContainer configs;
    TK::Notification::NotificationCenter notifications;
    TK::Testing::ManualDateTime clock;
    NoRemover remover;
    Engine::Container container;
    ItemFactory* factory = nullptr;
};

// An id and the readable name of the class it must produce.
struct Case {
    std::int32_t itemId;
    const char* className;
};

// One id per row of the family table and of the app table, and the families and ids that
// get a plain item.
const Case kCases[] = {
    {102001001, "ItemContact"},
    {102003001, "ItemPlayer"},
    {102004007, "ItemDetective"},
    {104008001, "ItemTimelineChannelSet"},
    {104001001, "ItemTimeline"},
    {104003001, "ItemReplyText"},
    {104004001, "ItemReplyImage"},
    {104002001, "ItemReplyChoice"},
    {107002001, "ItemSpecialChat"},
    {107001001, "ItemChat"},
    {107003001, "ItemAnonymousChat"},
    {109001001, "ItemSchedule"},
    {114001001, "ItemMemory"},
    {108001002, "ItemCurrency"},
    {108002001, "ItemHp"},
    {103001001, "ItemLead"},
    {118001001, "ItemBranch"},
    {116006001, "ItemExtendedCommodity"},
    {116009001, "ItemHpPackCommodity"},
    {116002001, "ItemInfiniteHpCommodity"},
    {116005001, "ItemAddCurrencyCommodity"},
    {116004001, "ItemGiftCommodity"},
    {116003001, "ItemRecoverHpCommodity"},
    {116007001, "ItemUnlockItemCommodity"},
    {116008001, "ItemCommandBoundCommodity"},
    {122001001, "ItemStory"},
    {138001001, "ItemNormalQuiz"},
    {123001001, "ItemFlower"},
    {129005001, "ItemCloth"},
    {129004001, "ItemContactBackground"},
    {129002001, "ItemLine"},
    {129003001, "ItemExpression"},
    {131002001, "ItemVentProp"},
    {121001001, "ItemIllustration"},
    {133001001, "ItemSecret"},
    {134001001, "ItemSeason"},
    {129008001, "ItemDesktopBackground"},
    {129009001, "ItemDesktopLine"},
    {129007001, "ItemPortrait"},
    {129006001, "ItemPortraitBox"},
    {140001001, "ItemFirecracker"},
    {141001001, "ItemEnd"},
    {101001009, "ItemSetting"},
    {101001011, "ItemWeatherApp"},
    {101001014, "ItemShop"},
    {101001015, "ItemTreasure"},
    {101001016, "ItemInteractionRoom"},
    {101001017, "ItemMail"},
    {101001018, "BatterySmith"},
    {101001019, "ItemApp"},  // the quiz app
    {101001001, "ItemApp"},
    {101001999, "ItemApp"},
    // Families without a class of their own, and ids of no family.
    {131001001, "ItemBase"},  // room props
    {130001001, "ItemBase"},  // recorded voice lines
    {116001001, "ItemBase"},  // plain shop commodities
    {125001001, "ItemBase"},  // dress-up sets
    {129001001, "ItemBase"},
    {101002001, "ItemBase"},
    {132001001, "ItemBase"},
    {999001001, "ItemBase"},
    {12345, "ItemBase"},
};

TEST_F(ItemFactoryTest, MakesTheClassOfEachFamilyInjectedAndSetUp) {
    for (const Case& c : kCases) {
        // Adds the current id to every failure message in the loop, since the checks themselves do
        // not mention it.
        SCOPED_TRACE(c.itemId);
        EXPECT_EQ(factory->ClassName(c.itemId), c.className);
        std::unique_ptr<TK::GameBase::ItemBase> item = factory->CreateItem(c.itemId);
        // ASSERT rather than EXPECT, because the lines below dereference the item.
        ASSERT_NE(item, nullptr);
        // Checks the object, not just the name: for an unregistered class ClassName would still
        // say "ItemContact" while the item made is a plain ItemBase.
        EXPECT_EQ(item->GetType().Name(), c.className);
        EXPECT_EQ(item->ItemId(), c.itemId);
        EXPECT_EQ(item->State, TK::GameBase::ItemState::Default);
        EXPECT_EQ(item->Num(), 0);
        // Non-null services show that the container injected this object, whichever class it has.
        EXPECT_NE(item->configGetter, nullptr);
        EXPECT_NE(item->SignalBus, nullptr);
    }
}

// Catches a registered class that no row of kCases produces, and a listed name that the registry
// lacks or that is no item class.
TEST_F(ItemFactoryTest, EveryClassOfTheTableIsAnItemClass) {
    for (std::string_view name : Testing::ItemClassNames()) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->IsA<TK::GameBase::ItemBase>()) << name;
        // Compares a string_view with a C string, so the text decides and not the pointer.
        const bool named = std::any_of(std::begin(kCases), std::end(kCases),
                                       [&](const Case& c) { return name == c.className; });
        EXPECT_TRUE(named) << name << " is made for no id";
    }
}

TEST_F(ItemFactoryTest, InjectsBeforeTheIdIsSet) {
    // The record outlives a single test, so entries left by earlier creations would spoil the
    // count at the end.
    Testing::StandInSetups().clear();
    auto contact = factory->CreateItem(102001005);
    auto timeline = factory->CreateItem(104008002);
    const auto& setups = Testing::StandInSetups();
    // This loop passes on an empty record too, which is why the number of entries is checked as
    // well.
    for (const Testing::StandInSetup& setup : setups) EXPECT_TRUE(setup.injected) << setup.itemId;
    // Once per creation (a channel set is never made twice, as a timeline as well); the
    // modules' own classes record nothing.
    const std::size_t standIns = (Testing::IsStandIn("ItemContact") ? 1u : 0u) +
                                 (Testing::IsStandIn("ItemTimelineChannelSet") ? 1u : 0u);
    EXPECT_EQ(setups.size(), standIns);
}

// The factory caches classes, not items, so asking twice for one id must give two objects. Both
// are kept alive until the comparison; otherwise the second could reuse the address of the first.
TEST_F(ItemFactoryTest, EachCreationIsANewObjectOutsideTheInventory) {
    auto first = factory->CreateItem(102001001);
    auto second = factory->CreateItem(102001001);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->ItemId(), second->ItemId());
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Item

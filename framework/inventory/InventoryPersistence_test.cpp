/*
 * Checks that an inventory comes back from an archive as it was saved. The fixture grants three
 * items of different classes, gives them telling values and saves them under "Inventory"; the
 * tests then look at the text itself, load it as saved or edited into an empty inventory, or load
 * it over the inventory it came from. Reading the archive and the load step are separate: a test
 * that needs the second calls Construct with a signal bus and then OnLoaded by hand.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotifyKeys.h"
#include "framework/testing/InMemoryArchive.h"
#include "framework/testing/ItemWorld.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::GameBase {
namespace {

using namespace TK::Testing;
using Engine::LogLevel;

// Saves a world's inventory into an archive and reads it into fresh inventories; the
// container's part (injection, then the load step) is covered by the scenario test.
class InventoryPersistenceTest : public ::testing::Test {
protected:
    InventoryPersistenceTest() {
        world.AddStandardConfigs();
        // The clock moves five minutes between the first two grants, so the coin is stamped 10:00
        // and the contact 10:05, and a load that mixed up the two times would show.
        world.clock.Set(Engine::DateTime(2026, 5, 4, 10, 0, 0));
        world.request.AcquireItem(kCoinId, 30);
        world.clock.Advance(Engine::TimeSpan::FromMinutes(5));
        world.request.AcquireItem(kContactA, 1);
        world.inventory.GetItem<TestContactItem>(kContactA)->favour = 42;
        // The coin's flag is cleared while the contact's stays set, so both values of the flag
        // have to survive the save.
        world.inventory.GetItem(kCoinId)->SetIsDirty(false);
        world.request.AcquireItem(113001005, 2);  // a plain ItemBase
        archive.CreateAndLoad("u");
        archive.Save("Inventory", world.inventory);
    }
    std::string Text() { return archive.Text("u"); }

    ItemWorld world;
    InMemoryArchive archive;
};

TEST_F(InventoryPersistenceTest, ItemsOfMixedClassesComeBackWithTheirSavedFields) {
    Inventory restored;
    ASSERT_TRUE(archive.LoadInto("Inventory", restored)) << Text();
    ASSERT_EQ(restored.Count(), 3u);
    auto* coin = restored.GetItem<TestCurrencyItem>(kCoinId);
    auto* contact = restored.GetItem<TestContactItem>(kContactA);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(contact, nullptr);
    // Compares the type objects by address, so an item of a derived class would not pass for a
    // plain ItemBase.
    EXPECT_EQ(&restored.GetItem(113001005)->GetType(), &Engine::TypeOf<ItemBase>());
    EXPECT_EQ(coin->Num(), 30);
    EXPECT_FALSE(coin->IsDirty());
    EXPECT_TRUE(contact->IsDirty());
    EXPECT_EQ(contact->favour, 42);
    EXPECT_EQ(coin->PickedTimeStamp(), Engine::DateTime(2026, 5, 4, 10, 0, 0).Ticks());
    EXPECT_EQ(contact->PickedTimeStamp(), Engine::DateTime(2026, 5, 4, 10, 5, 0).Ticks());
    EXPECT_EQ(contact->State, ItemState::NotSpecified);  // not saved
    EXPECT_EQ(contact->configGetter, nullptr);           // injected later, never saved

    std::vector<std::int32_t> order;
    restored.TraverseItems([&](ItemBase&, std::int32_t id) { order.push_back(id); });
    EXPECT_EQ(order, (std::vector<std::int32_t>{kCoinId, kContactA, 113001005}));  // the saved order
}

TEST_F(InventoryPersistenceTest, TheSaveUsesTheReadableFieldNames) {
    const std::string text = Text();
    // Each name is searched for with its quotes, so it must be a whole string in the text and not
    // just part of a longer one.
    for (const char* name : {"dictItems", "IsDirty", "_num", "_isDirty", "_itemid", "_pickedTimeStamp",
                             "TestContactItem", "favour"}) {
        EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(text.find("\"State\""), std::string::npos);
}

TEST_F(InventoryPersistenceTest, AnUnknownClassIsSkippedWithAWarningNeverCreated) {
    std::string text = Text();
    // Every quoted class name is replaced; 17 is its 15 letters plus the two quotes. The loop ends
    // because the new name does not contain the old one.
    for (std::size_t at; (at = text.find("\"TestContactItem\"")) != std::string::npos;) {
        text.replace(at, 17, "\"SomethingElse\"");
    }
    archive.SetText("u", text);
    Engine::Testing::LogCapture log;
    Inventory restored;
    // One entry that cannot be made does not fail the load: the call still returns true and the
    // coin is there.
    EXPECT_TRUE(archive.LoadInto("Inventory", restored));
    EXPECT_FALSE(restored.GetItem<TestContactItem>(kContactA));
    EXPECT_TRUE(restored.HasItem(kCoinId));
    EXPECT_GE(log.Count(LogLevel::Warning), 1u);

    restored.Construct(world.signalBus);
    restored.OnLoaded();  // whatever the archive left for the skipped entry is dropped, not called
    EXPECT_FALSE(restored.HasItem(kContactA));
}

TEST_F(InventoryPersistenceTest, AnItemFiledUnderAnotherIdIsDropped) {
    std::string text = Text();
    // The contact's saved id no longer matches the key it is filed under.
    const std::size_t at = text.find("102001001", text.find("_itemid", text.find("TestContactItem")));
    // The search goes from the class name to its _itemid and then to the number, so it hits the id
    // among the item's fields and not just the first 102001001 in the text. If a step finds
    // nothing, the next one starts at npos and also gives npos, which stops the test here.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "102001002");
    archive.SetText("u", text);
    Inventory restored;
    ASSERT_TRUE(archive.LoadInto("Inventory", restored));
    restored.Construct(world.signalBus);
    // Capturing starts after the read and Construct, so the warning checked below must come from
    // OnLoaded.
    Engine::Testing::LogCapture log;
    restored.OnLoaded();
    EXPECT_FALSE(restored.HasItem(kContactA));
    EXPECT_FALSE(restored.HasItem(kContactB));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "carries the id 102001002"));
}

TEST_F(InventoryPersistenceTest, ReloadingDisposesTheItemsItReplacesAndAnAbsentKeyKeepsThem) {
    auto* before = world.inventory.GetItem<TestContactItem>(kContactA);
    // An archive without the key: the inventory keeps what it has.
    InMemoryArchive empty;
    empty.CreateAndLoad("other");
    Engine::Testing::LogCapture log;
    world.inventory.OnArchiveWillLoad(empty);
    // The same pointer shows that the item was left alone, not rebuilt with equal values.
    EXPECT_EQ(world.inventory.GetItem<TestContactItem>(kContactA), before);
    EXPECT_EQ(world.inventory.Count(), 3u);
    EXPECT_EQ(before->disposeAssetsCalls, 0);

    // A load that replaces the map disposes what was there before letting it go, quietly.
    const int disposals = TestContactItem::Disposals();
    std::size_t removals = 0;
    struct Count {
        std::size_t* n;
        void On(const TK::Notification::Notification&) { ++*n; }
    } count{&removals};
    world.notifications.Subscribe(TK::Notification::NotifyKeys::kOnItemRemoved, &count, &Count::On);
    world.inventory.OnArchiveWillLoad(archive);
    world.notifications.Unsubscribe(TK::Notification::NotifyKeys::kOnItemRemoved, &count, &Count::On);
    // The disposal is read from the class-wide count because the load has let go of the old item,
    // so "before" must not be used any more.
    EXPECT_EQ(TestContactItem::Disposals(), disposals + 1);
    EXPECT_EQ(removals, 0u);
    auto* after = world.inventory.GetItem<TestContactItem>(kContactA);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->favour, 42);
    EXPECT_EQ(after->disposeAssetsCalls, 0);
}

}  // namespace
}  // namespace TK::GameBase

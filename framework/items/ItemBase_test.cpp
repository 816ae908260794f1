/*
 * Checks the order of item events, the text forms, config lookup, disposal and the described
 * fields. The fixture tests grant items through the request object of an ItemWorld, so the whole
 * path from grant to signal runs. EventLog writes signals and notifications into one list, which
 * makes their relative order testable by a single compare. The later tests build bare items
 * without a world, to show what works with nothing injected.
 */
#include "framework/items/ItemBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotifyKeys.h"
#include "framework/testing/ItemWorld.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::GameBase {
namespace {

using namespace TK::Testing;
using Engine::LogLevel;
using Keys = TK::Notification::NotifyKeys;

// Puts every event of interest, in order, into one log.
struct EventLog {
    // Only events after construction are recorded. A test that wants to leave out the grant
    // acquires its item first and creates the log afterwards.
    explicit EventLog(ItemWorld& w) : world(w) {
        picked = w.signalBus.Connect<Tovarek::Signal::OnItemPickedSignal>(
            [this](const Tovarek::Signal::OnItemPickedSignal& s) {
                log.push_back("signal:picked " + Id(s.Item));
            });
        counted = w.signalBus.Connect<Tovarek::Signal::OnItemNumChangedSignal>(
            [this](const Tovarek::Signal::OnItemNumChangedSignal& s) {
                log.push_back("signal:num " + std::to_string(s.Prev) + "->" + std::to_string(s.Curr));
            });
        w.notifications.Subscribe(Keys::kOnItemPicked, this, &EventLog::OnNotification);
        w.notifications.Subscribe(Keys::kOnItemRemoved, this, &EventLog::OnNotification);
    }
    // The subscriptions point at this object, so they are taken back before it goes. The log is a
    // local of the test body and is destroyed before the fixture's world, which it still needs
    // here.
    ~EventLog() {
        world.notifications.Unsubscribe(Keys::kOnItemPicked, this, &EventLog::OnNotification);
        world.notifications.Unsubscribe(Keys::kOnItemRemoved, this, &EventLog::OnNotification);
    }
    void OnNotification(const TK::Notification::Notification& n) {
        ItemBase* item = n.Data.As<ItemBase>();
        log.push_back((n.Key == Keys::kOnItemPicked ? "note:picked " : "note:removed ") + Id(item));
        // Ownership has to be read inside the handler: once RemoveMe has returned, the item has
        // left the inventory and the answer would be false.
        if (n.Key == Keys::kOnItemRemoved) stillOwnedAtRemoval = world.inventory.HasItem(item->ItemId());
    }
    static std::string Id(const ItemBase* item) { return item ? std::to_string(item->ItemId()) : "null"; }

    ItemWorld& world;
    std::vector<std::string> log;
    bool stillOwnedAtRemoval = false;
    Engine::SignalConnection picked, counted;
};

class ItemBaseTest : public ::testing::Test {
protected:
    // Gives the coin and contact ids their config records; a test that needs an id without one
    // picks another number.
    ItemBaseTest() { world.AddStandardConfigs(); }
    ItemWorld world;
};

TEST_F(ItemBaseTest, CountSignalFiresOnlyForARealChange) {
    world.request.AcquireItem(kCoinId, 3);
    EventLog events(world);
    ItemBase* coin = world.inventory.GetItem(kCoinId);
    // The count is already 3, so SetNum returns before the hook and the log stays empty.
    coin->SetNum(3);
    EXPECT_TRUE(events.log.empty());
    coin->SetNum(5);
    EXPECT_EQ(events.log, (std::vector<std::string>{"signal:num 3->5"}));
}

// A fresh item starts at count 0. Granting 0 changes nothing and yields only the two pick events,
// while granting 2 first logs 0->2 and then the pick pair.
TEST_F(ItemBaseTest, GrantingANewIdPicksItAfterItsCountIsSet) {
    EventLog events(world);
    world.request.AcquireItem(kContactA, 0);  // an unlock: no count signal
    world.request.AcquireItem(kCoinId, 2);
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "note:picked 102001001", "signal:picked 102001001",  // notification first
                              "signal:num 0->2", "note:picked 108001002", "signal:picked 108001002"}));
}

TEST_F(ItemBaseTest, PickUpStampsTheGameClockAndMarksTheItemNew) {
    Engine::Testing::LogCapture log;
    // The clock is set before the grant, so the stamp can be compared for an exact tick value.
    world.clock.Set(Engine::DateTime(2026, 3, 1, 8, 0, 0));
    world.request.AcquireItem(kCoinId, 30);
    ItemBase* coin = world.inventory.GetItem(kCoinId);
    EXPECT_EQ(coin->PickedTimeStamp(), Engine::DateTime(2026, 3, 1, 8, 0, 0).Ticks());
    EXPECT_TRUE(coin->IsDirty());
    EXPECT_EQ(coin->State, ItemState::Default);
    // Matches only the start of the item's text; in the full form the state and name follow the
    // count.
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[ItemBase]拾取到新的Item:[TestCurrencyItem itemId=108001002,num=30"));
}

TEST_F(ItemBaseTest, TextFormsNameTheClassAndFallBackToTheIdWithoutAConfig) {
    world.request.AcquireItem(kCoinId, 30);
    ItemBase* coin = world.inventory.GetItem(kCoinId);
    EXPECT_EQ(coin->ToString(), "[TestCurrencyItem itemId=108001002,num=30,state=Default,name=金币]");
    EXPECT_EQ(coin->ShortDesc(), "[108001002/金币]");

    world.request.AcquireItem(113001005, 1);  // no config for this id
    // The grant succeeds without a config record, giving a plain ItemBase, as the class name in
    // the last check shows. SelfCheck is what tells such an item apart.
    ItemBase* orphan = world.inventory.GetItem(113001005);
    EXPECT_EQ(orphan->Name(), "113001005");
    EXPECT_EQ(orphan->ShortDesc(), "[113001005/]");
    EXPECT_FALSE(orphan->SelfCheck());
    EXPECT_TRUE(coin->SelfCheck());
    EXPECT_EQ(orphan->ToString(), "[ItemBase itemId=113001005,num=1,state=Default,name=113001005]");
}

TEST_F(ItemBaseTest, TypedConfigAndClassTests) {
    world.request.AcquireItem(kCoinId, 1);
    auto* coin = world.inventory.GetItem<TestCurrencyItem>(kCoinId);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->Config(), nullptr);
    EXPECT_EQ(coin->Config()->Name, "金币");
    // The record exists under this id but is not a contact config, so the typed lookup gives null
    // instead of a wrongly typed pointer.
    EXPECT_EQ(coin->GetConfig<TestContactConfig>(), nullptr);  // a record of another class
    EXPECT_EQ(coin->ToType<TestContactItem>(), nullptr);
    EXPECT_EQ(coin->ToType<ItemBase>(), coin);
    EXPECT_EQ(world.inventory.GetItem<TestContactItem>(kCoinId), nullptr);
}

TEST_F(ItemBaseTest, RemovalPublishesWhileStillOwnedThenDisposes) {
    world.request.AcquireItem(kContactA, 1);
    auto* contact = world.inventory.GetItem<TestContactItem>(kContactA);
    EventLog events(world);
    Engine::Testing::LogCapture log;
    // `contact` is not touched after this call, since its removal has disposed it and dropped it
    // from the inventory.
    contact->RemoveMe();  // through the remover and the request layer
    EXPECT_EQ(events.log, (std::vector<std::string>{"note:removed 102001001"}));
    EXPECT_TRUE(events.stillOwnedAtRemoval);
    EXPECT_FALSE(world.inventory.HasItem(kContactA));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ItemBase]移除Item:102001001"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Request]RemoveItem:102001001"));
}

TEST(ItemLifecycleTest, DisposeRunsDisposeAssetsOnceAndSetupRevivesTheItem) {
    TestContactItem item;
    item.Dispose();
    item.Dispose();
    EXPECT_EQ(item.disposeAssetsCalls, 1);
    EXPECT_TRUE(item.IsDisposed());

    // The id hook is protected and leaves no trace in ItemBase, so a local subclass counts its
    // runs.
    struct Counting : ItemBase {
        int idSets = 0;
        void OnItemIdSet() override { ++idSets; }
    } counting;
    ItemBase constructed(108001002);  // the constructor stores no id
    EXPECT_EQ(constructed.ItemId(), 0);
    counting.Setup(108001002);
    EXPECT_EQ(counting.ItemId(), 108001002);
    EXPECT_EQ(counting.State, ItemState::Default);
    EXPECT_EQ(counting.idSets, 1);
    // Unlike SetNum, SetItemId does not compare with the stored value: the same id runs the hook a
    // second time.
    counting.SetItemId(108001002);  // the request layer writes it again
    EXPECT_EQ(counting.idSets, 2);
}

TEST(ItemLifecycleTest, MissingCollaboratorsAreReportedNotFatal) {
    Engine::Testing::LogCapture log;
    ItemBase item;
    item.Setup(108001002);
    item.SetNum(4);
    item.OnPicked();
    item.RemoveMe();
    // SetNum logs one error for the signal bus, OnPicked three for clock, notification sender and
    // bus, and RemoveMe one for the remover: five, above the required four.
    EXPECT_GE(log.Count(LogLevel::Error), 4u);
    // The flag is set although the clock is absent, because OnPicked goes on after each error.
    EXPECT_TRUE(item.IsDirty());
    EXPECT_EQ(item.Name(), "108001002");
}

TEST(ItemReflectionTest, SavedFieldsKeepTheirNamesAndStateIsNotSaved) {
    std::vector<std::string> saved, all;
    ItemBase item;
    Engine::TypeOf<ItemBase>().ForEachField(&item, [&](const Engine::FieldInfo& f, void*) {
        all.push_back(f.Name());
        if (f.IsSaved()) saved.push_back(f.Name());
    });
    // Comparing whole vectors fixes both the names and their order, as listed in DescribeType.
    // Renaming, adding or reordering a saved field there fails this test.
    EXPECT_EQ(saved, (std::vector<std::string>{"_num", "_isDirty", "_itemid", "_pickedTimeStamp"}));
    EXPECT_EQ(all.back(), "State");
    EXPECT_EQ(Engine::TypeOf<ItemBaseOf<TestCurrencyConfig>>().Name(), "ItemBaseOf<TestCurrencyConfig>");
    EXPECT_EQ(Engine::TypeName<Tovarek::Signal::OnInventoryLoadedSignal>(), "OnInventoryLoadedSignal");
}

}  // namespace
}  // namespace TK::GameBase

/*
 * Runs the inventory and the services around it in one world of test items: adding and removing,
 * walks and filters, the load step, grants and consumption through the updater, and lists of one
 * class. Most tests first grant items through the request layer, then act and compare the
 * published notifications, signals or hook calls with an exact list, so the order counts as much
 * as the content. The load step is called directly on granted items, without an archive.
 * Notification subscribers are local objects known to the center by address, so each is
 * unsubscribed before it goes.
 */
#include "framework/inventory/Inventory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/inventory/ItemsGetter.h"
#include "framework/items/ItemParams.h"
#include "framework/testing/ItemWorld.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::GameBase {
namespace {

using namespace TK::Testing;
using Engine::LogLevel;
using Keys = TK::Notification::NotifyKeys;
using Notification = TK::Notification::Notification;

constexpr std::int32_t kContactC = 102001003;
// No config is added for this id, yet the factory still makes a contact item for it, so it can be
// granted and is only dropped by the load step.
constexpr std::int32_t kNoConfig = 102001009;

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        world.AddStandardConfigs();
        world.AddConfig<TestContactConfig>(kContactC, "C");
        // The hook log is shared by all contact items and outlives a single test, so it is emptied
        // before each one.
        TestContactItem::Hooks().clear();
    }
    Inventory& inventory() { return world.inventory; }

    // Every publish of a key, as "<key> <payload id or number>".
    struct KeyLog {
        // Subscribes its own address for every key and takes it back in the destructor, so a
        // KeyLog must stay where it was built and go before the world does.
        KeyLog(ItemWorld& w, std::initializer_list<std::int32_t> keys) : world(w), keys_(keys) {
            for (auto k : keys_) w.notifications.Subscribe(k, this, &KeyLog::On);
        }
        ~KeyLog() {
            for (auto k : keys_) world.notifications.Unsubscribe(k, this, &KeyLog::On);
        }
        void On(const Notification& n) {
            // A payload that is no item gives null here, and the entry then shows the number
            // instead. A removed contact A reads "10003 102001001".
            ItemBase* item = n.Data.As<ItemBase>();
            entries.push_back(std::to_string(n.Key) + " " +
                              (item ? std::to_string(item->ItemId()) : std::to_string(n.LongValue)));
            // Asked during the publish itself, this tells whether the item was still in the
            // inventory at that moment. Only item payloads add a value, so this list can be
            // shorter than the entries.
            if (item) owned.push_back(world.inventory.HasItem(item->ItemId()));
        }
        ItemWorld& world;
        std::vector<std::int32_t> keys_;
        std::vector<std::string> entries;
        std::vector<bool> owned;
    };

    ItemWorld world;
};

TEST_F(InventoryTest, AddingAnOwnedIdOrNothingIsAProgrammingError) {
    world.request.AcquireItem(kCoinId, 1);
    // The factory makes a second coin without granting it, so AddItem itself meets the id that is
    // already owned.
    auto again = world.factory.CreateItem(kCoinId);
    EXPECT_THROW(inventory().AddItem(std::move(again)), std::logic_error);
    EXPECT_THROW(inventory().AddItem(nullptr), std::invalid_argument);
    EXPECT_EQ(inventory().ItemCount(kCoinId), 1);
    EXPECT_EQ(inventory().Count(), 1u);
}

TEST_F(InventoryTest, RemovalAndClearMarkDirtyAndPublishWhileStillHeld) {
    KeyLog removed(world, {Keys::kOnItemRemoved});
    inventory().RemoveItem(kCoinId);  // not owned
    // Removing an id that is not owned still marks the inventory dirty, but publishes nothing.
    EXPECT_TRUE(inventory().IsDirty);
    EXPECT_TRUE(removed.entries.empty());

    for (std::int32_t id : {kCoinId, kContactA, kBatteryId}) world.request.AcquireItem(id, 1);
    // Granting may have set the flag, so it is reset to show that Clear sets it.
    inventory().IsDirty = false;
    inventory().Clear();
    EXPECT_TRUE(inventory().IsDirty);
    EXPECT_EQ(inventory().Count(), 0u);
    EXPECT_EQ(removed.entries,
              (std::vector<std::string>{"10003 108001002", "10003 102001001", "10003 108002001"}));
    EXPECT_EQ(removed.owned, (std::vector<bool>{true, true, true}));
}

TEST_F(InventoryTest, ARemovalSubscriberRemovingTheSameIdAgainIsHarmless) {
    world.request.AcquireItem(kContactA, 1);
    struct Again {
        Inventory* inventory;
        int calls = 0;
        void On(const Notification& n) {
            ++calls;
            // The item is still held while its removal is published, so this inner call finds the
            // id in the inventory. It must not publish again, or the subscriber would call itself
            // without end; one call in total proves that.
            inventory->RemoveItem(n.Data.As<ItemBase>()->ItemId());
        }
    } again{&inventory()};
    world.notifications.Subscribe(Keys::kOnItemRemoved, &again, &Again::On);
    inventory().RemoveItem(kContactA);
    world.notifications.Unsubscribe(Keys::kOnItemRemoved, &again, &Again::On);
    EXPECT_EQ(again.calls, 1);
    EXPECT_FALSE(inventory().HasItem(kContactA));
}

TEST_F(InventoryTest, TraversalsFiltersAndText) {
    for (std::int32_t id : {kCoinId, kContactA, kContactB}) world.request.AcquireItem(id, 2);
    std::vector<std::int32_t> seen;
    inventory().TraverseItems([&](ItemBase& item, std::int32_t id) {
        seen.push_back(id);
        item.SetNum(item.Num() + 1);  // counts may change during the walk
    });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{kCoinId, kContactA, kContactB}));
    EXPECT_EQ(inventory().ItemCount(kContactB), 3);

    seen.clear();
    inventory().TraverseItemsQuitable([&](ItemBase&, std::int32_t id) {
        seen.push_back(id);
        // Returning true ends the walk: the coin gives false, contact A gives true, and contact B
        // is never visited.
        return id == kContactA;
    });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{kCoinId, kContactA}));

    // The list starts with one null entry, so appending the two contacts makes three.
    std::vector<TestContactItem*> contacts{nullptr};
    inventory().FilterItems(contacts);
    EXPECT_EQ(contacts.size(), 3u);  // appended, not emptied
    std::vector<ItemBase*> some;
    inventory().FilterItems<ItemBase>([](ItemBase& i) { return i.ItemId() != kCoinId; }, some);
    EXPECT_EQ(some.size(), 2u);
    EXPECT_EQ(inventory().ItemCount(999), 0);
    EXPECT_EQ(inventory().GetItem(999), nullptr);

    // rfind from position 0 can only match at the very start, so this checks how the text begins.
    EXPECT_EQ(inventory().ToString().rfind("Inventory=[[TestCurrencyItem itemId=108001002", 0), 0u);
    EXPECT_EQ(inventory().ToString().back(), ']');
}

TEST_F(InventoryTest, LoadStepDropsItemsWithoutConfigAndCallsTheRestInTheSwappedOrder) {
    for (std::int32_t id : {kContactA, kNoConfig, kContactB, kContactC}) world.request.AcquireItem(id, 1);
    inventory().IsDirty = false;
    KeyLog removed(world, {Keys::kOnItemRemoved});
    int loadedSignals = 0;
    auto connection =
        world.signalBus.Connect<Tovarek::Signal::OnInventoryLoadedSignal>([&] { ++loadedSignals; });
    Engine::Testing::LogCapture log;

    inventory().OnLoaded();

    // OnWillLoad runs for all four items in the order they were granted: A, 102001009, B, C. The
    // item without a config is then dropped from the second place and the last one, C, moves into
    // it, leaving A, C, B. The two later hooks follow that new order, each finishing for all items
    // before the next one starts.
    EXPECT_EQ(
        TestContactItem::Hooks(),
        (std::vector<std::string>{"OnWillLoad 102001001", "OnWillLoad 102001009", "OnWillLoad 102001002",
                                  "OnWillLoad 102001003", "OnLoaded 102001001", "OnLoaded 102001003",
                                  "OnLoaded 102001002", "OnInventoryLoaded 102001001",
                                  "OnInventoryLoaded 102001003", "OnInventoryLoaded 102001002"}));
    EXPECT_EQ(removed.entries, (std::vector<std::string>{"10003 102001009"}));
    // Unlike RemoveItem and Clear, the load step publishes the removal after the item has left the
    // map, so a subscriber cannot look it up by its id.
    EXPECT_EQ(removed.owned, (std::vector<bool>{false}));  // already out of the inventory
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ItemBase]移除Item:102001009"));
    EXPECT_FALSE(inventory().HasItem(kNoConfig));
    EXPECT_FALSE(inventory().IsDirty);  // the load step does not touch it
    EXPECT_EQ(loadedSignals, 1);
}

TEST_F(InventoryTest, UpdaterGrantsUnlocksAndConsumesThroughTheRequestLayer) {
    ItemUpdater& updater = world.updater;
    std::vector<std::string> counts;
    auto connection = world.signalBus.Connect<Tovarek::Signal::OnItemNumChangedSignal>(
        [&](const Tovarek::Signal::OnItemNumChangedSignal& s) {
            counts.push_back(std::to_string(s.Prev) + "->" + std::to_string(s.Curr));
        });

    EXPECT_EQ(updater.GetOrAddItem<TestContactItem>(kContactA)->Num(), 1);
    EXPECT_EQ(updater.GetOrAddItem<TestContactItem>(kContactA)->Num(), 1);  // owned: no grant
    auto* unlocked = updater.GetOrUnlockItem<TestContactItem>(kContactB);
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(unlocked->Num(), 0);
    EXPECT_EQ(counts, (std::vector<std::string>{"0->1"}));  // the unlock fired no count signal

    Engine::Testing::LogCapture log;
    updater.UnlockItem(kContactB);
    // Unlocking an owned item warns and changes nothing; the typed form still returns the item
    // already held. With the plain call above, that makes two warnings.
    EXPECT_EQ(updater.UnlockItem<TestContactItem>(kContactB), unlocked);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "已经解锁过物品:102001002，忽略"));

    ItemParams* grant = ItemParams::Create();
    // Both entries for the same id stay in the list and are granted one after the other, which
    // gives two signals, 0->5 and 5->12, and not a single 0->12.
    grant->AddNoCheck(kCoinId, 5, ItemState::Default);
    grant->AddNoCheck(kCoinId, 7, ItemState::Finished);
    counts.clear();
    updater.Acquire(grant);
    updater.Acquire(nullptr);
    // Acquire leaves the list with its caller, who disposes it.
    grant->Dispose();
    EXPECT_EQ(counts, (std::vector<std::string>{"0->5", "5->12"}));
    EXPECT_EQ(updater.ItemCount(kCoinId), 12);

    KeyLog consumed(world, {Keys::kOnItemConsumed});
    updater.ConsumeItem(kCoinId, 2);
    updater.ConsumeItem(kBatteryId, 1);  // not owned: nothing changes, nothing is published
    EXPECT_EQ(updater.ItemCount(kCoinId), 10);
    EXPECT_FALSE(updater.HasItem(kBatteryId));
    EXPECT_EQ(consumed.entries, (std::vector<std::string>{"10005 108001002"}));
}

TEST_F(InventoryTest, ListGetterAppendsOwnedItemsOfAClass) {
    for (std::int32_t id : {kContactA, kCoinId, kContactB}) world.request.AcquireItem(id, 1);
    std::vector<TestContactItem*> contacts;
    world.listGetter.GetItems(contacts);
    // The second call adds the same two contacts again: the getter neither empties the list nor
    // looks for duplicates, so it holds four.
    world.listGetter.GetItems(contacts);
    EXPECT_EQ(contacts.size(), 4u);
    std::vector<ItemBase*> filtered;
    world.listGetter.FilterItems<ItemBase>([](ItemBase& i) { return i.ItemId() == kCoinId; }, filtered);
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered[0]->ItemId(), kCoinId);
}

TEST_F(InventoryTest, LiveListFollowsPicksAndRemovals) {
    world.request.AcquireItem(kContactA, 1);
    // The list subscribes when it is built but is filled only on first use, which is why the next
    // removal passes it by.
    ItemsGetter<TestContactItem> live(world.notifications, world.listGetter);
    int changes = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&changes};
    live.Subscribe(&counter, &Counter::On);

    world.request.RemoveItem(kContactA);  // before the first Get: ignored
    EXPECT_EQ(changes, 0);
    world.request.AcquireItem(kContactA, 1);
    EXPECT_EQ(changes, 0);  // first used inside this pick: already holds the item, no callback
    EXPECT_EQ(live.Count(), 1);

    world.request.AcquireItem(kContactB, 1);
    world.request.AcquireItem(kCoinId, 1);  // another class
    // Only contact B's pick counts; the coin is not of the list's class and causes no callback.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(live.Contains(kContactB));
    world.request.RemoveItem(kContactA);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(live.Get(),
              (std::vector<TestContactItem*>{world.inventory.GetItem<TestContactItem>(kContactB)}));

    std::vector<TestContactItem*> result{nullptr, nullptr};
    live.Filter({}, &result);  // no predicate: untouched
    EXPECT_EQ(result.size(), 2u);
    // With a predicate the result is emptied first: the two nulls are gone and only contact B is
    // left, whereas FilterItems on the inventory appends.
    live.Filter([](TestContactItem* c) { return c->ItemId() == kContactB; }, &result);
    EXPECT_EQ(result.size(), 1u);

    live.Unsubscribe(&counter, &Counter::On);
    live.OnEnterPool();  // back in a pool: the list is forgotten and refilled on use
    EXPECT_EQ(live.Count(), 1);
}

TEST_F(InventoryTest, ALiveListUnsubscribesWhenItGoes) {
    // Other parts of the world may listen to this key too, so the test compares with the count at
    // the start and not with zero.
    const std::size_t before = world.notifications.SubscriberCount(Keys::kOnItemPicked);
    {
        ItemsGetter<TestContactItem> live(world.notifications, world.listGetter);
        EXPECT_EQ(world.notifications.SubscriberCount(Keys::kOnItemPicked), before + 1);
    }
    EXPECT_EQ(world.notifications.SubscriberCount(Keys::kOnItemPicked), before);
    world.request.AcquireItem(kContactA, 1);  // would reach a destroyed list otherwise
}

}  // namespace
}  // namespace TK::GameBase

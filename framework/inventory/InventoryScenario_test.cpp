// The whole path of owned items: granted through the request interface, saved through the
// persistence contract into an archive, loaded again into fresh services built by the
// container, with an item whose config has vanished from the content.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/inventory/ItemAccess.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/items/ItemParams.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/persistence/PersistableAdaptor.h"
#include "framework/persistence/StoreMem.h"
#include "framework/testing/InMemoryArchive.h"
#include "framework/testing/InventoryRequest.h"
#include "framework/testing/ManualDateTime.h"
#include "framework/testing/TestItemFactory.h"
#include "framework/testing/TestItems.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"

namespace TK::GameBase {
namespace {

using namespace TK::Testing;
using TK::Interface::IRequest;
using Keys = TK::Notification::NotifyKeys;
constexpr std::int32_t kFileItem = 113001005;  // its config goes away between the runs

// One run of the game: content, the project container with the framework's services, an
// archive over the device's stored archive texts, the persisted-object registry.
struct GameRun {
    explicit GameRun(bool withFileItemConfig, const std::string& storedArchive = {}) {
        if (!storedArchive.empty()) archive.SetText("player-1", storedArchive);
        AddConfig<TestCurrencyConfig>(kCoinId, "金币");
        AddConfig<TestContactConfig>(kContactA, "阿May");
        AddConfig<TestContactConfig>(kContactB, "小白");
        if (withFileItemConfig) AddConfig<BaseConfig>(kFileItem, "日记");

        container.InstallSignalBus();
        container.DeclareSignal<Tovarek::Signal::OnItemNumChangedSignal>().OptionalSubscriber();
        container.DeclareSignal<Tovarek::Signal::OnItemPickedSignal>().OptionalSubscriber();
        container.DeclareSignal<Tovarek::Signal::OnInventoryLoadedSignal>();
        container.DeclareSignal<Tovarek::Signal::OnUserLoginSignal>();
        container.BindInstance(configs);
        container.Bind<TK::Interface::IConfigGetter>().To<ConfigGetter>().AsSingle();
        container.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(
            &notifications);
        container.Bind<TK::Date::IDateTime>().FromInstance(&clock);
        container.Bind<Inventory>().AsSingle();
        container.Bind<TK::Interface::IItemFactory>().To<TestItemFactory>().AsSingle();
        container.Bind<TK::Interface::IArchive>().FromInstance(&archive);
        container.Bind<IRequest>()
            .FromMethod([](Engine::Container& c) {
                return std::make_unique<InventoryRequest>(
                    c.Resolve<Inventory>(), c.Resolve<TK::Interface::IItemFactory>(),
                    c.Resolve<TK::Notification::ISendNotification>(), &c.Resolve<TK::Interface::IArchive>());
            })
            .AsSingle();
        container.Bind<IItemRemover>().To<ItemRemover>().AsSingle();
        container.Bind<IItemUpdater>().To<ItemUpdater>().AsSingle();
        container.Bind<IItemListGetter>().To<ItemListGetter>().AsSingle();
        container.Bind<TK::StoreMem>().AsSingle();
        container.BindOpenGeneric<ItemsGetter>().AsCached();
        container.Start();

        loaded = container.Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnInventoryLoadedSignal>(
            [this] { ++loadedSignals; });
        registry = std::make_unique<TK::Interface::PersistInventory>(container);
        registry->Add(container.Resolve<Inventory>());
        registry->Add(std::make_unique<TK::Interface::PersistableAdaptor>(container.Resolve<TK::StoreMem>()));
        archive.Register(*registry);
    }

    template <class C>
    void AddConfig(std::int32_t id, std::string name) {
        auto c = std::make_unique<C>();
        c->Id = id;
        c->Name = std::move(name);
        configs.AddConfig(std::move(c));
    }

    Inventory& inventory() { return container.Resolve<Inventory>(); }
    IRequest& request() { return container.Resolve<IRequest>(); }

    InMemoryArchive archive;
    ConfigContainer configs;
    TK::Notification::NotificationCenter notifications;
    ManualDateTime clock;
    Engine::Container container;
    std::unique_ptr<TK::Interface::PersistInventory> registry;
    Engine::SignalConnection loaded;
    int loadedSignals = 0;
};

TEST(InventoryScenarioTest, GrantSaveAndLoadIntoFreshServices) {
    std::string device;  // the archive text the device keeps between runs
    const Engine::DateTime coinTime(2026, 7, 1, 9, 0, 0, 0, Engine::DateTimeKind::Local);
    const Engine::DateTime contactTime = coinTime.AddMinutes(3);

    {
        GameRun first(/*withFileItemConfig=*/true);
        first.request().FastLogin("player-1");  // no archive yet: a first login
        EXPECT_EQ(first.loadedSignals, 1);      // a fresh archive still loads the inventory
        EXPECT_EQ(first.inventory().Count(), 0u);

        first.clock.Set(coinTime);
        ItemParams* grant = ItemParams::Create();
        grant->Add(kCoinId, 30, ItemState::Default);
        grant->Add(kFileItem, 1, ItemState::Default);
        first.request().AcquireItems(*grant);
        grant->Dispose();
        first.clock.Set(contactTime);
        first.request().AcquireItem(kContactA, 0);
        first.request().AcquireItem(kContactB, 1);
        first.inventory().GetItem<TestContactItem>(kContactA)->favour = 42;
        first.inventory().GetItem(kCoinId)->SetIsDirty(false);
        first.request().ConsumeItem(kCoinId, 5);
        first.container.Resolve<TK::StoreMem>().SetInt("played", 3);

        bool saved = false;
        first.request().Save([&] { saved = true; });
        EXPECT_TRUE(saved);
        device = first.archive.Text("player-1");
    }

    GameRun second(/*withFileItemConfig=*/false, device);
    std::vector<std::int32_t> removed;
    struct Removals {
        std::vector<std::int32_t>* ids;
        void On(const TK::Notification::Notification& n) { ids->push_back(n.Data.As<ItemBase>()->ItemId()); }
    } removals{&removed};
    second.notifications.Subscribe(Keys::kOnItemRemoved, &removals, &Removals::On);
    Engine::Testing::LogCapture log;
    TestContactItem::Hooks().clear();

    second.request().FastLogin("player-1");  // the archive exists now: a returning login

    EXPECT_EQ(second.loadedSignals, 1);
    EXPECT_EQ(removed, (std::vector<std::int32_t>{kFileItem}));  // its config vanished: dropped
    Inventory& inventory = second.inventory();
    EXPECT_FALSE(inventory.HasItem(kFileItem));
    ASSERT_EQ(inventory.Count(), 3u);

    auto* coin = inventory.GetItem<TestCurrencyItem>(kCoinId);
    auto* contactA = inventory.GetItem<TestContactItem>(kContactA);
    auto* contactB = inventory.GetItem<TestContactItem>(kContactB);
    ASSERT_TRUE(coin && contactA && contactB);
    EXPECT_EQ(coin->Num(), 25);
    EXPECT_EQ(contactA->Num(), 0);
    EXPECT_EQ(contactB->Num(), 1);
    EXPECT_EQ(contactA->favour, 42);
    EXPECT_FALSE(coin->IsDirty());
    EXPECT_TRUE(contactA->IsDirty());
    EXPECT_EQ(coin->PickedTimeStamp(), coinTime.Ticks());
    EXPECT_EQ(contactB->PickedTimeStamp(), contactTime.Ticks());
    EXPECT_EQ(second.container.Resolve<TK::StoreMem>().GetInt("played", 0), 3);  // an adapted service

    // The loaded items were injected by the new container: they work with the new services.
    EXPECT_EQ(coin->Config()->Name, "金币");
    EXPECT_EQ(contactA->sendNotification, &second.notifications);
    // The dropped item's place went to the last one (B), so B's hooks come before A's.
    EXPECT_EQ(TestContactItem::Hooks(),
              (std::vector<std::string>{"OnWillLoad 102001001", "OnWillLoad 102001002", "OnLoaded 102001002",
                                        "OnLoaded 102001001", "OnInventoryLoaded 102001002",
                                        "OnInventoryLoaded 102001001"}));
    second.container.Resolve<IItemUpdater>().AddItem(kCoinId, 5);
    EXPECT_EQ(coin->Num(), 30);
    contactB->RemoveMe();
    EXPECT_FALSE(inventory.HasItem(kContactB));
    second.notifications.Unsubscribe(Keys::kOnItemRemoved, &removals, &Removals::On);
}

TEST(InventoryScenarioTest, RegistrationOrderGovernsEveryPassIncludingInjection) {
    GameRun run(true);
    run.request().FastLogin("p");
    run.request().AcquireItem(kContactA, 1);
    run.request().Save();
    TestContactItem::Hooks().clear();
    run.request().Login("p");
    EXPECT_EQ(run.loadedSignals, 2);
    // Items rebuilt by the second load were injected before their load step ran.
    auto* contact = run.inventory().GetItem<TestContactItem>(kContactA);
    ASSERT_NE(contact, nullptr);
    EXPECT_NE(contact->configGetter, nullptr);
    EXPECT_EQ(TestContactItem::Hooks().front(), "OnWillLoad 102001001");
}

// A second login in one run (another account, a cloud replace) rebuilds the map: every live
// list already in use shows the new archive's items, never the ones the load let go.
TEST(InventoryScenarioTest, LiveListsFollowASecondLoadIntoAnotherArchive) {
    GameRun run(true);
    run.request().FastLogin("player-2");
    run.request().AcquireItem(kContactB, 1);
    run.request().Save();
    run.request().FastLogin("player-1");
    run.request().AcquireItem(kContactA, 1);
    run.request().AcquireItem(kContactB, 1);
    run.request().Save();

    auto& contacts = run.container.Resolve<ItemsGetter<TestContactItem>>();
    ASSERT_EQ(contacts.Count(), 2);
    int changes = 0;
    struct Counter {
        ItemsGetter<TestContactItem>* list;
        int* n;
        std::vector<bool> injected;
        void On() {
            ++*n;
            for (TestContactItem* item : list->Get()) injected.push_back(item->configGetter != nullptr);
        }
    } counter{&contacts, &changes, {}};
    contacts.Subscribe(&counter, &Counter::On);

    run.request().Login("player-2");

    EXPECT_FALSE(contacts.Contains(kContactA));
    EXPECT_EQ(contacts.Get(), (std::vector<TestContactItem*>{run.inventory().GetItem<TestContactItem>(kContactB)}));
    // Told once, after the load step: the items it shows are injected and loaded.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(counter.injected, (std::vector<bool>{true}));
    contacts.Unsubscribe(&counter, &Counter::On);

    run.request().Login("player-1");
    EXPECT_TRUE(contacts.Contains(kContactA));
    EXPECT_EQ(contacts.Count(), 2);
}

}  // namespace
}  // namespace TK::GameBase

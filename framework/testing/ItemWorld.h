#pragma once

// Everything an item needs, wired by hand the way the project container wires it: configs,
// the notification centre, a signal bus with the item signals declared, a manual game clock,
// the inventory, the test factory, the request double and the item access services.

#include <memory>
#include <string>

#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/inventory/ItemAccess.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IArchive.h"
#include "framework/testing/InventoryRequest.h"
#include "framework/testing/ManualDateTime.h"
#include "framework/testing/TestItemFactory.h"
#include "framework/testing/TestItems.h"
#include "platform/di/SignalBus.h"

namespace TK::Testing {

struct ItemWorld {
    explicit ItemWorld(TK::Interface::IArchive* archive = nullptr)
        : request(inventory, factory, notifications, archive) {
        signalBus.DeclareSignal<Tovarek::Signal::OnItemNumChangedSignal>().OptionalSubscriber();
        signalBus.DeclareSignal<Tovarek::Signal::OnItemPickedSignal>().OptionalSubscriber();
        signalBus.DeclareSignal<Tovarek::Signal::OnInventoryLoadedSignal>().OptionalSubscriber();
        signalBus.DeclareSignal<Tovarek::Signal::OnUserLoginSignal>();
        inventory.Construct(signalBus);
        factory.Services() = Services();
    }

    ItemServices Services() { return {&configGetter, &remover, &clock, &notifications, &signalBus}; }

    template <class C = TK::GameBase::BaseConfig>
    C& AddConfig(std::int32_t id, std::string name = {}) {
        auto config = std::make_unique<C>();
        config->Id = id;
        config->Name = std::move(name);
        C& ref = *config;
        configs.AddConfig(std::move(config));
        return ref;
    }
    // The usual content: coins, batteries and two contacts.
    void AddStandardConfigs() {
        AddConfig<TestCurrencyConfig>(kCoinId, "金币");
        AddConfig<TestCurrencyConfig>(kBatteryId, "电池");
        AddConfig<TestContactConfig>(kContactA, "阿May");
        AddConfig<TestContactConfig>(kContactB, "小白");
    }

    TK::GameBase::ConfigContainer configs;
    TK::GameBase::ConfigGetter configGetter{configs};
    TK::Notification::NotificationCenter notifications;
    Engine::SignalBus signalBus;
    ManualDateTime clock;
    TestItemFactory factory;
    TK::GameBase::Inventory inventory;
    InventoryRequest request;
    TK::GameBase::ItemRemover remover{request};
    TK::GameBase::ItemUpdater updater{inventory, request};
    TK::GameBase::ItemGetter getter{inventory};
    TK::GameBase::ItemListGetter listGetter{inventory};
};

}  // namespace TK::Testing

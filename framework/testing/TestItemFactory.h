#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/items/ItemBase.h"
#include "framework/persistence/IItemFactory.h"

namespace TK::Testing {

// The collaborators an item has injected; Apply fills them the way the container would.
struct ItemServices {
    TK::Interface::IConfigGetter* configGetter = nullptr;
    TK::GameBase::IItemRemover* itemRemover = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
    Engine::SignalBus* signalBus = nullptr;

    void Apply(TK::GameBase::ItemBase& item) const {
        item.configGetter = configGetter;
        item.itemRemover = itemRemover;
        item.dateTime = dateTime;
        item.sendNotification = sendNotification;
        item.SignalBus = signalBus;
    }
};

// Makes items by type id (major and minor, MMMmmm; the test item classes are mapped), a
// plain ItemBase otherwise; has them injected (by the container that made the factory, or
// from the services given) and sets them up, as the game's factory does.
class TestItemFactory final : public TK::Interface::IItemFactory {
    ENGINE_TYPE(TestItemFactory, TK::Interface::IItemFactory)
    using Creator = std::function<std::unique_ptr<TK::GameBase::ItemBase>()>;

    explicit TestItemFactory(ItemServices services = {});
    void Construct(Engine::Container& container) { container_ = &container; }

    template <class T>
    void Map(std::int32_t typeId) {
        creators_[typeId] = [] { return std::make_unique<T>(); };
    }
    ItemServices& Services() { return services_; }
    int Created() const { return created_; }

    std::unique_ptr<TK::GameBase::ItemBase> CreateItem(std::int32_t itemId) override;

private:
    Engine::Container* container_ = nullptr;
    ItemServices services_;
    std::map<std::int32_t, Creator> creators_;
    int created_ = 0;
};

}  // namespace TK::Testing

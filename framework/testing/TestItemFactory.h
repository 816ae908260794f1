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

// Makes items by type id (major and minor, MMMmmm), a plain ItemBase otherwise; fills
// their services and sets them up, as the game's factory does.
class TestItemFactory final : public TK::Interface::IItemFactory {
public:
    using Creator = std::function<std::unique_ptr<TK::GameBase::ItemBase>()>;

    explicit TestItemFactory(ItemServices services = {}) : services_(services) {}

    template <class T>
    void Map(std::int32_t typeId) {
        creators_[typeId] = [] { return std::make_unique<T>(); };
    }
    ItemServices& Services() { return services_; }
    int Created() const { return created_; }

    std::unique_ptr<TK::GameBase::ItemBase> CreateItem(std::int32_t itemId) override {
        auto it = creators_.find(itemId / 1000);
        std::unique_ptr<TK::GameBase::ItemBase> item =
            it != creators_.end() ? it->second() : std::make_unique<TK::GameBase::ItemBase>();
        services_.Apply(*item);
        item->Setup(itemId);
        ++created_;
        return item;
    }

private:
    ItemServices services_;
    std::map<std::int32_t, Creator> creators_;
    int created_ = 0;
};

}  // namespace TK::Testing

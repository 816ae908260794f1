#pragma once

// The one store of everything the player owns: item id to item, persisted under the key
// "Inventory". Readers use it directly; every change goes through the request layer, the
// only code that adds items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/IItemListGetter.h"
#include "framework/items/ItemBase.h"
#include "framework/persistence/PersistableObject.h"
#include "framework/pools/Pools.h"
#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace TK::GameBase {

class Inventory final : public TK::Interface::PersistableObject {
    ENGINE_TYPE(Inventory, TK::Interface::PersistableObject)
    using ItemMap = Engine::OrderedMap<std::int32_t, std::unique_ptr<ItemBase>>;

    Inventory() = default;
    // Items still held are disposed (not removed: nothing is published).
    ~Inventory() override;

    void Construct(Engine::SignalBus& signalBus) { this->signalBus = &signalBus; }

    // Adds under item->ItemId(). An id already owned, or a null item, is a programming
    // error (std::logic_error / std::invalid_argument; nothing changes).
    void AddItem(std::unique_ptr<ItemBase> item);
    // When owned: the item's OnRemoved (log, kOnItemRemoved while still held, dispose), then
    // it leaves the map. In every case IsDirty becomes true.
    void RemoveItem(std::int32_t itemId);
    bool HasItem(std::int32_t itemId) const { return dictItems.ContainsKey(itemId); }
    ItemBase* GetItem(std::int32_t itemId) const;
    template <class T>
    T* GetItem(std::int32_t itemId) const {
        return dynamic_cast<T*>(GetItem(itemId));
    }
    // Num of the owned item, 0 when not owned.
    std::int32_t ItemCount(std::int32_t itemId) const;
    // OnRemoved on every item in map order, then the map is emptied; IsDirty becomes true.
    void Clear();
    std::size_t Count() const { return dictItems.Count(); }

    // callback(item, id) for the ids owned when the walk began, each looked up again: a
    // callback may change counts but must not remove items (one that does is skipped).
    template <class F>
    void TraverseItems(F&& callback) {
        PooledList<std::int32_t> ids = CopyIds();
        for (std::int32_t id : *ids) {
            if (ItemBase* item = GetItem(id)) callback(*item, id);
        }
    }
    // The same, stopping after the first callback that returns true.
    template <class F>
    void TraverseItemsQuitable(F&& callback) {
        PooledList<std::int32_t> ids = CopyIds();
        for (std::int32_t id : *ids) {
            ItemBase* item = GetItem(id);
            if (item && callback(*item, id)) break;
        }
    }
    // Appends every owned T (or derived) in map order, without emptying `result`.
    template <class T>
    void FilterItems(std::vector<T*>& result) const {
        for (const auto& entry : dictItems) {
            if (T* t = dynamic_cast<T*>(entry.Value().get())) result.push_back(t);
        }
    }
    template <class T, class Pred>
    void FilterItems(Pred&& predicate, std::vector<T*>& result) const {
        for (const auto& entry : dictItems) {
            if (T* t = dynamic_cast<T*>(entry.Value().get()); t && predicate(*t)) result.push_back(t);
        }
    }

    // "Inventory=[" + each item's text and a line break + "]".
    std::string ToString() const;

    // --- persistence ---
    void OnArchiveWillLoad(TK::Interface::IArchive& archive) override;
    // Every item's OnWillInject, in map order.
    void OnWillInject(Engine::Container& container) override;
    // The load step: OnWillLoad, self-check (failures removed), OnLoaded, OnInventoryLoaded,
    // then OnInventoryLoadedSignal.
    void OnLoaded() override;
    void OnWillSave() override;

    // Set by every removal and by Clear; nothing resets or reads it.
    bool IsDirty = false;

    const ItemMap& Items() const { return dictItems; }
    // Raised by a load that replaces the map: Replaced before the items it let go are
    // disposed, Loaded at the end of the load step (before OnInventoryLoadedSignal).
    Engine::Event<ItemsReload>& OnItemsReloaded() { return onItemsReloaded_; }

    static void DescribeType(Engine::TypeBuilder<Inventory>& t) {
        t.Field("dictItems", &Inventory::dictItems).Field("IsDirty", &Inventory::IsDirty);
    }

private:
    PooledList<std::int32_t> CopyIds() const;
    bool IsBeingRemoved(std::int32_t itemId) const;

    ItemMap dictItems;
    Engine::SignalBus* signalBus = nullptr;
    std::vector<std::int32_t> removing_;  // ids whose OnRemoved is running
    Engine::Event<ItemsReload> onItemsReloaded_;
    bool reloaded_ = false;  // the last archive load replaced the map; told at its load step
};

}  // namespace TK::GameBase

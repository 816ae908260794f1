#include "framework/inventory/Inventory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "platform/di/SignalBus.h"

namespace TK::GameBase {

Inventory::~Inventory() {
    for (auto& entry : dictItems) {
        if (entry.Value()) entry.Value()->Dispose();
    }
}

void Inventory::AddItem(std::unique_ptr<ItemBase> item) {
    if (!item) throw std::invalid_argument("[Inventory]AddItem with a null item");
    const std::int32_t id = item->ItemId();
    if (dictItems.ContainsKey(id)) {
        throw std::logic_error("[Inventory]AddItem of an id already owned: " + std::to_string(id));
    }
    dictItems.TryAdd(id, std::move(item));
}

bool Inventory::IsBeingRemoved(std::int32_t itemId) const {
    return std::find(removing_.begin(), removing_.end(), itemId) != removing_.end();
}

void Inventory::RemoveItem(std::int32_t itemId) {
    IsDirty = true;
    std::unique_ptr<ItemBase>* slot = dictItems.Find(itemId);
    // A removal subscriber that removes the same id again would destroy the item under the
    // running OnRemoved.
    if (!slot || IsBeingRemoved(itemId)) return;
    ItemBase* item = slot->get();
    removing_.push_back(itemId);
    struct Done {
        std::vector<std::int32_t>& ids;
        ~Done() { ids.pop_back(); }
    } done{removing_};
    item->OnRemoved();  // subscribers still find it in the inventory
    slot = dictItems.Find(itemId);
    if (slot && slot->get() == item) dictItems.Remove(itemId);
}

ItemBase* Inventory::GetItem(std::int32_t itemId) const {
    const std::unique_ptr<ItemBase>* slot = dictItems.Find(itemId);
    return slot ? slot->get() : nullptr;
}

std::int32_t Inventory::ItemCount(std::int32_t itemId) const {
    const ItemBase* item = GetItem(itemId);
    return item ? item->Num() : 0;
}

void Inventory::Clear() {
    IsDirty = true;
    PooledList<std::pair<std::int32_t, ItemBase*>> held =
        ListPool<std::pair<std::int32_t, ItemBase*>>::Claim(static_cast<int>(dictItems.Count()));
    for (auto& entry : dictItems) held->emplace_back(entry.Key(), entry.Value().get());
    for (auto& [id, item] : *held) {
        if (GetItem(id) == item && !IsBeingRemoved(id)) item->OnRemoved();
    }
    // Items added by a removal subscriber stay; everything that was held goes.
    for (auto& [id, item] : *held) {
        if (GetItem(id) == item) dictItems.Remove(id);
    }
}

PooledList<std::int32_t> Inventory::CopyIds() const {
    PooledList<std::int32_t> ids = ListPool<std::int32_t>::Claim(8);
    for (const auto& entry : dictItems) ids->push_back(entry.Key());
    return ids;
}

std::string Inventory::ToString() const {
    std::string out = "Inventory=[";
    for (const auto& entry : dictItems) {
        if (entry.Value()) out += entry.Value()->ToString();
        out += "\n";
    }
    return out + "]";
}

void Inventory::OnArchiveWillLoad(TK::Interface::IArchive& archive) {
    // Items the load replaces are disposed, not just deleted (their hooks may hold
    // subscriptions). Until the outcome is known they are held here; the map keeps their
    // keys with empty values.
    struct Held {
        PooledList<std::pair<std::int32_t, ItemBase*>> list;
        ~Held() {
            for (auto& [id, item] : *list) {
                if (!item) continue;
                item->Dispose();
                delete item;
            }
        }
    } held{ListPool<std::pair<std::int32_t, ItemBase*>>::Claim(static_cast<int>(dictItems.Count()))};
    for (auto& entry : dictItems) held.list->emplace_back(entry.Key(), entry.Value().release());

    TK::Interface::PersistableObject::OnArchiveWillLoad(archive);

    // The save held no map (absent key, or no such member): the map is still ours.
    bool kept = dictItems.Count() == held.list->size();
    for (const auto& [id, item] : *held.list) {
        const std::unique_ptr<ItemBase>* slot = dictItems.Find(id);
        kept = kept && slot && !*slot;
    }
    if (kept) {
        for (auto& [id, item] : *held.list) dictItems.Find(id)->reset(std::exchange(item, nullptr));
        return;
    }
    // Live lists still point at the held items: they follow the new map before those go.
    reloaded_ = true;
    onItemsReloaded_.Invoke(ItemsReload::Replaced);
}

void Inventory::OnWillInject(Engine::Container& container) {
    for (auto& entry : dictItems) {
        if (entry.Value()) entry.Value()->OnWillInject(container);
    }
}

void Inventory::OnLoaded() {
    // What a damaged save may hold: an empty value, or an item filed under another id.
    dictItems.RemoveIf([](std::int32_t id, const std::unique_ptr<ItemBase>& item) {
        if (!item) {
            TKLog::LogWarning("[Inventory]the saved item {0} could not be restored; dropped", id);
            return true;
        }
        if (item->ItemId() != id) {
            TKLog::LogWarning("[Inventory]the item saved under {0} carries the id {1}; dropped", id,
                              item->ItemId());
            item->Dispose();
            return true;
        }
        return false;
    });

    using Entry = std::pair<std::int32_t, ItemBase*>;
    PooledList<Entry> copy = ListPool<Entry>::Claim(static_cast<int>(dictItems.Count()));
    for (auto& entry : dictItems) copy->emplace_back(entry.Key(), entry.Value().get());
    // A hook may remove another item: only items still held are called.
    auto stillHeld = [this](const Entry& e) { return GetItem(e.first) == e.second; };

    for (const Entry& e : *copy) {
        if (stillHeld(e)) e.second->OnWillLoad();
    }
    for (std::size_t i = 0; i < copy->size();) {
        Entry e = (*copy)[i];
        if (!stillHeld(e)) {
            (*copy)[i] = copy->back();
            copy->pop_back();
            continue;
        }
        if (e.second->SelfCheck()) {
            ++i;
            continue;
        }
        std::unique_ptr<ItemBase> dropped = std::move(*dictItems.Find(e.first));
        dictItems.Remove(e.first);
        (*copy)[i] = copy->back();
        copy->pop_back();
        dropped->OnRemoved();  // already out of the inventory
    }
    for (const Entry& e : *copy) {
        if (stillHeld(e)) e.second->OnLoaded();
    }
    for (const Entry& e : *copy) {
        if (stillHeld(e)) e.second->OnInventoryLoaded();
    }
    copy.Release();
    if (std::exchange(reloaded_, false)) onItemsReloaded_.Invoke(ItemsReload::Loaded);

    if (!signalBus) {
        TKLog::LogError("[Inventory]no signal bus was injected; OnInventoryLoadedSignal is not fired");
        return;
    }
    signalBus->Fire(Tovarek::Signal::OnInventoryLoadedSignal{});
}

void Inventory::OnWillSave() {
    for (auto& entry : dictItems) {
        if (entry.Value()) entry.Value()->OnWillSave();
    }
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::Inventory);

/*
 * Forwards item calls to two collaborators: reads go straight to the inventory, while acquire,
 * consume and remove calls go to the request object. The classes keep no item state of their own,
 * so a read gives what the inventory holds at that moment. Both collaborators are held as plain
 * pointers that are not owned here and must outlive the service. A default-constructed service
 * needs its Construct call before any other method is used.
 */
#pragma once

// The small services through which the rest of the game reads and changes items. Readers
// go to the inventory; every change goes through the request layer.

#include <cstdint>

#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "framework/persistence/IRequest.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

class ItemGetter : public IItemGetter {
    ENGINE_TYPE(ItemGetter, IItemGetter)
    ItemGetter() = default;
    explicit ItemGetter(Inventory& inventory) : inventory_(&inventory) {}
    void Construct(Inventory& inventory) { inventory_ = &inventory; }

    using IItemGetter::GetItem;
    // Declaring GetItem here hides the base class's overloads of that name; the using line above
    // brings them back.
    ItemBase* GetItem(std::int32_t itemId) const override { return inventory_->GetItem(itemId); }
    bool HasItem(std::int32_t itemId) const override { return inventory_->HasItem(itemId); }
    std::int32_t ItemCount(std::int32_t itemId) const override { return inventory_->ItemCount(itemId); }

private:
    Inventory* inventory_ = nullptr;
};

class ItemListGetter : public IItemListGetter {
    ENGINE_TYPE(ItemListGetter, IItemListGetter)
    ItemListGetter() = default;
    explicit ItemListGetter(Inventory& inventory) : inventory_(&inventory) {}
    void Construct(Inventory& inventory) { inventory_ = &inventory; }

    // Entries without an item are skipped, so the visitor can take a reference. `context` is
    // handed back untouched on each call, which lets a plain function carry state.
    void VisitItems(Visitor visit, void* context) const override {
        for (const auto& entry : inventory_->Items()) {
            if (entry.Value()) visit(context, *entry.Value());
        }
    }
    // This is the inventory's own event: a connection made here belongs to that inventory and
    // stays with it if Construct later points this object at another one.
    Engine::Event<ItemsReload>& OnItemsReloaded() override { return inventory_->OnItemsReloaded(); }

private:
    Inventory* inventory_ = nullptr;
};

// Answers IItemGetter too (reads go to the inventory).
class ItemUpdater : public IItemUpdater {
    ENGINE_TYPE(ItemUpdater, IItemUpdater)
    ItemUpdater() = default;
    ItemUpdater(Inventory& inventory, TK::Interface::IRequest& request)
        : inventory_(&inventory), request_(&request) {}
    void Construct(Inventory& inventory, TK::Interface::IRequest& request) {
        inventory_ = &inventory;
        request_ = &request;
    }

    using IItemUpdater::GetItem;
    using IItemUpdater::UnlockItem;
    ItemBase* GetItem(std::int32_t itemId) const override { return inventory_->GetItem(itemId); }
    bool HasItem(std::int32_t itemId) const override { return inventory_->HasItem(itemId); }
    std::int32_t ItemCount(std::int32_t itemId) const override { return inventory_->ItemCount(itemId); }

    // Nothing is written to the inventory here, and `num` is passed on as given; UnlockItem relies
    // on that to send 0.
    void AddItem(std::int32_t itemId, std::int32_t num) override { request_->AcquireItem(itemId, num); }
    void UnlockItem(std::int32_t itemId) override;
    void Acquire(const ItemParams* itemParams) override;
    void ConsumeItem(std::int32_t itemId, std::int32_t num) override { request_->ConsumeItem(itemId, num); }

private:
    Inventory* inventory_ = nullptr;
    TK::Interface::IRequest* request_ = nullptr;
};

class ItemRemover : public IItemRemover {
    ENGINE_TYPE(ItemRemover, IItemRemover)
    ItemRemover() = default;
    explicit ItemRemover(TK::Interface::IRequest& request) : request_(&request) {}
    void Construct(TK::Interface::IRequest& request) { request_ = &request; }

    // No ownership check is made here; an id that is not owned reaches the request object as well.
    void RemoveItem(std::int32_t itemId) override { request_->RemoveItem(itemId); }

private:
    TK::Interface::IRequest* request_ = nullptr;
};

}  // namespace TK::GameBase

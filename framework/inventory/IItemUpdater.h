#pragma once

#include <cstdint>

#include "framework/inventory/IItemGetter.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

class ItemParams;

// Grants, unlocks and consumes items through the request layer; also reads like IItemGetter.
class IItemUpdater : public IItemGetter {
    ENGINE_TYPE(IItemUpdater, IItemGetter)

    // A new id becomes an item with count `num` and is picked up; an owned id gets `num` added.
    virtual void AddItem(std::int32_t itemId, std::int32_t num) = 0;
    // AddItem(itemId, 0) when not owned; an owned id logs a warning and changes nothing.
    virtual void UnlockItem(std::int32_t itemId) = 0;
    // AddItem per entry in list order (entry states unused); nothing for a null list.
    virtual void Acquire(const ItemParams* itemParams) = 0;
    virtual void ConsumeItem(std::int32_t itemId, std::int32_t num) = 0;

    template <class T>
    T* UnlockItem(std::int32_t itemId) {
        UnlockItem(itemId);
        return GetItem<T>(itemId);
    }
    // The owned item, or unlocked (count 0) without the warning.
    template <class T>
    T* GetOrUnlockItem(std::int32_t itemId) {
        if (HasItem(itemId)) return GetItem<T>(itemId);
        return UnlockItem<T>(itemId);
    }
    // Grants count 1 when not owned, then the item.
    template <class T>
    T* GetOrAddItem(std::int32_t itemId) {
        if (!HasItem(itemId)) AddItem(itemId, 1);
        return GetItem<T>(itemId);
    }
    using IItemGetter::GetItem;
};

}  // namespace TK::GameBase

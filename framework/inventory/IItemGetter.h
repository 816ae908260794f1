#pragma once

#include <cstdint>

#include "framework/items/ItemBase.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Reads one owned item. Never fails: absence is null or 0.
class IItemGetter {
    ENGINE_TYPE(IItemGetter)
    virtual ~IItemGetter() = default;

    // The owned item, or null.
    virtual ItemBase* GetItem(std::int32_t itemId) const = 0;
    virtual bool HasItem(std::int32_t itemId) const = 0;
    // Num of the owned item, 0 when not owned.
    virtual std::int32_t ItemCount(std::int32_t itemId) const = 0;

    // The owned item when it is a T (or derived), else null.
    template <class T>
    T* GetItem(std::int32_t itemId) const {
        return dynamic_cast<T*>(GetItem(itemId));
    }
};

}  // namespace TK::GameBase

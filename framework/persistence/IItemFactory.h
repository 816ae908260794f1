#pragma once

#include <cstdint>
#include <memory>

#include "framework/items/ItemBase.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// Makes the item object of the class that belongs to the id, injected and set up. Never
// null: a plain ItemBase when no class fits.
class IItemFactory {
    ENGINE_TYPE(IItemFactory)
    virtual ~IItemFactory() = default;
    virtual std::unique_ptr<GameBase::ItemBase> CreateItem(std::int32_t itemId) = 0;
};

}  // namespace TK::Interface

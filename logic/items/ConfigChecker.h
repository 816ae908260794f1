/*
 * Implements the whole interface by expanding one macro over the shared family list, so every
 * override only asks its ItemFamilies entry whether it contains the id and keeps no state.
 */
#pragma once

#include "logic/items/IConfigChecker.h"

namespace Brevant::BusinessLogic::Item {

// Stateless; bound once in the project container.
class ConfigChecker final : public IConfigChecker {
    ENGINE_TYPE(ConfigChecker, IConfigChecker)

#define BREVANT_FAMILY_PREDICATE(predicate, family, major, minor) \
    bool predicate(std::int32_t itemId) const override {          \
        return Defined::ItemFamilies::family.Contains(itemId);    \
    }
    BREVANT_ITEM_FAMILIES(BREVANT_FAMILY_PREDICATE)
#undef BREVANT_FAMILY_PREDICATE
};

}  // namespace Brevant::BusinessLogic::Item

#pragma once

#include <cstdint>

#include "definitions/defined/ItemFamilies.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Item {

// One predicate per item family (definitions/defined/ItemFamilies.h, in that order): true
// exactly when the id's major and minor types are the family's.
class IConfigChecker {
    ENGINE_TYPE(IConfigChecker)
    virtual ~IConfigChecker() = default;

#define BREVANT_FAMILY_PREDICATE(predicate, family, major, minor) \
    virtual bool predicate(std::int32_t itemId) const = 0;
    BREVANT_ITEM_FAMILIES(BREVANT_FAMILY_PREDICATE)
#undef BREVANT_FAMILY_PREDICATE
};

}  // namespace Brevant::BusinessLogic::Item

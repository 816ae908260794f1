#pragma once

// What the commands need of a messenger contact; the contact item implements it.

#include <cstdint>

#include "definitions/defined/Enums.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::VornChat::Contact {

class IContactItem {
    ENGINE_TYPE(IContactItem)
    virtual ~IContactItem() = default;
    // Adds `amount` to the property's saved amount and announces the change.
    virtual void UpdateProperty(Defined::ContactPropertyType type, std::int32_t amount) = 0;
    // The property's value: the content's value plus the saved amount.
    virtual std::int32_t QueryPropertyValue(Defined::ContactPropertyType type) const = 0;
};

}  // namespace Brevant::BusinessLogic::VornChat::Contact

#pragma once

// What the contacts' dress-up, and the repair of a known bad saved expression (a component of
// the game scene), need of each other and of the room's contact settings, by record id.

#include <cstdint>

#include "platform/reflection/Type.h"

namespace Brevant::Config {
class DressUpConfig;
}

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {

// The contacts' worn expressions (ContactsDressUp).
class IContactExpressionStore {
    ENGINE_TYPE(IContactExpressionStore)
    virtual ~IContactExpressionStore() = default;
    // The worn expression's record id (the default one for a contact without an entry); 0 when
    // the contact has no wardrobe.
    virtual std::int32_t LoadExpressionId(std::int32_t contactId) = 0;
    virtual void SaveExpressionId(std::int32_t contactId, std::int32_t expressionId) = 0;
};

// The room's contact settings: the default expression of a contact's wardrobe; 0 when the
// contact has no setting or no wardrobe.
class IContactDefaultExpression {
    ENGINE_TYPE(IContactDefaultExpression)
    virtual ~IContactDefaultExpression() = default;
    virtual std::int32_t DefaultExpression(std::int32_t contactId) = 0;
};

// The room's contact settings: a contact's wardrobe. False (with the look-up's error) when the
// contact has no setting; else true, with null for a setting that names no wardrobe.
class IContactWardrobe {
    ENGINE_TYPE(IContactWardrobe)
    virtual ~IContactWardrobe() = default;
    virtual bool TryGetWardrobe(std::int32_t contactId, const Config::DressUpConfig*& wardrobe) = 0;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp

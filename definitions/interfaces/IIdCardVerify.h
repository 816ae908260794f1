#pragma once

#include <string_view>

#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// Checks the form of a mainland identity-card number (15 or 18 characters). Implementations
// never log or keep the number.
class IIdCardVerify {
    ENGINE_TYPE(IIdCardVerify)
    virtual ~IIdCardVerify() = default;
    virtual bool Verify(std::string_view idCardNumber) = 0;
};

}  // namespace Brevant::Defined::Interfaces

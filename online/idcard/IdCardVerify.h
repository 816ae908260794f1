#pragma once

#include <string_view>

#include "definitions/interfaces/IIdCardVerify.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::IdCard {

// Checks that a text has the form of a mainland resident identity number before the real-name
// screens send it: length (15 or 18), digits, the province code, the birth date and, for 18
// characters, the GB 11643 check character ("x" and "X" alike). Form only; stateless; no heap
// allocation per call (IdCardForm.h). It never logs or keeps the number.
class IdCardVerify final : public Defined::Interfaces::IIdCardVerify {
    ENGINE_TYPE(IdCardVerify, Defined::Interfaces::IIdCardVerify)
    bool Verify(std::string_view idCardNumber) override;
};

}  // namespace Brevant::Support::IdCard

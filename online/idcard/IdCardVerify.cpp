/*
 * True exactly when CheckIdCardForm finds a birth date, which is dropped.
 */
#include "online/idcard/IdCardVerify.h"

#include "online/idcard/IdCardForm.h"

namespace Brevant::Support::IdCard {

bool IdCardVerify::Verify(std::string_view idCardNumber) {
    return CheckIdCardForm(idCardNumber).has_value();
}

}  // namespace Brevant::Support::IdCard

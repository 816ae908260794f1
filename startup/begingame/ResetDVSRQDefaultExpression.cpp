/*
 * Checks the two contacts in turn, reading each stored id and writing only when there is a usable
 * default to put in its place.
 */
#include "startup/begingame/ResetDVSRQDefaultExpression.h"

#include "platform/di/Container.h"

namespace Brevant::UI::BugFix {

void ResetDVSRQDefaultExpression::Repair() {
    if (!contactsDressUp_ || !settings_) return;
    RepairContact(contactDV);
    RepairContact(contactSRQ);
}

void ResetDVSRQDefaultExpression::RepairContact(std::int32_t contactId) {
    // An unset bugExpression is 0, which a store may also return for nothing stored, so it must
    // not count as a match.
    if (contactsDressUp_->LoadExpressionId(contactId) != bugExpression || bugExpression == 0) return;
    const std::int32_t fallback = settings_->DefaultExpression(contactId);
    if (fallback != 0) contactsDressUp_->SaveExpressionId(contactId, fallback);
}

}  // namespace Brevant::UI::BugFix

ENGINE_REGISTER_TYPE(Brevant::UI::BugFix::ResetDVSRQDefaultExpression);
ENGINE_INJECTABLE(Brevant::UI::BugFix::ResetDVSRQDefaultExpression);

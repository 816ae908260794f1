/*
 * Decides whether a contact wears the parts a condition record asks for, and reports success
 * through OnConditionMet. Run subscribes a handler for each enabled part and then checks once; the
 * handlers lead back to CheckInternal, which reads the worn parts from ContactsDressUp and takes
 * nothing from the signal.
 */
#include "logic/dressup/DressUpConditions.h"

#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"
#include "logic/dressup/ContactsDressUp.h"

namespace Brevant::Business::Condition {

namespace Sig = BusinessLogic::Signals;
using Defined::Condition::TkConditionDressUp;
using TK::GameBase::BaseConfig;

void TkConditionDressUpChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionDressUp>();
    // CheckInternal uses the record and its Target without testing them, so nothing may subscribe
    // before this line has passed.
    if (!record || !TargetNamed(record->Target.Get())) return;
    if (record->BackgroundEnabled)
        SubscribeSignal<Sig::OnDressUpBackgroundSignal>(this, &TkConditionDressUpChecker::OnBackground);
    if (record->ExpressionEnabled)
        SubscribeSignal<Sig::OnDressUpExpressionSignal>(this, &TkConditionDressUpChecker::OnExpression);
    if (record->LineEnabled)
        SubscribeSignal<Sig::OnDressUpLineSignal>(this, &TkConditionDressUpChecker::OnLine);
    if (record->ClothEnabled)
        SubscribeSignal<Sig::OnDressUpClothSignal>(this, &TkConditionDressUpChecker::OnCloth);
    // Signals tell only of changes, so parts already worn have to be tested here.
    CheckInternal();
}

void TkConditionDressUpChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionDressUp>();
    const bool anyPart =
        record->BackgroundEnabled || record->LineEnabled || record->ExpressionEnabled || record->ClothEnabled;
    // With no part enabled the ownership test is skipped as well.
    if (anyPart) {
        const std::int32_t contact = record->Target.Get()->Id;
        // Ownership is tested before the loads, because a load makes and stores a default entry
        // for a contact that has none.
        if (!ItemGetter->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(contact)) return;
        // A part the contact cannot wear (null) never matches, not even a record's empty part.
        const auto wears = [](const BaseConfig* worn, const BaseConfig* asked) {
            // Compares the addresses of the records, not their ids.
            return worn && worn == asked;
        };
        if (record->BackgroundEnabled &&
            !wears(contactsDressUp->LoadBackground(contact), record->Background.Get()))
            return;
        if (record->LineEnabled && !wears(contactsDressUp->LoadLine(contact), record->Line.Get())) return;
        if (record->ExpressionEnabled &&
            !wears(contactsDressUp->LoadExpression(contact), record->Expression.Get()))
            return;
        if (record->ClothEnabled && !wears(contactsDressUp->LoadCloth(contact), record->Cloth.Get())) return;
    }
    OnConditionMet();
}

void TkConditionDressUpChecker::Dispose() {
    // All four are dropped whichever parts were enabled, so the record is not needed here.
    UnsubscribeSignal<Sig::OnDressUpBackgroundSignal>(this, &TkConditionDressUpChecker::OnBackground);
    UnsubscribeSignal<Sig::OnDressUpExpressionSignal>(this, &TkConditionDressUpChecker::OnExpression);
    UnsubscribeSignal<Sig::OnDressUpLineSignal>(this, &TkConditionDressUpChecker::OnLine);
    UnsubscribeSignal<Sig::OnDressUpClothSignal>(this, &TkConditionDressUpChecker::OnCloth);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionDressUp, TkConditionDressUpChecker);

}  // namespace Brevant::Business::Condition

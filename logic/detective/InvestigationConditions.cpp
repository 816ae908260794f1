/*
 * Checks two conditions on leads: whether one named lead is in a given state, and whether the
 * number of investigated leads satisfies a relation. Both checkers follow the same path: Run
 * validates the record, subscribes OnFinished to the investigation-finished signal and checks at
 * once, and Dispose unsubscribes. CheckInternal relies on Run's validation and does not repeat it.
 */
#include "logic/detective/InvestigationConditions.h"

#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/detective/ItemDetective.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Detective::ItemLead;
using BusinessLogic::Signals::OnInvestigationFinishedSignal;
using Defined::LeadType;
using Defined::Condition::TkConditionInvestigation;
using Defined::Condition::TkConditionInvestigationCount;

// --- one lead ---

void TkConditionInvestigationChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionInvestigation>();
    // A record that fails here gets neither a subscription nor a check, because CheckInternal
    // dereferences the target without testing it.
    if (!record || !TargetNamed(record->Target.Get())) return;
    SubscribeSignal<OnInvestigationFinishedSignal>(this, &TkConditionInvestigationChecker::OnFinished);
    // The lead may have reached the state before this checker ran, and no signal would tell.
    CheckInternal();
}

void TkConditionInvestigationChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionInvestigation>();
    const auto* lead = ItemGetter->GetItem<ItemLead>(record->Target.Get()->Id);
    // A lead the inventory does not hold leaves the condition unmet. The state must be equal, so a
    // lead in any other state does not count.
    if (lead && lead->LeadType() == record->State) OnConditionMet();
}

void TkConditionInvestigationChecker::Dispose() {
    // Called without regard to whether Run got as far as subscribing.
    UnsubscribeSignal<OnInvestigationFinishedSignal>(this, &TkConditionInvestigationChecker::OnFinished);
}

// --- investigated leads ---

void TkConditionInvestigationCountChecker::Run() {
    if (isMet || !GetCondition<TkConditionInvestigationCount>()) return;
    SubscribeSignal<OnInvestigationFinishedSignal>(this, &TkConditionInvestigationCountChecker::OnFinished);
    CheckInternal();
}

void TkConditionInvestigationCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionInvestigationCount>();
    // Counted from scratch at each check, so there is no running total that could drift from the
    // leads' real states.
    std::int32_t investigated = 0;
    for (const ItemLead* lead : allLeads->Get()) {
        if (lead->LeadType() == LeadType::Investigated) ++investigated;
    }
    // The comparison also runs with a count of 0, so a relation that 0 satisfies is met directly
    // from Run.
    if (SatisfyNumericRelation(investigated, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionInvestigationCountChecker::Dispose() {
    UnsubscribeSignal<OnInvestigationFinishedSignal>(this, &TkConditionInvestigationCountChecker::OnFinished);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionInvestigationCount, TkConditionInvestigationCountChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionInvestigation, TkConditionInvestigationChecker);

}  // namespace Brevant::Business::Condition

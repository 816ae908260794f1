/*
 * Compares two statistics counters with the number in a condition record, once when a checker runs
 * and again at its signal. Run checks straight after subscribing because the count may already be
 * high enough, and Dispose ends the subscription. The registrations at the end tie each checker to
 * its condition type.
 */
#include "logic/gamestatistics/GameStatConditions.h"

#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/gamestatistics/LocalGameStat.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnClickDesktopCatSignal;
using BusinessLogic::Signals::OnIllustrationMarkedAsSharedSignal;
using Defined::Condition::TkConditionClickDesktopCat;
using Defined::Condition::TkConditionShareCount;

// --- desktop-cat clicks ---

void TkConditionClickDesktopCatChecker::Run() {
    // CheckInternal reads the record without testing it, so a record of another kind has to stop
    // here, before the subscription exists.
    if (isMet || !GetCondition<TkConditionClickDesktopCat>()) return;
    SubscribeSignal<OnClickDesktopCatSignal>(this, &TkConditionClickDesktopCatChecker::OnClick);
    CheckInternal();
}

void TkConditionClickDesktopCatChecker::CheckInternal() {
    // Clicks can go on arriving after the condition is met, and they must not report it again.
    if (isMet) return;
    const auto* record = GetCondition<TkConditionClickDesktopCat>();
    // The count is compared with the record's Num: if the relation is "at least" and Num is 10, a
    // count of 9 fails and 10 passes.
    if (SatisfyNumericRelation(gameStat->ClickDesktopCatCount, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionClickDesktopCatChecker::Dispose() {
    UnsubscribeSignal<OnClickDesktopCatSignal>(this, &TkConditionClickDesktopCatChecker::OnClick);
}

// --- shares ---

void TkConditionShareCountChecker::Run() {
    // The same guards as for clicks: nothing is subscribed for a met condition or a record of
    // another kind.
    if (isMet || !GetCondition<TkConditionShareCount>()) return;
    SubscribeSignal<OnIllustrationMarkedAsSharedSignal>(this, &TkConditionShareCountChecker::OnShared);
    CheckInternal();
}

void TkConditionShareCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionShareCount>();
    if (SatisfyNumericRelation(gameStat->ShareIllustrationCount, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionShareCountChecker::Dispose() {
    UnsubscribeSignal<OnIllustrationMarkedAsSharedSignal>(this, &TkConditionShareCountChecker::OnShared);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionClickDesktopCat, TkConditionClickDesktopCatChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionShareCount, TkConditionShareCountChecker);

}  // namespace Brevant::Business::Condition

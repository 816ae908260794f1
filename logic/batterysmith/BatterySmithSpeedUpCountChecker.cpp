/*
 * Checks a condition on the number of battery speed-ups in two stages: wait for the app to be
 * owned, then compare its count at once and again after each speed-up signal.
 */
#include "logic/batterysmith/BatterySmithSpeedUpCountChecker.h"

#include "logic/batterysmith/BatterySmith.h"
#include "logic/condition/TkConditionCheckerFactory.h"

namespace Brevant::Business::Condition {

using BusinessLogic::OnBatterySmithSpeedUpSignal;
using Defined::Condition::TkConditionBatterySmithSpeedUpCount;

void TkConditionBatterySmithSpeedUpCountChecker::Run() {
    // CheckInternal uses the record without a null check; it relies on this test having passed
    // first.
    if (isMet || !GetCondition<TkConditionBatterySmithSpeedUpCount>()) return;
    WaitForItem(BatterySmithItemId, [this] { OnBatterySmithUnlocked(); });
}

void TkConditionBatterySmithSpeedUpCountChecker::OnBatterySmithUnlocked() {
    if (isMet) return;
    SubscribeSignal<OnBatterySmithSpeedUpSignal>(this, &TkConditionBatterySmithSpeedUpCountChecker::OnSpeedUp);
    // The smith may have been sped up before this checker ran, so the count is compared now and
    // not just at the next signal. With "at least 3" and a count already at 3, the condition is
    // met here.
    CheckInternal();
}

void TkConditionBatterySmithSpeedUpCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionBatterySmithSpeedUpCount>();
    const auto* smith = ItemGetter->GetItem<BusinessLogic::BatterySmith>(BatterySmithItemId);
    if (!smith) return;
    if (SatisfyNumericRelation(smith->SpeedUpCount(), record->Relation, record->Num)) OnConditionMet();
}

void TkConditionBatterySmithSpeedUpCountChecker::Dispose() {
    // Disposal can come in either stage, so both the wait and the subscription are ended.
    DisposeItemWait();
    UnsubscribeSignal<OnBatterySmithSpeedUpSignal>(this, &TkConditionBatterySmithSpeedUpCountChecker::OnSpeedUp);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionBatterySmithSpeedUpCount, TkConditionBatterySmithSpeedUpCountChecker);

}  // namespace Brevant::Business::Condition

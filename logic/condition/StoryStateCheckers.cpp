/*
 * Turns item, schedule and memory signals into a one-time "met" report for three kinds of
 * condition record. Run validates the record and its target before subscribing, so the later
 * handlers dereference both without checking again. Signals only trigger a fresh read through
 * ItemGetter; the values compared never come from the signal itself. isMet guards the checks, so
 * signals arriving after OnConditionMet change nothing.
 */
#include "logic/condition/StoryStateCheckers.h"

#include "framework/items/ItemBase.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/IScheduleItem.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnMemoryCheckedSignal;
using BusinessLogic::Signals::OnScheduleStateChangedSignal;
using Defined::Condition::TkConditionItemCount;
using Defined::Condition::TkConditionMemory;
using Defined::Condition::TkConditionSchedule;
using Tovarek::Signal::OnItemNumChangedSignal;

// --- item count ---

void TkConditionItemCountChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionItemCount>();
    if (!record || !TargetNamed(record->Target.Get())) return;
    // Subscribing precedes the check, so a Dispose reached from inside the check finds the
    // subscription to remove.
    SubscribeSignal<OnItemNumChangedSignal>(this, &TkConditionItemCountChecker::OnItemNumChanged);
    CheckInternal();
}

void TkConditionItemCountChecker::OnItemNumChanged(const OnItemNumChangedSignal& signal) {
    const auto* record = GetCondition<TkConditionItemCount>();
    if (!signal.Item || signal.Item->ItemId() != record->Target.Get()->Id) return;
    CheckInternal();
}

void TkConditionItemCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionItemCount>();
    const double count = ItemGetter->ItemCount(record->Target.Get()->Id);
    if (SatisfyNumericRelation(count, record->Relation, record->Num)) OnConditionMet();
}

// Also runs after a Run that returned before subscribing, so there may be nothing to remove.
void TkConditionItemCountChecker::Dispose() {
    UnsubscribeSignal<OnItemNumChangedSignal>(this, &TkConditionItemCountChecker::OnItemNumChanged);
}

// --- schedule ---

void TkConditionScheduleChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionSchedule>();
    if (!record || !TargetNamed(record->Target.Get())) return;
    // The callback captures this, so the wait must not outlive the checker; Dispose ends it
    // through DisposeItemWait.
    WaitForItem(record->Target.Get()->Id, [this] { OnUnlocked(); });
}

void TkConditionScheduleChecker::OnUnlocked() {
    if (isMet) return;
    SubscribeSignal<OnScheduleStateChangedSignal>(this, &TkConditionScheduleChecker::OnStateChanged);
    CheckInternal();
}

void TkConditionScheduleChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionSchedule>();
    const auto* schedule = ItemGetter->GetItem<BusinessLogic::Schedule::IScheduleItem>(record->Target.Get()->Id);
    // An owned item of another class gives null here and leaves the condition unmet, even for
    // State Invalid.
    if (schedule && schedule->GetScheduleState() == record->State) OnConditionMet();
}

void TkConditionScheduleChecker::Dispose() {
    DisposeItemWait();
    UnsubscribeSignal<OnScheduleStateChangedSignal>(this, &TkConditionScheduleChecker::OnStateChanged);
}

// --- memory ---

void TkConditionMemoryChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionMemory>();
    if (!record || !TargetNamed(record->Target.Get())) return;
    SubscribeSignal<OnMemoryCheckedSignal>(this, &TkConditionMemoryChecker::OnMemoryChecked);
    CheckInternal();
}

void TkConditionMemoryChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionMemory>();
    const auto* memory = ItemGetter->GetItem<BusinessLogic::Memory::ItemMemory>(record->Target.Get()->Id);
    // Null covers both an unowned memory and an item of another class. Run does not wait for the
    // pick, so an unowned target stays unmet until a later memory check.
    if (memory && memory->MemoryState() == record->State) OnConditionMet();
}

void TkConditionMemoryChecker::Dispose() {
    UnsubscribeSignal<OnMemoryCheckedSignal>(this, &TkConditionMemoryChecker::OnMemoryChecked);
}

// Pairs a record type with the checker class the factory creates for it.
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionItemCount, TkConditionItemCountChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionSchedule, TkConditionScheduleChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionMemory, TkConditionMemoryChecker);

}  // namespace Brevant::Business::Condition

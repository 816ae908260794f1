/*
 * Waits for one item to be owned by asking the inventory in Run and again after each pick signal.
 * Besides serving its own records, it is what WaitForItem gets from the factory for its inner
 * wait.
 */
#include "logic/condition/TkConditionItemUnlockedChecker.h"

#include "logic/condition/TkConditionCheckerFactory.h"

namespace Brevant::Business::Condition {

using Defined::Condition::TkConditionItemUnlocked;
using Tovarek::Signal::OnItemPickedSignal;

bool TkConditionItemUnlockedChecker::Owned() const {
    const auto* record = GetCondition<TkConditionItemUnlocked>();
    const TK::GameBase::BaseConfig* target = record ? record->Target.Get() : nullptr;
    return target && ItemGetter->HasItem(target->Id);
}

void TkConditionItemUnlockedChecker::Run() {
    if (isMet) return;
    if (Owned()) {
        OnConditionMet();
        return;
    }
    const auto* record = GetCondition<TkConditionItemUnlocked>();
    // Owned is false both for an item not yet owned and for a missing target; only the first is
    // worth a subscription.
    if (!record || !record->Target.Get()) return;  // nothing to wait for
    SubscribeSignal<OnItemPickedSignal>(this, &TkConditionItemUnlockedChecker::OnItemPicked);
}

void TkConditionItemUnlockedChecker::OnItemPicked(const OnItemPickedSignal&) {
    if (isMet) return;
    // The signal's content is not used: with target 7, a pick of item 5 finds 7 still missing and
    // the wait goes on.
    if (Owned()) OnConditionMet();
}

void TkConditionItemUnlockedChecker::Dispose() {
    UnsubscribeSignal<OnItemPickedSignal>(this, &TkConditionItemUnlockedChecker::OnItemPicked);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionItemUnlocked, TkConditionItemUnlockedChecker);

}  // namespace Brevant::Business::Condition

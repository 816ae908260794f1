/*
 * Decides whether a contact's voice lines have been played often enough. Run checks the record and
 * its target, subscribes to the play signal and makes a first check; after that OnPlayed filters
 * signals by contact and hands over to CheckInternal. No running count is kept: CheckInternal sums
 * the owned items afresh each time, so the inventory stays the only source of the number.
 */
#include "logic/room/RecordedUtteranceConditions.h"

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnRecordedUtterancePlayedSignal;
using Defined::Condition::TkConditionRecordedUtterancePlayTimes;

void TkConditionRecordedUtterancePlayTimesChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionRecordedUtterancePlayTimes>();
    // OnPlayed and CheckInternal use the record and its target without a null check; this early
    // return is what lets them.
    if (!record || !TargetNamed(record->Target.Get())) return;
    SubscribeSignal<OnRecordedUtterancePlayedSignal>(this,
                                                     &TkConditionRecordedUtterancePlayTimesChecker::OnPlayed);
    // The subscription already exists when this first check reports the condition as met.
    CheckInternal();
}

void TkConditionRecordedUtterancePlayTimesChecker::OnPlayed(const OnRecordedUtterancePlayedSignal& signal) {
    const auto* record = GetCondition<TkConditionRecordedUtterancePlayTimes>();
    if (!signal.Config || signal.Config->Contact.Get() != record->Target.Get()) return;
    CheckInternal();
}

void TkConditionRecordedUtterancePlayTimesChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionRecordedUtterancePlayTimes>();
    const TK::GameBase::BaseConfig* contact = record->Target.Get();
    std::int64_t total = 0;
    if (ItemGetter->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(contact->Id)) {
        auto* lines = configCollectionFactory->CreateConfigCollection<Config::RecordedUtteranceConfig>();
        for (const Config::RecordedUtteranceConfig* line : *lines) {
            if (line->Contact.Get() != contact || !ItemGetter->HasItem(line->Id)) continue;
            total += ItemGetter->ItemCount(line->Id);
        }
        lines->Dispose();
    }
    // Compared even when the contact is not owned, so a relation that 0 satisfies is met then too.
    // Owned lines with counts 2 and 3 compare 5 with Num.
    if (SatisfyNumericRelation(static_cast<double>(total), record->Relation, record->Num)) OnConditionMet();
}

void TkConditionRecordedUtterancePlayTimesChecker::Dispose() {
    UnsubscribeSignal<OnRecordedUtterancePlayedSignal>(
        this, &TkConditionRecordedUtterancePlayTimesChecker::OnPlayed);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionRecordedUtterancePlayTimes,
                                   TkConditionRecordedUtterancePlayTimesChecker);

}  // namespace Brevant::Business::Condition

/*
 * Tests contact state in two ways. CheckContactProperty answers a dialogue tree on demand and
 * keeps no subscription, while the two checkers watch a property or the flower count and report
 * once through OnConditionMet. Both checkers validate the target in Run, subscribe, then test, and
 * repeat the test on each signal.
 */
#include "logic/contact/ContactConditions.h"

#include "definitions/content/ResolveConfigRef.h"
#include "definitions/defined/EnumName.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(CheckContactProperty);
ENGINE_INJECTABLE(CheckContactProperty);

const Config::ContactConfig* CheckContactProperty::Contact() const {
    return Content::ResolveConfigRef(configGetter, NpcConfig);
}

bool CheckContactProperty::Check(const Engine::Dialogue::TaskContext&) {
    const Config::ContactConfig* config = Contact();
    if (!config || !itemUpdater) return false;
    // Goes through GetOrAddItem, so the test may itself create the contact; the checkers below use
    // GetItem and treat an absent contact as not met.
    auto* contact = itemUpdater->GetOrAddItem<VornChat::Contact::ItemContact>(config->Id);
    if (!contact) return false;
    return Engine::Dialogue::Compare(contact->QueryPropertyValue(PropertyType), CheckType, Value);
}

std::string CheckContactProperty::Info() const {
    const Config::ContactConfig* config = Contact();
    // Without a resolved config there is no name to show, so the text asks for a contact config
    // instead.
    if (!config) return "请指定联系人配置";
    return Engine::Format("{0}属性[{1}]{2}{3}", config->Name, Defined::EnumName(PropertyType),
                          Engine::Dialogue::CompareSymbol(CheckType), Value);
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnContactPropertyUpdatedSignal;
using BusinessLogic::Signals::OnSendFlowerSignal;
using BusinessLogic::VornChat::Contact::ItemContact;
using Defined::Condition::ITkConditionContactProperty;
using Defined::Condition::TkConditionSendFlower;

void TkConditionContactPropertyChecker::Run() {
    if (isMet) return;
    // Casts to the interface rather than to a record class, which lets four record classes share
    // this checker.
    const auto* record = GetCondition<ITkConditionContactProperty>();
    if (!record || !TargetNamed(record->GetTarget())) return;
    // Subscribed before the test, because a successful Check disposes the checker and must find
    // the handler to remove. In the other order a checker met here would stay subscribed.
    SubscribeSignal<OnContactPropertyUpdatedSignal>(this, &TkConditionContactPropertyChecker::OnPropertyChanged);
    Check();
}

// An update of any contact leads here; Check reads its own target again, so the signal's content
// is not needed.
void TkConditionContactPropertyChecker::OnPropertyChanged(const OnContactPropertyUpdatedSignal&) { Check(); }

void TkConditionContactPropertyChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<ITkConditionContactProperty>();
    const TK::GameBase::BaseConfig* target = record ? record->GetTarget() : nullptr;
    if (!target) return;
    const auto* contact = ItemGetter->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(target->Id);
    // No contact yet leaves the subscription in place, and the next property signal tests again.
    if (!contact) return;
    // With GreaterThanOrEqual and 50, a value of 49 keeps waiting and 50 reports. A later drop to
    // 40 changes nothing, since the checker is latched and unsubscribed.
    if (SatisfyNumericRelation(contact->QueryPropertyValue(record->GetPropertyType()), record->GetRelation(),
                               record->GetNum()))
        OnConditionMet();
}

void TkConditionContactPropertyChecker::Dispose() {
    UnsubscribeSignal<OnContactPropertyUpdatedSignal>(this, &TkConditionContactPropertyChecker::OnPropertyChanged);
}

// --- flowers ---

void TkConditionSendFlowerChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionSendFlower>();
    if (!record || !TargetNamed(record->Target.Get())) return;
    SubscribeSignal<OnSendFlowerSignal>(this, &TkConditionSendFlowerChecker::OnSendFlower);
    CheckInternal();
}

void TkConditionSendFlowerChecker::OnSendFlower(const OnSendFlowerSignal&) { CheckInternal(); }

void TkConditionSendFlowerChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionSendFlower>();
    // Record and target are used without a test: this runs only after Run has checked both,
    // directly or through the handler subscribed there.
    const auto* contact = ItemGetter->GetItem<ItemContact>(record->Target.Get()->Id);
    if (!contact) return;
    // With GreaterThan and 3, the third flower is not enough and the fourth is. A LessThan
    // condition can already hold inside Run, at a count of 0.
    if (SatisfyNumericRelation(contact->FlowerCount(), record->Relation, record->Num)) OnConditionMet();
}

void TkConditionSendFlowerChecker::Dispose() {
    // When the condition is met this runs inside the delivery of the same signal, before the
    // owner's callback.
    UnsubscribeSignal<OnSendFlowerSignal>(this, &TkConditionSendFlowerChecker::OnSendFlower);
}

// Each record class fills its own row, all four with the same maker. The macro names its variable
// by source line, so two registrations cannot share a line.
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionInteractionPoint, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionConfidence, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionTolerance, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionFavor, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionSendFlower, TkConditionSendFlowerChecker);

}  // namespace Brevant::Business::Condition

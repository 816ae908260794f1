#include "logic/contact/ContactConditions.h"

#include "definitions/defined/EnumName.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(CheckContactProperty);
ENGINE_INJECTABLE(CheckContactProperty);

bool CheckContactProperty::Check(const Engine::Dialogue::TaskContext&) {
    const Config::ContactConfig* config = NpcConfig.Get();
    if (!config || !itemUpdater) return false;
    auto* contact = itemUpdater->GetOrAddItem<VornChat::Contact::ItemContact>(config->Id);
    if (!contact) return false;
    return Engine::Dialogue::Compare(contact->QueryPropertyValue(PropertyType), CheckType, Value);
}

std::string CheckContactProperty::Info() const {
    const Config::ContactConfig* config = NpcConfig.Get();
    if (!config) return "请指定联系人配置";
    return Engine::Format("{0}属性[{1}]{2}{3}", config->Name, Defined::EnumName(PropertyType),
                          Engine::Dialogue::CompareSymbol(CheckType), Value);
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnContactPropertyUpdatedSignal;
using Defined::Condition::ITkConditionContactProperty;

void TkConditionContactPropertyChecker::Run() {
    if (isMet) return;
    SubscribeSignal<OnContactPropertyUpdatedSignal>(this, &TkConditionContactPropertyChecker::OnPropertyChanged);
    Check();
}

void TkConditionContactPropertyChecker::OnPropertyChanged(const OnContactPropertyUpdatedSignal&) { Check(); }

void TkConditionContactPropertyChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<ITkConditionContactProperty>();
    const TK::GameBase::BaseConfig* target = record ? record->GetTarget() : nullptr;
    if (!target) return;
    const auto* contact = ItemGetter->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(target->Id);
    if (!contact) return;
    if (SatisfyNumericRelation(contact->QueryPropertyValue(record->GetPropertyType()), record->GetRelation(),
                               record->GetNum()))
        OnConditionMet();
}

void TkConditionContactPropertyChecker::Dispose() {
    UnsubscribeSignal<OnContactPropertyUpdatedSignal>(this, &TkConditionContactPropertyChecker::OnPropertyChanged);
}

BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionInteractionPoint, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionConfidence, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionTolerance, TkConditionContactPropertyChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionFavor, TkConditionContactPropertyChecker);

}  // namespace Brevant::Business::Condition

#include "logic/condition/TkConditionPackChecker.h"

#include "logic/condition/TkConditionCheckerFactory.h"

namespace Brevant::Business::Condition {

using Defined::Condition::TkConditionPack;
using TK::GameBase::LogicalRelation;

void TkConditionPackChecker::Run() {
    if (isMet) return;
    const auto* pack = GetCondition<TkConditionPack>();
    Dispose();  // a repeated Run starts over instead of watching twice
    if (!pack) return;
    std::shared_ptr<TkConditionChecker> keep = weak_from_this().lock();
    for (const auto& record : pack->Conditions) {
        checkers.push_back(
            Factory->Create(record.get(), [this](TkConditionChecker& sub) { OnSubConditionMet(sub); }));
    }
    // A met pack has emptied its list, which ends the walk; a sub-checker may add nothing.
    for (std::size_t i = 0; i < checkers.size(); ++i) {
        std::shared_ptr<TkConditionChecker> sub = checkers[i];
        sub->Run();
        if (isMet) return;
    }
}

void TkConditionPackChecker::OnSubConditionMet(TkConditionChecker&) {
    if (isMet) return;
    const auto* pack = GetCondition<TkConditionPack>();
    bool met;
    if (pack && pack->Relation != LogicalRelation::And) {
        met = false;
        for (const auto& c : checkers) {
            if (c->IsMet()) {
                met = true;
                break;
            }
        }
    } else {
        met = true;
        for (const auto& c : checkers) met = met && c->IsMet();
    }
    if (met) OnConditionMet();
}

void TkConditionPackChecker::Dispose() {
    // Moved out first: a sub-checker's Dispose may reach back into this pack.
    std::vector<std::shared_ptr<TkConditionChecker>> subs = std::move(checkers);
    checkers.clear();
    for (const auto& c : subs) c->Dispose();
}

BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionPack, TkConditionPackChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionAlwaysMet, TkConditionAlwaysMetChecker);
BREVANT_REGISTER_CONDITION_CHECKER(Defined::Condition::TkConditionUnmet, TkConditionUnmetChecker);

}  // namespace Brevant::Business::Condition

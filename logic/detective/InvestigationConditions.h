#pragma once

// The investigation conditions, re-checked at every finished investigation:
// - a lead: the lead item of Target in State (a lead picked later is seen at the next finish);
//   a record naming no lead warns once and is never met;
// - a count: the owned leads that are Investigated, counted on the live list at each check,
//   against Num.

#include "framework/inventory/ItemsGetter.h"
#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/InvestigationSignals.h"

namespace Brevant::BusinessLogic::Detective {
class ItemLead;
}

namespace Brevant::Business::Condition {

class TkConditionInvestigationChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionInvestigationChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnFinished(const BusinessLogic::Signals::OnInvestigationFinishedSignal&) { CheckInternal(); }
};

class TkConditionInvestigationCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionInvestigationCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   TK::GameBase::ItemsGetter<BusinessLogic::Detective::ItemLead>& leads) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        allLeads = &leads;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnFinished(const BusinessLogic::Signals::OnInvestigationFinishedSignal&) { CheckInternal(); }

    TK::GameBase::IItemsGetter<BusinessLogic::Detective::ItemLead>* allLeads = nullptr;
};

}  // namespace Brevant::Business::Condition

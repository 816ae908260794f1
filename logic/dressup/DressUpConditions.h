#pragma once

// The dress-up condition of a contact: met when every enabled part (background, line,
// expression, cloth, tested in that order) of what the Target contact wears now is the record's
// part. Only the enabled parts' signals re-check it, for any contact; a record with no part
// enabled is met in Run. A contact not owned, or wearing nothing of a part (no room setting),
// is not met yet. A record naming no contact warns once and is never met.

#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/RoomSignals.h"

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {
class ContactsDressUp;
}

namespace Brevant::Business::Condition {

class TkConditionDressUpChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionDressUpChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        contactsDressUp = &dressUp;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnBackground(const BusinessLogic::Signals::OnDressUpBackgroundSignal&) { CheckInternal(); }
    void OnExpression(const BusinessLogic::Signals::OnDressUpExpressionSignal&) { CheckInternal(); }
    void OnLine(const BusinessLogic::Signals::OnDressUpLineSignal&) { CheckInternal(); }
    void OnCloth(const BusinessLogic::Signals::OnDressUpClothSignal&) { CheckInternal(); }

    BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp* contactsDressUp = nullptr;
};

}  // namespace Brevant::Business::Condition

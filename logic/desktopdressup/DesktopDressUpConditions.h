#pragma once

// The desktop dress-up condition: met when every enabled part (background, line, portrait,
// portrait box, tested in that order) of the desktop now is the record's part; a part never
// chosen is the setting's default. Only the enabled parts' save signals re-check it; a record
// with no part enabled is met in Run.

#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/DesktopDressUpSignals.h"

namespace Brevant::BusinessLogic::DesktopDressUp {
class DesktopDressUp;
}

namespace Brevant::Business::Condition {

class TkConditionDesktopDressUpChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionDesktopDressUpChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::DesktopDressUp::DesktopDressUp& dressUp) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        desktopDressUp = &dressUp;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnBackground(const BusinessLogic::Signals::OnSaveDesktopBackgroundSignal&) { CheckInternal(); }
    void OnLine(const BusinessLogic::Signals::OnSaveDesktopLineSignal&) { CheckInternal(); }
    void OnPortrait(const BusinessLogic::Signals::OnSaveDesktopPortraitSignal&) { CheckInternal(); }
    void OnPortraitBox(const BusinessLogic::Signals::OnSaveDesktopPortraitBoxSignal&) { CheckInternal(); }

    BusinessLogic::DesktopDressUp::DesktopDressUp* desktopDressUp = nullptr;
};

}  // namespace Brevant::Business::Condition

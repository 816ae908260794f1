/*
 * Decides whether the desktop matches a condition record and reports it through OnConditionMet.
 * Run subscribes to the save signals of the enabled parts and then checks once; each later save
 * reaches CheckInternal through its handler, which tests all enabled parts anew against
 * DesktopDressUp. No partial result is kept between checks. Dispose ends the subscriptions.
 */
#include "logic/desktopdressup/DesktopDressUpConditions.h"

#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/desktopdressup/DesktopDressUp.h"

namespace Brevant::Business::Condition {

namespace Sig = BusinessLogic::Signals;
using Defined::Condition::TkConditionDesktopDressUp;
using TK::GameBase::BaseConfig;

void TkConditionDesktopDressUpChecker::Run() {
    // A condition that is already met needs no subscriptions.
    if (isMet) return;
    const auto* record = GetCondition<TkConditionDesktopDressUp>();
    if (!record) return;
    if (record->BackgroundEnabled)
        SubscribeSignal<Sig::OnSaveDesktopBackgroundSignal>(this,
                                                            &TkConditionDesktopDressUpChecker::OnBackground);
    if (record->LineEnabled)
        SubscribeSignal<Sig::OnSaveDesktopLineSignal>(this, &TkConditionDesktopDressUpChecker::OnLine);
    if (record->PortraitEnabled)
        SubscribeSignal<Sig::OnSaveDesktopPortraitSignal>(this,
                                                          &TkConditionDesktopDressUpChecker::OnPortrait);
    if (record->PortraitBoxEnabled)
        SubscribeSignal<Sig::OnSaveDesktopPortraitBoxSignal>(
            this, &TkConditionDesktopDressUpChecker::OnPortraitBox);
    // The signals report only later saves, so a desktop that already matches is caught here.
    CheckInternal();
}

void TkConditionDesktopDressUpChecker::CheckInternal() {
    if (isMet) return;
    // Used without a null test: CheckInternal is reached only after Run has found the record.
    const auto* record = GetCondition<TkConditionDesktopDressUp>();
    // A part the desktop cannot show (no record, no default) never matches.
    const auto shows = [](const BaseConfig* shown, const BaseConfig* asked) {
        // Records are compared by address, not by content. Without the first test, a missing part
        // and an unset record reference would both be null and count as a match.
        return shown && shown == asked;
    };
    if (record->BackgroundEnabled && !shows(desktopDressUp->LoadBg(), record->Background.Get())) return;
    if (record->LineEnabled && !shows(desktopDressUp->LoadLine(), record->Line.Get())) return;
    if (record->PortraitEnabled && !shows(desktopDressUp->LoadPortrait(), record->Portrait.Get())) return;
    if (record->PortraitBoxEnabled && !shows(desktopDressUp->LoadPortraitBox(), record->PortraitBox.Get()))
        return;
    // Reached only when no enabled part differs. With background and line enabled and only the
    // background matching, the line test returns; saving the right line later runs the whole check
    // again and arrives here.
    OnConditionMet();
}

void TkConditionDesktopDressUpChecker::Dispose() {
    // All four are dropped whatever the record enables, although Run may have subscribed to fewer
    // or to none.
    UnsubscribeSignal<Sig::OnSaveDesktopBackgroundSignal>(this,
                                                          &TkConditionDesktopDressUpChecker::OnBackground);
    UnsubscribeSignal<Sig::OnSaveDesktopLineSignal>(this, &TkConditionDesktopDressUpChecker::OnLine);
    UnsubscribeSignal<Sig::OnSaveDesktopPortraitSignal>(this, &TkConditionDesktopDressUpChecker::OnPortrait);
    UnsubscribeSignal<Sig::OnSaveDesktopPortraitBoxSignal>(this,
                                                           &TkConditionDesktopDressUpChecker::OnPortraitBox);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionDesktopDressUp, TkConditionDesktopDressUpChecker);

}  // namespace Brevant::Business::Condition

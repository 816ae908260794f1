/*
 * Announces the device clock as calibrated as soon as it is initialised, and supplies the weekend
 * test that serves as the holiday rule.
 */
#include "logic/clock/SimpleDateTime.h"

#include "definitions/defined/Signals.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

bool IsWeekend(Engine::DateTime date) {
    const Engine::DayOfWeek day = date.DayOfWeek();
    return day == Engine::DayOfWeek::Saturday || day == Engine::DayOfWeek::Sunday;
}

void SimpleDateTime::Initialize() {
    // Without an injected bus, nothing is announced.
    if (signalBus) signalBus->Fire(Defined::Signals::OnTimeCalibratedSignal(this));
}

bool SimpleDateTime::IsHoliday(Engine::DateTime date) const { return IsWeekend(date); }

}  // namespace Brevant::BusinessLogic::DateTimeUtils

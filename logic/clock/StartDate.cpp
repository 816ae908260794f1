/*
 * Records the clock's time once; later calls leave it unchanged.
 */
#include "logic/clock/StartDate.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

void StartDate::InitializeIfNecessary() {
    if (hasInit) return;
    hasInit = true;
    startDateTime = dateTime->Now();
}

}  // namespace Brevant::BusinessLogic::DateTimeUtils

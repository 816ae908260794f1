/*
 * Switches the debug console on for the reserved reward id or an accepted code, and returns
 * whether the input was taken.
 */
#include "logic/customreward/CustomRewardExchanger.h"

namespace Brevant::BusinessLogic::CustomReward {

bool CustomRewardExchanger::TryToExchange(std::int32_t rewardId, std::int32_t) {
    if (debugConsoleId == 0 || rewardId != debugConsoleId) return false;
    // The reserved id counts as handled even without a console.
    if (debugConsole) debugConsole->SwitchOn();
    return true;
}

bool CustomRewardExchanger::TryAccessCode(std::string_view code) {
    if (!debugConsole || !debugConsole->IsAccessCode(code)) return false;
    debugConsole->SwitchOn();
    return true;
}

}  // namespace Brevant::BusinessLogic::CustomReward

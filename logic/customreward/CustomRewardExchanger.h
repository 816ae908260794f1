#pragma once

#include <cstdint>
#include <string_view>

#include "platform/di/BindingId.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::CustomReward {

// The debug console as the exchanger sees it; bound only in builds that have a console.
class IDebugConsoleSwitch {
    ENGINE_TYPE(IDebugConsoleSwitch)
    virtual ~IDebugConsoleSwitch() = default;
    // Initialises the console and enables its opening trigger from now on.
    virtual void SwitchOn() = 0;
    // Whether a code typed into the redeem dialog is the testers' access code (never logged).
    virtual bool IsAccessCode(std::string_view code) const = 0;
};

// Consumes the reserved reward id that switches the debug console on. The id is the setting
// "DebugConsoleId" (unbound or 0: nothing is reserved). Reached only from the redeem-code path, with a
// reward the server's reply confirmed, never from local input. Without a console the id is
// still consumed and nothing is switched on.
class CustomRewardExchanger {
    ENGINE_TYPE(CustomRewardExchanger)
    virtual ~CustomRewardExchanger() = default;
    void Construct(Engine::Id<std::int32_t, "DebugConsoleId"> reservedId, IDebugConsoleSwitch* console) {
        debugConsoleId = reservedId.value;
        debugConsole = console;
    }

    // True when the id is the reserved one and has been consumed; the count is not used.
    bool TryToExchange(std::int32_t rewardId, std::int32_t count);
    // The testers' access code typed into the redeem dialog switches the console on; false
    // (nothing done) for any other code, and always in a build without a console or without
    // its setting.
    bool TryAccessCode(std::string_view code);

private:
    std::int32_t debugConsoleId = 0;
    IDebugConsoleSwitch* debugConsole = nullptr;
};

}  // namespace Brevant::BusinessLogic::CustomReward

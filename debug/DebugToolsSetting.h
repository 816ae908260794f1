#pragma once

// The testers' way into the developer tools, a settings asset read only by developer builds
// (content/developer/DebugToolsSetting.json; a shipped package leaves that folder out): the
// redeem dialog's access code and the reward id reserved for the console. Without the asset,
// or with an empty code, the access code is off; without it no reward id is reserved.

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::UI::Debugging {

class DebugToolsSetting {
    ENGINE_TYPE(DebugToolsSetting)
    virtual ~DebugToolsSetting() = default;

    std::int32_t DebugConsoleId = 0;
    // Compared without regard to case; never logged.
    std::string DebugAccessCode;

    static void DescribeType(Engine::TypeBuilder<DebugToolsSetting>& t) {
        t.Field("DebugConsoleId", &DebugToolsSetting::DebugConsoleId).Field("DebugAccessCode", &DebugToolsSetting::DebugAccessCode);
    }
};

}  // namespace Brevant::UI::Debugging

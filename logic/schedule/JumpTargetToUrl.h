#pragma once

// The in-game link the phone shell's app launcher opens for a jump target (where a schedule, a
// tip or a button leads). SpecialChatRoom has no link.

#include <optional>
#include <string>

#include "definitions/defined/Enums.h"

namespace Brevant::BusinessLogic::Schedule {

class JumpTargetToUrl {
public:
    // The link, or none with the error "没有配置{0}的Url" naming the target.
    static std::optional<std::string> Convert(Defined::JumpTarget target);
};

}  // namespace Brevant::BusinessLogic::Schedule

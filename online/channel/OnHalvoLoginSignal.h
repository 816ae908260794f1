#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Support::Channel::Signals {

// A login at the publisher ended; UserId is set only on success.
struct OnHalvoLoginSignal {
    ENGINE_STRUCT(OnHalvoLoginSignal)
    bool Success = false;
    std::string UserId;
    static void DescribeType(Engine::TypeBuilder<OnHalvoLoginSignal>& t) {
        t.Field("Success", &OnHalvoLoginSignal::Success);
        t.Field("UserId", &OnHalvoLoginSignal::UserId);
    }
};

}  // namespace Brevant::Support::Channel::Signals

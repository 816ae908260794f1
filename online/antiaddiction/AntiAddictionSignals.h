#pragma once

#include "platform/reflection/Type.h"

namespace Brevant::Support::AntiAddiction {

// A minor's play must stop now (the time-window policy refused).
struct OnAntiAddictionStopPlaySignal {
    ENGINE_STRUCT(OnAntiAddictionStopPlaySignal)
    static void DescribeType(Engine::TypeBuilder<OnAntiAddictionStopPlaySignal>&) {}
};

}  // namespace Brevant::Support::AntiAddiction

namespace Brevant::Support::Channel::Signals {

// The player is a minor: the game is not for them.
struct OnUnderAgeSignal {
    ENGINE_STRUCT(OnUnderAgeSignal)
    static void DescribeType(Engine::TypeBuilder<OnUnderAgeSignal>&) {}
};

// The real-name status could not be checked (nothing fires it in this build).
struct OnCheckRealNameFailedSignal {
    ENGINE_STRUCT(OnCheckRealNameFailedSignal)
    static void DescribeType(Engine::TypeBuilder<OnCheckRealNameFailedSignal>&) {}
};

}  // namespace Brevant::Support::Channel::Signals

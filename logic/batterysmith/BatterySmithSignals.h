#pragma once

// Signals of the battery smith.

#include <cstdint>

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic {

// The assemble timer finished.
struct OnBatterySmithCanClaimSignal {
    ENGINE_STRUCT(OnBatterySmithCanClaimSignal)
};

// The speed-up cool-down finished.
struct OnBatterySmithCanSpeedUpSignal {
    ENGINE_STRUCT(OnBatterySmithCanSpeedUpSignal)
};

// Seconds taken off the assemble timer.
struct OnBatterySmithSpeedUpSignal {
    ENGINE_STRUCT(OnBatterySmithSpeedUpSignal)
    explicit OnBatterySmithSpeedUpSignal(std::int32_t timeConsumed = {}) : TimeConsumed(timeConsumed) {}
    std::int32_t TimeConsumed = 0;
};

// Declared with no payload; nothing fires it.
struct OnBatterySmithPeriodVipExpiredSignal {
    ENGINE_STRUCT(OnBatterySmithPeriodVipExpiredSignal)
};

// Declared with no payload; nothing fires it.
struct OnBatterySmithPermVipRetiredSignal {
    ENGINE_STRUCT(OnBatterySmithPermVipRetiredSignal)
};

// Declared with no payload; nothing fires it.
struct OnBatterySmithVipPurchasedSignal {
    ENGINE_STRUCT(OnBatterySmithVipPurchasedSignal)
};

// Declares the signals above on the bus, with their options.
void DeclareBatterySmithSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic

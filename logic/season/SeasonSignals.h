#pragma once

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Season {

// The season battery pack on offer changed.
struct OnSeasonHpPackChangedSignal {
    ENGINE_STRUCT(OnSeasonHpPackChangedSignal)
};

// Declares the signals above on the bus, with their options.
void DeclareSeasonSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::Season

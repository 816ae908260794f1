#pragma once

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::GameStatistics::Signals {

// The season battery-pack dialog was shown.
struct OnCheckSeasonHpCommoditySignal {
    ENGINE_STRUCT(OnCheckSeasonHpCommoditySignal)
};

// Declared with no payload; nothing fires it.
struct VuDaduzUvorizoZozirIvaDedodi {
    ENGINE_STRUCT(VuDaduzUvorizoZozirIvaDedodi)
};

// Declares the signals above on the bus, with their options.
void DeclareGameStatisticsSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::GameStatistics::Signals

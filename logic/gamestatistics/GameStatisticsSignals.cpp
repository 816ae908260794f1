/*
 * Declares two payload-free signal types on the bus it is given, passing no options and keeping no
 * state.
 */
#include "logic/gamestatistics/GameStatisticsSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::GameStatistics::Signals {

void DeclareGameStatisticsSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<VuDaduzUvorizoZozirIvaDedodi>();
    bus.DeclareSignal<OnCheckSeasonHpCommoditySignal>();
}

}  // namespace Brevant::BusinessLogic::GameStatistics::Signals

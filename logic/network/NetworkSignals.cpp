/*
 * Registers the network state change signal on the bus the caller passes in.
 */
#include "logic/network/NetworkSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Network {

void DeclareNetworkSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnNetworkStateChangedSignal>();
}

}  // namespace Brevant::BusinessLogic::Network

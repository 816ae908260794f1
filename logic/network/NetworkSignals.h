#pragma once

#include "definitions/defined/Enums.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Network {

struct OnNetworkStateChangedSignal {
    ENGINE_STRUCT(OnNetworkStateChangedSignal)
    explicit OnNetworkStateChangedSignal(Brevant::Defined::NetworkState state = {}) : State(state) {}
    Brevant::Defined::NetworkState State = Brevant::Defined::NetworkState::NoNetwork;
};

// Declares the signals above on the bus, with their options.
void DeclareNetworkSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::Network

#pragma once

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Signals {

// Declares the signals of this namespace on the bus: 71 with the default option, 11 that
// may fire without subscriber.
void DeclareBusinessLogicSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::Signals

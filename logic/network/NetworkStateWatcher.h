#pragma once

// Polls the device's reachability once a second of unscaled time (the first reading a second
// after the container initialised it) and announces every change as OnNetworkStateChangedSignal.
// The state starts as NoNetwork, so a device without a network at the first reading announces
// nothing. No one listens to the signal yet: the bus warns about it.

#include "definitions/defined/Enums.h"
#include "platform/di/Initializable.h"
#include "platform/net/NetworkReachability.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Network {

class NetworkStateWatcher final : public Engine::IInitializable {
    ENGINE_TYPE(NetworkStateWatcher, Engine::IInitializable)
public:
    NetworkStateWatcher() = default;
    ~NetworkStateWatcher() override;
    void Construct(Engine::SignalBus& bus) { signalBus = &bus; }

    // Starts the polling routine (on the current routine scheduler) for the life of the run.
    void Initialize() override;

    Defined::NetworkState NetworkState() const { return networkState; }
    // A different value is stored, logged and announced.
    void SetNetworkState(Defined::NetworkState state);

    // None, Carrier, LocalNetwork -> NoNetwork, MobileNetwork, WifiNetwork.
    static Defined::NetworkState FromReachability(Engine::NetworkReachability reachability);
    // One reading, as the routine takes it every second.
    void Poll() { SetNetworkState(FromReachability(Engine::GetNetworkReachability())); }

private:
    Engine::SignalBus* signalBus = nullptr;
    Defined::NetworkState networkState = Defined::NetworkState::NoNetwork;
    Engine::RoutineHandle routine;
};

}  // namespace Brevant::BusinessLogic::Network

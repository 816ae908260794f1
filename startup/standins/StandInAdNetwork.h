#pragma once

// A local game has no channel service to play rewarded videos: this stand-in network plays them
// on the simulated ad network of the device layer, answering on later frames as the channel's
// service would, through the same two result signals. Tests script its next load or play.

#include <memory>

#include "online/ads/AdsController.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/RewardedVideoSdk.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Installers::StandIns {

class StandInAdNetwork {
    ENGINE_TYPE(StandInAdNetwork)
public:
    StandInAdNetwork();
    virtual ~StandInAdNetwork();
    void Construct(Engine::SignalBus& signalBus);

    Engine::RewardedVideoSdk& Sdk() { return *sdk_; }

private:
    Engine::NativeBridge bridge_;
    std::unique_ptr<Engine::NativeBridgePump> pump_;
    std::unique_ptr<Engine::RewardedVideoSdk> sdk_;
    Engine::SignalBus* signalBus_ = nullptr;
};

class StandInAdsPlayerFactory final : public Support::HuaWei::HmsAdsPlayerFactory {
    ENGINE_TYPE(StandInAdsPlayerFactory, Support::HuaWei::HmsAdsPlayerFactory)
public:
    void Construct(StandInAdNetwork& network) { network_ = &network; }
    std::unique_ptr<Support::HuaWei::IHmsAdsPlayer> Create() override;

private:
    StandInAdNetwork* network_ = nullptr;
};

}  // namespace Brevant::Installers::StandIns

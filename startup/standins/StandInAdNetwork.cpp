/*
 * Plays rewarded ads on a simulated SDK and reports the outcome through the channel's two result
 * signals. A player made by the factory passes its unit id to the network's SDK, whose events come
 * back to the listener set in Construct and are turned into signals there. Construct therefore has
 * to run before the first load or play. Players and factory keep plain pointers to the network,
 * which must outlive them.
 */
#include "startup/standins/StandInAdNetwork.h"

#include "framework/logging/TKLog.h"
#include "online/channel/ChannelSignals.h"
#include "platform/app/Application.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInAdNetwork);
ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInAdsPlayerFactory);

namespace Brevant::Installers::StandIns {

namespace Signals = Support::Channel::Signals;

namespace {

class StandInAdsPlayer final : public Support::Ads::AdsUnitPlayer<Support::HuaWei::IHmsAdsPlayer> {
public:
    explicit StandInAdsPlayer(StandInAdNetwork& network) : network_(&network) {}
    void Load() override {
        TK::TKLog::LogInfo("[StandInAdsPlayer]加载激励广告：{0}", config_.ToString());
        network_->Sdk().Load(config_.UnitId);
    }
    void Play() override {
        TK::TKLog::LogInfo("[StandInAdsPlayer]播放激励广告：{0}", config_.ToString());
        network_->Sdk().Show(config_.UnitId);
    }

private:
    StandInAdNetwork* network_;
};

}  // namespace

StandInAdNetwork::StandInAdNetwork() : sdk_(std::make_unique<Engine::RewardedVideoSdk>("stand-in", bridge_)) {
    // Answers reach the game early in the frame, as the channel's would.
    if (Engine::Application* app = Engine::Application::TryCurrent()) {
        // Made only when an application is running, because the pump needs its loop.
        pump_ = std::make_unique<Engine::NativeBridgePump>(app->Loop(), bridge_);
    }
    sdk_->Initialize("stand-in-app");
}

// The listener captures this, so it is removed before the members go.
StandInAdNetwork::~StandInAdNetwork() { sdk_->SetListener({}); }

void StandInAdNetwork::Construct(Engine::SignalBus& signalBus) {
    signalBus_ = &signalBus;
    sdk_->SetListener([this](const Engine::AdEvent& event) {
        switch (event.type) {
            case Engine::AdEventType::Loaded:
            case Engine::AdEventType::LoadFailed:
                // Both load outcomes share one signal: true for Loaded, false for LoadFailed.
                signalBus_->Fire(Signals::OnHmsLoadedRewardAdSignal{event.type == Engine::AdEventType::Loaded});
                break;
            case Engine::AdEventType::ShowFailed:
                signalBus_->Fire(Signals::OnHmsPlayedRewardAdSignal{false});
                break;
            case Engine::AdEventType::Closed:
                // The play's result is known only at closing: an ad closed without its reward
                // reports false, just like one that failed to show.
                signalBus_->Fire(Signals::OnHmsPlayedRewardAdSignal{event.rewarded});
                break;
            default:
                break;
        }
    });
}

std::unique_ptr<Support::HuaWei::IHmsAdsPlayer> StandInAdsPlayerFactory::Create() {
    return std::make_unique<StandInAdsPlayer>(*network_);
}

}  // namespace Brevant::Installers::StandIns

#pragma once

// A rewarded-video player over the ad network stand-in, and the ad card that sells a commodity
// for one video, for tests: load, then play; a play rewarded to the end delivers the commodity
// through PurchaseHistory::OnPurchased (id, 1); a failed load or play, or a video closed early,
// delivers nothing; a closed ad-day gate loads nothing. The stand-in answers on later pumps of
// its bridge.

#include <cstdint>
#include <string>
#include <utility>

#include "definitions/interfaces/IAdsPlayer.h"
#include "logic/ads/CrazyAds.h"
#include "logic/commodity/PurchaseHistory.h"
#include "platform/device/RewardedVideoSdk.h"

namespace Brevant::BusinessLogic::Testing {

class SdkAdsPlayer final : public Defined::Interfaces::IAdsPlayer {
    ENGINE_TYPE(SdkAdsPlayer, Defined::Interfaces::IAdsPlayer)
public:
    explicit SdkAdsPlayer(Engine::RewardedVideoSdk& sdk) : sdk_(&sdk) {
        sdk_->SetListener([this](const Engine::AdEvent& event) { OnEvent(event); });
    }
    ~SdkAdsPlayer() override { sdk_->SetListener({}); }

    void Initialize(const Defined::Ads::AdsUnitConfig& unit) override { unit_ = unit; }
    const Defined::Ads::AdsUnitConfig& Config() const override { return unit_; }
    bool IsReadyToPlay() const override { return sdk_->IsReady(unit_.UnitId); }
    void Load(Callback callback) override {
        onLoad_ = std::move(callback);
        sdk_->Load(unit_.UnitId);
    }
    void Play(Callback callback) override {
        onPlay_ = std::move(callback);
        sdk_->Show(unit_.UnitId);
    }

private:
    void OnEvent(const Engine::AdEvent& event) {
        using Engine::AdEventType;
        switch (event.type) {
            case AdEventType::Loaded:
            case AdEventType::LoadFailed:
                if (auto done = std::exchange(onLoad_, {})) done(event.type == AdEventType::Loaded, unit_);
                break;
            case AdEventType::ShowFailed:
            case AdEventType::Closed:
                if (auto done = std::exchange(onPlay_, {})) done(event.type == AdEventType::Closed && event.rewarded, unit_);
                break;
            default:
                break;
        }
    }

    Engine::RewardedVideoSdk* sdk_;
    Defined::Ads::AdsUnitConfig unit_;
    Callback onLoad_;
    Callback onPlay_;
};

struct RewardedVideoCard {
    Defined::Interfaces::IAdsPlayer& player;
    Commodity::PurchaseHistory& history;
    std::int32_t commodityId = 0;
    Ads::CrazyAds* gate = nullptr;  // asked before each load, as the shop's card does

    void Watch() {
        if (gate && !gate->CanAdsWorkProperly()) return;  // counts as a failed load
        player.Load([this](bool loaded, const Defined::Ads::AdsUnitConfig&) {
            if (!loaded) return;
            player.Play([this](bool rewarded, const Defined::Ads::AdsUnitConfig&) {
                if (rewarded) history.OnPurchased(commodityId, 1);
            });
        });
    }
};

}  // namespace Brevant::BusinessLogic::Testing

#pragma once

// Rewarded-video ads: one player per reward kind, built from the ads configuration of the
// active channel. Loading and playing end with signals (OnHmsLoadedRewardAdSignal,
// OnHmsPlayedRewardAdSignal), never with return values. This build plays through the channel's
// service (HmsAdsPlayer); the development player, the second network (plan B) and the third
// network's bridge are built and not bound.

#include <map>
#include <memory>
#include <string>

#include "definitions/channel/AdsChannelConfig.h"
#include "definitions/channel/ChannelId.h"
#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine
namespace Brevant::Config {
class RemoteConfig;
}

namespace Brevant::Support::Ads {

// What every player keeps, whichever network it plays on: the unit it was initialised with.
template <class Player>
class AdsUnitPlayer : public Player {
public:
    const Defined::Ads::AdsUnitConfig& Config() const override { return config_; }
    void Initialize(const Defined::Ads::AdsUnitConfig& config) override { config_ = config; }

protected:
    Defined::Ads::AdsUnitConfig config_;
};

}  // namespace Brevant::Support::Ads

namespace Brevant::Support::HuaWei {

class HmsApi;

class IHmsAdsPlayer {
    ENGINE_TYPE(IHmsAdsPlayer)
    virtual ~IHmsAdsPlayer() = default;
    virtual const Defined::Ads::AdsUnitConfig& Config() const = 0;
    virtual void Initialize(const Defined::Ads::AdsUnitConfig& config) = 0;
    virtual void Load() = 0;
    virtual void Play() = 0;
};

// Plays through the channel's helper. A native call that throws is answered at once with the
// signal's failure (no answer would follow it).
class HmsAdsPlayer final : public Ads::AdsUnitPlayer<IHmsAdsPlayer> {
    ENGINE_TYPE(HmsAdsPlayer, IHmsAdsPlayer)
    void Construct(HmsApi& hmsApi, Engine::SignalBus& signalBus) {
        hmsApi_ = &hmsApi;
        signalBus_ = &signalBus;
    }
    void Load() override;
    void Play() override;

private:
    HmsApi* hmsApi_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
};

// Development substitute: reports success at once.
class HmsAdsPlayerDev final : public Ads::AdsUnitPlayer<IHmsAdsPlayer> {
    ENGINE_TYPE(HmsAdsPlayerDev, IHmsAdsPlayer)
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }
    void Load() override;
    void Play() override;

private:
    Engine::SignalBus* signalBus_ = nullptr;
};

// Makes an HmsAdsPlayer injected by the container (never a development player).
class HmsAdsPlayerFactory {
    ENGINE_TYPE(HmsAdsPlayerFactory)
    virtual ~HmsAdsPlayerFactory() = default;
    void Construct(Engine::Container& container) { container_ = &container; }
    // Without the channel's service (a local game) a stand-in network makes its own players.
    virtual std::unique_ptr<IHmsAdsPlayer> Create();

private:
    Engine::Container* container_ = nullptr;
};

}  // namespace Brevant::Support::HuaWei

namespace Brevant::Support::Ads {

// Created at start; filled by Initialize when the player enters the game: the remote
// configuration's ads section when it has been parsed, else the build channel's entry; with
// neither, one warning and no player. TryGetPlayer makes the channel's reward-ad object again
// on every success ("createRewardAd"), as its helper needs before loading or playing; a game
// without the channel's service plays through its player factory alone.
class AdsController {
    ENGINE_TYPE(AdsController)
    virtual ~AdsController() = default;
    void Construct(const Defined::Ads::AdsChannelConfig* adsConfig, HuaWei::HmsApi* hmsApi,
                   Config::RemoteConfig* remoteConfig, HuaWei::HmsAdsPlayerFactory* factory) {
        adsConfig_ = adsConfig;
        hmsApi_ = hmsApi;
        remoteConfig_ = remoteConfig;
        factory_ = factory;
    }

    void Initialize();
    bool TryGetPlayer(Defined::AdsUnitType unitType, HuaWei::IHmsAdsPlayer*& player);

    const Defined::Ads::AdsChannelConfig* ActiveConfig() const { return adsConfig_; }
    std::size_t PlayerCount() const { return players_.size(); }

private:
    const Defined::Ads::AdsChannelConfig* adsConfig_ = nullptr;
    HuaWei::HmsApi* hmsApi_ = nullptr;
    Config::RemoteConfig* remoteConfig_ = nullptr;
    HuaWei::HmsAdsPlayerFactory* factory_ = nullptr;
    std::map<Defined::AdsUnitType, std::unique_ptr<HuaWei::IHmsAdsPlayer>> players_;
    bool warned_ = false;
};

// The third network's bridge (no caller in this build).
class AdsApi {
    ENGINE_TYPE(AdsApi)
    static constexpr const char* kJavaClass = "com.tovarek.brevant.helper.AdsApi";
    virtual ~AdsApi() = default;
    Engine::Status Init(const Defined::Ads::AdsChannelConfig& config);
};

}  // namespace Brevant::Support::Ads

namespace Brevant::Support::Ads::PlanB {

// The second network's helper: unlike the other bridges, each call makes a new native object
// of the class and calls an instance method on it. Its answers go to the publisher receiver.
class AdsApiPlanB {
    ENGINE_TYPE(AdsApiPlanB)
    static constexpr const char* kJavaClass = "com.tovarek.brevant.helper.GdtApi";
    virtual ~AdsApiPlanB() = default;
    Engine::Status Init(const std::string& appId);
    Engine::Status CreateRewardVideoAd(const std::string& unitId);
    Engine::Status LoadAd();
    Engine::Status PlayAd();

private:
    static Engine::Status Call(std::string_view method, const std::string* argument);
};

class IAdsPlayerPlanB {
    ENGINE_TYPE(IAdsPlayerPlanB)
    virtual ~IAdsPlayerPlanB() = default;
    virtual const Defined::Ads::AdsUnitConfig& Config() const = 0;
    virtual void Initialize(const Defined::Ads::AdsUnitConfig& config) = 0;
    virtual void Load() = 0;
    virtual void Play() = 0;
};

class AdsPlayerPlanB final : public AdsUnitPlayer<IAdsPlayerPlanB> {
    ENGINE_TYPE(AdsPlayerPlanB, IAdsPlayerPlanB)
    void Construct(AdsApiPlanB& api) { api_ = &api; }
    void Load() override;
    void Play() override;

private:
    AdsApiPlanB* api_ = nullptr;
};

class AdsPlayerPlanBDev final : public AdsUnitPlayer<IAdsPlayerPlanB> {
    ENGINE_TYPE(AdsPlayerPlanBDev, IAdsPlayerPlanB)
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }
    void Load() override;
    void Play() override;

private:
    Engine::SignalBus* signalBus_ = nullptr;
};

class AdsPlayerPlanBFactory {
    ENGINE_TYPE(AdsPlayerPlanBFactory)
    virtual ~AdsPlayerPlanBFactory() = default;
    void Construct(Engine::Container& container) { container_ = &container; }
    std::unique_ptr<IAdsPlayerPlanB> Create();

private:
    Engine::Container* container_ = nullptr;
};

}  // namespace Brevant::Support::Ads::PlanB

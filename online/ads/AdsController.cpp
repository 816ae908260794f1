/*
 * Plays reward ads through two separate bridges, HMS and a second one reached through a Java
 * helper class, and reports outcomes as signals on the bus. AdsController picks a configuration,
 * builds one HMS player per ad unit type, and lends these players out by type, so Initialize must
 * run before TryGetPlayer can find anything. The HMS and PlanB players pass load and play on to
 * their API objects, while the Dev variants touch no ad API and fire a success signal at once.
 * Failed calls come back as a Status and are logged here instead of being thrown.
 */
#include "online/ads/AdsController.h"

#include "config/RemoteConfig.h"
#include "framework/logging/TKLog.h"
#include "online/channel/ChannelSignals.h"
#include "online/hms/HmsApi.h"
#include "platform/device/JavaClass.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support::HuaWei {

using TK::TKLog;
namespace Signals = Channel::Signals;

void HmsAdsPlayer::Load() {
    TKLog::LogInfo("[HmsAdsPlayer]加载激励广告：{0}", config_.ToString());
    // The status tells only whether the request went out. When it did not, the failure signal is
    // fired here so that listeners waiting for a load result still get one; when it did, nothing
    // is fired from this method.
    if (Engine::Status sent = hmsApi_->LoadRewardAd(); !sent) {
        TKLog::LogWarning("[HmsAdsPlayer]{0}", sent.ErrorText());
        signalBus_->Fire(Signals::OnHmsLoadedRewardAdSignal{false});
    }
}

void HmsAdsPlayer::Play() {
    TKLog::LogInfo("[HmsAdsPlayer]播放激励广告：{0}", config_.ToString());
    if (Engine::Status sent = hmsApi_->PlayRewardAd(); !sent) {
        TKLog::LogWarning("[HmsAdsPlayer]{0}", sent.ErrorText());
        signalBus_->Fire(Signals::OnHmsPlayedRewardAdSignal{false});
    }
}

// The signal fires synchronously inside the call, so a listener can run before Load returns.
void HmsAdsPlayerDev::Load() {
    TKLog::LogInfo("[HmsAdsPlayerDev]加载激励广告：{0}", config_.ToString());
    signalBus_->Fire(Signals::OnHmsLoadedRewardAdSignal{true});
}

void HmsAdsPlayerDev::Play() {
    TKLog::LogInfo("[HmsAdsPlayerDev]播放激励广告：{0}", config_.ToString());
    signalBus_->Fire(Signals::OnHmsPlayedRewardAdSignal{true});
}

// The container supplies the dependencies, but the player has no ad unit yet: the caller must call
// Initialize(unit) on it before use.
std::unique_ptr<IHmsAdsPlayer> HmsAdsPlayerFactory::Create() {
    return container_->Instantiate<HmsAdsPlayer>();
}

}  // namespace Brevant::Support::HuaWei

namespace Brevant::Support::Ads {

using TK::TKLog;

void AdsController::Initialize() {
    if (remoteConfig_) {
        // A remote configuration wins over the one already held; a null result leaves that one in
        // place. Only the pointer is stored, so the object must outlive its use here.
        if (const Defined::Ads::AdsChannelConfig* remote = remoteConfig_->GetAdsConfig()) adsConfig_ = remote;
    }
    // Clearing before the early returns means a repeated call never leaves players from a former
    // configuration. It also destroys them, so pointers obtained from TryGetPlayer must not be
    // kept across Initialize.
    players_.clear();
    if (!adsConfig_) {
        // The flag limits this warning to once per controller, however often Initialize runs.
        if (!warned_) TKLog::LogWarning("[AdsController]no ads configuration for this channel; no ad will play");
        warned_ = true;
        return;
    }
    TKLog::LogInfo("[AdsController]Initialize:{0}", adsConfig_->ToString());
    if (!factory_) {
        TKLog::LogWarning("[AdsController]no ad service in this build; no ad will play");
        return;
    }
    if (hmsApi_) {
        if (Engine::Status sent = hmsApi_->InitAds(); !sent) TKLog::LogWarning("[AdsController]{0}", sent.ErrorText());
    }
    for (const Defined::Ads::AdsUnitConfig& unit : adsConfig_->UnitConfigs) {
        std::unique_ptr<HuaWei::IHmsAdsPlayer> player = factory_->Create();
        // Must precede the move below, which may leave player empty.
        player->Initialize(unit);
        // One player per type: a type listed twice keeps its first unit.
        players_.try_emplace(unit.UnitType, std::move(player));
    }
}

// On false, player is left untouched. On true it is a borrowed pointer still owned by players_.
// Each successful lookup also asks HMS, if present, to create the ad for that unit, and a failure
// there is logged without changing the result.
bool AdsController::TryGetPlayer(Defined::AdsUnitType unitType, HuaWei::IHmsAdsPlayer*& player) {
    auto it = players_.find(unitType);
    if (it == players_.end()) return false;
    player = it->second.get();
    if (!hmsApi_) return true;
    if (Engine::Status sent = hmsApi_->CreateRewardAd(player->Config().UnitId); !sent) {
        TKLog::LogWarning("[AdsController]{0}", sent.ErrorText());
    }
    return true;
}

Engine::Status AdsApi::Init(const Defined::Ads::AdsChannelConfig& config) {
    TKLog::LogInfo("[AdsApi]Init:{0}", config.AppId);
    return Engine::JavaClass(kJavaClass).CallStatic("init", config.AppId, config.AppName, false);
}

}  // namespace Brevant::Support::Ads

namespace Brevant::Support::Ads::PlanB {

using TK::TKLog;
namespace Signals = Channel::Signals;

// A null argument selects the call without parameters, as loadAd and playAd use it. Each call
// builds a new Java object, so no handle is kept between init and playAd.
Engine::Status AdsApiPlanB::Call(std::string_view method, const std::string* argument) {
    ENGINE_TRY(Engine::JavaObject helper, Engine::JavaClass(kJavaClass).New());
    Engine::Status called = argument ? helper.Call(method, *argument) : helper.Call(method);
    return called;  // the handle is released here
}

Engine::Status AdsApiPlanB::Init(const std::string& appId) {
    TKLog::LogInfo("[AdsApiPlanB]Init:{0}", appId);
    return Call("init", &appId);
}

Engine::Status AdsApiPlanB::CreateRewardVideoAd(const std::string& unitId) {
    TKLog::LogInfo("[AdsApiPlanB]CreateRewardVideoAd:{0}", unitId);
    return Call("createRewardVideoAd", &unitId);
}

Engine::Status AdsApiPlanB::LoadAd() {
    TKLog::LogInfo("[AdsApiPlanB]加载激励广告");
    return Call("loadAd", nullptr);
}

Engine::Status AdsApiPlanB::PlayAd() {
    TKLog::LogInfo("[AdsApiPlanB]播放激励广告");
    return Call("playAd", nullptr);
}

void AdsPlayerPlanB::Load() {
    TKLog::LogInfo("[BiliAdsPlayer]加载激励广告：{0}", config_.ToString());
    if (Engine::Status sent = api_->LoadAd(); !sent) TKLog::LogWarning("[BiliAdsPlayer]{0}", sent.ErrorText());
}

void AdsPlayerPlanB::Play() {
    TKLog::LogInfo("[BiliAdsPlayer]播放激励广告：{0}", config_.ToString());
    if (Engine::Status sent = api_->PlayAd(); !sent) TKLog::LogWarning("[BiliAdsPlayer]{0}", sent.ErrorText());
}

void AdsPlayerPlanBDev::Load() {
    TKLog::LogInfo("[AdsPlayerPlanBDev]加载激励广告：{0}", config_.ToString());
    signalBus_->Fire(Signals::OnPlanBLoadedRewardAdSignal{true});
}

void AdsPlayerPlanBDev::Play() {
    TKLog::LogInfo("[AdsPlayerPlanBDev]播放激励广告：{0}", config_.ToString());
    signalBus_->Fire(Signals::OnPlanBPlayedRewardAdSignal{true});
}

std::unique_ptr<IAdsPlayerPlanB> AdsPlayerPlanBFactory::Create() {
    return container_->Instantiate<AdsPlayerPlanB>();
}

}  // namespace Brevant::Support::Ads::PlanB

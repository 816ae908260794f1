#include <memory>

#include "definitions/channel/AdsConfig.h"
#include "definitions/channel/ChannelSettings.h"
#include "logic/commodity/CommodityBindings.h"
#include "logic/patch/PatchBindings.h"
#include "online/ads/AdsController.h"
#include "online/ads/AdsPlayersAdapter.h"
#include "online/hms/HmsApi.h"
#include "online/install/OnlineInstallers.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module11ChannelAndAds(Engine::Container& c, ProjectSettings& s) {
    Config::ChannelSettings* channel = s.channelSettings;
    if (channel) {
        c.BindInterfacesAndSelfTo<Config::ChannelSettings>().FromInstance(channel);
    } else {
        auto owned = std::make_unique<Config::ChannelSettings>();
        channel = owned.get();
        c.BindInterfacesAndSelfTo<Config::ChannelSettings>().FromInstance(std::move(owned));
    }
    // The ads entry of this build's channel, computed now; it may be nothing (logged by
    // GetActiveConfig), which the ads controller accepts.
    const Defined::Ads::AdsChannelConfig* active = s.adsConfig ? s.adsConfig->GetActiveConfig(*channel) : nullptr;
    c.Bind<Defined::Ads::AdsChannelConfig>().FromInstance(active);
    // AdsController (interfaces and self, cached, eager), initialised when the player enters
    // the game; its player factory comes with the channel installer (module 12).
    c.BindInterfacesAndSelfTo<Support::Ads::AdsController>().AsCached().NonLazy();
    // The ads screens' players over it, and the one rewarded-video request they and the shop's
    // ad cards take turns at.
    c.Bind<Support::Ads::RewardedVideoTurn>().AsCached();
    c.BindInterfacesAndSelfTo<Support::Ads::AdsPlayersAdapter>().AsCached();
    // PatchRecord, SignalBusSubscriber; CommodityQuery:
    BusinessLogic::InstallPatchRecordBindings(c);
    BusinessLogic::InstallCommodityQueryBindings(c);
    // the counting-item collection factory; then AntiAddictionService (the minors' service),
    // IIdCardVerify.
    if (s.online) Support::Install::InstallAntiAddictionService(c);
    Support::Install::InstallIdCardVerify(c);
}

}  // namespace Brevant::Installers::Modules

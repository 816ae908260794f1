#include <memory>

#include "definitions/channel/AdsConfig.h"
#include "definitions/channel/ChannelSettings.h"
#include "logic/commodity/CommodityBindings.h"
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
    // AdsPlayerFactory; AdsController (interfaces and self, cached, eager): a stand-in that
    // shows no ads, initialised by the start scene.
    c.Bind<StandIns::StandInAdsController>().AsCached().NonLazy();
    // PatchRecord, SignalBusSubscriber; CommodityQuery:
    BusinessLogic::InstallCommodityQueryBindings(c);
    // the counting-item collection factory; then AntiAddictionService (the minors' service),
    // IIdCardVerify.
    if (s.online) Support::Install::InstallAntiAddictionService(c);
    Support::Install::InstallIdCardVerify(c);
}

}  // namespace Brevant::Installers::Modules

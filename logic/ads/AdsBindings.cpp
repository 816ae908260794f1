/*
 * Registers the network watcher and the ad-day gate with a container as cached bindings, so
 * repeated requests share one instance.
 */
#include "logic/ads/AdsBindings.h"

#include "config/RemoteConfig.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/helpers/IDateTime.h"
#include "logic/ads/CrazyAds.h"
#include "logic/network/NetworkStateWatcher.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic {

void InstallNetworkStateWatcherBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Network::NetworkStateWatcher>().AsCached();
}

// Bound under its own type only, so users must ask for CrazyAds itself.
void InstallCrazyAdsBindings(Engine::Container& container) { container.Bind<Ads::CrazyAds>().AsCached(); }

}  // namespace Brevant::BusinessLogic

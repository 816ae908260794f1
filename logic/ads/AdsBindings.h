#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The network-state watcher (itself and its interfaces, so the container starts its polling).
void InstallNetworkStateWatcherBindings(Engine::Container& container);
// The ad-day gate (cached).
void InstallCrazyAdsBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

/*
 * Connects the season battery pack and the season unlocker to a container, through one installer
 * each.
 */
#include "logic/season/SeasonBindings.h"

#include "logic/season/Seasons.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallSeasonHpPackBindings(Engine::Container& container, const Config::Season::SeasonHpPackConfig* settings) {
    // Binds the caller's own object; the cast is needed because the binding takes a non-const
    // pointer, while SeasonHpPack stores it as const.
    container.Bind<Config::Season::SeasonHpPackConfig>().FromInstance(
        const_cast<Config::Season::SeasonHpPackConfig*>(settings));
    container.BindInterfacesAndSelfTo<Season::SeasonHpPack>().AsCached();
}

void InstallSeasonUnlockerBindings(Engine::Container& container) {
    container.BindInterfacesTo<Season::SeasonUnlocker>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

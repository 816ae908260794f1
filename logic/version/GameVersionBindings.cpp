/*
 * Binds GameVersion under its interfaces as one cached instance, which everything resolving
 * IGameVersion shares.
 */
#include "logic/version/GameVersionBindings.h"

#include "logic/version/GameVersion.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallGameVersionBindings(Engine::Container& container) {
    container.BindInterfacesTo<Version::GameVersion>().AsCached();
}

}  // namespace Brevant::BusinessLogic

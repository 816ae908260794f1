/*
 * Binds the game environment as cached, so its users in this container share one current schedule.
 */
#include "logic/env/GameEnvBindings.h"

#include "logic/env/GameEnv.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallGameEnvBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Env::GameEnv>().AsCached();
}

}  // namespace Brevant::BusinessLogic

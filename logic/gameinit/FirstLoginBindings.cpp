/*
 * Binds the first-login executor as a single instance, leaving its Construct arguments to the
 * container.
 */
#include "logic/gameinit/FirstLoginBindings.h"

#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallFirstLoginBindings(Engine::Container& container) {
    container.Bind<GameInit::FirstLoginCommandExecutor>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

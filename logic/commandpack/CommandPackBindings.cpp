/*
 * Binds the command pack executor as cached, so that repeated requests to the container share one.
 */
#include "logic/commandpack/CommandPackBindings.h"

#include "logic/commandpack/TkCommandPackExecutor.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallCommandPackBindings(Engine::Container& container) {
    container.Bind<Defined::Condition::TkCommandPackExecutor>().AsCached();
}

}  // namespace Brevant::BusinessLogic

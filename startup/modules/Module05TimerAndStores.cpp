/*
 * Installs the timer bindings and then the key-value bindings into the container it is given; the
 * project settings are not read.
 */
#include "logic/keyvalue/KeyValueBindings.h"
#include "logic/timer/TimerBindings.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module05TimerAndStores(Engine::Container& c, ProjectSettings&) {
    BusinessLogic::InstallTimerBindings(c);
    BusinessLogic::InstallKeyValueBindings(c);
}

}  // namespace Brevant::Installers::Modules

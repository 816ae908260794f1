#include "logic/keyvalue/KeyValueBindings.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module05TimerAndStores(Engine::Container& c, ProjectSettings&) {
    // Timer (interfaces and self, cached) and the string "Timer" for it: the timer module.
    BusinessLogic::InstallKeyValueBindings(c);
}

}  // namespace Brevant::Installers::Modules

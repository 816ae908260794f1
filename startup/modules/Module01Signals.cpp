/*
 * Passes the container on to SignalInstaller, which does the binding; the project settings are not
 * used.
 */
#include "platform/di/Container.h"
#include "startup/SignalInstaller.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module01Signals(Engine::Container& c, ProjectSettings&) { c.Install<SignalInstaller>(); }

}  // namespace Brevant::Installers::Modules

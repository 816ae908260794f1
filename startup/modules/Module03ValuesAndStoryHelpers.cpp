#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

// The detective values (for their classes only), ReplyMessenger (per request),
// ReplyDelayCalculator and NodeDelayCalculator in their child containers: each comes with its
// module's bindings in module 4 (ReplyDelayCalculatorInstaller, ChatDelayCalculatorInstaller).
void Module03ValuesAndStoryHelpers(Engine::Container&, ProjectSettings&) {}

}  // namespace Brevant::Installers::Modules

/*
 * Installs the red dots into the container, handing over ownership of a new EndRedDotNode; the
 * project settings are not read.
 */
#include <memory>

#include "logic/ends/EndRedDotNode.h"
#include "logic/reddot/RedDotBindings.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module15RedDots(Engine::Container& c, ProjectSettings&) {
    BusinessLogic::InstallRedDots(c, std::make_unique<BusinessLogic::Ends::EndRedDotNode>());
}

}  // namespace Brevant::Installers::Modules

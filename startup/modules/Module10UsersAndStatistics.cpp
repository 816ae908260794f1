#include "framework/inventory/User.h"
#include "logic/gameinit/FirstLoginBindings.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module10UsersAndStatistics(Engine::Container& c, ProjectSettings&) {
    c.BindInterfacesAndSelfTo<TK::GameBase::User>().AsCached();
    BusinessLogic::InstallFirstLoginBindings(c);
    // GameStatGA, GameStatUMeng (cached; initialised by the start scene): log-only stand-ins.
    c.Bind<StandIns::StandInGameStatGA>().AsCached();
    c.Bind<StandIns::StandInGameStatUMeng>().AsCached();
    // GameStatSaveToLocal, LocalGameStat.
}

}  // namespace Brevant::Installers::Modules

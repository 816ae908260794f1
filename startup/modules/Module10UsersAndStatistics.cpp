#include "framework/inventory/User.h"
#include "logic/gameinit/FirstLoginBindings.h"
#include "logic/gamestatistics/GameStatBindings.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module10UsersAndStatistics(Engine::Container& c, ProjectSettings& s) {
    c.BindInterfacesAndSelfTo<TK::GameBase::User>().AsCached();
    BusinessLogic::InstallFirstLoginBindings(c);
    // GameStatGA, GameStatUMeng (cached; initialised by the start scene) over their SDKs;
    // GameStatSaveToLocal, LocalGameStat.
    BusinessLogic::InstallGameStatisticsBindings(c, s.analyticsFolder);
}

}  // namespace Brevant::Installers::Modules

/*
 * Passes one container and one settings object through every module function in turn.
 */
#include "startup/ProjectInstaller.h"

#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers {

void ProjectInstaller::InstallBindings() {
    using namespace Modules;
    Engine::Container& c = GetContainer();
    // Never null, since the constructor takes a reference, but the settings must still be alive
    // now.
    ProjectSettings& s = *settings_;
    // Moving a call changes the binding order, and so can break the match with kInitializeOrder
    // that the tests check.
    Module01Signals(c, s);
    Module02Audio(c, s);
    Module03ValuesAndStoryHelpers(c, s);
    Module04CurrenciesContactsChats(c, s);
    Module05TimerAndStores(c, s);
    Module06ConditionsCommandsCommodities(c, s);
    Module07ConfigsArchiveRequestsInventory(c, s);
    Module08SchedulesAndDebugging(c, s);
    Module09UnlockGraphs(c, s);
    Module10UsersAndStatistics(c, s);
    Module11ChannelAndAds(c, s);
    Module12ChannelInstaller(c, s);
    Module13RemainingGameServices(c, s);
    Module14TimeAndVersion(c, s);
    Module15RedDots(c, s);
}

}  // namespace Brevant::Installers

#include "framework/inventory/User.h"
#include "online/install/OnlineInstallers.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

// The channel installer of the online services: the channel adapter, the publisher bridge,
// the account session, the endpoints and the REST client, the channel's signals. Without
// online surroundings: the local account.
void Module12ChannelInstaller(Engine::Container& c, ProjectSettings& s) {
    if (s.online) {
        Support::Install::InstallChannelServices(c, *s.online);
    } else {
        c.Bind<Defined::Interfaces::IUser>().To<StandIns::StandInUser>().AsCached();
    }
}

}  // namespace Brevant::Installers::Modules

#include <memory>

#include "config/IGameVersion.h"
#include "config/RemoteConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "framework/config/IConfigGetter.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module13RemainingGameServices(Engine::Container& c, ProjectSettings&) {
    // Mail factory, AdsApi; the remote configuration (cached); QixiSettings, ChunjieSettings.
    c.Bind<Config::RemoteConfig>()
        .FromMethod([](Engine::Container& owner) {
            return std::make_unique<Config::RemoteConfig>(owner.Resolve<Config::IChannelInfo>(),
                                                          owner.Resolve<TK::Interface::IConfigGetter>(),
                                                          owner.Resolve<Defined::Interfaces::IGameVersion>());
        })
        .AsCached();
    // SpecialScheduleTipContactCacheQueue, SignInDesk, FixUnFinishedSchedule,
    // GiftCommodityPurchasedStateFixer; BrevantSceneLoader:
    c.Bind<BusinessLogic::Scene::BrevantSceneLoader>().AsSingle();
    // WAMGamePersistentData, ClickEffectSwitch, SeasonUnlocker; TkConditionCheckerFactory;
    // TkUnlockConditionWatcher
    // (cached; a stand-in until the conditions land).
    c.Bind<StandIns::StandInUnlockConditionWatcher>().AsCached();
}

}  // namespace Brevant::Installers::Modules

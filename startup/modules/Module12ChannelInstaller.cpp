#include "framework/inventory/User.h"
#include "online/install/ChannelInstallers.h"
#include "online/install/OnlineInstallers.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "ui/account/UIChannelLogin.h"
#include "online/channel/ChannelSignals.h"
#include "startup/standins/StandInAdNetwork.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/standins/StandInExchangeRewardApi.h"
#include "startup/standins/StandInMailApi.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

// The channel installer of the online services: the channel adapter, the publisher bridge,
// the account session, the endpoints and the REST client, the channel's signals. Without
// online surroundings: the local account and the configuration files from a folder. And the
// login control's options.
void Module12ChannelInstaller(Engine::Container& c, ProjectSettings& s) {
    if (s.online) {
        c.Install<Support::Channel::ChannelInstaller>(*s.online);
        // For the start scene's login processor.
        c.Bind<Support::Install::OnlineEnvironment>().FromInstance(s.online);
    } else {
        c.Bind<Defined::Interfaces::IUser>().To<StandIns::StandInUser>().AsCached();
        // Rewarded videos on the stand-in network, answered through the channel's signals.
        c.Bind<StandIns::StandInAdNetwork>().AsCached();
        c.Bind<Support::HuaWei::HmsAdsPlayerFactory>().To<StandIns::StandInAdsPlayerFactory>().AsCached();
        c.DeclareSignal<Support::Channel::Signals::OnHmsLoadedRewardAdSignal>();
        c.DeclareSignal<Support::Channel::Signals::OnHmsPlayedRewardAdSignal>();
    }
    // The cloud service, the mail box, the redeem codes and the notices: the REST client with online services,
    // else files from a folder.
    if (!s.online) {
        c.Bind<StandIns::StandInCloudArchiveApi, Support::RemoteRequest::ICloudArchiveApi>()
            .FromMethod([folder = s.remoteConfigFolder](Engine::Container& owner) {
                auto api = std::make_unique<StandIns::StandInCloudArchiveApi>(folder);
                owner.Inject(*api);
                return api;
            })
            .AsCached();
        c.BindInterfacesAndSelfTo<StandIns::StandInMailApi>()
            .FromMethod([folder = s.remoteConfigFolder](Engine::Container& owner) {
                auto api = std::make_unique<StandIns::StandInMailApi>(folder);
                owner.Inject(*api);
                return api;
            })
            .AsCached();
        c.BindInterfacesAndSelfTo<StandIns::StandInExchangeRewardApi>()
            .FromMethod([folder = s.remoteConfigFolder](Engine::Container&) {
                return std::make_unique<StandIns::StandInExchangeRewardApi>(folder);
            })
            .AsCached();
        c.BindInterfacesAndSelfTo<StandIns::StandInNoticeApi>()
            .FromMethod([folder = s.remoteConfigFolder](Engine::Container&) {
                return std::make_unique<StandIns::StandInNoticeApi>(folder);
            })
            .AsCached();
    }
    c.Bind<UI::BeginGame::ChannelLoginOptions>().FromInstance(
        std::make_unique<UI::BeginGame::ChannelLoginOptions>(UI::BeginGame::ChannelLoginOptions{s.pressStartAutomatically}));
}

}  // namespace Brevant::Installers::Modules

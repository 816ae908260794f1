/*
 * Binds the online services through factories that run when a service is first needed, so a
 * binding can be made before the things it depends on. Each service is cached, and several are
 * bound under their interfaces as well, so all users share one object. Two bindings are made at
 * container start instead: ChannelWiring, which joins RequestApi to its optional partners, and
 * LoginProcessor, which belongs to the start scene. The factories read OnlineEnvironment by
 * reference.
 */
#include "online/install/OnlineInstallers.h"

#include <memory>

#include "config/RemoteConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Signals.h"
#include "framework/config/IConfigGetter.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/User.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/idcard/IdCardVerify.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/antiaddiction/AntiAddictionService.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "online/share/ShareApi.h"
#include "platform/app/DataFolders.h"
#include "platform/device/DeviceId.h"
#include "platform/device/SecretStore.h"
#include "platform/di/Container.h"

namespace Brevant::Support::Install {

namespace {

// Made at start: joins the client to the channel and the remote configuration (bound by later
// modules).
struct ChannelWiring {
    // Holds no data: the type is bound only so that its factory runs once at start.
    ENGINE_STRUCT(ChannelWiring)
    static void DescribeType(Engine::TypeBuilder<ChannelWiring>&) {}
};

}  // namespace

void InstallAntiAddictionService(Engine::Container& c) {
    // Made at the first login check, when the session and the client (module 12) exist.
    c.Bind<AntiAddiction::AntiAddictionService>()
        .FromMethod([](Engine::Container& container) {
            auto service = std::make_unique<AntiAddiction::AntiAddictionService>();
            // Construct is called before the service is returned, so nobody receives it without
            // its user, API and signal bus. IAntiAddictionApi is bound by InstallChannelServices,
            // which may be called after this function but must have run by the first resolve.
            service->Construct(container.Resolve<Defined::Interfaces::IUser>(),
                               container.Resolve<RemoteRequest::IAntiAddictionApi>(), container.InstallSignalBus());
            return service;
        })
        .AsCached();
}

void InstallIdCardVerify(Engine::Container& c) {
    c.Bind<IdCard::IdCardVerify, Defined::Interfaces::IIdCardVerify>()
        .FromMethod([] { return std::make_unique<IdCard::IdCardVerify>(); })
        .AsCached();
}

void InstallShareApi(Engine::Container& c) {
    c.Bind<Share::ShareApi>().AsCached();
}

// The environment is captured by reference and read when each factory runs, so a change made
// between this call and the first resolve still takes effect.
void InstallChannelServices(Engine::Container& c, OnlineEnvironment& env) {
    c.DeclareSignal<Channel::Signals::OnHalvoLoginSignal>();
    c.DeclareSignal<Channel::Signals::OnUnderAgeSignal>();
    c.DeclareSignal<Channel::Signals::OnCheckRealNameFailedSignal>().OptionalSubscriber();
    // RequestApi asks for SessionData and the login and minors' services ask for IUser; one
    // binding for both types makes them see the same login state.
    c.Bind<Channel::SessionData, Defined::Interfaces::IUser>()
        .FromMethod([&env](Engine::Container& container) {
            // Secrets has a fallback, but Prefs has none and is dereferenced as it is, so it must
            // be set.
            Engine::SecretStore& secrets = env.Secrets ? *env.Secrets : Engine::SecretStore::Shared();
            std::string deviceId = env.DeviceId.empty() ? Engine::DeviceId::Get(*env.Prefs) : env.DeviceId;
            // IDateTime is not bound here. The time installer may run after this function, but
            // before the session is first resolved.
            return std::make_unique<Channel::SessionData>(*env.Prefs, secrets, container.Resolve<TK::Date::IDateTime>(),
                                                          std::move(deviceId));
        })
        .AsCached();
    c.Bind<RemoteRequest::IServerConfig>()
        .FromMethod([&env] {
            // A malformed settings file leaves every URL empty: calls reject unsent.
            return std::make_unique<RemoteRequest::ServerConfigProd>(env.SettingsValid ? env.Settings
                                                                                       : RemoteRequest::OnlineSettings{});
        })
        .AsCached();
    // All eight types lead to one RequestApi, so what ChannelWiring connects on the concrete type
    // also serves those who hold only an interface.
    c.Bind<RemoteRequest::RequestApi, RemoteRequest::IUserApi, Defined::Interfaces::IServerTimeApi,
           RemoteRequest::IAntiAddictionApi, RemoteRequest::ICloudArchiveApi, RemoteRequest::IExchangeRewardApi,
           Defined::Interfaces::IMailApi, Defined::Interfaces::IQueryNoticeApi>()
        .FromMethod([&env](Engine::Container& container) {
            return std::make_unique<RemoteRequest::RequestApi>(
                container.Resolve<RemoteRequest::IServerConfig>(), container.InstallSignalBus(),
                container.Resolve<Channel::SessionData>(), *env.Queue, RemoteRequest::PublisherHttpOptions(env.Settings));
        })
        .AsCached();
    c.Bind<ChannelWiring>()
        .FromMethod([&env](Engine::Container& container) {
            // Without a channel or a remote configuration (tests of the online services alone)
            // those calls reject unsent.
            auto* channel = container.TryResolve<Config::IChannelInfo>();
            auto* remote = container.TryResolve<Config::RemoteConfig>();
            auto& api = container.Resolve<RemoteRequest::RequestApi>();
            // Mail depends on the config getter alone and is joined even when the channel or the
            // remote configuration is absent.
            if (auto* getter = container.TryResolve<TK::Interface::IConfigGetter>()) {
                api.ConnectMail(*getter, container.Resolve<TK::Date::IDateTime>());
            }
            // Both are needed; with just one of them the channel stays unconnected.
            if (channel && remote) {
                api.ConnectChannel(
                    *channel, *remote,
                    env.PersistentFolder.empty() ? Engine::DataFolders::PersistentDataPath() : env.PersistentFolder);
            }
            // The result is an empty value; the connections made above are the real work.
            return ChannelWiring{};
        })
        .AsCached()
        .NonLazy();
}

void InstallLoginProcessor(Engine::Container& c, OnlineEnvironment& env, std::function<void()> quit) {
    // Bound in the start scene's container, so the processor lives only as long as that scene.
    // NonLazy makes it exist from the scene's start, before anyone asks for ILoginProcessor.
    c.Bind<SessionUtils::LoginProcessor, SessionUtils::ILoginProcessor, RemoteRequest::IUserApiListener,
           Engine::IInitializable>()
        .FromMethod([&env, quit](Engine::Container& container) {
            // The scene's container binds none of these services in this function; they are
            // expected from its parent, the project container.
            return std::make_unique<SessionUtils::LoginProcessor>(
                container.Resolve<Defined::Interfaces::IUIDialogLauncher>(),
                container.Resolve<Defined::Interfaces::IUser>(), container.Resolve<RemoteRequest::IUserApi>(),
                container.Resolve<Share::ShareApi>(), container.Resolve<AntiAddiction::AntiAddictionService>(), *env.Prefs,
                quit);
        })
        .AsCached()
        .NonLazy();
}

}  // namespace Brevant::Support::Install

/*
 * Sets up the project container in two layers, where the order matters. The base layer binds the
 * plain ChannelApi and HalvoApi and calls InstallChannelServices; the channel layer installs the
 * base first and then points those two types at their Hms forms. Both layers hand on the same
 * environment by reference.
 */
#include "online/install/ChannelInstallers.h"

#include "framework/logging/TKLog.h"
#include "online/ads/AdsController.h"
#include "online/channel/ChannelApi.h"
#include "online/channel/ChannelSignals.h"
#include "online/channel/HalvoApi.h"
#include "online/channel/SessionData.h"
#include "online/hms/HmsApi.h"
#include "online/install/OnlineInstallers.h"
#include "platform/di/Container.h"

namespace Brevant::Support::ChannelBase {

void ChannelBaseInstaller::InstallBindings() {
    TK::TKLog::LogInfo("ChannelInstaller::Install");
    Engine::Container& c = GetContainer();
    c.Bind<Channel::ChannelApi>().AsCached();
    c.Bind<Channel::HalvoApi>().AsCached();
    // The session, the endpoint set, the REST client, OnHalvoLoginSignal and the minors' two.
    Install::InstallChannelServices(c, environment_);
    namespace S = Channel::Signals;
    c.DeclareSignal<S::OnHalvoDownloadArchiveSignal>();
    c.DeclareSignal<S::OnHalvoUploadArchiveSignal>();
    c.DeclareSignal<S::OnHalvoRefreshTokenSignal>();
    // These three may be fired while nobody listens, without a complaint; the three above keep the
    // default handling.
    c.DeclareSignal<S::OnHalvoTimeRefreshedSignal>(Engine::MissingSubscriber::Silent);
    c.DeclareSignal<S::OnHalvoPhoneVerifySignal>(Engine::MissingSubscriber::Silent);
    c.DeclareSignal<S::OnHalvoResetPasswordSignal>(Engine::MissingSubscriber::Silent);
}

}  // namespace Brevant::Support::ChannelBase

namespace Brevant::Support::Channel {

void ChannelInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    // Has to run before the Rebind calls below, which replace bindings made by the base installer.
    c.Install<ChannelBase::ChannelBaseInstaller>(environment_);
    c.Bind<ChannelHmsApi>().AsCached();
    // FromResolve goes through the ChannelHmsApi binding instead of making a second object, so
    // state kept in the adapter is the same under either type.
    c.Rebind<ChannelApi>().FromResolve<ChannelHmsApi>();
    c.Bind<HalvoHmsApi>().AsCached();
    c.Rebind<HalvoApi>().FromResolve<HalvoHmsApi>();
    c.Bind<HuaWei::HmsApi>().AsCached();
    c.Bind<HuaWei::HmsAdsPlayerFactory>().AsCached();
    namespace S = Signals;
    // HmsCallback fires the first five of these signals, one for each answer type it knows.
    c.DeclareSignal<S::OnHmsInitSignal>();
    c.DeclareSignal<S::OnHmsLoginSignal>();
    c.DeclareSignal<S::OnHmsGetPlayerInfoSignal>();
    c.DeclareSignal<S::OnHmsLoadedRewardAdSignal>();
    c.DeclareSignal<S::OnHmsPlayedRewardAdSignal>();
    c.DeclareSignal<S::OnHmsCheckRealNameStatusSignal>();
    // The second ad network is not bound: its answers to the publisher receiver go nowhere.
    c.DeclareSignal<S::OnPlanBLoadedRewardAdSignal>(Engine::MissingSubscriber::Silent);
    c.DeclareSignal<S::OnPlanBPlayedRewardAdSignal>(Engine::MissingSubscriber::Silent);
    c.DeclareSignal<S::OnPlanBRewardAdErrorSignal>(Engine::MissingSubscriber::Silent);
}

}  // namespace Brevant::Support::Channel

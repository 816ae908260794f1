#pragma once

// The channel installers of the project container (module 12): the channel-neutral one binds
// the adapter, the publisher bridge, the session, the endpoint set and the REST client and
// declares the channel signals; this build's one installs it first, then rebinds the adapter
// and the bridge to their channel forms (one instance each, whichever type is asked for),
// binds the channel's bridge and ad-player factory and declares the channel's signals.

#include "platform/di/Installer.h"

namespace Brevant::Support::Install {
struct OnlineEnvironment;
}

namespace Brevant::Support::ChannelBase {

class ChannelBaseInstaller : public Engine::Installer {
public:
    explicit ChannelBaseInstaller(Install::OnlineEnvironment& environment) : environment_(environment) {}
    void InstallBindings() override;

private:
    Install::OnlineEnvironment& environment_;
};

}  // namespace Brevant::Support::ChannelBase

namespace Brevant::Support::Channel {

class ChannelInstaller : public Engine::Installer {
public:
    explicit ChannelInstaller(Install::OnlineEnvironment& environment) : environment_(environment) {}
    void InstallBindings() override;

private:
    Install::OnlineEnvironment& environment_;
};

}  // namespace Brevant::Support::Channel

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "online/install/OnlineInstallers.h"
#include "online/local/LocalPublisherProcess.h"

namespace Brevant::Support::Local {

// What the play command does for the online services before the project container is built:
// reads the online settings (--online-settings FILE or PHONESTORY_ONLINE_SETTINGS); when they
// name no server, starts the local publisher service as a child (its folder in the persistent
// data folder) and points the client at it; stops it when destroyed. A malformed settings file
// is one logged error naming the member: the game still starts and every call rejects unsent.
// The local service seeds itself from the content folder's play data when it is there (a
// notice, a welcome mail, a redeem code, authenticated accounts) and serves its remote
// configuration files.
class OnlineServicesLauncher {
public:
    static constexpr const char* kServiceFolder = "publisher-service";
    // In the content folder.
    static constexpr const char* kPlaySeedFile = "testdata/publisher/seed.json";
    static constexpr const char* kPlayConfigurationFolder = "testdata/publisher/configuration";

    // `environment` gets the settings; the caller fills the stores, queue and scheduler.
    // `contentFolder` empty: no play data.
    OnlineServicesLauncher(const std::vector<std::string>& arguments, const std::filesystem::path& persistentFolder,
                           Install::OnlineEnvironment& environment, const std::filesystem::path& contentFolder = {});
    ~OnlineServicesLauncher();

    // The local service, or null (a server is named, or it could not start: logged).
    LocalPublisherProcess* Service() const { return service_.get(); }
    // What the development phone login needs; empty without the local service.
    std::string DevelopmentCode() const;
    // What the simulated channel's publisher login needs; empty without the local service.
    std::string DevelopmentKey() const;

private:
    std::unique_ptr<LocalPublisherProcess> service_;
};

}  // namespace Brevant::Support::Local

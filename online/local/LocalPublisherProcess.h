#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "online/remoterequest/OnlineSettings.h"
#include "platform/core/Result.h"

namespace Brevant::Support::Local {

// The local publisher service as a child process, for the game when its online settings name
// no server (and for tests of the whole chain). It runs tools/publisher_service over a folder,
// reads the port from its first output line and stops it when destroyed (its standard input
// closes, then SIGTERM if it lingers).
class LocalPublisherProcess {
public:
    static constexpr const char* kExecutableVariable = "PHONESTORY_PUBLISHER_SERVICE";

    // What the service serves besides its own folder; empty: what its settings name.
    struct Files {
        std::filesystem::path SeedFile;
        std::filesystem::path ConfigurationFolder;
    };

    // `executable` empty: FindExecutable().
    static Engine::Result<std::unique_ptr<LocalPublisherProcess>> Start(
        const std::filesystem::path& folder, const Files& files = {}, std::filesystem::path executable = {},
        std::chrono::milliseconds startTimeout = std::chrono::seconds(20));
    ~LocalPublisherProcess();
    LocalPublisherProcess(const LocalPublisherProcess&) = delete;
    LocalPublisherProcess& operator=(const LocalPublisherProcess&) = delete;

    // The environment's PHONESTORY_PUBLISHER_SERVICE, else "publisher_service" beside the running
    // executable or in ../tools from it; empty when none exists.
    static std::filesystem::path FindExecutable();

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Settings that point the client at this service (its CA, both service prefixes).
    RemoteRequest::OnlineSettings Settings() const;
    // The service's development code (what its verification accepts).
    std::string DevelopmentCode() const;
    // A string member of the service's settings file ("" when unreadable).
    std::string ServiceSetting(const char* name) const;
    // The key of its development route (the simulated channel's logins).
    std::string DevelopmentKey() const;

    // Idempotent.
    void Stop();

private:
    LocalPublisherProcess() = default;

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int input_ = -1;   // the child's standard input; closing it stops the child
    int output_ = -1;  // the child's standard output
    int port_ = 0;
};

}  // namespace Brevant::Support::Local

/*
 * Decides which online settings the game starts with and owns the local service if one is needed.
 * The constructor loads the settings file, starts a child only when no server is named, and writes
 * the result into the environment. The other methods ask that child, or return empty values
 * without one.
 */
#include "online/local/OnlineServicesLauncher.h"

#include "framework/logging/TKLog.h"

namespace Brevant::Support::Local {

OnlineServicesLauncher::OnlineServicesLauncher(const std::vector<std::string>& arguments,
                                               const std::filesystem::path& persistentFolder,
                                               Install::OnlineEnvironment& environment,
                                               const std::filesystem::path& contentFolder) {
    RemoteRequest::OnlineSettings settings;
    if (const auto file = RemoteRequest::OnlineSettings::FileFromCommandLine(arguments)) {
        auto loaded = RemoteRequest::OnlineSettings::Load(*file);
        if (!loaded) {
            // The early return leaves default settings and no service, so a malformed file does
            // not fall back to the local service.
            TK::TKLog::LogError("[OnlineServices]" + loaded.GetError().Message());
            environment.Settings = {};
            environment.SettingsValid = false;
            return;
        }
        settings = *loaded;
    }
    environment.SettingsValid = true;
    if (settings.NamesNoServer()) {
        LocalPublisherProcess::Files files;
        std::error_code ec;
        if (!contentFolder.empty() && std::filesystem::is_regular_file(contentFolder / kPlaySeedFile, ec)) {
            // An absolute path does not depend on the working directory of the process that opens
            // it. If the file is missing, SeedFile stays empty and Start leaves out the argument.
            files.SeedFile = std::filesystem::absolute(contentFolder / kPlaySeedFile, ec);
        }
        if (!contentFolder.empty() && std::filesystem::is_directory(contentFolder / kPlayConfigurationFolder, ec)) {
            files.ConfigurationFolder = std::filesystem::absolute(contentFolder / kPlayConfigurationFolder, ec);
        }
        auto started = LocalPublisherProcess::Start(persistentFolder / kServiceFolder, files);
        if (started) {
            service_ = std::move(started).Value();
            // The addresses and the CA file come from the service. The file keeps its say over the
            // timeouts: a requestTimeoutMs of 1234 survives the replacement.
            RemoteRequest::OnlineSettings local = service_->Settings();
            local.ConnectTimeout = settings.ConnectTimeout;
            local.RequestTimeout = settings.RequestTimeout;
            local.CalibrationMaxWaitSeconds = settings.CalibrationMaxWaitSeconds;
            // The local service's own secret unless the settings name one.
            if (!settings.ClientSecret.empty()) local.ClientSecret = settings.ClientSecret;
            settings = local;
        } else {
            // The settings then still name no server, while SettingsValid stays true.
            TK::TKLog::LogError("[OnlineServices]" + started.GetError().Message());
        }
    }
    environment.Settings = settings;
}

OnlineServicesLauncher::~OnlineServicesLauncher() {
    if (service_) service_->Stop();
}

std::string OnlineServicesLauncher::DevelopmentCode() const {
    return service_ ? service_->DevelopmentCode() : std::string();
}

std::string OnlineServicesLauncher::DevelopmentKey() const {
    return service_ ? service_->DevelopmentKey() : std::string();
}

}  // namespace Brevant::Support::Local

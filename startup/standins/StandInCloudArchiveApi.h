#pragma once

// Stands in for the cloud service's remote-configuration downloads until the online
// services land: the channel's "RemoteConfig.json" and the common "RemoteConfigCommon.json"
// are read from a fixture folder and parsed into the remote configuration, resolving the
// promise; a missing file rejects it (code 404). Tests script either download to reject.

#include <filesystem>
#include <optional>
#include <string>

#include "config/RemoteConfig.h"
#include "platform/di/CodedError.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Installers::StandIns {

class StandInCloudArchiveApi {
    ENGINE_TYPE(StandInCloudArchiveApi)
public:
    virtual ~StandInCloudArchiveApi() = default;
    StandInCloudArchiveApi() = default;
    explicit StandInCloudArchiveApi(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Construct(Config::RemoteConfig& remoteConfig) { remoteConfig_ = &remoteConfig; }

    Engine::Promise<void> DownloadConfiguration();
    Engine::Promise<void> DownloadCommonConfiguration();

    // Scripted answers: the next downloads of that file reject with this error.
    void RejectChannelFile(int code, std::string message) { channelFailure_ = Engine::CodedError(code, message); }
    void RejectCommonFile(int code, std::string message) { commonFailure_ = Engine::CodedError(code, message); }

    int ChannelRequests() const { return channelRequests_; }
    int CommonRequests() const { return commonRequests_; }

private:
    Engine::Promise<void> Download(const char* file, const std::optional<Engine::CodedError>& failure, bool common);

    std::filesystem::path folder_;
    Config::RemoteConfig* remoteConfig_ = nullptr;
    std::optional<Engine::CodedError> channelFailure_, commonFailure_;
    int channelRequests_ = 0;
    int commonRequests_ = 0;
};

}  // namespace Brevant::Installers::StandIns

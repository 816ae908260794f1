#pragma once

// The cloud service of a game without online services (the rules' tests): the channel's
// "RemoteConfig.json" and the common "RemoteConfigCommon.json" are read from a fixture folder
// and parsed into the remote configuration, resolving the promise; a missing file rejects it
// (code 404). Tests script either download to reject. Event settings files (DownloadConfig) are
// read from the same folder, a missing one rejected with 404; a path that would leave the folder
// is refused (400). Archives: rejected.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "config/RemoteConfig.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/di/CodedError.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Installers::StandIns {

class StandInCloudArchiveApi final : public Support::RemoteRequest::ICloudArchiveApi {
    ENGINE_TYPE(StandInCloudArchiveApi, Support::RemoteRequest::ICloudArchiveApi)
public:
    StandInCloudArchiveApi() = default;
    explicit StandInCloudArchiveApi(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Construct(Config::RemoteConfig& remoteConfig) { remoteConfig_ = &remoteConfig; }

    Engine::Promise<void> DownloadConfiguration() override;
    Engine::Promise<void> DownloadCommonConfiguration() override;
    Engine::Promise<void> UploadArchive(const std::string&) override { return Offline<void>(); }
    Engine::Promise<std::string> DownloadArchive() override { return Offline<std::string>(); }
    Engine::Promise<std::string> DownloadConfig(const std::string& relativePath) override;

    // Scripted answers: the next downloads of that file reject with this error.
    void RejectChannelFile(int code, std::string message) { channelFailure_ = Engine::CodedError(code, message); }
    void RejectCommonFile(int code, std::string message) { commonFailure_ = Engine::CodedError(code, message); }

    // The next downloads of that configuration file reject with this error.
    void RejectConfigFile(const std::string& relativePath, int code, std::string message) {
        configFailures_.insert_or_assign(relativePath, Engine::CodedError(code, message));
    }

    int ChannelRequests() const { return channelRequests_; }
    int CommonRequests() const { return commonRequests_; }

private:
    template <class T>
    static Engine::Promise<T> Offline() {
        return Engine::Promise<T>::Rejected(std::make_exception_ptr(Engine::CodedError(-1, "no online services")));
    }
    Engine::Promise<void> Download(const char* file, const std::optional<Engine::CodedError>& failure, bool common);

    std::filesystem::path folder_;
    Config::RemoteConfig* remoteConfig_ = nullptr;
    std::optional<Engine::CodedError> channelFailure_, commonFailure_;
    std::map<std::string, Engine::CodedError> configFailures_;
    int channelRequests_ = 0;
    int commonRequests_ = 0;
};

}  // namespace Brevant::Installers::StandIns

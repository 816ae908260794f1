#include "startup/standins/StandInCloudArchiveApi.h"

#include <fstream>
#include <sstream>

#include "framework/logging/TKLog.h"

namespace Brevant::Installers::StandIns {

Engine::Promise<void> StandInCloudArchiveApi::DownloadConfiguration() {
    ++channelRequests_;
    return Download("RemoteConfig.json", channelFailure_, false);
}

Engine::Promise<void> StandInCloudArchiveApi::DownloadCommonConfiguration() {
    ++commonRequests_;
    return Download("RemoteConfigCommon.json", commonFailure_, true);
}

Engine::Promise<void> StandInCloudArchiveApi::Download(const char* file,
                                                       const std::optional<Engine::CodedError>& failure,
                                                       bool common) {
    TK::TKLog::LogInfo("[StandInCloudArchiveApi]Download {0}", file);
    if (failure) return Engine::Promise<void>::Rejected(std::make_exception_ptr(*failure));
    std::ifstream in(folder_ / file, std::ios::binary);
    if (folder_.empty() || !in) {
        return Engine::Promise<void>::Rejected(
            std::make_exception_ptr(Engine::CodedError(404, std::string(file) + " not found")));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (remoteConfig_) {
        if (common) {
            remoteConfig_->InitializeCommon(text.str());
        } else {
            remoteConfig_->Initialize(text.str());
        }
    }
    return Engine::Promise<void>::Resolved();
}

Engine::Promise<std::string> StandInCloudArchiveApi::DownloadConfig(const std::string& relativePath) {
    TK::TKLog::LogInfo("[StandInCloudArchiveApi]Download {0}", relativePath);
    // Only a plain name inside the fixture folder.
    const bool plain = !relativePath.empty() && relativePath != "." && relativePath != ".." &&
                       relativePath.find_first_of("/\\") == std::string::npos;
    if (!plain) {
        return Engine::Promise<std::string>::Rejected(
            std::make_exception_ptr(Engine::CodedError(400, relativePath + " is no file name")));
    }
    std::ifstream in(folder_ / relativePath, std::ios::binary);
    if (folder_.empty() || !in) {
        return Engine::Promise<std::string>::Rejected(
            std::make_exception_ptr(Engine::CodedError(404, relativePath + " not found")));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Engine::Promise<std::string>::Resolved(text.str());
}

}  // namespace Brevant::Installers::StandIns

/*
 * Answers downloads from files in one folder with promises that are already settled when returned.
 * The two remote configuration files share one path: the request is counted, a scripted failure is
 * tried, then the file's text goes to the remote configuration before the promise resolves. Other
 * configuration files come back as raw text and touch no shared state.
 */
#include "startup/standins/StandInCloudArchiveApi.h"

#include <fstream>
#include <sstream>

#include "config/ConfigPaths.h"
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
    // A scripted failure wins over the file and is not used up: later downloads of the same file
    // reject too.
    if (failure) return Engine::Promise<void>::Rejected(std::make_exception_ptr(*failure));
    std::ifstream in(folder_ / file, std::ios::binary);
    // With an empty folder the path is the bare file name, which could open a file in the working
    // directory, so that case counts as missing as well.
    if (folder_.empty() || !in) {
        return Engine::Promise<void>::Rejected(
            std::make_exception_ptr(Engine::CodedError(404, std::string(file) + " not found")));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Without Construct there is nothing to fill, and the download still resolves.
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
    TK::TKLog::LogInfo("[StandInCloudArchiveApi]DownloadConfig {0}", relativePath);
    // Matched on the exact string before the path is checked, so a scripted error also wins over
    // the 400 of a refused path.
    if (auto failure = configFailures_.find(relativePath); failure != configFailures_.end())
        return Engine::Promise<std::string>::Rejected(std::make_exception_ptr(failure->second));
    // The name is outside data: it stays inside the folder.
    Engine::Result<std::filesystem::path> path = Config::ConfigLocalPath(folder_, relativePath);
    if (!path) {
        return Engine::Promise<std::string>::Rejected(
            std::make_exception_ptr(Engine::CodedError(400, path.GetError().Message())));
    }
    std::ifstream in(*path, std::ios::binary);
    if (folder_.empty() || !in) {
        return Engine::Promise<std::string>::Rejected(
            std::make_exception_ptr(Engine::CodedError(404, relativePath + " not found")));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Engine::Promise<std::string>::Resolved(text.str());
}

}  // namespace Brevant::Installers::StandIns

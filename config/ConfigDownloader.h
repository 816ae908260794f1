#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/di/Promise.h"

namespace Engine {
class HttpClient;
}

namespace Brevant::Config {

class RemoteConfig;

struct ConfigDownloadSettings {
    // Trusted bases from the build's endpoint settings, without a trailing '/'.
    std::string DownloadBaseUrl;
    std::string ConfigBaseUrl;
    // Every stored file lands inside this folder.
    std::filesystem::path PersistentFolder;
    // The build's channel name (a piece of the channel file's path).
    std::string ChannelName;
    // Turns the stored copy into the text that is parsed and handed out (for instance a
    // decipher that falls back to plain text); none: the stored text itself.
    std::function<std::string(const std::string&)> ReadBack;
};

// Fetches the remote configuration and the event settings, stores each file as received in
// the persistent folder (written atomically, so a failed or cut-off download never replaces a
// good copy) and reads it back. A failed request rejects with the request's error and parses
// nothing: the stored copy and whatever was parsed before stay in service.
//
// Path pieces that come from data (the channel name, a relative config path) are each sent
// as one percent-encoded segment and checked as safe file names before a local path is made.
// Results arrive on the main thread; a reply that comes after the downloader was destroyed
// is dropped (its promise rejects).
class ConfigDownloader {
public:
    ConfigDownloader(Engine::HttpClient& http, RemoteConfig& remoteConfig, ConfigDownloadSettings settings);
    ~ConfigDownloader();
    ConfigDownloader(const ConfigDownloader&) = delete;
    ConfigDownloader& operator=(const ConfigDownloader&) = delete;

    // <download base>/RemoteConfigs/<channel>/RemoteConfig.json -> "RemoteConfig.json",
    // then RemoteConfig::Initialize with the stored text.
    Engine::Promise<void> DownloadConfiguration();
    // <download base>/RemoteConfigs/RemoteConfigCommon.json -> "RemoteConfigCommon.json",
    // then RemoteConfig::InitializeCommon.
    Engine::Promise<void> DownloadCommonConfiguration();
    // <config base>/<relative path> -> the same relative path; resolves with the stored text.
    Engine::Promise<std::string> DownloadConfig(std::string_view relativePath);

    // The URLs those fetch ("" when a piece cannot be sent).
    std::string ConfigurationUrl() const;
    std::string CommonConfigurationUrl() const;
    std::string ConfigUrl(std::string_view relativePath) const;

    // The stored copy of a configuration file, without any request.
    Engine::Result<std::string> ReadStored(std::string_view relativePath) const;

private:
    struct Shared;
    Engine::Promise<std::string> Fetch(std::string url, std::string relativePath);

    Engine::HttpClient& http_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace Brevant::Config

/*
 * Downloads configuration files over HTTP, writes each into the persistent folder and hands on the
 * text read back from disk. The public download calls build a URL from encoded pieces and pass it
 * with a local relative path to Fetch, which checks both, sends the request and stores the reply.
 * The two configuration downloads then feed the text to RemoteConfig, while DownloadConfig gives
 * it to the caller. Callbacks reach the settings and the RemoteConfig through a weak pointer, so
 * destroying the downloader cuts them off.
 */
#include "config/ConfigDownloader.h"

#include <stdexcept>
#include <system_error>

#include "config/ConfigPaths.h"
#include "config/RemoteConfig.h"
#include "platform/io/AtomicFile.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlPath.h"

namespace Brevant::Config {

// The downloader is the lasting owner, and a callback locks this only while it runs. The
// RemoteConfig is held by reference and must outlive the downloader.
struct ConfigDownloader::Shared {
    RemoteConfig& remoteConfig;
    ConfigDownloadSettings settings;
};

namespace {

std::exception_ptr Failure(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error("[ConfigDownloader]" + message));
}

Engine::Result<std::string> Store(const std::filesystem::path& folder, const std::string& relativePath,
                                  const std::string& body) {
    ENGINE_TRY(std::filesystem::path path, ConfigLocalPath(folder, relativePath));
    std::error_code ec;
    // A path such as "events/139001001.json" needs its "events" folder first; a folder that
    // already exists is no error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return Engine::Error("cannot create the folder of " + relativePath + ": " + ec.message());
    if (Engine::SaveDataStatus written = Engine::WriteFileAtomically(path, body); !written) {
        return Engine::Error(written.Message());
    }
    // Read back what is now on disk: that copy is the one in service.
    Engine::SaveDataResult<std::string> stored = Engine::ReadWholeFile(path);
    if (!stored) return Engine::Error(stored.Message());
    return stored.Value();
}

}  // namespace

ConfigDownloader::ConfigDownloader(Engine::HttpClient& http, RemoteConfig& remoteConfig,
                                   ConfigDownloadSettings settings)
    : http_(http), shared_(std::make_shared<Shared>(Shared{remoteConfig, std::move(settings)})) {}

ConfigDownloader::~ConfigDownloader() = default;

Engine::Promise<std::string> ConfigDownloader::Fetch(std::string url, std::string relativePath) {
    Engine::Promise<std::string> result;
    // The URL builders return "" when a piece cannot be sent, and this check turns that into a
    // rejection.
    if (url.empty()) {
        result.Reject(Failure("refused an empty piece in the URL of " + relativePath));
        return result;
    }
    // Checked before sending, so a bad path costs no request; Store later derives the local path
    // from the same string.
    if (Engine::Result<std::vector<std::string>> checked = SplitConfigPath(relativePath); !checked) {
        result.Reject(Failure(checked.GetError().Message()));
        return result;
    }
    Engine::HttpRequest request;
    request.Url = std::move(url);
    // The callbacks capture this weak pointer instead of the downloader itself, because a reply
    // may arrive after its destruction.
    std::weak_ptr<Shared> weak = shared_;
    http_.Send(std::move(request))
        .Done(
            [weak, result, relativePath](const Engine::HttpResponse& response) {
                std::shared_ptr<Shared> shared = weak.lock();
                if (!shared) {
                    result.Reject(Failure("dropped " + relativePath + ": the downloader is gone"));
                    return;
                }
                Engine::Result<std::string> stored =
                    Store(shared->settings.PersistentFolder, relativePath, response.Body);
                if (!stored) {
                    result.Reject(
                        Failure("cannot store " + relativePath + ": " + stored.GetError().Message()));
                    return;
                }
                // ReadBack changes only the text handed out; the file on disk keeps the body as
                // received.
                const auto& readBack = shared->settings.ReadBack;
                result.Resolve(readBack ? readBack(stored.Value()) : std::move(stored).Value());
            },
            [result](const std::exception_ptr& error) { result.Reject(error); });
    return result;
}

std::string ConfigDownloader::ConfigurationUrl() const {
    const ConfigDownloadSettings& s = shared_->settings;
    return Engine::UrlPath(s.DownloadBaseUrl)
        .Segment("RemoteConfigs")
        .Segment(s.ChannelName)
        .Segment(kRemoteConfigFileName)
        .Build()
        .value_or("");
}

std::string ConfigDownloader::CommonConfigurationUrl() const {
    return Engine::UrlPath(shared_->settings.DownloadBaseUrl)
        .Segment("RemoteConfigs")
        .Segment(kRemoteConfigCommonFileName)
        .Build()
        .value_or("");
}

std::string ConfigDownloader::ConfigUrl(std::string_view relativePath) const {
    Engine::Result<std::vector<std::string>> pieces = SplitConfigPath(relativePath);
    if (!pieces) return {};
    Engine::UrlPath url(shared_->settings.ConfigBaseUrl);
    // Adding piece by piece keeps each slash a separator: "events/139001001.json" becomes two
    // segments, whereas a single Segment call would encode the slash.
    for (const std::string& piece : *pieces) url.Segment(piece);
    return url.Build().value_or("");
}

Engine::Promise<void> ConfigDownloader::DownloadConfiguration() {
    std::weak_ptr<Shared> weak = shared_;
    // The continuation runs only when Fetch resolves, so a failed request or write leaves the
    // parsed state alone.
    return Fetch(ConfigurationUrl(), std::string(kRemoteConfigFileName)).Then([weak](const std::string& text) {
        if (std::shared_ptr<Shared> shared = weak.lock()) shared->remoteConfig.Initialize(text);
    });
}

Engine::Promise<void> ConfigDownloader::DownloadCommonConfiguration() {
    std::weak_ptr<Shared> weak = shared_;
    return Fetch(CommonConfigurationUrl(), std::string(kRemoteConfigCommonFileName))
        .Then([weak](const std::string& text) {
            if (std::shared_ptr<Shared> shared = weak.lock()) shared->remoteConfig.InitializeCommon(text);
        });
}

Engine::Promise<std::string> ConfigDownloader::DownloadConfig(std::string_view relativePath) {
    Engine::Result<std::vector<std::string>> pieces = SplitConfigPath(relativePath);
    // Rejecting here keeps the path's own error; ConfigUrl would return "" for the same path and
    // Fetch would then blame the URL.
    if (!pieces) return Engine::Promise<std::string>::Rejected(Failure(pieces.GetError().Message()));
    return Fetch(ConfigUrl(relativePath), std::string(relativePath));
}

// Returns the raw file text: ReadBack is not applied here, unlike in the text a download resolves
// with.
Engine::Result<std::string> ConfigDownloader::ReadStored(std::string_view relativePath) const {
    ENGINE_TRY(std::filesystem::path path, ConfigLocalPath(shared_->settings.PersistentFolder, relativePath));
    Engine::SaveDataResult<std::string> stored = Engine::ReadWholeFile(path);
    if (!stored) return Engine::Error(stored.Message());
    return stored.Value();
}

}  // namespace Brevant::Config

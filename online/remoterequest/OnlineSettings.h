#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Brevant::Support::RemoteRequest {

// Where the publisher's services are and how to reach them: a JSON file named by
// --online-settings or PHONESTORY_ONLINE_SETTINGS. Members (all optional):
//   "account", "antiAddiction", "realName", "archive", "redeem", "mail", "notice", "holiday",
//   "configuration": each service's HTTPS origin, with an optional path prefix;
//   "caFile": PEM file of the CA to trust (absent: the system store; relative to the file);
//   "clientSecret": 32 lower-case hex digits; "connectTimeoutMs", "requestTimeoutMs";
//   "calibrationMaxWaitSeconds": longest wait between two server-time retries.
// A malformed member is one error naming it (never its value).
struct OnlineSettings {
    static constexpr const char* kEnvironmentVariable = "PHONESTORY_ONLINE_SETTINGS";
    static constexpr const char* kOption = "--online-settings";

    std::string Account, AntiAddiction, RealName, Archive, Redeem, Mail, Notice, Holiday, Configuration;
    std::filesystem::path CaFile;
    std::string ClientSecret;
    std::chrono::milliseconds ConnectTimeout{10'000};
    std::chrono::milliseconds RequestTimeout{30'000};
    double CalibrationMaxWaitSeconds = 30;

    // True when no service is named: the game then starts the local publisher service.
    bool NamesNoServer() const;

    static Engine::Result<OnlineSettings> Parse(std::string_view text, const std::filesystem::path& folder = {});
    static Engine::Result<OnlineSettings> Load(const std::filesystem::path& file);
    // The file named by the option (--online-settings FILE or --online-settings=FILE), else the
    // environment; nothing when neither names one.
    static std::optional<std::filesystem::path> FileFromCommandLine(const std::vector<std::string>& arguments);
};

// "https://host[:port][/prefix]" with no user info, query, fragment or white space; the prefix
// loses a trailing slash. Nothing when the text is not such an origin.
std::optional<std::string> NormalizeServiceBase(std::string_view text);

}  // namespace Brevant::Support::RemoteRequest

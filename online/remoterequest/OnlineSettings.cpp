#include "online/remoterequest/OnlineSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/io/AtomicFile.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Support::RemoteRequest {

std::optional<std::string> NormalizeServiceBase(std::string_view text) {
    constexpr std::string_view kScheme = "https://";
    if (text.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '?' || c == '#' || c == '@' || c == '\\' || c == '%') return std::nullopt;
    }
    std::string base(text);
    while (base.size() > kScheme.size() && base.back() == '/') base.pop_back();
    const std::size_t hostStart = kScheme.size();
    const std::size_t hostEnd = std::min(base.find('/', hostStart), base.size());
    const std::string_view host = std::string_view(base).substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.front() == ':') return std::nullopt;
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && host.find(']') == std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
    }
    // No "." or ".." segments in the prefix: it is appended to as it stands.
    std::string_view path = std::string_view(base).substr(hostEnd);
    while (!path.empty()) {
        path.remove_prefix(1);
        const std::string_view segment = path.substr(0, path.find('/'));
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        path.remove_prefix(segment.size());
    }
    return base;
}

bool OnlineSettings::NamesNoServer() const {
    for (const std::string* base : {&Account, &AntiAddiction, &RealName, &Archive, &Redeem, &Mail, &Notice, &Holiday,
                                    &Configuration}) {
        if (!base->empty()) return false;
    }
    return true;
}

Engine::Result<OnlineSettings> OnlineSettings::Parse(std::string_view text, const std::filesystem::path& folder) {
    auto parsed = Engine::JsonValue::Parse(text, Engine::JsonParseOptions{8});
    if (!parsed || !parsed->IsObject()) return Engine::Error("online settings: not a JSON object");
    const Engine::JsonValue& json = *parsed;
    const auto malformed = [](std::string_view name) {
        return Engine::Error("online settings: \"" + std::string(name) + "\" is malformed");
    };
    static constexpr const char* kKnown[] = {"account", "antiAddiction", "realName", "archive", "redeem",
                                             "mail", "notice", "holiday", "configuration", "caFile",
                                             "clientSecret", "connectTimeoutMs", "requestTimeoutMs",
                                             "calibrationMaxWaitSeconds"};
    for (const auto& [name, value] : json.Members()) {
        if (std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown)) {
            return Engine::Error("online settings: unknown member \"" + std::string(name) + "\"");
        }
    }
    OnlineSettings settings;
    const std::pair<const char*, std::string*> bases[] = {
        {"account", &settings.Account}, {"antiAddiction", &settings.AntiAddiction},
        {"realName", &settings.RealName}, {"archive", &settings.Archive},
        {"redeem", &settings.Redeem},   {"mail", &settings.Mail},
        {"notice", &settings.Notice},   {"holiday", &settings.Holiday},
        {"configuration", &settings.Configuration}};
    for (const auto& [name, field] : bases) {
        if (!json.Raw().contains(name)) continue;
        auto value = json.GetString(name);
        if (!value) return malformed(name);
        auto base = NormalizeServiceBase(*value);
        if (!base) return malformed(name);
        *field = *base;
    }
    if (json.Raw().contains("caFile")) {
        auto value = json.GetString("caFile");
        if (!value || value->empty()) return malformed("caFile");
        std::filesystem::path file(*value);
        settings.CaFile = file.is_relative() && !folder.empty() ? folder / file : file;
    }
    if (json.Raw().contains("clientSecret")) {
        auto value = json.GetString("clientSecret");
        if (!value || value->size() != 32 ||
            !std::all_of(value->begin(), value->end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); })) {
            return malformed("clientSecret");
        }
        settings.ClientSecret = *value;
    }
    const std::pair<const char*, std::chrono::milliseconds*> timeouts[] = {
        {"connectTimeoutMs", &settings.ConnectTimeout}, {"requestTimeoutMs", &settings.RequestTimeout}};
    for (const auto& [name, field] : timeouts) {
        if (!json.Raw().contains(name)) continue;
        auto value = json.GetInteger(name);
        if (!value || *value < 1 || *value > 600'000) return malformed(name);
        *field = std::chrono::milliseconds(*value);
    }
    if (json.Raw().contains("calibrationMaxWaitSeconds")) {
        auto value = json.GetDouble("calibrationMaxWaitSeconds");
        if (!value || !(*value >= 0.1 && *value <= 3600)) return malformed("calibrationMaxWaitSeconds");
        settings.CalibrationMaxWaitSeconds = *value;
    }
    return settings;
}

Engine::Result<OnlineSettings> OnlineSettings::Load(const std::filesystem::path& file) {
    auto text = Engine::ReadWholeFile(file);
    if (!text) return Engine::Error("online settings: cannot read " + file.filename().string());
    return Parse(text.Value(), file.parent_path());
}

std::optional<std::filesystem::path> OnlineSettings::FileFromCommandLine(const std::vector<std::string>& arguments) {
    const std::string option = kOption;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size()) return std::filesystem::path(arguments[i + 1]);
        if (arguments[i].rfind(option + "=", 0) == 0) return std::filesystem::path(arguments[i].substr(option.size() + 1));
    }
    if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    return std::nullopt;
}

}  // namespace Brevant::Support::RemoteRequest

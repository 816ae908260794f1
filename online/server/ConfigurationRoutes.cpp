// The configuration files, served from one folder.
#include "online/server/PublisherServer.h"

#include <filesystem>

#include "online/server/ServiceParts.h"
#include "platform/io/AtomicFile.h"

namespace Publisher {

namespace {

// A plain path segment of a configuration file: letters, digits, '.', '_' and '-', not "."/"..".
bool IsPlainSegment(std::string_view text) {
    if (text.empty() || text.size() > 128 || text == "." || text == "..") return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace

PublisherServer::Reply PublisherServer::ConfigurationFile(const std::string& route) {
    // /release/<plain segments> and /dev/<plain segments>, both from the one folder.
    std::vector<std::string> segments;
    std::size_t start = 1;
    while (start <= route.size()) {
        const std::size_t end = route.find('/', start);
        segments.push_back(route.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (segments.size() < 2 || (segments[0] != "release" && segments[0] != "dev")) return Reply::Fail(404, 404, "path");
    if (configurationFolder_.empty()) return Reply::Fail(404, 404, "path");
    std::filesystem::path file = configurationFolder_;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        if (!IsPlainSegment(segments[i])) return Reply::Fail(404, 404, "path");
        file /= segments[i];
    }
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return Reply::Fail(404, 404, "path");
    auto text = Engine::ReadWholeFile(file);
    if (!text) return Reply::Fail(404, 404, "path");
    return Reply::Ok(text.Value());
}

}  // namespace Publisher

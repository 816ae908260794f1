// The cloud archive.
#include "online/server/PublisherServer.h"

#include "online/server/ServiceParts.h"

namespace Publisher {

namespace {

bool IsBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > kMaxArchiveBase64) return false;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            ++padding;
            if (i + 2 < text.size()) return false;
            continue;
        }
        if (padding > 0) return false;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
    }
    return padding <= 2;
}

}  // namespace

PublisherServer::Reply PublisherServer::UploadArchive(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::ArchiveUpload>(request, {{"userId", IsPlatformId},
                                                                 {"platformId", IsPlatformId},
                                                                 {"appId", IsAppId},
                                                                 {"appName", IsAppId},
                                                                 {"body", IsBase64}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {body->userId, body->platformId}, "userId")) {
        return *refused;
    }
    auto stored = db_->Run("INSERT INTO archives (platform_id, body, saved_ms) VALUES (?, ?, ?)"
                           " ON CONFLICT(platform_id) DO UPDATE SET body = excluded.body, saved_ms = excluded.saved_ms",
                           {body->userId, body->body, NowMs()});
    if (!stored) return Reply::Fail(500, 500, "database");
    return Reply::Ok(WriteReply(PublisherWire::ServiceReply{0, "ok"}));
}

PublisherServer::Reply PublisherServer::DownloadArchive(const httplib::Request& request) {
    if (request.params.size() != 2 || request.get_param_value("appName") != kAppId || !request.has_param("platformId")) {
        return Reply::Bad("query");
    }
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {platformId}, "platformId")) return *refused;
    auto rows = db_->Run("SELECT body FROM archives WHERE platform_id = ?", {platformId});
    if (!rows) return Reply::Fail(500, 500, "database");
    PublisherWire::ArchiveReply reply;
    reply.body = rows->empty() ? std::string() : Text(rows->front()[0]);
    return Reply::Ok(WriteReply(reply));
}

std::string PublisherServer::StoredArchive(const std::string& platformId) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT body FROM archives WHERE platform_id = ?", {platformId});
    return rows && !rows->empty() ? Text(rows->front()[0]) : std::string();
}

}  // namespace Publisher

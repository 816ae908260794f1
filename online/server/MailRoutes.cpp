// Mail and notices.
#include "online/server/PublisherServer.h"

#include <optional>

#include "online/server/ServiceParts.h"

namespace Publisher {

namespace {

// Reads columns by position, so both SELECTs in ListMails must keep the order id, title, content,
// sender, props, read, award, start_ms, expire_ms. The reads here do not follow that order:
// expire_ms is row[8] and start_ms row[7].
PublisherWire::MailEntry MailElement(const SqlRow& row) {
    PublisherWire::MailEntry mail;
    mail.id = Int(row[0]);
    mail.title = Text(row[1]);
    mail.content = Text(row[2]);
    mail.sender = Text(row[3]);
    mail.read = Int(row[5]);
    mail.award = Int(row[6]);
    mail.expiredTime = Int(row[8]);
    mail.startTime = Int(row[7]);
    mail.props = Text(row[4]);
    return mail;
}

std::string ServiceReply(int code, std::string_view message) {
    return WriteReply(PublisherWire::ServiceReply{code, std::string(message)});
}

// The listing query: gameId, channel, version and, for the full list, size.
bool MailQueryOk(const httplib::Request& request, bool withSize, std::int64_t* size) {
    const std::size_t expected = withSize ? 4 : 3;
    if (request.params.size() != expected || request.get_param_value("gameId") != kAppId ||
        !IsChannelName(request.get_param_value("channel")) || request.get_param_value("version").empty() ||
        request.get_param_value("version").size() > 32) {
        return false;
    }
    if (!withSize) return true;
    const std::string text = request.get_param_value("size");
    // At most three digits, so stoll cannot overflow; "007" reads as 7, while "0" and "101" fail
    // the range below.
    if (text.empty() || text.size() > 3 || !AllOf(text, ::isdigit)) return false;
    *size = std::stoll(text);
    return *size >= 1 && *size <= 100;
}

}  // namespace

// Ties the bearer token to the userId header: both must name the same player. The routes here call
// it with dbMutex_ held.
std::optional<std::string> PublisherServer::MailOwner(const httplib::Request& request) {
    const auto owner = BearerOwner(request, "archive");
    if (!owner || request.get_header_value("userId") != *owner) return std::nullopt;
    return owner;
}

// Works on db_ without locking, so the caller must hold dbMutex_, as SendMail does. The mail
// starts now and ends Days later: 2 days add 172,800,000 ms. Pass a null id when the new row's
// number is not wanted.
Engine::Status PublisherServer::InsertMail(const std::string& platformId, const SeedMail& mail, std::int64_t* id) {
    const std::int64_t now = NowMs();
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO mails (platform_id, title, content, sender, props, start_ms, expire_ms)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                   {platformId, mail.Title, mail.Content, mail.Sender, mail.Props, now,
                                    now + mail.Days * 86'400'000}));
    if (id && !rows.empty()) *id = Int(rows.front()[0]);
    return {};
}

// Writes no row: the mail is kept in memory in welcomeMails_.
Engine::Status PublisherServer::SeedWelcomeMail(const SeedMail& mail) {
    std::lock_guard lock(dbMutex_);
    welcomeMails_.push_back(mail);
    return {};
}

Engine::Result<std::int64_t> PublisherServer::SendMail(const std::string& platformId, const SeedMail& mail) {
    std::lock_guard lock(dbMutex_);
    std::int64_t id = 0;
    ENGINE_TRY_STATUS(InsertMail(platformId, mail, &id));
    return id;
}

// Gives the read and award flags, or {-1, -1} when the mail is not there or the query fails.
std::pair<int, int> PublisherServer::MailFlags(std::int64_t id) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT read, award FROM mails WHERE id = ?", {id});
    if (!rows || rows->empty()) return {-1, -1};
    return {static_cast<int>(Int(rows->front()[0])), static_cast<int>(Int(rows->front()[1]))};
}

Engine::Status PublisherServer::AddNotice(const SeedNotice& notice) {
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO notices (content, order_id, start_ms, end_ms) VALUES (?, ?, ?, ?)",
                                   {notice.Content, std::int64_t(notice.Order), notice.StartMs, notice.EndMs}));
    (void)rows;
    return {};
}

// Turns "12-7" into {12, 7}, all or nothing: one bad piece, or one mail that is gone or belongs to
// another player, refuses the whole list. The caller holds dbMutex_ across this check and its own
// changes, so the check still holds when the rows are changed.
std::optional<std::vector<std::int64_t>> PublisherServer::OwnMailIds(const std::string& ids, const std::string& owner) {
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    // The "<=" matters for a trailing dash: "5-" leaves start equal to the size, the next piece is
    // empty, and the list is refused. An empty list is refused the same way.
    while (start <= ids.size()) {
        const std::size_t end = ids.find('-', start);
        const std::string piece = ids.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Twelve digits fit in 64 bits, so stoll cannot overflow.
        if (piece.empty() || piece.size() > 12 || !AllOf(piece, ::isdigit)) return std::nullopt;
        out.push_back(std::stoll(piece));
        if (out.size() > 100) return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (std::int64_t id : out) {
        auto rows = db_->Run("SELECT 1 FROM mails WHERE id = ? AND platform_id = ?", {id, owner});
        if (!rows || rows->empty()) return std::nullopt;
    }
    return out;
}

// The query is checked before the lock is taken, so a malformed one never waits for the database.
// Both variants mark the mails they return as fetched, so a mail shown by the full list no longer
// comes back as new.
PublisherServer::Reply PublisherServer::ListMails(const httplib::Request& request, bool onlyNew) {
    std::int64_t size = 0;
    if (!MailQueryOk(request, !onlyNew, &size)) return Reply::Bad("query");
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    // At most 100 new mails go out in one reply, lowest id first; the rest stay unfetched for the
    // next request.
    auto rows = onlyNew ? db_->Run("SELECT id, title, content, sender, props, read, award, start_ms, expire_ms FROM mails"
                                   " WHERE platform_id = ? AND fetched = 0 ORDER BY id LIMIT 100",
                                   {*owner})
                        : db_->Run("SELECT id, title, content, sender, props, read, award, start_ms, expire_ms FROM mails"
                                   " WHERE platform_id = ? ORDER BY id LIMIT ?",
                                   {*owner, size});
    if (!rows) return Reply::Fail(500, 500, "database");
    PublisherWire::MailReply reply;
    reply.message = "ok";
    for (const SqlRow& row : *rows) {
        reply.body.mails.push_back(MailElement(row));
        (void)db_->Run("UPDATE mails SET fetched = 1 WHERE id = ?", {Int(row[0])});
    }
    return Reply::Ok(WriteReply(reply));
}

// Checks the body's form and names first, then the token, then the ownership of each id. Rows are
// changed only after the whole list has passed.
PublisherServer::Reply PublisherServer::MarkMails(const std::string& ids, const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) return Reply::Bad("Content-Type");
    auto parsed = Engine::JsonValue::Parse(request.body, Engine::JsonParseOptions{4});
    // Exactly three members: gameId, channel and one flag.
    if (!parsed || !parsed->IsObject() || parsed->Size() != 3) return Reply::Bad("body");
    const std::vector<std::string> described = PublisherWire::Members<PublisherWire::MailMark>();
    for (const auto& [name, value] : parsed->Members()) {
        if (std::find(described.begin(), described.end(), name) == described.end()) return Reply::Bad(name);
    }
    // One flag of the two is sent; the other stays 0.
    PublisherWire::MailMark mark;
    if (!Engine::JsonToRecord(*parsed, mark)) return Reply::Bad("body");
    if (mark.gameId != kAppId) return Reply::Bad("gameId");
    if (!IsChannelName(mark.channel)) return Reply::Bad("channel");
    const bool read = parsed->Has("read");
    const char* flag = read ? "read" : "award";
    // The flag must be 1, so a mark can be set here but not taken back.
    if ((read ? mark.read : mark.award) != 1) return Reply::Bad(flag);
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    const auto own = OwnMailIds(ids, *owner);
    // A list that fails is answered through Reply::Ok with code 40301 in the body, the same for a
    // malformed list as for another player's mail.
    if (!own) return Reply::Ok(ServiceReply(40301, "mail"));
    for (std::int64_t id : *own) {
        auto done = read ? db_->Run("UPDATE mails SET read = 1 WHERE id = ?", {id})
                         : db_->Run("UPDATE mails SET award = 1 WHERE id = ?", {id});
        if (!done) return Reply::Fail(500, 500, "database");
    }
    return Reply::Ok(ServiceReply(0, "ok"));
}

// Here gameId and channel come in the query, where MarkMails takes them from the body.
PublisherServer::Reply PublisherServer::DeleteMails(const std::string& ids, const httplib::Request& request) {
    if (request.params.size() != 2 || request.get_param_value("gameId") != kAppId ||
        !IsChannelName(request.get_param_value("channel"))) {
        return Reply::Bad("query");
    }
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    const auto own = OwnMailIds(ids, *owner);
    if (!own) return Reply::Ok(ServiceReply(40301, "mail"));
    for (std::int64_t id : *own) {
        if (!db_->Run("DELETE FROM mails WHERE id = ?", {id})) return Reply::Fail(500, 500, "database");
    }
    return Reply::Ok(ServiceReply(0, "ok"));
}

PublisherServer::Reply PublisherServer::Notices(const httplib::Request& request) {
    std::int64_t size = 0;
    if (!MailQueryOk(request, false, &size)) return Reply::Bad("query");
    std::lock_guard lock(dbMutex_);
    // Only the login matters, since notices belong to no single player. One that has not started
    // yet is sent too, with its start time.
    if (!MailOwner(request)) return Reply::Fail(401, 401, "Authorization");
    // Ended notices are left out.
    auto rows = db_->Run("SELECT content, order_id, start_ms, end_ms FROM notices WHERE end_ms > ? ORDER BY id", {NowMs()});
    if (!rows) return Reply::Fail(500, 500, "database");
    PublisherWire::NoticeReply reply;
    reply.message = "ok";
    for (const SqlRow& row : *rows) {
        reply.body.notices.push_back(
            PublisherWire::NoticeEntry{Text(row[0]), static_cast<std::int32_t>(Int(row[1])), Int(row[2]), Int(row[3])});
    }
    return Reply::Ok(WriteReply(reply));
}

}  // namespace Publisher

// The server time and the holiday calendar.
#include "online/server/PublisherServer.h"

#include "online/server/ServiceParts.h"

namespace Publisher {

PublisherServer::Reply PublisherServer::Time() {
    return Reply::Ok(WriteReply(PublisherWire::TimeReply{std::to_string(NowMs())}));
}

PublisherServer::Reply PublisherServer::Holidays(const httplib::Request&) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT day FROM holidays ORDER BY id");
    if (!rows) return Reply::Fail(500, 500, "database");
    Engine::Json list = Engine::Json::array();
    for (const SqlRow& row : *rows) {
        auto day = Engine::JsonValue::Parse(Text(row[0]));
        if (day) list.push_back(day->Raw());
    }
    Engine::Json body = Engine::Json::object();
    body["code"] = 0;
    body["data"] = Engine::Json::object();
    body["data"]["total"] = static_cast<std::int64_t>(list.size());
    body["data"]["list"] = std::move(list);
    return Reply::Ok(Engine::WriteJson(body).ValueOr("{}"));
}

Engine::Status PublisherServer::SeedHoliday(const std::string& dayJson) {
    auto day = Engine::JsonValue::Parse(dayJson);
    if (!day || !day->IsObject()) return Engine::Error("bad holiday");
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO holidays (day) VALUES (?)", {dayJson}));
    (void)rows;
    return {};
}

}  // namespace Publisher

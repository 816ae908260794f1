// The server time and the holiday calendar.
#include "online/server/PublisherServer.h"

#include "online/server/ServiceParts.h"

namespace Publisher {

// The milliseconds go out as a decimal string. No lock is taken, as the database is not touched.
PublisherServer::Reply PublisherServer::Time() {
    return Reply::Ok(WriteReply(PublisherWire::TimeReply{std::to_string(NowMs())}));
}

PublisherServer::Reply PublisherServer::Holidays(const httplib::Request&) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT day FROM holidays ORDER BY id");
    if (!rows) return Reply::Fail(500, 500, "database");
    PublisherWire::HolidayReply reply;
    // A row that does not read as a HolidayDay is left out without failing the reply.
    for (const SqlRow& row : *rows) {
        auto text = Engine::JsonValue::Parse(Text(row[0]));
        if (!text) continue;
        if (auto day = PublisherWire::Read<PublisherWire::HolidayDay>(*text)) reply.data.list.push_back(*day);
    }
    // Counted from the list, not from the rows: three rows with one unreadable give a total of 2.
    reply.data.total = static_cast<std::int32_t>(reply.data.list.size());
    return Reply::Ok(WriteReply(reply));
}

// Validates with the same reading that Holidays uses, before the lock, and then stores the text
// exactly as given.
Engine::Status PublisherServer::SeedHoliday(const std::string& dayJson) {
    auto day = Engine::JsonValue::Parse(dayJson);
    if (!day || !PublisherWire::Read<PublisherWire::HolidayDay>(*day)) return Engine::Error("bad holiday");
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO holidays (day) VALUES (?)", {dayJson}));
    (void)rows;
    return {};
}

}  // namespace Publisher

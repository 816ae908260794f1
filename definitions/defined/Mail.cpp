/*
 * Turns the publisher's JSON into mails, notices and calendar days, and gives mails and notices a
 * printable text. A mail is made in two steps: FromJson reads the members and has ParseProps build
 * a temporary ItemParams list, then Create looks each entry up through the config getter and turns
 * it into a reward item that the mail owns. A malformed member ends the read with an Error,
 * whereas an unusable mail date gets a default and a reward without a record is dropped. The
 * temporary list has to be disposed on success and on failure alike, which fixes the order of the
 * steps in FromJson.
 */
#include "definitions/defined/Mail.h"

#include <charconv>

#include "framework/extensions/ListExtensions.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace Brevant::Defined {

Mail::~Mail() {
    // Rewards holds plain pointers, so nothing else here gives the items back. Mail cannot be
    // copied, which keeps two mails from disposing the same item.
    for (CountingItem* item : Rewards) item->Dispose();
}

std::string Mail::ToString() const {
    // Sender and StartDate do not appear in this text.
    return Engine::Format("[Mail {0} / {1} / R:{2} / C:{3} / {4} / {5} / {6}]", Id, Title, HasRead,
                          HasClaimed, Content, ExpireDate,
                          TK::Extensions::ListExtensions::ListToString(Rewards));
}

// A null reward list is accepted and gives the same mail as an empty one. The list is only read
// here, so disposing it stays with the caller.
std::unique_ptr<Mail> Mail::Factory::Create(std::int32_t id, std::string title, bool read, bool claimed,
                                            std::string content, std::string sender,
                                            Engine::DateTime startDate, Engine::DateTime expireDate,
                                            const TK::GameBase::ItemParams* rewards) const {
    auto mail = std::make_unique<Mail>();
    mail->Id = id;
    mail->Title = std::move(title);
    mail->HasRead = read;
    mail->HasClaimed = claimed;
    mail->Content = std::move(content);
    mail->Sender = std::move(sender);
    mail->StartDate = startDate;
    mail->ExpireDate = expireDate;
    if (rewards) {
        for (const TK::GameBase::ItemData& entry : *rewards) {
            const TK::GameBase::BaseConfig* config = configGetter_->GetBaseConfig(entry.ItemId);
            if (!config) {
                TK::TKLog::LogWarning(
                    Engine::Format("[Mail]mail {0}: reward {1} names no record; left out", id, entry.ItemId));
                // Skips this entry only: with ids 999001001 (unknown) and 108002001 (known) the
                // mail ends up with one reward, so positions in Rewards need not match positions
                // in the list.
                continue;
            }
            mail->Rewards.push_back(CountingItem::Claim(config, entry.Num));
        }
    }
    return mail;
}

namespace {

// A mail date: Unix milliseconds above 0 as local time; the fallback for anything else
// (absent, null, not an integer, or not above 0).
Engine::DateTime GetDate(const Engine::JsonValue& object, std::string_view name, Engine::DateTime fallback) {
    auto member = object.Find(name);
    // Leaves before the integer read when the member is absent or is not a number, for example the
    // text "soon".
    if (!member || !member->IsNumber()) return fallback;
    auto ms = object.GetInteger(name);
    // A date that cannot be used never fails the mail. 1767225600000 passes and becomes 2026-01-01
    // 08:00 in a UTC+8 zone, while 0 and -5 take the fallback.
    if (!ms || *ms <= 0) return fallback;
    return Engine::DateTime::FromUnixTimeMilliseconds(*ms).ToLocalTime();
}

// The "props" member is a text that itself contains a JSON array, so it is parsed a second time
// here. On success the caller owns the returned list and must dispose it; on an Error the list has
// already been disposed.
Engine::Result<TK::GameBase::ItemParams*> ParseProps(const Engine::JsonValue& mail) {
    auto* params = TK::GameBase::ItemParams::Create();
    auto text = mail.Find("props");
    // A mail without the member, or with an empty text, gets an empty list rather than an Error.
    if (!text) return params;
    auto props = text->AsString();
    if (!props || props->empty()) {
        if (!props) {
            params->Dispose();
            return props.GetError().WithContext("mail \"props\"");
        }
        return params;
    }
    // Failures from here on leave through this helper, which disposes the half-filled list, so
    // params must not be touched after calling it.
    auto fail = [&](const Engine::Error& e) {
        params->Dispose();
        return e.WithContext("mail \"props\"");
    };
    auto array = Engine::JsonValue::Parse(*props);
    if (!array) return fail(array.GetError());
    if (!array->IsArray()) return fail(Engine::Error("expected an array"));
    for (Engine::JsonValue entry : array->Elements()) {
        auto idText = entry.GetString("propId");
        if (!idText) return fail(idText.GetError());
        std::int32_t id = 0;
        auto [end, ec] = std::from_chars(idText->data(), idText->data() + idText->size(), id);
        // The whole text has to be a positive 32-bit number. "12abc" parses as 12 but stops at the
        // "a", so the end check rejects it; "0" fails the range check, and a number too large for
        // 32 bits sets ec.
        if (ec != std::errc() || end != idText->data() + idText->size() || id <= 0)
            return fail(Engine::Error("\"propId\" \"" + *idText + "\" is not an item id"));
        auto count = entry.GetInt32("count");
        if (!count) return fail(count.GetError());
        // An id that parses may still name no record; that is decided later, by the lookup in
        // Create.
        params->AddNoCheck(id, *count, TK::GameBase::ItemState::Default);
    }
    return params;
}

}  // namespace

Engine::Result<std::unique_ptr<Mail>> Mail::Factory::FromJson(const Engine::JsonValue& mail,
                                                              const TK::Date::IDateTime& clock) const {
    ENGINE_TRY(std::int32_t id, mail.GetInt32("id"));
    ENGINE_TRY(std::string title, mail.GetString("title"));
    ENGINE_TRY(std::string content, mail.GetString("content"));
    ENGINE_TRY(std::string sender, mail.GetString("sender"));
    // Both flags arrive as numbers, and only exactly 1 counts as true below; 0 or 2 gives false
    // without an Error.
    ENGINE_TRY(std::int64_t read, mail.GetInteger("read"));
    ENGINE_TRY(std::int64_t award, mail.GetInteger("award"));
    // With the clock at 15 July 09:30, a mail without dates starts on 14 July 00:00 and expires on
    // 16 July 00:00, so it counts as current on the day it is read.
    const Engine::DateTime start = GetDate(mail, "startTime", clock.Today().AddDays(-1));
    const Engine::DateTime expire = GetDate(mail, "expiredTime", clock.Tomorrow());
    // Read last on purpose of ownership: the ENGINE_TRY lines above can return early, and at that
    // point there is no list yet that would need disposing.
    ENGINE_TRY(TK::GameBase::ItemParams * rewards, ParseProps(mail));
    auto made = Create(id, std::move(title), read == 1, award == 1, std::move(content), std::move(sender),
                       start, expire, rewards);
    // Create has finished reading the entries by now, and the mail keeps its own reward items, so
    // the list can go.
    rewards->Dispose();
    return made;
}

std::string Notice::ToString() const {
    return Engine::Format("[Notice {0} / {1} - {2} / {3}", Order, BeginDate, ExpireDate, Content);
}

Engine::Result<Notice> Notice::FromJson(const Engine::JsonValue& notice) {
    Notice n;
    ENGINE_TRY(n.Content, notice.GetString("notice"));
    ENGINE_TRY(n.Order, notice.GetInt32("orderId"));
    // Unlike mail dates, both times are required and have no fallback; a missing one makes the
    // whole notice an Error.
    ENGINE_TRY(std::int64_t begin, notice.GetInteger("startTime"));
    ENGINE_TRY(std::int64_t end, notice.GetInteger("endTime"));
    n.BeginDate = Engine::DateTime::FromUnixTimeMilliseconds(begin).ToLocalTime();
    n.ExpireDate = Engine::DateTime::FromUnixTimeMilliseconds(end).ToLocalTime();
    return n;
}

Engine::Result<HolidayInfo> HolidayInfo::FromJson(const Engine::JsonValue& day) {
    HolidayInfo h;
    // Pairs each JSON name with the address of its field in h, so one loop can read them all. A
    // new field needs a line here, or it silently keeps its 0.
    const std::pair<const char*, std::int32_t*> fields[] = {{"year", &h.year},
                                                            {"month", &h.month},
                                                            {"date", &h.date},
                                                            {"yearweek", &h.yearweek},
                                                            {"yearday", &h.yearday},
                                                            {"lunar_year", &h.lunar_year},
                                                            {"lunar_month", &h.lunar_month},
                                                            {"lunar_date", &h.lunar_date},
                                                            {"lunar_yearday", &h.lunar_yearday},
                                                            {"week", &h.week},
                                                            {"weekend", &h.weekend},
                                                            {"workday", &h.workday},
                                                            {"holiday", &h.holiday},
                                                            {"holiday_or", &h.holiday_or},
                                                            {"holiday_overtime", &h.holiday_overtime},
                                                            {"holiday_today", &h.holiday_today},
                                                            {"holiday_legal", &h.holiday_legal},
                                                            {"holiday_recess", &h.holiday_recess}};
    for (const auto& [name, field] : fields) {
        // Stops at the first member that is missing or not a 32-bit integer, so a partly filled
        // day is never returned.
        ENGINE_TRY(*field, day.GetInt32(name));
    }
    return h;
}

}  // namespace Brevant::Defined

#pragma once

// The bodies the game's client and the local publisher service exchange, described once:
// the client writes its requests and reads the replies, and the service reads the requests
// and writes its replies, all through the field walk (JsonRecord), so that the two sides
// cannot drift apart. Member names are the wire's. Header only: the service links no more
// than the platform.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"

namespace PublisherWire {

// --- accounts and sessions --------------------------------------------------------

struct RegisterRequest {
    ENGINE_STRUCT(RegisterRequest)
    std::string channel, phoneNumber, password, verifyCode, appId;
    static void DescribeType(Engine::TypeBuilder<RegisterRequest>& t) {
        t.Field("channel", &RegisterRequest::channel)
            .Field("phoneNumber", &RegisterRequest::phoneNumber)
            .Field("password", &RegisterRequest::password)
            .Field("verifyCode", &RegisterRequest::verifyCode)
            .Field("appId", &RegisterRequest::appId);
    }
};

struct LoginRequest {
    ENGINE_STRUCT(LoginRequest)
    std::string channel, phoneNumber, password, appId;
    static void DescribeType(Engine::TypeBuilder<LoginRequest>& t) {
        t.Field("channel", &LoginRequest::channel)
            .Field("phoneNumber", &LoginRequest::phoneNumber)
            .Field("password", &LoginRequest::password)
            .Field("appId", &LoginRequest::appId);
    }
};

// The refresh-token login and the unregistering.
struct RefreshRequest {
    ENGINE_STRUCT(RefreshRequest)
    std::string refreshToken, appId;
    static void DescribeType(Engine::TypeBuilder<RefreshRequest>& t) {
        t.Field("refreshToken", &RefreshRequest::refreshToken).Field("appId", &RefreshRequest::appId);
    }
};

struct CodeRequest {
    ENGINE_STRUCT(CodeRequest)
    std::string phoneNumber;
    static void DescribeType(Engine::TypeBuilder<CodeRequest>& t) { t.Field("phoneNumber", &CodeRequest::phoneNumber); }
};

struct PasswordRequest {
    ENGINE_STRUCT(PasswordRequest)
    std::string verifyCode, newPassword;
    static void DescribeType(Engine::TypeBuilder<PasswordRequest>& t) {
        t.Field("verifyCode", &PasswordRequest::verifyCode).Field("newPassword", &PasswordRequest::newPassword);
    }
};

struct ChannelLoginRequest {
    ENGINE_STRUCT(ChannelLoginRequest)
    std::string channelToken, appId;
    static void DescribeType(Engine::TypeBuilder<ChannelLoginRequest>& t) {
        t.Field("channelToken", &ChannelLoginRequest::channelToken).Field("appId", &ChannelLoginRequest::appId);
    }
};

struct ServiceTokens {
    ENGINE_STRUCT(ServiceTokens)
    std::string archive, account;
    static void DescribeType(Engine::TypeBuilder<ServiceTokens>& t) {
        t.Field("archive", &ServiceTokens::archive).Field("halvo-account", &ServiceTokens::account);
    }
};

// Every login: by phone, by refresh token, by the channel.
struct LoginReply {
    ENGINE_STRUCT(LoginReply)
    std::string platformId, refreshToken, accessToken, userId;
    ServiceTokens serviceTokens;
    static void DescribeType(Engine::TypeBuilder<LoginReply>& t) {
        t.Field("platformId", &LoginReply::platformId)
            .Field("refreshToken", &LoginReply::refreshToken)
            .Field("accessToken", &LoginReply::accessToken)
            .Field("userId", &LoginReply::userId)
            .Field("serviceTokens", &LoginReply::serviceTokens);
    }
};

// Milliseconds since 1970 as decimal text.
struct TimeReply {
    ENGINE_STRUCT(TimeReply)
    std::string time;
    static void DescribeType(Engine::TypeBuilder<TimeReply>& t) { t.Field("time", &TimeReply::time); }
};

// One day of the public holiday calendar ("holiday" 10: an ordinary day).
struct HolidayDay {
    ENGINE_STRUCT(HolidayDay)
    std::int32_t year = 0, month = 0, date = 0, yearweek = 0, yearday = 0, lunar_year = 0, lunar_month = 0,
                 lunar_date = 0, lunar_yearday = 0, week = 0, weekend = 0, workday = 0, holiday = 0,
                 holiday_or = 0, holiday_overtime = 0, holiday_today = 0, holiday_legal = 0,
                 holiday_recess = 0;
    static void DescribeType(Engine::TypeBuilder<HolidayDay>& t) {
        t.Field("year", &HolidayDay::year)
            .Field("month", &HolidayDay::month)
            .Field("date", &HolidayDay::date)
            .Field("yearweek", &HolidayDay::yearweek)
            .Field("yearday", &HolidayDay::yearday)
            .Field("lunar_year", &HolidayDay::lunar_year)
            .Field("lunar_month", &HolidayDay::lunar_month)
            .Field("lunar_date", &HolidayDay::lunar_date)
            .Field("lunar_yearday", &HolidayDay::lunar_yearday)
            .Field("week", &HolidayDay::week)
            .Field("weekend", &HolidayDay::weekend)
            .Field("workday", &HolidayDay::workday)
            .Field("holiday", &HolidayDay::holiday)
            .Field("holiday_or", &HolidayDay::holiday_or)
            .Field("holiday_overtime", &HolidayDay::holiday_overtime)
            .Field("holiday_today", &HolidayDay::holiday_today)
            .Field("holiday_legal", &HolidayDay::holiday_legal)
            .Field("holiday_recess", &HolidayDay::holiday_recess);
    }
};

// "total" days of "list" are the calendar.
struct HolidayData {
    ENGINE_STRUCT(HolidayData)
    std::int32_t total = 0;
    std::vector<HolidayDay> list;
    static void DescribeType(Engine::TypeBuilder<HolidayData>& t) {
        t.Field("total", &HolidayData::total).Field("list", &HolidayData::list);
    }
};

struct HolidayReply {
    ENGINE_STRUCT(HolidayReply)
    std::int32_t code = 0;
    HolidayData data;
    static void DescribeType(Engine::TypeBuilder<HolidayReply>& t) {
        t.Field("code", &HolidayReply::code).Field("data", &HolidayReply::data);
    }
};

// --- archive ------------------------------------------------------------------

struct ArchiveUpload {
    ENGINE_STRUCT(ArchiveUpload)
    std::string userId, platformId, appId, appName;
    std::string body;  // the enciphered archive, Base64
    static void DescribeType(Engine::TypeBuilder<ArchiveUpload>& t) {
        t.Field("userId", &ArchiveUpload::userId)
            .Field("platformId", &ArchiveUpload::platformId)
            .Field("appId", &ArchiveUpload::appId)
            .Field("appName", &ArchiveUpload::appName)
            .Field("body", &ArchiveUpload::body);
    }
};

// The archive, or "" when none is stored.
struct ArchiveReply {
    ENGINE_STRUCT(ArchiveReply)
    std::int32_t code = 0;
    std::string body;
    static void DescribeType(Engine::TypeBuilder<ArchiveReply>& t) {
        t.Field("code", &ArchiveReply::code).Field("body", &ArchiveReply::body);
    }
};

// --- mail, notices and codes -------------------------------------------------------

// The head of every mail and notice reply: a code other than 0 is the service's refusal.
struct ServiceReply {
    ENGINE_STRUCT(ServiceReply)
    std::int32_t code = 0;
    std::string message;
    static void DescribeType(Engine::TypeBuilder<ServiceReply>& t) {
        t.Field("code", &ServiceReply::code).Field("message", &ServiceReply::message);
    }
};

struct MailEntry {
    ENGINE_STRUCT(MailEntry)
    std::int64_t id = 0;
    std::string title, content, sender;
    std::int64_t read = 0, award = 0, expiredTime = 0, startTime = 0;
    std::string props;  // the rewards, a JSON list as text
    static void DescribeType(Engine::TypeBuilder<MailEntry>& t) {
        t.Field("id", &MailEntry::id)
            .Field("title", &MailEntry::title)
            .Field("content", &MailEntry::content)
            .Field("sender", &MailEntry::sender)
            .Field("read", &MailEntry::read)
            .Field("award", &MailEntry::award)
            .Field("expiredTime", &MailEntry::expiredTime)
            .Field("startTime", &MailEntry::startTime)
            .Field("props", &MailEntry::props);
    }
};

struct MailList {
    ENGINE_STRUCT(MailList)
    std::vector<MailEntry> mails;
    static void DescribeType(Engine::TypeBuilder<MailList>& t) { t.Field("mails", &MailList::mails); }
};

struct MailReply : ServiceReply {
    ENGINE_STRUCT(MailReply, ServiceReply)
    MailList body;
    static void DescribeType(Engine::TypeBuilder<MailReply>& t) { t.Field("body", &MailReply::body); }
};

// A mark of mails as read ("read": 1) or claimed ("award": 1); the one not sent stays 0.
struct MailMark {
    ENGINE_STRUCT(MailMark)
    std::string gameId, channel;
    std::int32_t read = 0, award = 0;
    static void DescribeType(Engine::TypeBuilder<MailMark>& t) {
        t.Field("gameId", &MailMark::gameId)
            .Field("channel", &MailMark::channel)
            .Field("read", &MailMark::read)
            .Field("award", &MailMark::award);
    }
};

struct NoticeEntry {
    ENGINE_STRUCT(NoticeEntry)
    std::string notice;
    std::int32_t orderId = 0;
    std::int64_t startTime = 0, endTime = 0;
    static void DescribeType(Engine::TypeBuilder<NoticeEntry>& t) {
        t.Field("notice", &NoticeEntry::notice)
            .Field("orderId", &NoticeEntry::orderId)
            .Field("startTime", &NoticeEntry::startTime)
            .Field("endTime", &NoticeEntry::endTime);
    }
};

struct NoticeList {
    ENGINE_STRUCT(NoticeList)
    std::vector<NoticeEntry> notices;
    static void DescribeType(Engine::TypeBuilder<NoticeList>& t) { t.Field("notices", &NoticeList::notices); }
};

struct NoticeReply : ServiceReply {
    ENGINE_STRUCT(NoticeReply, ServiceReply)
    NoticeList body;
    static void DescribeType(Engine::TypeBuilder<NoticeReply>& t) { t.Field("body", &NoticeReply::body); }
};

struct RedeemRequest {
    ENGINE_STRUCT(RedeemRequest)
    std::string code, userId, gameId, channel, description;
    static void DescribeType(Engine::TypeBuilder<RedeemRequest>& t) {
        t.Field("code", &RedeemRequest::code)
            .Field("userId", &RedeemRequest::userId)
            .Field("gameId", &RedeemRequest::gameId)
            .Field("channel", &RedeemRequest::channel)
            .Field("description", &RedeemRequest::description);
    }
};

struct Reward {
    ENGINE_STRUCT(Reward)
    std::string propId;  // the item's record id as decimal text
    std::int32_t count = 0;
    static void DescribeType(Engine::TypeBuilder<Reward>& t) {
        t.Field("propId", &Reward::propId).Field("count", &Reward::count);
    }
};


struct BlockReply {
    ENGINE_STRUCT(BlockReply)
    bool block = false;
    static void DescribeType(Engine::TypeBuilder<BlockReply>& t) { t.Field("block", &BlockReply::block); }
};

// --- real names ------------------------------------------------------------------------

struct AuthRequest {
    ENGINE_STRUCT(AuthRequest)
    std::string appId, platformId, userName, idNum;
    static void DescribeType(Engine::TypeBuilder<AuthRequest>& t) {
        t.Field("appId", &AuthRequest::appId)
            .Field("platformId", &AuthRequest::platformId)
            .Field("userName", &AuthRequest::userName)
            .Field("idNum", &AuthRequest::idNum);
    }
};

// data.result.status: 0 confirmed, 1 in progress, anything else not found.
struct AuthOutcome {
    ENGINE_STRUCT(AuthOutcome)
    std::int32_t status = 0;
    static void DescribeType(Engine::TypeBuilder<AuthOutcome>& t) { t.Field("status", &AuthOutcome::status); }
};
struct AuthData {
    ENGINE_STRUCT(AuthData)
    AuthOutcome result;
    static void DescribeType(Engine::TypeBuilder<AuthData>& t) { t.Field("result", &AuthData::result); }
};
struct AuthStatus {
    ENGINE_STRUCT(AuthStatus)
    AuthData data;
    static void DescribeType(Engine::TypeBuilder<AuthStatus>& t) { t.Field("data", &AuthStatus::data); }
};

// The stored identity; "Msg" holds an AuthStatus as JSON text.
struct AuthRecord {
    ENGINE_STRUCT(AuthRecord)
    std::string Msg, Name, IdNum;
    static void DescribeType(Engine::TypeBuilder<AuthRecord>& t) {
        t.Field("Msg", &AuthRecord::Msg).Field("Name", &AuthRecord::Name).Field("IdNum", &AuthRecord::IdNum);
    }
};

struct PartnerQuery {
    ENGINE_STRUCT(PartnerQuery)
    std::string game_id, user_id, game_secret;
    static void DescribeType(Engine::TypeBuilder<PartnerQuery>& t) {
        t.Field("game_id", &PartnerQuery::game_id)
            .Field("user_id", &PartnerQuery::user_id)
            .Field("game_secret", &PartnerQuery::game_secret);
    }
};

struct PartnerAuthRequest : PartnerQuery {
    ENGINE_STRUCT(PartnerAuthRequest, PartnerQuery)
    std::string idname, idcard;
    static void DescribeType(Engine::TypeBuilder<PartnerAuthRequest>& t) {
        t.Field("idname", &PartnerAuthRequest::idname).Field("idcard", &PartnerAuthRequest::idcard);
    }
};

// The head of the replies whose code is decimal text, "0" for success (the partner's, codes).
struct TextCodeReply {
    ENGINE_STRUCT(TextCodeReply)
    std::string code, message;
    static void DescribeType(Engine::TypeBuilder<TextCodeReply>& t) {
        t.Field("code", &TextCodeReply::code).Field("message", &TextCodeReply::message);
    }
};

struct PartnerIdentity {
    ENGINE_STRUCT(PartnerIdentity)
    bool authed = false;
    std::int32_t age = 0;
    static void DescribeType(Engine::TypeBuilder<PartnerIdentity>& t) {
        t.Field("authed", &PartnerIdentity::authed).Field("age", &PartnerIdentity::age);
    }
};

// "0" when the rewards come.
struct RedeemReply : TextCodeReply {
    ENGINE_STRUCT(RedeemReply, TextCodeReply)
    std::vector<Reward> body;
    static void DescribeType(Engine::TypeBuilder<RedeemReply>& t) { t.Field("body", &RedeemReply::body); }
};

// "obj" is null when the player has no confirmed identity.
struct PartnerStatusReply : TextCodeReply {
    ENGINE_STRUCT(PartnerStatusReply, TextCodeReply)
    PartnerIdentity obj;
    static void DescribeType(Engine::TypeBuilder<PartnerStatusReply>& t) { t.Field("obj", &PartnerStatusReply::obj); }
};

// --- reading and writing ----------------------------------------------------------------

namespace Detail {

// The first member of `form` (the record written with its defaults) that `json` lacks or
// holds as null, as a member path; lists are checked entry by entry against their first form.
inline std::string FirstMissing(const Engine::Json& form, const Engine::Json& json, const std::string& path) {
    if (!form.is_object()) return {};
    if (!json.is_object()) return path.empty() ? std::string("(the reply)") : path;
    for (const auto& [name, value] : form.items()) {
        const std::string here = path.empty() ? name : path + "." + name;
        const auto found = json.find(name);
        if (found == json.end() || found->is_null()) return here;
        if (const std::string inner = FirstMissing(value, *found, here); !inner.empty()) return inner;
    }
    return {};
}

}  // namespace Detail

// A body of the wire: every described member present and not null (entries of lists are
// read by the walk alone), every value of its field's JSON type; other members are ignored.
template <class T>
Engine::Result<T> Read(const Engine::JsonValue& json) {
    T record;
    ENGINE_TRY(Engine::Json form, Engine::RecordToJson(record));
    if (const std::string missing = Detail::FirstMissing(form, json.Raw(), ""); !missing.empty()) {
        return Engine::Error("JSON \"" + missing + "\": missing");
    }
    ENGINE_TRY_STATUS(Engine::JsonToRecord(json, record));
    return record;
}

template <class T>
Engine::Result<Engine::Json> Write(const T& record) {
    return Engine::RecordToJson(record);
}

// The member names of a body, in their order.
template <class T>
std::vector<std::string> Members() {
    std::vector<std::string> names;
    const Engine::Result<Engine::Json> form = Engine::RecordToJson(T{});
    if (form) {
        for (const auto& [name, value] : form->items()) names.push_back(name);
    }
    return names;
}

// A type's fields are described at its first use, and that is not safe from two threads at
// once: the service describes every type of the wire before its workers start. A new type
// goes on this list too.
inline void DescribeAll() {
    (void)Members<RegisterRequest>();
    (void)Members<LoginRequest>();
    (void)Members<RefreshRequest>();
    (void)Members<CodeRequest>();
    (void)Members<PasswordRequest>();
    (void)Members<ChannelLoginRequest>();
    (void)Members<ServiceTokens>();
    (void)Members<LoginReply>();
    (void)Members<TimeReply>();
    (void)Members<HolidayDay>();
    (void)Members<HolidayData>();
    (void)Members<HolidayReply>();
    (void)Members<ArchiveUpload>();
    (void)Members<ArchiveReply>();
    (void)Members<ServiceReply>();
    (void)Members<MailEntry>();
    (void)Members<MailList>();
    (void)Members<MailReply>();
    (void)Members<MailMark>();
    (void)Members<NoticeEntry>();
    (void)Members<NoticeList>();
    (void)Members<NoticeReply>();
    (void)Members<RedeemRequest>();
    (void)Members<Reward>();
    (void)Members<BlockReply>();
    (void)Members<AuthRequest>();
    (void)Members<AuthOutcome>();
    (void)Members<AuthData>();
    (void)Members<AuthStatus>();
    (void)Members<AuthRecord>();
    (void)Members<PartnerQuery>();
    (void)Members<PartnerAuthRequest>();
    (void)Members<TextCodeReply>();
    (void)Members<PartnerIdentity>();
    (void)Members<RedeemReply>();
    (void)Members<PartnerStatusReply>();
}

}  // namespace PublisherWire

// Real names (the anti-addiction and the partner services) and the heartbeat.
#include "online/server/PublisherServer.h"

#include <chrono>
#include <cstdio>

#include "online/idcard/IdCardForm.h"
#include "online/server/ServiceParts.h"

namespace Publisher {

namespace {

// A name: 1 to 64 bytes of UTF-8 text without control characters.
bool IsName(std::string_view text) {
    // The limit counts bytes, not characters: text whose characters take three bytes each in UTF-8
    // fits 21 of them (63 bytes).
    if (text.empty() || text.size() > 64) return false;
    // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
    // negative, hence below 0x20, and refuse names outside ASCII.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Up to 18 letters and digits; whether it is a well-formed ID number is the form check's answer.
bool IsIdText(std::string_view text) {
    return !text.empty() && text.size() <= 18 && AllOf(text, ::isalnum);
}

// The form check comes before MatchesSecret, so a configured ClientSecret that is not 32 lowercase
// hex digits can never be matched by a request.
bool IsSecret(std::string_view text) {
    return IsLowerHex(text, 32);
}

// The routes here use two values: 0 when an identity is held, 2 when there is none. Both travel
// with HTTP status 200, so a caller has to look inside the body.
std::string AuthStatusBody(int status) {
    PublisherWire::AuthStatus body;
    body.data.result.status = status;
    return WriteReply(body);
}

// The code is text here, not a number. PartnerStatus uses this only for its early answer, because
// its full reply also carries "obj".
std::string PartnerBody(const std::string& code, std::string_view message) {
    return WriteReply(PublisherWire::TextCodeReply{code, std::string(message)});
}

}  // namespace

// Enciphers one value with AES-256-GCM and returns lowercase hex: 24 digits of nonce, two per byte
// of text, 32 of tag. A name of 6 bytes becomes 24 + 12 + 32 = 68 characters. An empty string
// means failure and cannot be mistaken for a result, since even empty text seals to 56 characters.
// identityKey_ must hold 32 bytes, as the cipher reads that many.
std::string PublisherServer::Seal(const std::string& platformId, const char* member, const std::string& plain) const {
    unsigned char nonce[12];
    // Each call draws a new nonce, because GCM loses its protection when a nonce repeats under one
    // key.
    if (RAND_bytes(nonce, sizeof nonce) != 1) return {};
    // The player and the member name are authenticated but not stored. A sealed value copied to
    // another player's row, or from the name to the number, therefore no longer opens.
    const std::string aad = platformId + "/" + member;
    std::vector<unsigned char> out(plain.size() + 16);
    int length = 0;
    int total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The chain stops at the first failure, so a null ctx reaches no later call. The update with a
    // null output feeds in the associated data and has to come before the text; its length is
    // overwritten by the next update.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char*>(identityKey_.data()), nonce) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                                static_cast<int>(aad.size())) == 1 &&
              EVP_EncryptUpdate(ctx, out.data(), &length, reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1;
    total = length;
    ok = ok && EVP_EncryptFinal_ex(ctx, out.data() + total, &length) == 1;
    total += length;
    unsigned char tag[16];
    // The tag exists only after EncryptFinal has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    return Hex(nonce, sizeof nonce) + Hex(out.data(), static_cast<std::size_t>(total)) + Hex(tag, sizeof tag);
}

// Reverses Seal; platformId and member must be the ones used for sealing, or the tag does not
// match and nothing is returned.
std::optional<std::string> PublisherServer::Unseal(const std::string& platformId, const char* member,
                                                   const std::string& sealed) const {
    // 56 digits are the 12 nonce bytes and 16 tag bytes alone. Shorter input would make the
    // subtraction of 28 below wrap around.
    if (sealed.size() < 56 || sealed.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(sealed.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Expects the lowercase digits that Hex writes: "4b" gives 4 << 4 | 11 = 75.
        const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        bytes[i] = static_cast<unsigned char>(nibble(sealed[2 * i]) << 4 | nibble(sealed[2 * i + 1]));
    }
    const std::string aad = platformId + "/" + member;
    // 68 characters are 34 bytes, which leaves 6 for the text.
    const std::size_t cipherLength = bytes.size() - 28;
    std::string plain(cipherLength, '\0');
    int length = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The expected tag has to be set before DecryptFinal, which succeeds only if it matches. Until
    // then the bytes in plain are unverified, so they are returned only when the whole chain
    // succeeded.
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char*>(identityKey_.data()), bytes.data()) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                                static_cast<int>(aad.size())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &length, bytes.data() + 12,
                                static_cast<int>(cipherLength)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, bytes.data() + 12 + cipherLength) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return plain;
}

// Checks the number's form before anything is enciphered or written, so a refused number leaves an
// earlier identity untouched. A player has one row: a later submission from either service
// replaces its source, name, number and birth together.
Engine::Status PublisherServer::StoreIdentity(const std::string& platformId, const char* source, const std::string& name,
                                              const std::string& idNumber) {
    const auto birth = Brevant::Support::IdCard::CheckIdCardForm(idNumber);
    if (!birth) return Engine::Error("idNum");
    // The member texts are part of what the tag covers; ReadIdentity must pass the same two, and
    // changing them here makes stored rows unreadable.
    const std::string sealedName = Seal(platformId, "name", name);
    const std::string sealedId = Seal(platformId, "idNumber", idNumber);
    if (sealedName.empty() || sealedId.empty()) return Engine::Error("cipher");
    char day[16];
    // The birth date is kept apart from the sealed number so that PartnerStatus can work out an
    // age without Unseal. It is zero-padded, as in 2001-03-09.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", birth->Year, birth->Month, birth->Day);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO identities (platform_id, source, name, id_number, birth) VALUES (?, ?, ?, ?, ?)"
                                   " ON CONFLICT(platform_id) DO UPDATE SET source = excluded.source, name = excluded.name,"
                                   " id_number = excluded.id_number, birth = excluded.birth",
                                   {platformId, std::string(source), sealedName, sealedId, std::string(day)}));
    (void)rows;
    return {};
}

// Gives both values or none: a name without its number is not an identity.
std::optional<PublisherServer::Identity> PublisherServer::ReadIdentity(const std::string& platformId) {
    auto rows = db_->Run("SELECT name, id_number FROM identities WHERE platform_id = ?", {platformId});
    if (!rows || rows->empty()) return std::nullopt;
    auto name = Unseal(platformId, "name", Text(rows->front()[0]));
    auto id = Unseal(platformId, "idNumber", Text(rows->front()[1]));
    if (!name || !id) return std::nullopt;
    return Identity{*name, *id};
}

PublisherServer::Reply PublisherServer::Heartbeat(const httplib::Request& request) {
    // Three parameters in total, with each of the three names present, means that none is repeated
    // and no other is sent.
    if (request.params.size() != 3 || !request.has_param("platformId") || !request.has_param("appId") ||
        !request.has_param("token")) {
        return Reply::Bad("query");
    }
    if (request.get_param_value("appId") != kAppId) return Reply::Bad("appId");
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    // The token must be of the kind "account" and belong to the very player named in the query;
    // another player's valid token is refused too.
    const auto owner = TokenOwner(request.get_param_value("token"), "account");
    if (!owner || *owner != platformId) return Reply::Fail(401, 401, "token");
    // The heartbeat's interval in seconds comes after the head.
    auto reply = PublisherWire::Write(PublisherWire::ServiceReply{0, "ok"});
    if (!reply) return Reply::Fail(500, 500, "internal");
    (*reply)["interval"] = 1;
    return Reply::Ok(Engine::WriteJson(*reply).ValueOr("{}"));
}

PublisherServer::Reply PublisherServer::AuthCheck(const httplib::Request& request) {
    // An absent "force" reads as an empty string, so it is refused like a wrong value.
    if (request.params.size() != 1 || request.get_param_value("force") != "true") return Reply::Bad("query");
    auto body = ReadBody<PublisherWire::AuthRequest>(request, {{"appId", IsAppId},
                                                               {"platformId", IsPlatformId},
                                                               {"userName", IsName},
                                                               {"idNum", IsIdText}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    // The access token is checked against the player in the body before anything is stored under
    // that player's id.
    if (auto refused = RefuseCaller(request, "access", {body->platformId})) return *refused;
    // A number of the wrong form is no identity: "not found".
    if (!StoreIdentity(body->platformId, "publisher", body->userName, body->idNum)) {
        return Reply::Ok(AuthStatusBody(2));
    }
    return Reply::Ok(AuthStatusBody(0));
}

PublisherServer::Reply PublisherServer::AuthQuery(const httplib::Request& request) {
    if (request.params.size() != 1 || !request.has_param("platformId")) return Reply::Bad("query");
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    // Has to come before ReadIdentity, since the reply carries the name and number in clear.
    if (auto refused = RefuseCaller(request, "access", {platformId})) return *refused;
    const auto identity = ReadIdentity(platformId);
    PublisherWire::AuthRecord body;
    // Msg holds the whole status body as a string, so the reply is JSON text inside JSON.
    body.Msg = AuthStatusBody(identity ? 0 : 2);
    body.Name = identity ? identity->Name : std::string();
    body.IdNum = identity ? identity->IdNumber : std::string();
    return Reply::Ok(WriteReply(body));
}

PublisherServer::Reply PublisherServer::PartnerAuth(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::PartnerAuthRequest>(request, {{"game_id", IsAppId},
                                                                      {"user_id", IsPlatformId},
                                                                      {"game_secret", IsSecret},
                                                                      {"idname", IsName},
                                                                      {"idcard", IsIdText}});
    if (!body) return Reply::Bad(body.GetError().Message());
    // Compared before the lock is taken, so a wrong secret never waits for the database.
    if (!MatchesSecret(body->game_secret, settings_.ClientSecret)) return Reply::Fail(401, 401, "game_secret");
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "access", {body->user_id})) return *refused;
    if (!StoreIdentity(body->user_id, "partner", body->idname, body->idcard)) {
        return Reply::Ok(PartnerBody("2001", "idcard"));
    }
    return Reply::Ok(PartnerBody("0", "ok"));
}

PublisherServer::Reply PublisherServer::PartnerStatus(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::PartnerQuery>(request,
                                                      {{"game_id", IsAppId}, {"user_id", IsPlatformId}, {"game_secret", IsSecret}});
    if (!body) return Reply::Bad(body.GetError().Message());
    if (!MatchesSecret(body->game_secret, settings_.ClientSecret)) return Reply::Fail(401, 401, "game_secret");
    std::lock_guard lock(dbMutex_);
    // Asked first so that an unknown player ("2002") differs from a known one without an identity
    // ("0" with a null "obj").
    if (!AccountExists(body->user_id)) return Reply::Ok(PartnerBody("2002", "user_id"));
    auto rows = db_->Run("SELECT birth FROM identities WHERE platform_id = ?", {body->user_id});
    if (!rows) return Reply::Fail(500, 500, "database");
    PublisherWire::PartnerStatusReply status;
    status.code = "0";
    status.message = "ok";
    if (!rows->empty()) {
        int year = 0, month = 0, day = 0;
        // Reads back what StoreIdentity wrote; %d is decimal, so "03" gives 3.
        std::sscanf(Text(rows->front()[0]).c_str(), "%d-%d-%d", &year, &month, &day);
        // The clock's milliseconds are cut down to whole days since 1970, in UTC: 90,000,000 ms is
        // day 1, 1970-01-02.
        const auto today = std::chrono::year_month_day{
            std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(NowMs())))};
        status.obj.authed = true;
        status.obj.age = Brevant::Support::IdCard::AgeOn({year, month, day}, int(today.year()), int(unsigned(today.month())),
                                                         int(unsigned(today.day())));
    }
    // Written to a JSON value first, not through WriteReply, because "obj" may still have to be
    // replaced.
    auto reply = PublisherWire::Write(status);
    if (!reply) return Reply::Fail(500, 500, "internal");
    // No confirmed identity: "obj" is null.
    if (rows->empty()) (*reply)["obj"] = nullptr;
    return Reply::Ok(Engine::WriteJson(*reply).ValueOr("{}"));
}

}  // namespace Publisher

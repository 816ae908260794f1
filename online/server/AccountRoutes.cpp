// Accounts and sessions: register, logins, codes, passwords, tokens, blocking.
#include "online/server/PublisherServer.h"

#include <string>

#include "online/server/ServiceParts.h"
#include "platform/io/Bytes.h"
#include "platform/io/Pbkdf2.h"

namespace Publisher {

bool PublisherServer::CodeAccepted(const std::string& phone, const std::string& code) {
    if (code != settings_.DevelopmentCode) return false;
    auto rows = db_->Run("SELECT asked_ms FROM codes WHERE phone = ?", {phone});
    if (!rows || rows->empty()) return false;
    const std::int64_t asked = Int(rows->front()[0]);
    const std::int64_t now = NowMs();
    if (now < asked || now - asked > settings_.VerifyCodeSeconds * 1000) return false;
    // A code is good for one use.
    (void)db_->Run("DELETE FROM codes WHERE phone = ?", {phone});
    return true;
}

Engine::Result<PublisherServer::PasswordHash> PublisherServer::HashPassword(const std::string& password,
                                                                           std::string salt) const {
    if (salt.empty()) salt = RandomHex(16);
    if (salt.empty()) return Engine::Error("no random source");
    ENGINE_TRY(Engine::Bytes hash, Engine::Pbkdf2HmacSha1(Engine::AsBytes(password), Engine::AsBytes(salt),
                                                            settings_.PasswordIterations, 32));
    return PasswordHash{salt, Hex(hash.data(), hash.size())};
}

bool PublisherServer::PasswordMatches(const PasswordHash& stored, const std::string& password) const {
    // An account without a password (a channel player's) matches none.
    if (stored.Salt.empty() || stored.Hash.empty()) return false;
    auto computed = HashPassword(password, stored.Salt);
    if (!computed) return false;
    const std::string& actual = computed->Hash;
    return stored.Hash.size() == actual.size() && CRYPTO_memcmp(stored.Hash.data(), actual.data(), actual.size()) == 0;
}

Engine::Result<SeededAccount> PublisherServer::CreateAccount(const std::string& phone, const PasswordHash& password) {
    auto next = db_->Run("SELECT COALESCE(MAX(short_id), 100000) + 1 FROM accounts");
    if (!next || next->empty()) return Engine::Error("database");
    SeededAccount account{RandomHex(16), std::to_string(Int(next->front()[0]))};
    if (account.PlatformId.empty()) return Engine::Error("no random source");
    ENGINE_TRY(auto inserted, db_->Run("INSERT INTO accounts (platform_id, short_id, phone, salt, hash) VALUES (?, ?, ?, ?, ?)",
                                       {account.PlatformId, Int(next->front()[0]), phone, password.Salt, password.Hash}));
    (void)inserted;
    if (newAccountsAuthenticated_) {
        // A made-up adult: born 1 January 1990 in Beijing's Dongcheng district.
        ENGINE_TRY_STATUS(StoreIdentity(account.PlatformId, "seed", "测试用户", "110101199001011237"));
    }
    for (const SeedMail& mail : welcomeMails_) ENGINE_TRY_STATUS(InsertMail(account.PlatformId, mail));
    return account;
}

PublisherServer::LoginTokens PublisherServer::MakeLoginTokens() {
    LoginTokens tokens{RandomHex(32), RandomHex(32), RandomHex(32), RandomHex(32), {}, {}, {}, {}};
    tokens.RefreshHash = Sha256Hex(tokens.Refresh);
    tokens.AccessHash = Sha256Hex(tokens.Access);
    tokens.ArchiveHash = Sha256Hex(tokens.Archive);
    tokens.AccountHash = Sha256Hex(tokens.Account);
    return tokens;
}

bool PublisherServer::StoreTokens(const std::string& platformId, const LoginTokens& tokens) {
    const std::int64_t now = NowMs();
    const std::int64_t refreshExpires = now + settings_.RefreshTokenSeconds * 1000;
    const std::int64_t accessExpires = now + settings_.AccessTokenSeconds * 1000;
    return db_
        ->Run("INSERT INTO tokens (hash, kind, platform_id, expires_ms) VALUES (?, 'refresh', ?, ?), (?, 'access', ?, ?),"
              " (?, 'archive', ?, ?), (?, 'account', ?, ?)",
              {tokens.RefreshHash, platformId, refreshExpires, tokens.AccessHash, platformId, accessExpires,
               tokens.ArchiveHash, platformId, accessExpires, tokens.AccountHash, platformId, accessExpires})
        .Ok();
}

PublisherServer::Reply PublisherServer::TokenReply(const std::string& platformId, const std::string& shortId,
                                                   const LoginTokens& tokens) {
    PublisherWire::LoginReply body;
    body.platformId = platformId;
    body.refreshToken = tokens.Refresh;
    body.accessToken = tokens.Access;
    body.userId = shortId;
    body.serviceTokens.archive = tokens.Archive;
    body.serviceTokens.account = tokens.Account;
    return Reply::Ok(WriteReply(body));
}

PublisherServer::Reply PublisherServer::IssueTokens(const std::string& platformId, const std::string& shortId) {
    const LoginTokens tokens = MakeLoginTokens();
    if (!tokens.Made()) return Reply::Fail(500, 500, "random");
    if (!StoreTokens(platformId, tokens)) return Reply::Fail(500, 500, "database");
    return TokenReply(platformId, shortId, tokens);
}

PublisherServer::Reply PublisherServer::Register(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RegisterRequest>(request, {{"channel", IsChannel},
                                                                   {"phoneNumber", IsPhone},
                                                                   {"password", IsPassword},
                                                                   {"verifyCode", IsCode},
                                                                   {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    const std::string& phone = body->phoneNumber;
    {
        std::lock_guard lock(dbMutex_);
        auto existing = db_->Run("SELECT 1 FROM accounts WHERE phone = ?", {phone});
        if (!existing) return Reply::Fail(500, 500, "database");
        if (!existing->empty()) return Reply::Fail(400, 10001, "user exists");
        if (!CodeAccepted(phone, body->verifyCode)) return Reply::Fail(401, 401, "verifyCode");
    }
    // The hash takes most of a login's time: no other request waits for it.
    auto hash = HashPassword(body->password);
    if (!hash) return Reply::Fail(500, 500, "random");
    std::lock_guard lock(dbMutex_);
    Transaction transaction(*db_);
    auto existing = db_->Run("SELECT 1 FROM accounts WHERE phone = ?", {phone});
    if (!existing) return Reply::Fail(500, 500, "database");
    if (!existing->empty()) return Reply::Fail(400, 10001, "user exists");
    auto account = CreateAccount(phone, *hash);
    if (!account) return Reply::Fail(500, 500, "database");
    return Commit(transaction, IssueTokens(account->PlatformId, account->ShortId));
}

PublisherServer::Reply PublisherServer::Login(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::LoginRequest>(request, {{"channel", IsChannel},
                                                                {"phoneNumber", IsPhone},
                                                                {"password", IsPassword},
                                                                {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::optional<SqlRow> account;
    {
        std::lock_guard lock(dbMutex_);
        auto rows = db_->Run("SELECT platform_id, short_id, salt, hash FROM accounts WHERE phone = ?", {body->phoneNumber});
        if (!rows) return Reply::Fail(500, 500, "database");
        if (!rows->empty()) account = rows->front();
    }
    if (!account || !PasswordMatches({Text((*account)[2]), Text((*account)[3])}, body->password)) {
        return Reply::Fail(401, 10002, "wrong phone number or password");
    }
    // Only the stores run under the lock.
    const LoginTokens tokens = MakeLoginTokens();
    if (!tokens.Made()) return Reply::Fail(500, 500, "random");
    const std::string platformId = Text((*account)[0]);
    if (!logins_->Run([&] { return StoreTokens(platformId, tokens); })) return Reply::Fail(500, 500, "database");
    return TokenReply(platformId, std::to_string(Int((*account)[1])), tokens);
}

std::optional<std::string> PublisherServer::RefreshOwner(const std::string& refreshToken) {
    auto rows = db_->Run("SELECT platform_id, expires_ms FROM tokens WHERE hash = ? AND kind = 'refresh'",
                         {Sha256Hex(refreshToken)});
    if (!rows || rows->empty() || Int(rows->front()[1]) <= NowMs()) return std::nullopt;
    return Text(rows->front()[0]);
}

PublisherServer::Reply PublisherServer::RefreshLogin(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RefreshRequest>(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    // Only the reads and stores run under the lock, with those of the logins that come at once.
    const LoginTokens tokens = MakeLoginTokens();
    if (!tokens.Made()) return Reply::Fail(500, 500, "random");
    const std::string usedHash = Sha256Hex(body->refreshToken);
    std::string owner;
    std::int64_t shortId = 0;
    bool refused = false;
    const bool stored = logins_->Run([&] {
        auto rows = db_->Run("SELECT t.platform_id, t.expires_ms, a.short_id FROM tokens t JOIN accounts a"
                             " ON a.platform_id = t.platform_id WHERE t.hash = ? AND t.kind = 'refresh'",
                             {usedHash});
        if (!rows) return false;
        if (rows->empty() || Int(rows->front()[1]) <= NowMs()) {
            refused = true;
            return false;
        }
        const std::string found = Text(rows->front()[0]);
        // Rotation: the used refresh token is spent, with the other tokens of that login.
        if (!db_->Run("DELETE FROM tokens WHERE platform_id = ? AND (kind != 'refresh' OR hash = ?) ", {found, usedHash}) ||
            !StoreTokens(found, tokens)) {
            return false;
        }
        owner = found;
        shortId = Int(rows->front()[2]);
        return true;
    });
    if (refused) return Reply::Fail(401, -1001, "invalid refresh token");
    if (!stored) return Reply::Fail(500, 500, "database");
    return TokenReply(owner, std::to_string(shortId), tokens);
}

PublisherServer::Reply PublisherServer::SendCode(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::CodeRequest>(request, {{"phoneNumber", IsPhone}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    auto stored = db_->Run("INSERT INTO codes (phone, asked_ms) VALUES (?, ?) ON CONFLICT(phone) DO UPDATE SET asked_ms = excluded.asked_ms",
                           {body->phoneNumber, NowMs()});
    if (!stored) return Reply::Fail(500, 500, "database");
    return Reply::Ok();
}

PublisherServer::Reply PublisherServer::ChangePassword(const std::string& phone, const httplib::Request& request) {
    if (!IsPhone(phone)) return Reply::Bad("phoneNumber");
    auto body = ReadBody<PublisherWire::PasswordRequest>(request, {{"verifyCode", IsCode}, {"newPassword", IsPassword}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::string platformId;
    {
        std::lock_guard lock(dbMutex_);
        auto rows = db_->Run("SELECT platform_id FROM accounts WHERE phone = ?", {phone});
        if (!rows) return Reply::Fail(500, 500, "database");
        if (rows->empty()) return Reply::Fail(404, 404, "phoneNumber");
        if (!CodeAccepted(phone, body->verifyCode)) return Reply::Fail(401, 401, "verifyCode");
        platformId = Text(rows->front()[0]);
    }
    auto hash = HashPassword(body->newPassword);
    if (!hash) return Reply::Fail(500, 500, "random");
    std::lock_guard lock(dbMutex_);
    Transaction transaction(*db_);
    if (!db_->Run("UPDATE accounts SET salt = ?, hash = ? WHERE platform_id = ?", {hash->Salt, hash->Hash, platformId})) {
        return Reply::Fail(500, 500, "database");
    }
    // A new password ends every earlier login.
    (void)db_->Run("DELETE FROM tokens WHERE platform_id = ?", {platformId});
    return Commit(transaction, Reply::Ok());
}

PublisherServer::Reply PublisherServer::BlockStatus(const std::string& shortId, const httplib::Request& request) {
    if (!IsShortId(shortId)) return Reply::Bad("userId");
    if (request.params.size() != 1 || !request.has_param("appId")) return Reply::Bad("query");
    if (request.get_param_value("appId") != kAppId) return Reply::Bad("appId");
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT blocked FROM accounts WHERE short_id = ?", {std::stoll(shortId)});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return Reply::Fail(404, 404, "userId");
    PublisherWire::BlockReply reply;
    reply.block = Int(rows->front()[0]) != 0;
    return Reply::Ok(WriteReply(reply));
}

PublisherServer::Reply PublisherServer::Unregister(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RefreshRequest>(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    const auto owner = RefreshOwner(body->refreshToken);
    if (!owner) return Reply::Fail(401, -1001, "invalid refresh token");
    (void)db_->Run("DELETE FROM tokens WHERE platform_id = ?", {*owner});
    (void)db_->Run("DELETE FROM accounts WHERE platform_id = ?", {*owner});
    return Reply::Ok();
}

PublisherServer::Reply PublisherServer::ChannelLogin(const httplib::Request& request) {
    if (request.remote_addr != "127.0.0.1" && request.remote_addr != "::1") return Reply::Fail(403, 403, "loopback");
    if (!MatchesSecret(request.get_header_value("X-Development-Key"), settings_.DevelopmentKey)) {
        return Reply::Fail(401, 401, "developmentKey");
    }
    auto body = ReadBody<PublisherWire::ChannelLoginRequest>(request, {{"channelToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    const std::string tokenHash = Sha256Hex(body->channelToken);
    std::lock_guard lock(dbMutex_);
    Transaction transaction(*db_);
    auto found = db_->Run("SELECT platform_id FROM channel_players WHERE token_hash = ?", {tokenHash});
    if (!found) return Reply::Fail(500, 500, "database");
    std::string platformId;
    if (found->empty()) {
        // The player signs in with the channel only: the account's phone slot holds a name no
        // phone route accepts, and it has no password.
        auto account = CreateAccount("channel:" + tokenHash.substr(0, 24), PasswordHash{});
        if (!account) return Reply::Fail(500, 500, "database");
        if (!db_->Run("INSERT INTO channel_players (token_hash, platform_id) VALUES (?, ?)", {tokenHash, account->PlatformId})) {
            return Reply::Fail(500, 500, "database");
        }
        platformId = account->PlatformId;
    } else {
        platformId = Text(found->front()[0]);
    }
    auto rows = db_->Run("SELECT short_id FROM accounts WHERE platform_id = ?", {platformId});
    if (!rows || rows->empty()) return Reply::Fail(500, 500, "database");
    return Commit(transaction, IssueTokens(platformId, std::to_string(Int(rows->front()[0]))));
}

Engine::Result<SeededAccount> PublisherServer::SeedAccount(const std::string& phone, const std::string& password) {
    if (!IsPhone(phone) || !IsPassword(password)) return Engine::Error("bad seed account");
    ENGINE_TRY(PasswordHash hash, HashPassword(password));
    std::lock_guard lock(dbMutex_);
    return CreateAccount(phone, hash);
}

Engine::Status PublisherServer::SetBlocked(const std::string& shortId, bool blocked) {
    if (!IsShortId(shortId)) return Engine::Error("bad short id");
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("UPDATE accounts SET blocked = ? WHERE short_id = ?",
                                   {std::int64_t(blocked ? 1 : 0), std::stoll(shortId)}));
    (void)rows;
    return {};
}

std::int64_t PublisherServer::AccountCount() {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT COUNT(*) FROM accounts");
    return rows && !rows->empty() ? Int(rows->front()[0]) : -1;
}

std::optional<std::string> PublisherServer::TokenOwner(const std::string& token, const char* kind) {
    if (!IsToken(token)) return std::nullopt;
    auto rows = db_->Run("SELECT platform_id, expires_ms FROM tokens WHERE hash = ? AND kind = ?",
                         {Sha256Hex(token), std::string(kind)});
    if (!rows || rows->empty() || Int(rows->front()[1]) <= NowMs()) return std::nullopt;
    return Text(rows->front()[0]);
}

std::optional<std::string> PublisherServer::BearerOwner(const httplib::Request& request, const char* kind) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view bearer = "Bearer ";
    if (header.rfind(bearer, 0) != 0) return std::nullopt;
    return TokenOwner(header.substr(bearer.size()), kind);
}

std::optional<PublisherServer::Reply> PublisherServer::RefuseCaller(const httplib::Request& request, const char* kind,
                                                                    std::initializer_list<std::string_view> accounts,
                                                                    const char* otherAccountMember) {
    const auto owner = BearerOwner(request, kind);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    for (std::string_view account : accounts) {
        if (*owner == account) continue;
        if (!otherAccountMember) return Reply::Fail(401, 401, "Authorization");
        return Reply::Fail(403, 403, otherAccountMember);
    }
    return std::nullopt;
}

bool PublisherServer::AccountExists(const std::string& platformId) {
    auto rows = db_->Run("SELECT 1 FROM accounts WHERE platform_id = ?", {platformId});
    return rows && !rows->empty();
}

}  // namespace Publisher

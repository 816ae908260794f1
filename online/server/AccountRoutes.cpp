// Accounts and sessions: register, logins, codes, passwords, tokens, blocking.
#include "online/server/PublisherServer.h"

#include <string>

#include "online/server/ServiceParts.h"
#include "platform/io/Bytes.h"
#include "platform/io/Pbkdf2.h"

namespace Publisher {

// Callers hold dbMutex_, so that two requests cannot both use the same code row. The code itself
// is compared with the one in the settings; the table holds just when a number asked for it. A
// number that never asked is refused even with the right code.
bool PublisherServer::CodeAccepted(const std::string& phone, const std::string& code) {
    if (code != settings_.DevelopmentCode) return false;
    auto rows = db_->Run("SELECT asked_ms FROM codes WHERE phone = ?", {phone});
    if (!rows || rows->empty()) return false;
    const std::int64_t asked = Int(rows->front()[0]);
    const std::int64_t now = NowMs();
    // With VerifyCodeSeconds at 300, a request stored at 1,000,000 ms holds up to and including
    // 1,300,000 ms. A time before the request, as after a clock set back, is refused.
    if (now < asked || now - asked > settings_.VerifyCodeSeconds * 1000) return false;
    // A code is good for one use.
    (void)db_->Run("DELETE FROM codes WHERE phone = ?", {phone});
    return true;
}

// An empty salt asks for a new one, for a new password; a stored salt repeats the earlier
// computation, for a check. It reads no table, so callers run it without the lock.
Engine::Result<PublisherServer::PasswordHash> PublisherServer::HashPassword(const std::string& password,
                                                                           std::string salt) const {
    if (salt.empty()) salt = RandomHex(16);
    // RandomHex gives an empty string when it fails, and hashing without a salt would give equal
    // passwords equal hashes.
    if (salt.empty()) return Engine::Error("no random source");
    // The salt's hex text is hashed as it stands, not decoded. Decoding it here would make the
    // stored hashes stop matching.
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
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both. Its
    // running time does not depend on where the texts differ.
    return stored.Hash.size() == actual.size() && CRYPTO_memcmp(stored.Hash.data(), actual.data(), actual.size()) == 0;
}

// Callers hold dbMutex_, since the next short id is read in one statement and used in another.
// Neither the phone nor the password is checked here, which lets ChannelLogin pass a name that is
// no phone number and an empty password.
Engine::Result<SeededAccount> PublisherServer::CreateAccount(const std::string& phone, const PasswordHash& password) {
    // On an empty table MAX is null and COALESCE puts 100000 in its place, so the first account
    // gets 100001 and the next 100002.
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
    // The first mail that cannot be stored fails the whole call, so the account's creation is
    // reported as failed.
    for (const SeedMail& mail : welcomeMails_) ENGINE_TRY_STATUS(InsertMail(account.PlatformId, mail));
    return account;
}

// The settings count in seconds, the store in milliseconds like NowMs: 3600 becomes 3,600,000.
TokenStore::Lifetimes PublisherServer::TokenLifetimes() const {
    return {settings_.RefreshTokenSeconds * 1000, settings_.AccessTokenSeconds * 1000};
}

// Builds the body for tokens that are already stored, so call it after the store has succeeded.
// IssueTokens and RefreshLogin share it, which keeps both kinds of login in one reply form. The
// short id goes out as text because the client refuses a number there.
PublisherServer::Reply PublisherServer::TokenReply(const std::string& platformId, std::int64_t shortId,
                                                   const TokenStore::Login& login) {
    PublisherWire::LoginReply body;
    body.platformId = platformId;
    body.refreshToken = login.Refresh;
    body.accessToken = login.Access;
    body.userId = std::to_string(shortId);
    body.serviceTokens.archive = login.Archive;
    body.serviceTokens.account = login.Account;
    return Reply::Ok(WriteReply(body));
}

// The login is made for the shard the platform id belongs to. Tokens are sent after Store has
// succeeded, so a player is not handed tokens the server does not know.
PublisherServer::Reply PublisherServer::IssueTokens(const std::string& platformId, std::int64_t shortId) {
    const TokenStore::Login login = TokenStore::MakeLogin(TokenStore::ShardOf(platformId));
    if (!login.Made()) return Reply::Fail(500, 500, "random");
    if (!tokens_->Store({platformId, shortId}, login, NowMs(), TokenLifetimes())) return Reply::Fail(500, 500, "database");
    return TokenReply(platformId, shortId, login);
}

// Works in two locked parts with the slow hash between them. The first part refuses a taken number
// or a bad code before time is spent on hashing; the second looks again and creates the account.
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
        // Comes before the code check, so a taken number answers 10001 and does not use up the
        // code.
        if (!existing->empty()) return Reply::Fail(400, 10001, "user exists");
        if (!CodeAccepted(phone, body->verifyCode)) return Reply::Fail(401, 401, "verifyCode");
    }
    // The hash takes most of a login's time: no other request waits for it.
    auto hash = HashPassword(body->password);
    if (!hash) return Reply::Fail(500, 500, "random");
    std::lock_guard lock(dbMutex_);
    // Declared after the lock, so it ends before the lock is released. A return ahead of Commit
    // leaves the new account uncommitted.
    Transaction transaction(*db_);
    // Another request may have registered the same number while the lock was free for hashing.
    auto existing = db_->Run("SELECT 1 FROM accounts WHERE phone = ?", {phone});
    if (!existing) return Reply::Fail(500, 500, "database");
    if (!existing->empty()) return Reply::Fail(400, 10001, "user exists");
    auto account = CreateAccount(phone, *hash);
    if (!account) return Reply::Fail(500, 500, "database");
    // The tokens live in files of their own: the account is kept first, so a login that cannot be
    // stored leaves an account its player logs in to by password.
    if (!transaction.Commit()) return Reply::Fail(500, 500, "database");
    return IssueTokens(account->PlatformId, std::stoll(account->ShortId));
}

PublisherServer::Reply PublisherServer::Login(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::LoginRequest>(request, {{"channel", IsChannel},
                                                                {"phoneNumber", IsPhone},
                                                                {"password", IsPassword},
                                                                {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    // A copy of the row, so the password can be checked after the lock is released.
    std::optional<SqlRow> account;
    {
        std::lock_guard lock(dbMutex_);
        auto rows = db_->Run("SELECT platform_id, short_id, salt, hash FROM accounts WHERE phone = ?", {body->phoneNumber});
        if (!rows) return Reply::Fail(500, 500, "database");
        if (!rows->empty()) account = rows->front();
    }
    // An unknown number and a wrong password give the same reply. The order of the test matters:
    // the row is read only when there is one.
    if (!account || !PasswordMatches({Text((*account)[2]), Text((*account)[3])}, body->password)) {
        return Reply::Fail(401, 10002, "wrong phone number or password");
    }
    // Only the store runs under the lock, checking the account is still there (an unregister
    // may have come while the password was hashed).
    const std::string platformId = Text((*account)[0]);
    std::lock_guard lock(dbMutex_);
    if (!AccountExists(platformId)) return Reply::Fail(401, 10002, "wrong phone number or password");
    return IssueTokens(platformId, Int((*account)[1]));
}

// The refresh token is the sole credential. Rotate trades it for a new set and fills in the owner,
// so the accounts table and its lock are not needed.
PublisherServer::Reply PublisherServer::RefreshLogin(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RefreshRequest>(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    // Only the token's own shard is locked, with the logins of that shard that come at once.
    TokenStore::Login login;
    TokenStore::Owner owner;
    switch (tokens_->Rotate(body->refreshToken, NowMs(), TokenLifetimes(), login, owner)) {
        case TokenStore::Rotation::Rotated:
            return TokenReply(owner.PlatformId, owner.ShortId, login);
        case TokenStore::Rotation::Refused:
            return Reply::Fail(401, -1001, "invalid refresh token");
        case TokenStore::Rotation::Failed:
            break;
    }
    // Rotation::Failed has two causes: if the new tokens were made, storing them failed; if not,
    // the random source did.
    return Reply::Fail(500, 500, login.Made() ? "database" : "random");
}

// Records the time of the request for CodeAccepted. A number has one row, so asking again moves
// its time forward and starts the period anew.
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
    // The number comes from the path, which ReadBody does not check.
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
        // Kept past the lock, since both the token drop and the update below go by platform id and
        // not by phone.
        platformId = Text(rows->front()[0]);
    }
    auto hash = HashPassword(body->newPassword);
    if (!hash) return Reply::Fail(500, 500, "random");
    std::lock_guard lock(dbMutex_);
    // A new password ends every earlier login: they end first, so a password that cannot be
    // changed leaves its player logged out, never an old login beside a new password.
    if (!tokens_->DropAll(platformId)) return Reply::Fail(500, 500, "database");
    if (!db_->Run("UPDATE accounts SET salt = ?, hash = ? WHERE platform_id = ?", {hash->Salt, hash->Hash, platformId})) {
        return Reply::Fail(500, 500, "database");
    }
    return Reply::Ok();
}

PublisherServer::Reply PublisherServer::BlockStatus(const std::string& shortId, const httplib::Request& request) {
    // Comes before std::stoll, which throws on text that is not a number.
    if (!IsShortId(shortId)) return Reply::Bad("userId");
    // Repeated names count separately, so appId given twice makes two parameters and is refused.
    if (request.params.size() != 1 || !request.has_param("appId")) return Reply::Bad("query");
    if (request.get_param_value("appId") != kAppId) return Reply::Bad("appId");
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT blocked FROM accounts WHERE short_id = ?", {std::stoll(shortId)});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return Reply::Fail(404, 404, "userId");
    PublisherWire::BlockReply reply;
    // The column holds an integer, but the reply must carry a JSON true: the client reads a 1 as
    // not blocked.
    reply.block = Int(rows->front()[0]) != 0;
    return Reply::Ok(WriteReply(reply));
}

PublisherServer::Reply PublisherServer::Unregister(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RefreshRequest>(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    // Looked up as a refresh token that is still valid at this moment. The account is taken from
    // the token, so the request cannot name another one.
    const auto owner = tokens_->Find(body->refreshToken, "refresh", NowMs());
    if (!owner) return Reply::Fail(401, -1001, "invalid refresh token");
    // Under the lock, so no login is stored for the account in between.
    if (!tokens_->DropAll(owner->PlatformId)) return Reply::Fail(500, 500, "database");
    // Comes after the tokens are dropped: if it fails, the player is logged out but the account
    // remains and can be logged in to again.
    if (!db_->Run("DELETE FROM accounts WHERE platform_id = ?", {owner->PlatformId})) return Reply::Fail(500, 500, "database");
    return Reply::Ok();
}

// Answers callers on the same machine, by IPv4 or IPv6 loopback address, that also send the
// development key. The first login with a channel token creates the player's account, and later
// ones find it again.
PublisherServer::Reply PublisherServer::ChannelLogin(const httplib::Request& request) {
    if (request.remote_addr != "127.0.0.1" && request.remote_addr != "::1") return Reply::Fail(403, 403, "loopback");
    if (!MatchesSecret(request.get_header_value("X-Development-Key"), settings_.DevelopmentKey)) {
        return Reply::Fail(401, 401, "developmentKey");
    }
    auto body = ReadBody<PublisherWire::ChannelLoginRequest>(request, {{"channelToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    // The table is keyed by the hash, so the channel token itself is not stored.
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
    // Read back from the table so that new and known players go the same way from here.
    auto rows = db_->Run("SELECT short_id FROM accounts WHERE platform_id = ?", {platformId});
    if (!rows || rows->empty()) return Reply::Fail(500, 500, "database");
    // The account first: a login that cannot be stored leaves a player the next channel login finds.
    if (!transaction.Commit()) return Reply::Fail(500, 500, "database");
    return IssueTokens(platformId, Int(rows->front()[0]));
}

// Applies the same form checks to number and password as the routes, but needs no code and issues
// no tokens. The hash is computed before the lock is taken.
Engine::Result<SeededAccount> PublisherServer::SeedAccount(const std::string& phone, const std::string& password) {
    if (!IsPhone(phone) || !IsPassword(password)) return Engine::Error("bad seed account");
    ENGINE_TRY(PasswordHash hash, HashPassword(password));
    std::lock_guard lock(dbMutex_);
    return CreateAccount(phone, hash);
}

// Success means the statement ran: an id that no account has changes no row and gives no error.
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
    // A failed query gives -1, which a caller can tell from an empty table's 0.
    return rows && !rows->empty() ? Int(rows->front()[0]) : -1;
}

// Text that does not have the form of a token is turned away before the store is asked. The kind
// is part of the lookup, so a token is accepted only for the use it was issued for.
std::optional<std::string> PublisherServer::TokenOwner(const std::string& token, const char* kind) {
    if (!IsToken(token)) return std::nullopt;
    auto owner = tokens_->Find(token, kind, NowMs());
    if (!owner) return std::nullopt;
    return std::move(owner->PlatformId);
}

// "Bearer abc" yields "abc". A missing header reads as empty text and so gives no owner, as does
// another spelling such as "bearer abc".
std::optional<std::string> PublisherServer::BearerOwner(const httplib::Request& request, const char* kind) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view bearer = "Bearer ";
    if (header.rfind(bearer, 0) != 0) return std::nullopt;
    return TokenOwner(header.substr(bearer.size()), kind);
}

// An empty result means the caller may go on; a reply is the refusal to send. The token's owner
// must equal every account listed, and with an empty list a valid token is enough.
std::optional<PublisherServer::Reply> PublisherServer::RefuseCaller(const httplib::Request& request, const char* kind,
                                                                    std::initializer_list<std::string_view> accounts,
                                                                    const char* otherAccountMember) {
    const auto owner = BearerOwner(request, kind);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    for (std::string_view account : accounts) {
        if (*owner == account) continue;
        // With a member name the refusal is a 403 that names it; with null it is the same 401 a
        // bad token gets, so it does not show that the token was valid.
        if (!otherAccountMember) return Reply::Fail(401, 401, "Authorization");
        return Reply::Fail(403, 403, otherAccountMember);
    }
    return std::nullopt;
}

// Needs dbMutex_ held by the caller. A query that fails counts as no account, so Login then
// refuses and issues no tokens.
bool PublisherServer::AccountExists(const std::string& platformId) {
    auto rows = db_->Run("SELECT 1 FROM accounts WHERE platform_id = ?", {platformId});
    return rows && !rows->empty();
}

}  // namespace Publisher

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "online/server/ServiceLayout.h"
#include "online/server/TokenStore.h"
#include "platform/core/Result.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace Publisher {

class ConnectionWatch;

// Values made at the first start and kept in "settings.json" (mode 0600) of the service's folder.
struct ServiceSettings {
    // The code every verification accepts (no text message is ever sent).
    std::string DevelopmentCode;
    // Authorises the development route of the simulated channel (32 lower-case hex; made at the
    // first start, added to an older settings file). Loopback callers only.
    std::string DevelopmentKey;
    std::int64_t AccessTokenSeconds = 2 * 3600;
    std::int64_t RefreshTokenSeconds = 30 * 24 * 3600;
    std::int64_t VerifyCodeSeconds = 10 * 60;
    int PasswordIterations = 20000;
    // What the partner real-name service takes as "game_secret" (32 lower-case hex digits).
    std::string ClientSecret;
    // "configurationFolder": the files the configuration service serves under "/release" and
    // "/dev" (relative to the service folder); none: every file is 404.
    std::filesystem::path ConfigurationFolder;
    // "seedFile": notices, redeem codes, the mails of every new account and whether new
    // accounts start authenticated (relative to the service folder); read at each start.
    std::filesystem::path SeedFile;
};

// What a seed file holds (and what tests seed through the API).
struct SeedMail {
    std::string Title, Content, Sender;
    std::string Props;  // the "props" text: JSON of [{"propId": "...", "count": n}]
    std::int64_t Days = 30;  // expiry, days after the account was made
};
struct SeedNotice {
    std::string Content;
    std::int32_t Order = 0;
    std::int64_t StartMs = 0, EndMs = 0;
};
struct SeedRedeemCode {
    std::string Code;
    std::vector<std::pair<std::string, std::int32_t>> Rewards;  // item id text, count
};

// Reads the settings of a service folder (what the play command needs for its development code).
Engine::Result<ServiceSettings> ReadServiceSettings(const std::filesystem::path& folder);

// What a route answers instead of itself (tests only, set in process).
struct Fault {
    int Status = 0;  // 0: answer normally after the delay
    std::string Body;
    std::chrono::milliseconds Delay{0};
    bool Hang = false;            // answer only when the server stops
    bool DropConnection = false;  // announce a body, send half, close
};

struct PublisherServerOptions {
    std::filesystem::path Folder;  // database, certificates, settings
    int Port = 0;                  // 0: a free one
    // Override the settings' configuration folder and seed file (tests, the play command).
    std::filesystem::path ConfigurationFolder;
    std::filesystem::path SeedFile;
    // Path prefixes of the two services; each service answers only under its own.
    std::string AccountPrefix = Layout::kAccountPrefix;
    std::string HolidayPrefix = Layout::kHolidayPrefix;
    // A connection's request head must be whole within this (ConnectionWatch).
    std::chrono::milliseconds HeadTimeout{5000};
    // Worker threads, one per open connection; 0: by the machine (at least 16).
    std::size_t Workers = 0;
};

struct SeededAccount {
    std::string PlatformId;
    std::string ShortId;
};

// The local publisher service over HTTPS on 127.0.0.1, data in SQLite: the account service and
// the holiday calendar, the anti-addiction and partner real-name services (under their Layout
// prefixes). A development and test double of the publisher's services.
//
// Real names and ID numbers are kept enciphered (AES-256-GCM under "identity.key", mode 0600,
// beside the database; the account and the member name are the associated data); ID numbers
// are checked with the game's own form check and the age is taken from the birth date.
//
// Every request is checked (route, query, headers, body size, strict JSON, each field's type and
// form); a bad one gets 400 {"code":400,"message":<the field>}, a bad credential 401. Passwords
// are salted PBKDF2 hashes, tokens random and stored as SHA-256 hashes; the log names routes and
// statuses only.
//
// Development route, outside the publisher's protocol (the game never calls it): POST
// <account prefix>/dev/v1/channel-login with the header "X-Development-Key" and the body
// {"channelToken": 64 lower hex, "appId": "vosk"} finds or makes the account of that simulated
// channel player (only the token's SHA-256 is kept) and answers like a login. The simulated
// channel SDK of the play command and the tests uses it.
//
// This file starts, routes and stops; each endpoint family answers in its own file
// (AccountRoutes, RealNameRoutes, ArchiveRoutes, MailRoutes, CodeRoutes, ConfigurationRoutes,
// TimeRoutes), with what they share in ServiceParts.h.
class PublisherServer {
public:
    static Engine::Result<std::unique_ptr<PublisherServer>> Start(PublisherServerOptions options);
    ~PublisherServer();
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    int Port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string Origin() const;
    std::string AccountBase() const { return Origin() + options_.AccountPrefix; }
    std::string HolidayBase() const { return Origin() + options_.HolidayPrefix; }
    const std::filesystem::path& CaFile() const { return caFile_; }
    const ServiceSettings& Settings() const { return settings_; }

    // --- for tests ---------------------------------------------------------------
    // Route path after the prefix, e.g. "/api/v1/refresh-tokens"; nothing clears it.
    void SetFault(const std::string& method, const std::string& route, std::optional<Fault> fault);
    void ClearFaults();
    // Moves the service's clock (tokens, codes, "time") by this much from the system clock.
    void SetClockOffset(std::chrono::milliseconds offset) { clockOffsetMs_ = offset.count(); }
    std::int64_t NowMs() const;
    Engine::Result<SeededAccount> SeedAccount(const std::string& phone, const std::string& password);
    Engine::Status SeedHoliday(const std::string& dayJson);
    Engine::Status SetBlocked(const std::string& shortId, bool blocked);
    Engine::Status SeedRedeem(const SeedRedeemCode& code);
    Engine::Status AddNotice(const SeedNotice& notice);
    // A mail every account made from now on receives.
    Engine::Status SeedWelcomeMail(const SeedMail& mail);
    // Sends a mail to one account now; its id.
    Engine::Result<std::int64_t> SendMail(const std::string& platformId, const SeedMail& mail);
    // The read and award flags of a stored mail (-1, -1 when none).
    std::pair<int, int> MailFlags(std::int64_t id);
    // New accounts start real-name authenticated with a made-up adult identity.
    void SetNewAccountsAuthenticated(bool authenticated) { newAccountsAuthenticated_ = authenticated; }
    // Reads a seed file (see ServiceSettings::SeedFile). Read again at the next start, it
    // replaces its notices (same text and order) instead of adding them twice.
    Engine::Status LoadSeed(const std::filesystem::path& file);
    // The stored (enciphered) archive of an account, "" when none.
    std::string StoredArchive(const std::string& platformId);
    std::int64_t AccountCount();
    // Connections the service closed for a slow head or to free a worker, so far.
    std::size_t ConnectionsCut() const;
    std::int64_t RequestCount() const { return requests_; }

    // Idempotent; the destructor runs it.
    void Stop();

private:
    struct Reply;
    explicit PublisherServer(PublisherServerOptions options);
    Engine::Status Open();
    void Handle(const httplib::Request& request, httplib::Response& response);
    Reply Route(const std::string& service, const std::string& route, const httplib::Request& request);

    Reply Time();
    Reply Register(const httplib::Request& request);
    Reply Login(const httplib::Request& request);
    Reply RefreshLogin(const httplib::Request& request);
    Reply SendCode(const httplib::Request& request);
    Reply ChangePassword(const std::string& phone, const httplib::Request& request);
    Reply BlockStatus(const std::string& shortId, const httplib::Request& request);
    Reply Unregister(const httplib::Request& request);
    Reply Holidays(const httplib::Request& request);
    Reply Heartbeat(const httplib::Request& request);
    Reply AuthCheck(const httplib::Request& request);
    Reply AuthQuery(const httplib::Request& request);
    Reply PartnerAuth(const httplib::Request& request);
    Reply PartnerStatus(const httplib::Request& request);
    Reply UploadArchive(const httplib::Request& request);
    Reply DownloadArchive(const httplib::Request& request);
    Reply Redeem(const httplib::Request& request);
    Reply ConfigurationFile(const std::string& route);
    Reply ListMails(const httplib::Request& request, bool onlyNew);
    Reply MarkMails(const std::string& ids, const httplib::Request& request);
    Reply DeleteMails(const std::string& ids, const httplib::Request& request);
    Reply Notices(const httplib::Request& request);
    // The account of a mail or notice request: star token and the "userId" header agree.
    std::optional<std::string> MailOwner(const httplib::Request& request);
    // Mail ids "12-15-16" of `owner`: all its own, at most 100, else nothing.
    std::optional<std::vector<std::int64_t>> OwnMailIds(const std::string& ids, const std::string& owner);
    Engine::Status InsertMail(const std::string& platformId, const SeedMail& mail, std::int64_t* id = nullptr);

    // The account of a "Bearer <token>" header whose token is of `kind` and not expired.
    std::optional<std::string> BearerOwner(const httplib::Request& request, const char* kind);
    // A route for one account: refused unless the "Bearer" token is of `kind`, not expired and
    // of the account each of `accounts` names. 401 "Authorization" without such a token; for
    // another account's, 403 naming `otherAccountMember`, or 401 when none is given.
    std::optional<Reply> RefuseCaller(const httplib::Request& request, const char* kind,
                                      std::initializer_list<std::string_view> accounts,
                                      const char* otherAccountMember = nullptr);
    std::optional<std::string> TokenOwner(const std::string& token, const char* kind);
    bool AccountExists(const std::string& platformId);
    Engine::Status StoreIdentity(const std::string& platformId, const char* source, const std::string& name,
                                 const std::string& idNumber);
    struct Identity {
        std::string Name, IdNumber;
    };
    std::optional<Identity> ReadIdentity(const std::string& platformId);
    std::string Seal(const std::string& platformId, const char* member, const std::string& plain) const;
    std::optional<std::string> Unseal(const std::string& platformId, const char* member, const std::string& sealed) const;
    Reply ChannelLogin(const httplib::Request& request);

    // A salted PBKDF2 hash (hex); empty salt and hash: no password. Made without the lock.
    struct PasswordHash {
        std::string Salt, Hash;
    };
    // A new salt when `salt` is empty.
    Engine::Result<PasswordHash> HashPassword(const std::string& password, std::string salt = {}) const;
    bool PasswordMatches(const PasswordHash& stored, const std::string& password) const;
    // Under the lock, inside the caller's transaction.
    Engine::Result<SeededAccount> CreateAccount(const std::string& phone, const PasswordHash& password);
    TokenStore::Lifetimes TokenLifetimes() const;
    // Stores a new login of `platformId` and answers with it. The caller holds the lock, so that no
    // login is stored for an account that is being removed.
    Reply IssueTokens(const std::string& platformId, std::int64_t shortId);
    static Reply TokenReply(const std::string& platformId, std::int64_t shortId, const TokenStore::Login& login);
    // The route's writes stay when it answers with success; otherwise they are rolled back.
    static Reply Commit(Transaction& transaction, Reply reply);
    bool CodeAccepted(const std::string& phone, const std::string& code);

    PublisherServerOptions options_;
    ServiceSettings settings_;
    std::filesystem::path caFile_;
    std::string identityKey_;  // 32 bytes
    std::filesystem::path configurationFolder_;
    std::atomic<bool> newAccountsAuthenticated_{false};
    std::vector<SeedMail> welcomeMails_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<WalCheckpointer> checkpoints_;
    std::mutex dbMutex_;
    std::unique_ptr<TokenStore> tokens_;
    std::unique_ptr<ConnectionWatch> watch_;  // outlives the server's connections
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread listener_;
    std::atomic<std::int64_t> clockOffsetMs_{0};
    std::atomic<std::int64_t> requests_{0};

    std::mutex faultMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Fault> faults_;
    std::atomic<bool> stopCalled_{false};
};

}  // namespace Publisher

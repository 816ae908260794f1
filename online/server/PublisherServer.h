#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "online/server/ServiceLayout.h"
#include "platform/core/Result.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace Publisher {

class Database;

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
    // Path prefixes of the two services; each service answers only under its own.
    std::string AccountPrefix = Layout::kAccountPrefix;
    std::string HolidayPrefix = Layout::kHolidayPrefix;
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
    std::int64_t AccountCount();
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

    // The account of a "Bearer <token>" header whose token is of `kind` and not expired.
    std::optional<std::string> BearerOwner(const httplib::Request& request, const char* kind);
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

    Engine::Result<SeededAccount> CreateAccount(const std::string& phone, const std::string& password);
    Reply IssueTokens(const std::string& platformId, const std::string& shortId);
    bool CodeAccepted(const std::string& phone, const std::string& code);
    Engine::Status SetPassword(const std::string& platformId, const std::string& password);
    bool PasswordMatches(const std::string& platformId, const std::string& password);
    std::optional<std::string> RefreshOwner(const std::string& refreshToken);

    PublisherServerOptions options_;
    ServiceSettings settings_;
    std::filesystem::path caFile_;
    std::string identityKey_;  // 32 bytes
    std::unique_ptr<Database> db_;
    std::mutex dbMutex_;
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

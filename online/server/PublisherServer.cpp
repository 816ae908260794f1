/*
 * Runs the HTTPS service on loopback from start to stop. Start builds the object and calls Open,
 * which prepares the folder, settings, keys, certificates and databases, loads the seed, and only
 * then sets up the server and its listener thread. Each request that gets past the connection
 * watch comes to Handle, which finds the service by path prefix, applies a fault if one is set,
 * and otherwise calls Route to pick the member that answers. Database work goes under dbMutex_,
 * faults and stopping_ under faultMutex_. Stop ends waiting faults first, then the server.
 */
#include "online/server/PublisherServer.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "online/server/ConnectionWatch.h"
#include "online/server/Database.h"
#include "online/server/ServiceParts.h"
#include "platform/core/DateTime.h"
#include "platform/core/EngineLog.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Bytes.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"
#include "platform/net/LocalPki.h"

namespace Publisher {

namespace {

constexpr const char* kSettingsFile = Layout::kSettingsFile;

// Moves a damaged file or folder of the service aside as "<name>.<yyyyMMdd-HHmmss>.corrupt" (a
// name of its own, never overwritten), its companions (suffixes of the same name) with it, and
// says so once.
Engine::Status SetAside(const std::filesystem::path& path, const std::string& why,
                        std::initializer_list<const char*> companions = {}) {
    const std::string stamp = Engine::DateTime::Now().ToString("yyyyMMdd-HHmmss");
    const std::string name = path.filename().string();
    std::filesystem::path target;
    // The first name tried has no number; the next ones get -2, -3 and so on, for a second file
    // set aside within the same second.
    for (int n = 1;; ++n) {
        target = path.parent_path() / (name + "." + stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".corrupt");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    std::error_code ec;
    // The main file moves first, and its failure is an error: the caller would otherwise go on
    // with the damaged file still in place.
    std::filesystem::rename(path, target, ec);
    if (ec) return Engine::Error(name + " is damaged (" + why + ") and cannot be set aside: " + ec.message());
    // For the databases these are "-wal" and "-shm". Left behind, they would lie beside the new
    // file under the very names SQLite looks for.
    for (const char* suffix : companions) {
        std::filesystem::path companion = path;
        companion += suffix;
        std::filesystem::path moved = target;
        moved += suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, moved, ec);
    }
    Engine::LogWarning("[PublisherService]" + name + " is damaged (" + why + "): kept aside as " + target.string() +
                       "; starting with a new one");
    return {};
}

// The server library listens with a backlog of 5: a few more clients connecting at once lose
// their first SYN and wait a second for its retry. Its listening socket on `port` gets the
// system's backlog instead (a second listen() only changes the backlog).
void WidenBacklog(int port) {
    // Tries descriptors 0 to 4095 and stops at the first match. One that is closed or not a socket
    // fails getsockopt and is passed over.
    for (int fd = 0; fd < 4096; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) continue;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET) continue;
        if (ntohs(address.sin_port) == port && address.sin_addr.s_addr == htonl(INADDR_LOOPBACK)) {
            ::listen(fd, SOMAXCONN);
            return;
        }
    }
}

}  // namespace

// Commits only a reply below 400. With an error reply the transaction stays open, and its
// destructor rolls it back when the caller's scope ends; a commit that fails turns a good reply
// into a 500.
PublisherServer::Reply PublisherServer::Commit(Transaction& transaction, Reply reply) {
    if (reply.Status < 400 && !transaction.Commit()) return Reply::Fail(500, 500, "database");
    return reply;
}

// All or nothing: one malformed member makes the whole file an error, and Open then sets the file
// aside. Members that may be missing (developmentKey, clientSecret, the two paths) keep their
// defaults, and Open fills in the key and the secret.
Engine::Result<ServiceSettings> ReadServiceSettings(const std::filesystem::path& folder) {
    auto text = Engine::ReadWholeFile(folder / kSettingsFile);
    if (!text) return Engine::Error("the service settings cannot be read");
    auto json = Engine::JsonValue::Parse(text.Value());
    if (!json) return Engine::Error("the service settings are damaged");
    ServiceSettings settings;
    auto code = json->GetString("developmentCode");
    auto access = json->GetInteger("accessTokenSeconds");
    auto refresh = json->GetInteger("refreshTokenSeconds");
    auto verify = json->GetInteger("verifyCodeSeconds");
    auto iterations = json->GetInteger("passwordIterations");
    if (!code || !IsCode(*code)) return Engine::Error("service setting \"developmentCode\" is malformed");
    if (!access || *access <= 0) return Engine::Error("service setting \"accessTokenSeconds\" is malformed");
    if (!refresh || *refresh <= 0) return Engine::Error("service setting \"refreshTokenSeconds\" is malformed");
    if (!verify || *verify <= 0) return Engine::Error("service setting \"verifyCodeSeconds\" is malformed");
    // The upper limit also keeps the cast to int below from losing anything.
    if (!iterations || *iterations < 1000 || *iterations > 10'000'000) {
        return Engine::Error("service setting \"passwordIterations\" is malformed");
    }
    if (json->Has("developmentKey")) {
        auto key = json->GetString("developmentKey");
        if (!key || !IsLowerHex(*key, 32)) return Engine::Error("service setting \"developmentKey\" is malformed");
        settings.DevelopmentKey = *key;
    }
    settings.DevelopmentCode = *code;
    settings.AccessTokenSeconds = *access;
    settings.RefreshTokenSeconds = *refresh;
    settings.VerifyCodeSeconds = *verify;
    settings.PasswordIterations = static_cast<int>(*iterations);
    // Pairs each member name with the field it fills. A relative path counts from the service
    // folder, not from the working directory: "seed.json" under /srv/pub becomes
    // /srv/pub/seed.json.
    for (const auto& [member, field] : {std::pair<const char*, std::filesystem::path*>{"configurationFolder", &settings.ConfigurationFolder},
                                        std::pair<const char*, std::filesystem::path*>{"seedFile", &settings.SeedFile}}) {
        if (!json->Find(member)) continue;
        auto text = json->GetString(member);
        if (!text || text->empty()) return Engine::Error(std::string("service setting \"") + member + "\" is malformed");
        *field = std::filesystem::path(*text).is_absolute() ? std::filesystem::path(*text) : folder / *text;
    }
    // Older folders have none: the service makes one at its start.
    if (auto secret = json->GetString("clientSecret")) {
        if (!IsLowerHex(*secret, 32)) return Engine::Error("service setting \"clientSecret\" is malformed");
        settings.ClientSecret = *secret;
    }
    return settings;
}

PublisherServer::PublisherServer(PublisherServerOptions options) : options_(std::move(options)) {}

// The listener thread and the handlers use this object, so they must have ended before its members
// go.
PublisherServer::~PublisherServer() {
    Stop();
}

std::string PublisherServer::Origin() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

// The service's clock: the system time moved by clockOffsetMs_. Code that stamps or compares times
// must go through it, or the two sides drift apart by the offset.
std::int64_t PublisherServer::NowMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + clockOffsetMs_.load();
}

// On failure the half-opened server is destroyed here, so Stop must cope with any point at which
// Open gave up.
Engine::Result<std::unique_ptr<PublisherServer>> PublisherServer::Start(PublisherServerOptions options) {
    std::unique_ptr<PublisherServer> server(new PublisherServer(std::move(options)));
    ENGINE_TRY_STATUS(server->Open());
    return server;
}

// The order carries meaning: damaged files are set aside before they are opened for use, tables
// exist before the seed is written, and the port is bound near the end, so no request meets a
// half-built service.
Engine::Status PublisherServer::Open() {
    std::error_code ec;
    std::filesystem::create_directories(options_.Folder, ec);
    if (ec) return Engine::Error("cannot make the service folder");
    // Owner-only from the start, before keys and settings are written into it.
    std::filesystem::permissions(options_.Folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);

    // Settings: random development values on the first start, kept afterwards. Damaged ones are
    // set aside and made anew (the game asks for the new key and code at each start).
    if (std::filesystem::exists(options_.Folder / kSettingsFile)) {
        if (auto read = ReadServiceSettings(options_.Folder); !read) {
            ENGINE_TRY_STATUS(SetAside(options_.Folder / kSettingsFile, read.GetError().Message()));
        }
    }
    // True on a first start, and also after the block above has moved a damaged file away.
    if (!std::filesystem::exists(options_.Folder / kSettingsFile)) {
        unsigned char random[4];
        if (RAND_bytes(random, sizeof random) != 1) return Engine::Error("no random source");
        // Four random bytes are folded into six digits: 0 becomes 100000, and 4294967295 leaves
        // 167295 and becomes 267295. The result never has a leading zero.
        const std::uint32_t number = (std::uint32_t(random[0]) << 24 | std::uint32_t(random[1]) << 16 |
                                      std::uint32_t(random[2]) << 8 | random[3]) % 900000 + 100000;
        Engine::Json json = Engine::Json::object();
        json["developmentCode"] = std::to_string(number);
        json["developmentKey"] = RandomHex(16);
        json["accessTokenSeconds"] = settings_.AccessTokenSeconds;
        json["refreshTokenSeconds"] = settings_.RefreshTokenSeconds;
        json["verifyCodeSeconds"] = settings_.VerifyCodeSeconds;
        json["passwordIterations"] = settings_.PasswordIterations;
        json["clientSecret"] = RandomHex(16);
        ENGINE_TRY(std::string text, Engine::WriteJson(json, Engine::JsonWriteOptions{Engine::JsonTextMode::EscapeNonAscii, 2}));
        const auto file = options_.Folder / kSettingsFile;
        if (!Engine::WritePrivateFileAtomically(file, text)) return Engine::Error("cannot write the service settings");
    }
    // Read back even when just written, so new and old files pass the same checks.
    ENGINE_TRY(settings_, ReadServiceSettings(options_.Folder));
    // A missing secret is added to the parsed file, so the other members stay as they were. It is
    // saved before the service goes on, and the next start finds the same one.
    if (settings_.ClientSecret.empty()) {
        auto text = Engine::ReadWholeFile(options_.Folder / kSettingsFile);
        if (!text) return Engine::Error("the service settings cannot be read");
        ENGINE_TRY(Engine::JsonValue old, Engine::JsonValue::Parse(text.Value()));
        Engine::Json json = old.Raw();
        settings_.ClientSecret = RandomHex(16);
        json["clientSecret"] = settings_.ClientSecret;
        ENGINE_TRY(std::string written, Engine::WriteJson(json, Engine::JsonWriteOptions{Engine::JsonTextMode::EscapeNonAscii, 2}));
        if (!Engine::WritePrivateFileAtomically(options_.Folder / kSettingsFile, written)) {
            return Engine::Error("cannot write the service settings");
        }
    }
    {
        const auto keyFile = options_.Folder / Layout::kIdentityKeyFile;
        auto key = Engine::ReadWholeFile(keyFile);
        // Exactly 32 bytes, or the content is not taken as a key. A file that exists with another
        // size, or that cannot be read, stops the start.
        if (key && key.Value().size() == 32) {
            identityKey_ = key.Value();
        } else if (std::filesystem::exists(keyFile)) {
            // Never replace a key that exists: the identities it seals would be lost.
            return Engine::Error("the identity key is damaged");
        } else {
            // Written to disk before Open goes on, so nothing gets sealed with a key that a
            // restart would lose.
            identityKey_.resize(32);
            if (RAND_bytes(reinterpret_cast<unsigned char*>(identityKey_.data()), 32) != 1) {
                return Engine::Error("no random source");
            }
            if (!Engine::WritePrivateFileAtomically(keyFile, identityKey_)) return Engine::Error("cannot write the identity key");
        }
    }
    if (settings_.DevelopmentKey.empty()) {
        // A settings file of an older service: add the key, keep the rest.
        const auto file = options_.Folder / kSettingsFile;
        auto old = Engine::ReadWholeFile(file);
        if (!old) return Engine::Error("the service settings cannot be read");
        ENGINE_TRY(Engine::JsonValue parsed, Engine::JsonValue::Parse(old.Value()));
        Engine::Json json = parsed.Raw();
        json["developmentKey"] = RandomHex(16);
        ENGINE_TRY(std::string text, Engine::WriteJson(json, Engine::JsonWriteOptions{Engine::JsonTextMode::EscapeNonAscii, 2}));
        if (!Engine::WritePrivateFileAtomically(file, text)) return Engine::Error("cannot write the service settings");
        // Replaces settings_ whole. A client secret made above is already in the file, so it comes
        // back unchanged.
        ENGINE_TRY(settings_, ReadServiceSettings(options_.Folder));
    }

    // Certificates that do not make a whole set and a database that is not whole are set aside:
    // the service starts fresh (new CA, no accounts) and the game logs in anew.
    const auto certificateFolder = options_.Folder / Layout::kCertificateFolder;
    if (Engine::Status whole = Engine::CheckLoopbackCertificates(certificateFolder); !whole) {
        ENGINE_TRY_STATUS(SetAside(certificateFolder, whole.GetError().Message()));
    }
    ENGINE_TRY(Engine::LoopbackCertificateFiles certificates, Engine::EnsureLoopbackCertificates(certificateFolder));
    caFile_ = certificates.CaFile;

    const auto databaseFile = options_.Folder / Layout::kDatabaseFile;
    // Must come before Open, which creates a file where none is left and so starts an empty
    // database.
    if (Engine::Status whole = Database::CheckWhole(databaseFile); !whole) {
        ENGINE_TRY_STATUS(SetAside(databaseFile, whole.GetError().Message(), {"-wal", "-shm"}));
    }
    ENGINE_TRY(db_, Database::Open(databaseFile));
    std::filesystem::permissions(options_.Folder / Layout::kDatabaseFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    // This list runs at every start, so each statement must bear repeating; the tables use IF NOT
    // EXISTS. That leaves an existing table as it is, so a column added to one of these texts
    // would not reach a database made earlier.
    for (const char* sql : {
             // One write-ahead log: a commit is one append, and a reader never waits for it. A
             // crash keeps every committed transaction whole (old or new, never half).
             "PRAGMA journal_mode=WAL",
             "PRAGMA synchronous=NORMAL",
             // The log is copied into the file by the checkpointer's thread, outside the lock.
             "PRAGMA wal_autocheckpoint=0",
             "CREATE TABLE IF NOT EXISTS accounts (platform_id TEXT PRIMARY KEY, short_id INTEGER UNIQUE NOT NULL,"
             " phone TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL, blocked INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS codes (phone TEXT PRIMARY KEY, asked_ms INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS holidays (id INTEGER PRIMARY KEY, day TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS archives (platform_id TEXT PRIMARY KEY, body TEXT NOT NULL, saved_ms INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS redeem_codes (code_hash TEXT PRIMARY KEY, rewards TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS redemptions (code_hash TEXT NOT NULL, platform_id TEXT NOT NULL,"
             " PRIMARY KEY (code_hash, platform_id))",
             "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, platform_id TEXT NOT NULL,"
             " title TEXT NOT NULL, content TEXT NOT NULL, sender TEXT NOT NULL, props TEXT NOT NULL,"
             " read INTEGER NOT NULL DEFAULT 0, award INTEGER NOT NULL DEFAULT 0, start_ms INTEGER NOT NULL,"
             " expire_ms INTEGER NOT NULL, fetched INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS notices (id INTEGER PRIMARY KEY, content TEXT NOT NULL, order_id INTEGER NOT NULL,"
             " start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS identities (platform_id TEXT PRIMARY KEY, source TEXT NOT NULL,"
             " name TEXT NOT NULL, id_number TEXT NOT NULL, birth TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS channel_players (token_hash TEXT PRIMARY KEY, platform_id TEXT NOT NULL)",
         }) {
        ENGINE_TRY(auto ignored, db_->Run(sql));
        (void)ignored;
    }

    // Started once the log mode is set. With automatic copying off on db_, this thread does the
    // copying while the service runs, about every 100 ms.
    ENGINE_TRY(checkpoints_, WalCheckpointer::Start(databaseFile, std::chrono::milliseconds(100)));
    for (std::size_t shard = 0; shard < TokenStore::kShards; ++shard) {
        // A damaged shard costs its players their logins, nothing else: they log in again.
        const auto file = TokenStore::ShardFile(options_.Folder, shard);
        if (Engine::Status whole = Database::CheckWhole(file); !whole) {
            ENGINE_TRY_STATUS(SetAside(file, whole.GetError().Message(), {"-wal", "-shm"}));
        }
    }
    ENGINE_TRY(tokens_, TokenStore::Open(options_.Folder, *db_));

    // A folder or seed file given in the options wins over the one in the settings.
    configurationFolder_ = options_.ConfigurationFolder.empty() ? settings_.ConfigurationFolder : options_.ConfigurationFolder;
    const std::filesystem::path seedFile = options_.SeedFile.empty() ? settings_.SeedFile : options_.SeedFile;
    // Needs the tables made above. A seed that fails to load fails the start as well.
    if (!seedFile.empty()) ENGINE_TRY_STATUS(LoadSeed(seedFile));

    PublisherWire::DescribeAll();
    const std::string cert = certificates.ServerCertificate.string();
    const std::string key = certificates.ServerKey.string();
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server_->is_valid()) return Engine::Error("the server certificate cannot be loaded");
    // One worker per open connection: enough of them for the machine, and the watch keeps a slow
    // or idle connection from holding one for long.
    constexpr int kKeepAliveSeconds = 2;
    // With no number given, four per processor but at least 16: 2 processors give 16, 8 give 32.
    // hardware_concurrency may report 0 when it cannot tell, and the minimum covers that.
    const std::size_t workers =
        options_.Workers > 0 ? options_.Workers : std::max<std::size_t>(16, 4 * std::thread::hardware_concurrency());
    watch_ = std::make_unique<ConnectionWatch>(options_.HeadTimeout, std::chrono::seconds(kKeepAliveSeconds));
    // Installed on the TLS context before the port is bound, so the watch is in place for the
    // first connection.
    watch_->Install(server_->ssl_context());
    if (SSL_CTX_set1_groups_list(server_->ssl_context(), Engine::kTlsKeyGroups) != 1) {
        return Engine::Error("the key exchange groups cannot be set");
    }
    server_->new_task_queue = [this, workers] { return watch_->MakeQueue(workers); };
    // Runs before the handlers. Returning Handled ends the request here, so Handle is reached only
    // when HeadRead gives true.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (watch_->HeadRead(request.ssl)) return httplib::Server::HandlerResponse::Unhandled;
        // Cut while it came in: nothing of it runs (no reply reaches the client, which sends it anew).
        response.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response&) { watch_->Replied(request.ssl); });
    // Sized for an archive upload, plus 4096 bytes for what surrounds it. This limit holds for the
    // whole server; Handle applies kMaxBodyBytes to the services other than archive.
    server_->set_payload_max_length(kMaxArchiveBase64 + 4096);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    // The library closes a kept-alive connection after five requests by default, so a busy client
    // paid a fresh handshake every fifth request; the watch already frees idle connections' workers.
    server_->set_keep_alive_max_count(1000);
    // Replies go out in more than one write: without this, delayed acknowledgements add 40 ms.
    server_->set_socket_options([](socket_t sock) {
        // This callback replaces the library's own, so address reuse has to be set here too; it
        // lets a restart bind the port while old connections are still closing.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // One handler takes every path of these methods, so unknown paths also get their JSON error
    // from Handle or Route and are counted as requests.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    server_->Options(".*", handler);
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content(ErrorBody(500, "internal"), "application/json");
    });

    // A port of 0 or less asks the system for a free one, which Origin then reports.
    port_ = options_.Port > 0 ? (server_->bind_to_port("127.0.0.1", options_.Port) ? options_.Port : -1)
                              : server_->bind_to_any_port("127.0.0.1");
    // port_ goes back to 0 on failure, because Stop takes a positive port_ as the sign that there
    // is a server to stop.
    if (port_ <= 0) {
        port_ = 0;
        return Engine::Error("cannot listen on 127.0.0.1");
    }
    // Needs the bound socket, which is already listening at this point, and comes before the
    // accept loop starts.
    WidenBacklog(port_);
    // Runs the accept loop until Stop. The wait below takes at most 5000 steps of 1 ms, and then
    // lets the start go on anyway.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib ignores a stop that comes before its accept loop runs; wait for it (bounded).
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

std::size_t PublisherServer::ConnectionsCut() const {
    return watch_ ? watch_->Cut() : 0;
}

// Handlers that wait in a fault are released first; the join would otherwise wait for them, and a
// Hang fault has no other end. Stop may be called again, as when the destructor follows an
// explicit call: the exchange lets just the first caller reach server_->stop().
void PublisherServer::Stop() {
    {
        // Set under the mutex, so a handler between its test of stopping_ and its sleep cannot
        // miss the signal.
        std::lock_guard lock(faultMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (server_ && port_ > 0 && !stopCalled_.exchange(true)) server_->stop();
    if (listener_.joinable()) listener_.join();
}

// Keyed by method and by route without the service prefix, exactly as Handle looks it up, so the
// same route under two services shares one fault. Passing nullopt removes the entry, and setting
// it again replaces it.
void PublisherServer::SetFault(const std::string& method, const std::string& route, std::optional<Fault> fault) {
    std::lock_guard lock(faultMutex_);
    if (fault) {
        faults_[{method, route}] = *fault;
    } else {
        faults_.erase({method, route});
    }
}

void PublisherServer::ClearFaults() {
    std::lock_guard lock(faultMutex_);
    faults_.clear();
}

void PublisherServer::Handle(const httplib::Request& request, httplib::Response& response) {
    ++requests_;
    // The raw target: a path segment stays one segment however it decodes.
    const std::string target = request.target.substr(0, request.target.find('?'));
    std::string service;
    std::string route;
    const std::string prefixes[][2] = {{"account", options_.AccountPrefix},
                                       {"holiday", options_.HolidayPrefix},
                                       {"antiAddiction", Layout::kAntiAddictionPrefix},
                                       {"realName", Layout::kRealNamePrefix},
                                       {"archive", Layout::kArchivePrefix},
                                       {"redeem", Layout::kRedeemPrefix},
                                       {"mail", Layout::kMailPrefix},
                                       {"notice", Layout::kNoticePrefix},
                                       {"configuration", Layout::kConfigurationPrefix}};
    // Runs through all prefixes without a break, so the last one that fits wins.
    for (const auto& [name, prefix] : prefixes) {
        // The slash after the prefix is required: "/acc" fits "/acc/x" but not "/account/x". The
        // route keeps that slash, so "/acc/x" gives "/x".
        if (target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0 && target[prefix.size()] == '/') {
            service = name;
            route = target.substr(prefix.size());
        }
    }

    std::optional<Fault> fault;
    {
        // Copied out, so the request goes on with the fault as it was, even if it is changed or
        // cleared meanwhile.
        std::lock_guard lock(faultMutex_);
        const auto found = faults_.find({request.method, route});
        if (found != faults_.end()) fault = found->second;
    }
    if (fault) {
        // Waiting releases the mutex, so other requests and SetFault are not held up. A hanging
        // request is let go only by Stop; ClearFaults does not free it.
        std::unique_lock lock(faultMutex_);
        if (fault->Hang) {
            stopped_.wait(lock, [this] { return stopping_; });
        } else if (fault->Delay.count() > 0) {
            stopped_.wait_for(lock, fault->Delay, [this] { return stopping_; });
        }
    }

    Reply reply;
    // Promises the full length, sends the first half and then ends the transfer: the default body
    // has 29 bytes, of which 14 go out.
    if (fault && fault->DropConnection) {
        std::string body = fault->Body.empty() ? std::string(R"({"partial":"reply cut short"})") : fault->Body;
        const std::size_t length = body.size();
        response.status = fault->Status > 0 ? fault->Status : 200;
        response.set_content_provider(length, "application/json",
                                      [body = std::move(body)](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
        Engine::LogInfo("[PublisherService]" + request.method + " " + route + " dropped");
        return;
    }
    // A fault with a status answers in place of the route. One with just a delay falls through,
    // and the request is handled as usual after the wait.
    if (fault && fault->Status > 0) {
        reply = Reply{fault->Status, fault->Body};
    } else if (service != "archive" && request.body.size() > kMaxBodyBytes) {
        reply = Reply::Fail(413, 413, "body");
    } else if (service.empty()) {
        reply = Reply::Fail(404, 404, "path");
    } else {
        reply = Route(service, route, request);
    }
    response.status = reply.Status;
    response.set_content(reply.Body, "application/json");
    // Routes and statuses only: bodies hold passwords, codes and tokens.
    Engine::LogInfo("[PublisherService]" + request.method + " " + service + " " + std::to_string(reply.Status));
}

// The usual order of checks is path (404), method (405), then a query where none is allowed, and
// the handler last. A query that a handler needs is left for it to judge.
PublisherServer::Reply PublisherServer::Route(const std::string& service, const std::string& route,
                                              const httplib::Request& request) {
    const std::string& method = request.method;
    const bool hasQuery = request.target.find('?') != std::string::npos;
    if (service == "holiday") {
        if (route != "/holiday/get/") return Reply::Fail(404, 404, "path");
        if (method != "GET") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return Holidays(request);
    }
    if (service == "antiAddiction") {
        if (route == "/api/v1/authentication/check") {
            if (method != "POST") return Reply::Fail(405, 405, "method");
            return AuthCheck(request);
        }
        if (route == "/api/v1/authentication") {
            if (method != "GET") return Reply::Fail(405, 405, "method");
            return AuthQuery(request);
        }
        return Reply::Fail(404, 404, "path");
    }
    if (service == "realName") {
        if (route != "/tamber/notoken/realname/auth" && route != "/tamber/notoken/realname/auth/status") {
            return Reply::Fail(404, 404, "path");
        }
        if (method != "POST") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return route == "/tamber/notoken/realname/auth" ? PartnerAuth(request) : PartnerStatus(request);
    }
    if (service == "archive") {
        if (route != "/api/v1/archives") return Reply::Fail(404, 404, "path");
        if (method == "POST") {
            if (hasQuery) return Reply::Bad("query");
            return UploadArchive(request);
        }
        if (method == "GET") return DownloadArchive(request);
        return Reply::Fail(405, 405, "method");
    }
    if (service == "redeem") {
        if (route != "/api/v1/user/cdks") return Reply::Fail(404, 404, "path");
        if (method != "POST") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return Redeem(request);
    }
    if (service == "mail") {
        constexpr std::string_view base = "/api/v1/user/mails";
        if (route == base) {
            if (method != "GET") return Reply::Fail(405, 405, "method");
            return ListMails(request, false);
        }
        if (route == "/api/v1/user/new-mails") {
            if (method != "GET") return Reply::Fail(405, 405, "method");
            return ListMails(request, true);
        }
        // The size test asks for at least one character after the slash: "/api/v1/user/mails/"
        // gives 404, while "/api/v1/user/mails/12-7" hands on "12-7", which OwnMailIds takes
        // apart.
        if (route.size() > base.size() + 1 && route.compare(0, base.size(), base) == 0 && route[base.size()] == '/') {
            const std::string ids = route.substr(base.size() + 1);
            if (method == "PUT") {
                if (hasQuery) return Reply::Bad("query");
                return MarkMails(ids, request);
            }
            // No query check here: DeleteMails reads gameId and channel from the query.
            if (method == "DELETE") return DeleteMails(ids, request);
            return Reply::Fail(405, 405, "method");
        }
        return Reply::Fail(404, 404, "path");
    }
    if (service == "notice") {
        if (route != "/api/v1/notices") return Reply::Fail(404, 404, "path");
        if (method != "GET") return Reply::Fail(405, 405, "method");
        return Notices(request);
    }
    if (service == "configuration") {
        // The path is not checked here; ConfigurationFile gets the whole route, with its leading
        // slash.
        if (method != "GET") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return ConfigurationFile(route);
    }
    if (service != "account") return Reply::Fail(404, 404, "path");
    // Account routes with a data segment: /api/v1/halvo-users/{phone}/change-password and
    // /api/v1/app-users/{shortId}/block.
    const auto segments = [&] {
        std::vector<std::string> out;
        // Starts after the leading slash, so "/api/v1/app-users/7/block" gives five segments with
        // "7" at index 3. A trailing slash adds an empty segment, and the size tests below then
        // fail.
        std::size_t start = 1;
        while (start <= route.size()) {
            const std::size_t end = route.find('/', start);
            out.push_back(route.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }();
    // Applied to a segment after the split, so an encoded slash in it cannot make a new segment.
    // The false leaves a plus sign as it is.
    const auto decoded = [](const std::string& segment) { return httplib::detail::decode_url(segment, false); };
    const auto onlyPost = [&](auto&& run) -> Reply {
        if (method != "POST") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return run();
    };
    if (route == "/api/v1/time") {
        if (method != "GET") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return Time();
    }
    if (route == "/api/v1/app-users/heartbeat") {
        if (method != "GET") return Reply::Fail(405, 405, "method");
        return Heartbeat(request);
    }
    if (route == "/api/v1/app-users/register") return onlyPost([&] { return Register(request); });
    if (route == "/api/v1/app-users/login") return onlyPost([&] { return Login(request); });
    if (route == "/api/v1/refresh-tokens") return onlyPost([&] { return RefreshLogin(request); });
    if (route == "/api/v1/verify-codes/send") return onlyPost([&] { return SendCode(request); });
    if (route == "/api/v1/app-users/unregister") return onlyPost([&] { return Unregister(request); });
    if (route == "/dev/v1/channel-login") return onlyPost([&] { return ChannelLogin(request); });
    if (segments.size() == 5 && segments[0] == "api" && segments[1] == "v1" && segments[2] == "halvo-users" &&
        segments[4] == "change-password") {
        return onlyPost([&] { return ChangePassword(decoded(segments[3]), request); });
    }
    if (segments.size() == 5 && segments[0] == "api" && segments[1] == "v1" && segments[2] == "app-users" &&
        segments[4] == "block") {
        if (method != "GET") return Reply::Fail(405, 405, "method");
        return BlockStatus(decoded(segments[3]), request);
    }
    return Reply::Fail(404, 404, "path");
}

// Entries take effect one by one. The first malformed one ends the load with an error, and what
// came before it stays. A section that is missing is passed over.
Engine::Status PublisherServer::LoadSeed(const std::filesystem::path& file) {
    auto text = Engine::ReadWholeFile(file);
    if (!text) return Engine::Error("the seed file cannot be read");
    ENGINE_TRY(Engine::JsonValue seed, Engine::JsonValue::Parse(text.Value()));
    if (!seed.IsObject()) return Engine::Error("the seed file is not an object");
    if (auto authenticated = seed.Find("newAccountsAuthenticated")) {
        ENGINE_TRY(bool value, authenticated->AsBool());
        newAccountsAuthenticated_ = value;
    }
    if (auto codes = seed.Find("redeemCodes")) {
        for (Engine::JsonValue entry : codes->Elements()) {
            SeedRedeemCode code;
            ENGINE_TRY(code.Code, entry.GetString("code"));
            ENGINE_TRY(Engine::JsonValue rewards, entry.GetArray("rewards"));
            for (Engine::JsonValue reward : rewards.Elements()) {
                ENGINE_TRY(std::string id, reward.GetString("propId"));
                ENGINE_TRY(std::int32_t count, reward.GetInt32("count"));
                code.Rewards.emplace_back(id, count);
            }
            ENGINE_TRY_STATUS(SeedRedeem(code));
        }
    }
    if (auto notices = seed.Find("notices")) {
        for (Engine::JsonValue entry : notices->Elements()) {
            SeedNotice notice;
            ENGINE_TRY(notice.Content, entry.GetString("notice"));
            ENGINE_TRY(notice.Order, entry.GetInt32("orderId"));
            // Days from now: the seed has no fixed dates.
            ENGINE_TRY(std::int64_t fromDays, entry.GetInteger("startDays"));
            ENGINE_TRY(std::int64_t toDays, entry.GetInteger("endDays"));
            // A day is 86,400,000 ms, so endDays 7 ends 604,800,000 ms from now; a negative
            // startDays gives a notice that has already begun.
            notice.StartMs = NowMs() + fromDays * 86'400'000;
            notice.EndMs = NowMs() + toDays * 86'400'000;
            {
                // The seed is read at every start: its notices are dated anew, not repeated.
                std::lock_guard lock(dbMutex_);
                // Matched by text and order, the pair that identifies a seeded notice here. The
                // lock ends with this block because AddNotice takes dbMutex_ itself.
                ENGINE_TRY(auto removed, db_->Run("DELETE FROM notices WHERE content = ? AND order_id = ?",
                                                  {notice.Content, std::int64_t(notice.Order)}));
                (void)removed;
            }
            ENGINE_TRY_STATUS(AddNotice(notice));
        }
    }
    if (auto mails = seed.Find("welcomeMails")) {
        for (Engine::JsonValue entry : mails->Elements()) {
            SeedMail mail;
            ENGINE_TRY(mail.Title, entry.GetString("title"));
            ENGINE_TRY(mail.Content, entry.GetString("content"));
            ENGINE_TRY(mail.Sender, entry.GetString("sender"));
            ENGINE_TRY(mail.Days, entry.GetInteger("days"));
            ENGINE_TRY(Engine::JsonValue props, entry.GetArray("props"));
            // Kept as JSON text, the form in which the props column stores it and the mail list
            // reads it back.
            mail.Props = Engine::WriteJson(props.Raw()).ValueOr("[]");
            // Welcome mails are only gathered in memory here, so reading the seed at each start
            // adds no mail rows.
            ENGINE_TRY_STATUS(SeedWelcomeMail(mail));
        }
    }
    return {};
}

}  // namespace Publisher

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

#include "online/idcard/IdCardForm.h"
#include "online/server/Database.h"
#include "platform/core/EngineLog.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Bytes.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Pbkdf2.h"
#include "platform/net/LocalPki.h"

namespace Publisher {

namespace {

constexpr std::size_t kMaxBodyBytes = 16 * 1024;
// The archive service takes larger bodies: a Base64 archive up to this many characters.
constexpr std::size_t kMaxArchiveBase64 = 12u << 20;
constexpr const char* kAppId = "vosk";
constexpr const char* kSettingsFile = Layout::kSettingsFile;

std::string Hex(const unsigned char* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return {};
    return Hex(buffer.data(), bytes);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}
bool IsLowerHex(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
bool IsPhone(std::string_view text) {
    return text.size() == 11 && text[0] == '1' && AllOf(text, ::isdigit);
}
bool IsCode(std::string_view text) {
    return text.size() >= 4 && text.size() <= 8 && AllOf(text, ::isdigit);
}
bool IsPassword(std::string_view text) {
    return text.size() >= 6 && text.size() <= 64 && AllOf(text, ::isgraph);
}
bool IsShortId(std::string_view text) {
    return !text.empty() && text.size() <= 18 && AllOf(text, ::isdigit);
}

// Compared in constant time; a secret that is not set matches nothing.
bool MatchesSecret(std::string_view given, const std::string& secret) {
    return !secret.empty() && given.size() == secret.size() &&
           CRYPTO_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

std::string ErrorBody(int code, std::string_view message) {
    Engine::Json body = Engine::Json::object();
    body["code"] = code;
    body["message"] = std::string(message);
    return Engine::WriteJson(body).ValueOr(R"({"code":-1,"message":""})");
}

std::int64_t Int(const SqlValue& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    return number ? *number : 0;
}
std::string Text(const SqlValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

}  // namespace

struct PublisherServer::Reply {
    int Status = 200;
    std::string Body = "{}";

    static Reply Ok(std::string body = "{}") { return Reply{200, std::move(body)}; }
    static Reply Bad(std::string_view field) { return Reply{400, ErrorBody(400, field)}; }
    static Reply Fail(int status, int code, std::string_view message) { return Reply{status, ErrorBody(code, message)}; }
};

namespace {

// The fields of a JSON body, each a string of the given form; anything else is refused by name.
using FieldCheck = bool (*)(std::string_view);
struct FieldSpec {
    const char* Name;
    FieldCheck Check;
};

bool IsAppId(std::string_view text) {
    return text == kAppId;
}
bool IsChannel(std::string_view text) {
    return text == "Halvo";
}
bool IsToken(std::string_view text) {
    return IsLowerHex(text, 64);
}

// The body's members in the order the service documents them, or the name of the first bad one ("body" for the whole).
Engine::Result<std::map<std::string, std::string>> ReadBody(const httplib::Request& request,
                                                             std::initializer_list<FieldSpec> fields) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) return Engine::Error("Content-Type");
    auto parsed = Engine::JsonValue::Parse(request.body, Engine::JsonParseOptions{8});
    if (!parsed || !parsed->IsObject()) return Engine::Error("body");
    std::set<std::string, std::less<>> known;
    for (const FieldSpec& field : fields) known.insert(field.Name);
    for (const auto& [name, value] : parsed->Members()) {
        if (!known.contains(name)) return Engine::Error(std::string(name));
    }
    std::map<std::string, std::string> out;
    for (const FieldSpec& field : fields) {
        auto value = parsed->GetString(field.Name);
        if (!value || !field.Check(*value)) return Engine::Error(field.Name);
        out[field.Name] = *value;
    }
    return out;
}

}  // namespace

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

PublisherServer::~PublisherServer() {
    Stop();
}

std::string PublisherServer::Origin() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

std::int64_t PublisherServer::NowMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + clockOffsetMs_.load();
}

Engine::Result<std::unique_ptr<PublisherServer>> PublisherServer::Start(PublisherServerOptions options) {
    std::unique_ptr<PublisherServer> server(new PublisherServer(std::move(options)));
    ENGINE_TRY_STATUS(server->Open());
    return server;
}

Engine::Status PublisherServer::Open() {
    std::error_code ec;
    std::filesystem::create_directories(options_.Folder, ec);
    if (ec) return Engine::Error("cannot make the service folder");
    std::filesystem::permissions(options_.Folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);

    // Settings: random development values on the first start, kept afterwards.
    if (!std::filesystem::exists(options_.Folder / kSettingsFile)) {
        unsigned char random[4];
        if (RAND_bytes(random, sizeof random) != 1) return Engine::Error("no random source");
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
    ENGINE_TRY(settings_, ReadServiceSettings(options_.Folder));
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
        if (key && key.Value().size() == 32) {
            identityKey_ = key.Value();
        } else if (std::filesystem::exists(keyFile)) {
            // Never replace a key that exists: the identities it seals would be lost.
            return Engine::Error("the identity key is damaged");
        } else {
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
        ENGINE_TRY(settings_, ReadServiceSettings(options_.Folder));
    }

    ENGINE_TRY(Engine::LoopbackCertificateFiles certificates, Engine::EnsureLoopbackCertificates(options_.Folder / Layout::kCertificateFolder));
    caFile_ = certificates.CaFile;

    ENGINE_TRY(db_, Database::Open(options_.Folder / Layout::kDatabaseFile));
    std::filesystem::permissions(options_.Folder / Layout::kDatabaseFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    for (const char* sql : {
             "PRAGMA journal_mode=WAL",
             "CREATE TABLE IF NOT EXISTS accounts (platform_id TEXT PRIMARY KEY, short_id INTEGER UNIQUE NOT NULL,"
             " phone TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL, blocked INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, kind TEXT NOT NULL, platform_id TEXT NOT NULL,"
             " expires_ms INTEGER NOT NULL)",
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

    configurationFolder_ = options_.ConfigurationFolder.empty() ? settings_.ConfigurationFolder : options_.ConfigurationFolder;
    const std::filesystem::path seedFile = options_.SeedFile.empty() ? settings_.SeedFile : options_.SeedFile;
    if (!seedFile.empty()) ENGINE_TRY_STATUS(LoadSeed(seedFile));

    const std::string cert = certificates.ServerCertificate.string();
    const std::string key = certificates.ServerKey.string();
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server_->is_valid()) return Engine::Error("the server certificate cannot be loaded");
    server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
    server_->set_payload_max_length(kMaxArchiveBase64 + 4096);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_timeout(2);
    // Replies go out in more than one write: without this, delayed acknowledgements add 40 ms.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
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

    port_ = options_.Port > 0 ? (server_->bind_to_port("127.0.0.1", options_.Port) ? options_.Port : -1)
                              : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = 0;
        return Engine::Error("cannot listen on 127.0.0.1");
    }
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib ignores a stop that comes before its accept loop runs; wait for it (bounded).
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

void PublisherServer::Stop() {
    {
        std::lock_guard lock(faultMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (server_ && port_ > 0 && !stopCalled_.exchange(true)) server_->stop();
    if (listener_.joinable()) listener_.join();
}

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
    for (const auto& [name, prefix] : prefixes) {
        if (target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0 && target[prefix.size()] == '/') {
            service = name;
            route = target.substr(prefix.size());
        }
    }

    std::optional<Fault> fault;
    {
        std::lock_guard lock(faultMutex_);
        const auto found = faults_.find({request.method, route});
        if (found != faults_.end()) fault = found->second;
    }
    if (fault) {
        std::unique_lock lock(faultMutex_);
        if (fault->Hang) {
            stopped_.wait(lock, [this] { return stopping_; });
        } else if (fault->Delay.count() > 0) {
            stopped_.wait_for(lock, fault->Delay, [this] { return stopping_; });
        }
    }

    Reply reply;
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
        if (route.size() > base.size() + 1 && route.compare(0, base.size(), base) == 0 && route[base.size()] == '/') {
            const std::string ids = route.substr(base.size() + 1);
            if (method == "PUT") {
                if (hasQuery) return Reply::Bad("query");
                return MarkMails(ids, request);
            }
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
        if (method != "GET") return Reply::Fail(405, 405, "method");
        if (hasQuery) return Reply::Bad("query");
        return ConfigurationFile(route);
    }
    if (service != "account") return Reply::Fail(404, 404, "path");
    // Account routes with a data segment: /api/v1/halvo-users/{phone}/change-password and
    // /api/v1/app-users/{shortId}/block.
    const auto segments = [&] {
        std::vector<std::string> out;
        std::size_t start = 1;
        while (start <= route.size()) {
            const std::size_t end = route.find('/', start);
            out.push_back(route.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }();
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

PublisherServer::Reply PublisherServer::Time() {
    Engine::Json body = Engine::Json::object();
    body["time"] = std::to_string(NowMs());
    return Reply::Ok(Engine::WriteJson(body).ValueOr("{}"));
}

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

Engine::Status PublisherServer::SetPassword(const std::string& platformId, const std::string& password) {
    const std::string salt = RandomHex(16);
    if (salt.empty()) return Engine::Error("no random source");
    ENGINE_TRY(Engine::Bytes hash, Engine::Pbkdf2HmacSha1(Engine::AsBytes(password), Engine::AsBytes(salt),
                                                            settings_.PasswordIterations, 32));
    ENGINE_TRY(auto rows, db_->Run("UPDATE accounts SET salt = ?, hash = ? WHERE platform_id = ?",
                                   {salt, Hex(hash.data(), hash.size()), platformId}));
    (void)rows;
    return {};
}

bool PublisherServer::PasswordMatches(const std::string& platformId, const std::string& password) {
    auto rows = db_->Run("SELECT salt, hash FROM accounts WHERE platform_id = ?", {platformId});
    if (!rows || rows->empty()) return false;
    auto hash = Engine::Pbkdf2HmacSha1(Engine::AsBytes(password), Engine::AsBytes(Text(rows->front()[0])),
                                       settings_.PasswordIterations, 32);
    if (!hash) return false;
    const std::string expected = Text(rows->front()[1]);
    const std::string actual = Hex(hash->data(), hash->size());
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

Engine::Result<SeededAccount> PublisherServer::CreateAccount(const std::string& phone, const std::string& password) {
    auto next = db_->Run("SELECT COALESCE(MAX(short_id), 100000) + 1 FROM accounts");
    if (!next || next->empty()) return Engine::Error("database");
    SeededAccount account{RandomHex(16), std::to_string(Int(next->front()[0]))};
    if (account.PlatformId.empty()) return Engine::Error("no random source");
    ENGINE_TRY(auto inserted, db_->Run("INSERT INTO accounts (platform_id, short_id, phone, salt, hash) VALUES (?, ?, ?, '', '')",
                                       {account.PlatformId, Int(next->front()[0]), phone}));
    (void)inserted;
    ENGINE_TRY_STATUS(SetPassword(account.PlatformId, password));
    if (newAccountsAuthenticated_) {
        // A made-up adult: born 1 January 1990 in Beijing's Dongcheng district.
        ENGINE_TRY_STATUS(StoreIdentity(account.PlatformId, "seed", "测试用户", "110101199001011237"));
    }
    for (const SeedMail& mail : welcomeMails_) ENGINE_TRY_STATUS(InsertMail(account.PlatformId, mail));
    return account;
}

PublisherServer::Reply PublisherServer::IssueTokens(const std::string& platformId, const std::string& shortId) {
    const std::int64_t now = NowMs();
    struct Issued {
        const char* Kind;
        std::int64_t Seconds;
        std::string Token;
    };
    Issued issued[] = {{"refresh", settings_.RefreshTokenSeconds, RandomHex(32)},
                       {"access", settings_.AccessTokenSeconds, RandomHex(32)},
                       {"archive", settings_.AccessTokenSeconds, RandomHex(32)},
                       {"account", settings_.AccessTokenSeconds, RandomHex(32)}};
    for (const Issued& token : issued) {
        if (token.Token.empty()) return Reply::Fail(500, 500, "random");
        auto stored = db_->Run("INSERT INTO tokens (hash, kind, platform_id, expires_ms) VALUES (?, ?, ?, ?)",
                               {Sha256Hex(token.Token), std::string(token.Kind), platformId, now + token.Seconds * 1000});
        if (!stored) return Reply::Fail(500, 500, "database");
    }
    Engine::Json body = Engine::Json::object();
    body["platformId"] = platformId;
    body["refreshToken"] = issued[0].Token;
    body["accessToken"] = issued[1].Token;
    body["userId"] = shortId;
    body["serviceTokens"] = Engine::Json::object();
    body["serviceTokens"]["archive"] = issued[2].Token;
    body["serviceTokens"]["halvo-account"] = issued[3].Token;
    return Reply::Ok(Engine::WriteJson(body).ValueOr("{}"));
}

PublisherServer::Reply PublisherServer::Register(const httplib::Request& request) {
    auto body = ReadBody(request, {{"channel", IsChannel},
                                   {"phoneNumber", IsPhone},
                                   {"password", IsPassword},
                                   {"verifyCode", IsCode},
                                   {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    const std::string& phone = body->at("phoneNumber");
    std::lock_guard lock(dbMutex_);
    auto existing = db_->Run("SELECT 1 FROM accounts WHERE phone = ?", {phone});
    if (!existing) return Reply::Fail(500, 500, "database");
    if (!existing->empty()) return Reply::Fail(400, 10001, "user exists");
    if (!CodeAccepted(phone, body->at("verifyCode"))) return Reply::Fail(401, 401, "verifyCode");
    auto account = CreateAccount(phone, body->at("password"));
    if (!account) return Reply::Fail(500, 500, "database");
    return IssueTokens(account->PlatformId, account->ShortId);
}

PublisherServer::Reply PublisherServer::Login(const httplib::Request& request) {
    auto body = ReadBody(request, {{"channel", IsChannel},
                                   {"phoneNumber", IsPhone},
                                   {"password", IsPassword},
                                   {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT platform_id, short_id FROM accounts WHERE phone = ?", {body->at("phoneNumber")});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty() || !PasswordMatches(Text(rows->front()[0]), body->at("password"))) {
        return Reply::Fail(401, 10002, "wrong phone number or password");
    }
    return IssueTokens(Text(rows->front()[0]), std::to_string(Int(rows->front()[1])));
}

std::optional<std::string> PublisherServer::RefreshOwner(const std::string& refreshToken) {
    auto rows = db_->Run("SELECT platform_id, expires_ms FROM tokens WHERE hash = ? AND kind = 'refresh'",
                         {Sha256Hex(refreshToken)});
    if (!rows || rows->empty() || Int(rows->front()[1]) <= NowMs()) return std::nullopt;
    return Text(rows->front()[0]);
}

PublisherServer::Reply PublisherServer::RefreshLogin(const httplib::Request& request) {
    auto body = ReadBody(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    const auto owner = RefreshOwner(body->at("refreshToken"));
    if (!owner) return Reply::Fail(401, -1001, "invalid refresh token");
    auto rows = db_->Run("SELECT short_id FROM accounts WHERE platform_id = ?", {*owner});
    if (!rows || rows->empty()) return Reply::Fail(401, -1001, "invalid refresh token");
    // Rotation: the used refresh token is spent, with the other tokens of that login.
    (void)db_->Run("DELETE FROM tokens WHERE platform_id = ? AND (kind != 'refresh' OR hash = ?) ",
                   {*owner, Sha256Hex(body->at("refreshToken"))});
    return IssueTokens(*owner, std::to_string(Int(rows->front()[0])));
}

PublisherServer::Reply PublisherServer::SendCode(const httplib::Request& request) {
    auto body = ReadBody(request, {{"phoneNumber", IsPhone}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    auto stored = db_->Run("INSERT INTO codes (phone, asked_ms) VALUES (?, ?) ON CONFLICT(phone) DO UPDATE SET asked_ms = excluded.asked_ms",
                           {body->at("phoneNumber"), NowMs()});
    if (!stored) return Reply::Fail(500, 500, "database");
    return Reply::Ok();
}

PublisherServer::Reply PublisherServer::ChangePassword(const std::string& phone, const httplib::Request& request) {
    if (!IsPhone(phone)) return Reply::Bad("phoneNumber");
    auto body = ReadBody(request, {{"verifyCode", IsCode}, {"newPassword", IsPassword}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT platform_id FROM accounts WHERE phone = ?", {phone});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return Reply::Fail(404, 404, "phoneNumber");
    if (!CodeAccepted(phone, body->at("verifyCode"))) return Reply::Fail(401, 401, "verifyCode");
    const std::string platformId = Text(rows->front()[0]);
    if (!SetPassword(platformId, body->at("newPassword"))) return Reply::Fail(500, 500, "database");
    // A new password ends every earlier login.
    (void)db_->Run("DELETE FROM tokens WHERE platform_id = ?", {platformId});
    return Reply::Ok();
}

PublisherServer::Reply PublisherServer::BlockStatus(const std::string& shortId, const httplib::Request& request) {
    if (!IsShortId(shortId)) return Reply::Bad("userId");
    if (request.params.size() != 1 || !request.has_param("appId")) return Reply::Bad("query");
    if (request.get_param_value("appId") != kAppId) return Reply::Bad("appId");
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT blocked FROM accounts WHERE short_id = ?", {std::stoll(shortId)});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return Reply::Fail(404, 404, "userId");
    return Reply::Ok(Int(rows->front()[0]) != 0 ? R"({"block":true})" : R"({"block":false})");
}

PublisherServer::Reply PublisherServer::Unregister(const httplib::Request& request) {
    auto body = ReadBody(request, {{"refreshToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    const auto owner = RefreshOwner(body->at("refreshToken"));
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
    auto body = ReadBody(request, {{"channelToken", IsToken}, {"appId", IsAppId}});
    if (!body) return Reply::Bad(body.GetError().Message());
    const std::string tokenHash = Sha256Hex(body->at("channelToken"));
    std::lock_guard lock(dbMutex_);
    auto found = db_->Run("SELECT platform_id FROM channel_players WHERE token_hash = ?", {tokenHash});
    if (!found) return Reply::Fail(500, 500, "database");
    std::string platformId;
    if (found->empty()) {
        // The player signs in with the channel only: the account's phone slot holds a name no
        // phone route accepts, and its password is random and thrown away.
        auto account = CreateAccount("channel:" + tokenHash.substr(0, 24), RandomHex(16));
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
    return IssueTokens(platformId, std::to_string(Int(rows->front()[0])));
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

Engine::Result<SeededAccount> PublisherServer::SeedAccount(const std::string& phone, const std::string& password) {
    if (!IsPhone(phone) || !IsPassword(password)) return Engine::Error("bad seed account");
    std::lock_guard lock(dbMutex_);
    return CreateAccount(phone, password);
}

Engine::Status PublisherServer::SeedHoliday(const std::string& dayJson) {
    auto day = Engine::JsonValue::Parse(dayJson);
    if (!day || !day->IsObject()) return Engine::Error("bad holiday");
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO holidays (day) VALUES (?)", {dayJson}));
    (void)rows;
    return {};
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

}  // namespace Publisher

// --- real name and heartbeat ---------------------------------------------------------------

namespace Publisher {

namespace {

bool IsPlatformId(std::string_view text) {
    return IsLowerHex(text, 32);
}
// A name: 1 to 64 bytes of UTF-8 text without control characters.
bool IsName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}
// Up to 18 letters and digits; whether it is a well-formed ID number is the form check's answer.
bool IsIdText(std::string_view text) {
    return !text.empty() && text.size() <= 18 && AllOf(text, ::isalnum);
}
bool IsSecret(std::string_view text) {
    return IsLowerHex(text, 32);
}

std::string AuthStatusBody(int status) {
    Engine::Json body = Engine::Json::object();
    body["data"] = Engine::Json::object();
    body["data"]["result"] = Engine::Json::object();
    body["data"]["result"]["status"] = status;
    return Engine::WriteJson(body).ValueOr("{}");
}

std::string PartnerBody(const std::string& code, std::string_view message) {
    Engine::Json body = Engine::Json::object();
    body["code"] = code;
    body["message"] = std::string(message);
    return Engine::WriteJson(body).ValueOr("{}");
}

}  // namespace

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

std::string PublisherServer::Seal(const std::string& platformId, const char* member, const std::string& plain) const {
    unsigned char nonce[12];
    if (RAND_bytes(nonce, sizeof nonce) != 1) return {};
    const std::string aad = platformId + "/" + member;
    std::vector<unsigned char> out(plain.size() + 16);
    int length = 0;
    int total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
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
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    return Hex(nonce, sizeof nonce) + Hex(out.data(), static_cast<std::size_t>(total)) + Hex(tag, sizeof tag);
}

std::optional<std::string> PublisherServer::Unseal(const std::string& platformId, const char* member,
                                                   const std::string& sealed) const {
    if (sealed.size() < 56 || sealed.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(sealed.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        bytes[i] = static_cast<unsigned char>(nibble(sealed[2 * i]) << 4 | nibble(sealed[2 * i + 1]));
    }
    const std::string aad = platformId + "/" + member;
    const std::size_t cipherLength = bytes.size() - 28;
    std::string plain(cipherLength, '\0');
    int length = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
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

Engine::Status PublisherServer::StoreIdentity(const std::string& platformId, const char* source, const std::string& name,
                                              const std::string& idNumber) {
    const auto birth = Brevant::Support::IdCard::CheckIdCardForm(idNumber);
    if (!birth) return Engine::Error("idNum");
    const std::string sealedName = Seal(platformId, "name", name);
    const std::string sealedId = Seal(platformId, "idNumber", idNumber);
    if (sealedName.empty() || sealedId.empty()) return Engine::Error("cipher");
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", birth->Year, birth->Month, birth->Day);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO identities (platform_id, source, name, id_number, birth) VALUES (?, ?, ?, ?, ?)"
                                   " ON CONFLICT(platform_id) DO UPDATE SET source = excluded.source, name = excluded.name,"
                                   " id_number = excluded.id_number, birth = excluded.birth",
                                   {platformId, std::string(source), sealedName, sealedId, std::string(day)}));
    (void)rows;
    return {};
}

std::optional<PublisherServer::Identity> PublisherServer::ReadIdentity(const std::string& platformId) {
    auto rows = db_->Run("SELECT name, id_number FROM identities WHERE platform_id = ?", {platformId});
    if (!rows || rows->empty()) return std::nullopt;
    auto name = Unseal(platformId, "name", Text(rows->front()[0]));
    auto id = Unseal(platformId, "idNumber", Text(rows->front()[1]));
    if (!name || !id) return std::nullopt;
    return Identity{*name, *id};
}

PublisherServer::Reply PublisherServer::Heartbeat(const httplib::Request& request) {
    if (request.params.size() != 3 || !request.has_param("platformId") || !request.has_param("appId") ||
        !request.has_param("token")) {
        return Reply::Bad("query");
    }
    if (request.get_param_value("appId") != kAppId) return Reply::Bad("appId");
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    const auto owner = TokenOwner(request.get_param_value("token"), "account");
    if (!owner || *owner != platformId) return Reply::Fail(401, 401, "token");
    return Reply::Ok(R"({"code":0,"message":"ok","interval":1})");
}

PublisherServer::Reply PublisherServer::AuthCheck(const httplib::Request& request) {
    if (request.params.size() != 1 || request.get_param_value("force") != "true") return Reply::Bad("query");
    auto body = ReadBody(request, {{"appId", IsAppId},
                                   {"platformId", IsPlatformId},
                                   {"userName", IsName},
                                   {"idNum", IsIdText}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "access", {body->at("platformId")})) return *refused;
    // A number of the wrong form is no identity: "not found".
    if (!StoreIdentity(body->at("platformId"), "publisher", body->at("userName"), body->at("idNum"))) {
        return Reply::Ok(AuthStatusBody(2));
    }
    return Reply::Ok(AuthStatusBody(0));
}

PublisherServer::Reply PublisherServer::AuthQuery(const httplib::Request& request) {
    if (request.params.size() != 1 || !request.has_param("platformId")) return Reply::Bad("query");
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "access", {platformId})) return *refused;
    const auto identity = ReadIdentity(platformId);
    Engine::Json body = Engine::Json::object();
    body["Msg"] = AuthStatusBody(identity ? 0 : 2);
    body["Name"] = identity ? identity->Name : std::string();
    body["IdNum"] = identity ? identity->IdNumber : std::string();
    return Reply::Ok(Engine::WriteJson(body).ValueOr("{}"));
}

PublisherServer::Reply PublisherServer::PartnerAuth(const httplib::Request& request) {
    auto body = ReadBody(request, {{"game_id", IsAppId},
                                   {"user_id", IsPlatformId},
                                   {"game_secret", IsSecret},
                                   {"idname", IsName},
                                   {"idcard", IsIdText}});
    if (!body) return Reply::Bad(body.GetError().Message());
    if (!MatchesSecret(body->at("game_secret"), settings_.ClientSecret)) return Reply::Fail(401, 401, "game_secret");
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "access", {body->at("user_id")})) return *refused;
    if (!StoreIdentity(body->at("user_id"), "partner", body->at("idname"), body->at("idcard"))) {
        return Reply::Ok(PartnerBody("2001", "idcard"));
    }
    return Reply::Ok(PartnerBody("0", "ok"));
}

PublisherServer::Reply PublisherServer::PartnerStatus(const httplib::Request& request) {
    auto body = ReadBody(request, {{"game_id", IsAppId}, {"user_id", IsPlatformId}, {"game_secret", IsSecret}});
    if (!body) return Reply::Bad(body.GetError().Message());
    if (!MatchesSecret(body->at("game_secret"), settings_.ClientSecret)) return Reply::Fail(401, 401, "game_secret");
    std::lock_guard lock(dbMutex_);
    if (!AccountExists(body->at("user_id"))) return Reply::Ok(PartnerBody("2002", "user_id"));
    auto rows = db_->Run("SELECT birth FROM identities WHERE platform_id = ?", {body->at("user_id")});
    if (!rows) return Reply::Fail(500, 500, "database");
    Engine::Json reply = Engine::Json::object();
    reply["code"] = "0";
    reply["message"] = "ok";
    if (rows->empty()) {
        reply["obj"] = nullptr;
    } else {
        int year = 0, month = 0, day = 0;
        std::sscanf(Text(rows->front()[0]).c_str(), "%d-%d-%d", &year, &month, &day);
        const auto today = std::chrono::year_month_day{
            std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(NowMs())))};
        reply["obj"] = Engine::Json::object();
        reply["obj"]["authed"] = true;
        reply["obj"]["age"] = Brevant::Support::IdCard::AgeOn({year, month, day}, int(today.year()),
                                                              int(unsigned(today.month())), int(unsigned(today.day())));
    }
    return Reply::Ok(Engine::WriteJson(reply).ValueOr("{}"));
}

}  // namespace Publisher

// --- cloud archive, redeem codes, configuration files, seed ------------------------------

namespace Publisher {

namespace {

bool IsBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > kMaxArchiveBase64) return false;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            ++padding;
            if (i + 2 < text.size()) return false;
            continue;
        }
        if (padding > 0) return false;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
    }
    return padding <= 2;
}
bool IsRedeemCode(std::string_view text) {
    return !text.empty() && text.size() <= 64 && AllOf(text, ::isalnum);
}
bool IsChannelName(std::string_view text) {
    return !text.empty() && text.size() <= 32 && AllOf(text, ::isalnum);
}
bool IsDescription(std::string_view text) {
    return text.size() <= 256;
}
bool IsItemIdText(std::string_view text) {
    return text.size() == 9 && AllOf(text, ::isdigit) && text[0] != '0';
}
// A plain path segment of a configuration file: letters, digits, '.', '_' and '-', not "."/"..".
bool IsPlainSegment(std::string_view text) {
    if (text.empty() || text.size() > 128 || text == "." || text == "..") return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace

PublisherServer::Reply PublisherServer::UploadArchive(const httplib::Request& request) {
    auto body = ReadBody(request, {{"userId", IsPlatformId},
                                   {"platformId", IsPlatformId},
                                   {"appId", IsAppId},
                                   {"appName", IsAppId},
                                   {"body", IsBase64}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {body->at("userId"), body->at("platformId")}, "userId")) {
        return *refused;
    }
    auto stored = db_->Run("INSERT INTO archives (platform_id, body, saved_ms) VALUES (?, ?, ?)"
                           " ON CONFLICT(platform_id) DO UPDATE SET body = excluded.body, saved_ms = excluded.saved_ms",
                           {body->at("userId"), body->at("body"), NowMs()});
    if (!stored) return Reply::Fail(500, 500, "database");
    return Reply::Ok(R"({"code":0,"message":"ok"})");
}

PublisherServer::Reply PublisherServer::DownloadArchive(const httplib::Request& request) {
    if (request.params.size() != 2 || request.get_param_value("appName") != kAppId || !request.has_param("platformId")) {
        return Reply::Bad("query");
    }
    const std::string platformId = request.get_param_value("platformId");
    if (!IsPlatformId(platformId)) return Reply::Bad("platformId");
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {platformId}, "platformId")) return *refused;
    auto rows = db_->Run("SELECT body FROM archives WHERE platform_id = ?", {platformId});
    if (!rows) return Reply::Fail(500, 500, "database");
    Engine::Json reply = Engine::Json::object();
    reply["code"] = 0;
    reply["body"] = rows->empty() ? std::string() : Text(rows->front()[0]);
    return Reply::Ok(Engine::WriteJson(reply).ValueOr("{}"));
}

std::string PublisherServer::StoredArchive(const std::string& platformId) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT body FROM archives WHERE platform_id = ?", {platformId});
    return rows && !rows->empty() ? Text(rows->front()[0]) : std::string();
}

PublisherServer::Reply PublisherServer::Redeem(const httplib::Request& request) {
    auto body = ReadBody(request, {{"code", IsRedeemCode},
                                   {"userId", IsPlatformId},
                                   {"gameId", IsAppId},
                                   {"channel", IsChannelName},
                                   {"description", IsDescription}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {body->at("userId")}, "userId")) return *refused;
    const std::string hash = Sha256Hex(body->at("code"));
    const auto refuse = [](const char* code, const char* message) {
        Engine::Json reply = Engine::Json::object();
        reply["code"] = code;
        reply["message"] = message;
        reply["body"] = Engine::Json::array();
        return Reply::Ok(Engine::WriteJson(reply).ValueOr("{}"));
    };
    auto rows = db_->Run("SELECT rewards FROM redeem_codes WHERE code_hash = ?", {hash});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return refuse("40401", "兑换码不存在");
    // A code counts once per account.
    auto claimed =
        db_->Run("INSERT OR IGNORE INTO redemptions (code_hash, platform_id) VALUES (?, ?)", {hash, body->at("userId")});
    if (!claimed) return Reply::Fail(500, 500, "database");
    if (db_->Changes() == 0) return refuse("40402", "兑换码已使用");
    auto rewards = Engine::JsonValue::Parse(Text(rows->front()[0]));
    Engine::Json reply = Engine::Json::object();
    reply["code"] = "0";
    reply["message"] = "ok";
    reply["body"] = rewards ? rewards->Raw() : Engine::Json::array();
    return Reply::Ok(Engine::WriteJson(reply).ValueOr("{}"));
}

PublisherServer::Reply PublisherServer::ConfigurationFile(const std::string& route) {
    // /release/<plain segments> and /dev/<plain segments>, both from the one folder.
    std::vector<std::string> segments;
    std::size_t start = 1;
    while (start <= route.size()) {
        const std::size_t end = route.find('/', start);
        segments.push_back(route.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (segments.size() < 2 || (segments[0] != "release" && segments[0] != "dev")) return Reply::Fail(404, 404, "path");
    if (configurationFolder_.empty()) return Reply::Fail(404, 404, "path");
    std::filesystem::path file = configurationFolder_;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        if (!IsPlainSegment(segments[i])) return Reply::Fail(404, 404, "path");
        file /= segments[i];
    }
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return Reply::Fail(404, 404, "path");
    auto text = Engine::ReadWholeFile(file);
    if (!text) return Reply::Fail(404, 404, "path");
    return Reply::Ok(text.Value());
}

Engine::Status PublisherServer::SeedRedeem(const SeedRedeemCode& code) {
    if (!IsRedeemCode(code.Code)) return Engine::Error("bad redeem code");
    Engine::Json rewards = Engine::Json::array();
    for (const auto& [id, count] : code.Rewards) {
        if (!IsItemIdText(id) || count <= 0) return Engine::Error("bad redeem reward");
        Engine::Json entry = Engine::Json::object();
        entry["propId"] = id;
        entry["count"] = count;
        rewards.push_back(entry);
    }
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO redeem_codes (code_hash, rewards) VALUES (?, ?)"
                                   " ON CONFLICT(code_hash) DO UPDATE SET rewards = excluded.rewards",
                                   {Sha256Hex(code.Code), Engine::WriteJson(rewards).ValueOr("[]")}));
    (void)rows;
    return {};
}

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
            notice.StartMs = NowMs() + fromDays * 86'400'000;
            notice.EndMs = NowMs() + toDays * 86'400'000;
            {
                // The seed is read at every start: its notices are dated anew, not repeated.
                std::lock_guard lock(dbMutex_);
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
            mail.Props = Engine::WriteJson(props.Raw()).ValueOr("[]");
            ENGINE_TRY_STATUS(SeedWelcomeMail(mail));
        }
    }
    return {};
}

}  // namespace Publisher

// --- mail and notices ----------------------------------------------------------------------

namespace Publisher {

namespace {

Engine::Json MailElement(const SqlRow& row) {
    Engine::Json mail = Engine::Json::object();
    mail["id"] = Int(row[0]);
    mail["title"] = Text(row[1]);
    mail["content"] = Text(row[2]);
    mail["sender"] = Text(row[3]);
    mail["read"] = Int(row[5]);
    mail["award"] = Int(row[6]);
    mail["expiredTime"] = Int(row[8]);
    mail["startTime"] = Int(row[7]);
    mail["props"] = Text(row[4]);
    return mail;
}

std::string ServiceReply(int code, std::string_view message, std::optional<Engine::Json> body = std::nullopt) {
    Engine::Json reply = Engine::Json::object();
    reply["code"] = code;
    reply["message"] = std::string(message);
    if (body) reply["body"] = std::move(*body);
    return Engine::WriteJson(reply).ValueOr("{}");
}

// The listing query: gameId, channel, version and, for the full list, size.
bool MailQueryOk(const httplib::Request& request, bool withSize, std::int64_t* size) {
    const std::size_t expected = withSize ? 4 : 3;
    if (request.params.size() != expected || request.get_param_value("gameId") != kAppId ||
        !IsChannelName(request.get_param_value("channel")) || request.get_param_value("version").empty() ||
        request.get_param_value("version").size() > 32) {
        return false;
    }
    if (!withSize) return true;
    const std::string text = request.get_param_value("size");
    if (text.empty() || text.size() > 3 || !AllOf(text, ::isdigit)) return false;
    *size = std::stoll(text);
    return *size >= 1 && *size <= 100;
}

}  // namespace

std::optional<std::string> PublisherServer::MailOwner(const httplib::Request& request) {
    const auto owner = BearerOwner(request, "archive");
    if (!owner || request.get_header_value("userId") != *owner) return std::nullopt;
    return owner;
}

Engine::Status PublisherServer::InsertMail(const std::string& platformId, const SeedMail& mail, std::int64_t* id) {
    const std::int64_t now = NowMs();
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO mails (platform_id, title, content, sender, props, start_ms, expire_ms)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                   {platformId, mail.Title, mail.Content, mail.Sender, mail.Props, now,
                                    now + mail.Days * 86'400'000}));
    if (id && !rows.empty()) *id = Int(rows.front()[0]);
    return {};
}

Engine::Status PublisherServer::SeedWelcomeMail(const SeedMail& mail) {
    std::lock_guard lock(dbMutex_);
    welcomeMails_.push_back(mail);
    return {};
}

Engine::Result<std::int64_t> PublisherServer::SendMail(const std::string& platformId, const SeedMail& mail) {
    std::lock_guard lock(dbMutex_);
    std::int64_t id = 0;
    ENGINE_TRY_STATUS(InsertMail(platformId, mail, &id));
    return id;
}

std::pair<int, int> PublisherServer::MailFlags(std::int64_t id) {
    std::lock_guard lock(dbMutex_);
    auto rows = db_->Run("SELECT read, award FROM mails WHERE id = ?", {id});
    if (!rows || rows->empty()) return {-1, -1};
    return {static_cast<int>(Int(rows->front()[0])), static_cast<int>(Int(rows->front()[1]))};
}

Engine::Status PublisherServer::AddNotice(const SeedNotice& notice) {
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO notices (content, order_id, start_ms, end_ms) VALUES (?, ?, ?, ?)",
                                   {notice.Content, std::int64_t(notice.Order), notice.StartMs, notice.EndMs}));
    (void)rows;
    return {};
}

std::optional<std::vector<std::int64_t>> PublisherServer::OwnMailIds(const std::string& ids, const std::string& owner) {
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    while (start <= ids.size()) {
        const std::size_t end = ids.find('-', start);
        const std::string piece = ids.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.empty() || piece.size() > 12 || !AllOf(piece, ::isdigit)) return std::nullopt;
        out.push_back(std::stoll(piece));
        if (out.size() > 100) return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (std::int64_t id : out) {
        auto rows = db_->Run("SELECT 1 FROM mails WHERE id = ? AND platform_id = ?", {id, owner});
        if (!rows || rows->empty()) return std::nullopt;
    }
    return out;
}

PublisherServer::Reply PublisherServer::ListMails(const httplib::Request& request, bool onlyNew) {
    std::int64_t size = 0;
    if (!MailQueryOk(request, !onlyNew, &size)) return Reply::Bad("query");
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    auto rows = onlyNew ? db_->Run("SELECT id, title, content, sender, props, read, award, start_ms, expire_ms FROM mails"
                                   " WHERE platform_id = ? AND fetched = 0 ORDER BY id LIMIT 100",
                                   {*owner})
                        : db_->Run("SELECT id, title, content, sender, props, read, award, start_ms, expire_ms FROM mails"
                                   " WHERE platform_id = ? ORDER BY id LIMIT ?",
                                   {*owner, size});
    if (!rows) return Reply::Fail(500, 500, "database");
    Engine::Json mails = Engine::Json::array();
    for (const SqlRow& row : *rows) {
        mails.push_back(MailElement(row));
        (void)db_->Run("UPDATE mails SET fetched = 1 WHERE id = ?", {Int(row[0])});
    }
    Engine::Json body = Engine::Json::object();
    body["mails"] = std::move(mails);
    return Reply::Ok(ServiceReply(0, "ok", std::move(body)));
}

PublisherServer::Reply PublisherServer::MarkMails(const std::string& ids, const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) return Reply::Bad("Content-Type");
    auto parsed = Engine::JsonValue::Parse(request.body, Engine::JsonParseOptions{4});
    if (!parsed || !parsed->IsObject() || parsed->Size() != 3) return Reply::Bad("body");
    if (parsed->GetString("gameId").ValueOr("") != kAppId) return Reply::Bad("gameId");
    if (!IsChannelName(parsed->GetString("channel").ValueOr(""))) return Reply::Bad("channel");
    const bool read = parsed->Find("read").has_value();
    const char* flag = read ? "read" : "award";
    if (parsed->GetInt32(flag).ValueOr(0) != 1) return Reply::Bad(flag);
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    const auto own = OwnMailIds(ids, *owner);
    if (!own) return Reply::Ok(ServiceReply(40301, "mail"));
    for (std::int64_t id : *own) {
        auto done = read ? db_->Run("UPDATE mails SET read = 1 WHERE id = ?", {id})
                         : db_->Run("UPDATE mails SET award = 1 WHERE id = ?", {id});
        if (!done) return Reply::Fail(500, 500, "database");
    }
    return Reply::Ok(ServiceReply(0, "ok"));
}

PublisherServer::Reply PublisherServer::DeleteMails(const std::string& ids, const httplib::Request& request) {
    if (request.params.size() != 2 || request.get_param_value("gameId") != kAppId ||
        !IsChannelName(request.get_param_value("channel"))) {
        return Reply::Bad("query");
    }
    std::lock_guard lock(dbMutex_);
    const auto owner = MailOwner(request);
    if (!owner) return Reply::Fail(401, 401, "Authorization");
    const auto own = OwnMailIds(ids, *owner);
    if (!own) return Reply::Ok(ServiceReply(40301, "mail"));
    for (std::int64_t id : *own) {
        if (!db_->Run("DELETE FROM mails WHERE id = ?", {id})) return Reply::Fail(500, 500, "database");
    }
    return Reply::Ok(ServiceReply(0, "ok"));
}

PublisherServer::Reply PublisherServer::Notices(const httplib::Request& request) {
    std::int64_t size = 0;
    if (!MailQueryOk(request, false, &size)) return Reply::Bad("query");
    std::lock_guard lock(dbMutex_);
    if (!MailOwner(request)) return Reply::Fail(401, 401, "Authorization");
    // Ended notices are left out.
    auto rows = db_->Run("SELECT content, order_id, start_ms, end_ms FROM notices WHERE end_ms > ? ORDER BY id", {NowMs()});
    if (!rows) return Reply::Fail(500, 500, "database");
    Engine::Json notices = Engine::Json::array();
    for (const SqlRow& row : *rows) {
        Engine::Json notice = Engine::Json::object();
        notice["notice"] = Text(row[0]);
        notice["orderId"] = Int(row[1]);
        notice["startTime"] = Int(row[2]);
        notice["endTime"] = Int(row[3]);
        notices.push_back(std::move(notice));
    }
    Engine::Json body = Engine::Json::object();
    body["notices"] = std::move(notices);
    return Reply::Ok(ServiceReply(0, "ok", std::move(body)));
}

}  // namespace Publisher

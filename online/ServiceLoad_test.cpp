// The local publisher service under many clients at once: the game's own client code through
// the whole round, connections that send their request head slowly, and the service killed in
// the middle of uploads.
#include <signal.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include "framework/testing/ManualDateTime.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/local/LocalPublisherProcess.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/server/Database.h"
#include "online/server/PublisherServer.h"
#include "platform/core/EngineLog.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/JsonValue.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support {
namespace {

using namespace std::chrono_literals;
using Business::Safety::EncryptUtility;

// Test values only; the game's come from its settings file.
constexpr const char* kCipherJson = R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})";

struct CipherInstalled {
    CipherInstalled() { Business::Safety::CipherSettings::Install(*Business::Safety::CipherSettings::Parse(kCipherJson)); }
    ~CipherInstalled() { Business::Safety::CipherSettings::Clear(); }
};

// One player's game: its own preferences, secrets, session and REST client (with its own
// connections), on the shared main-thread queue.
struct GameClient {
    GameClient(const RemoteRequest::OnlineSettings& settings, Engine::SignalBus& bus, Engine::MainThreadQueue& queue,
               const std::filesystem::path& folder)
        : secrets(folder), config(settings),
          api(config, bus, session, queue, RemoteRequest::PublisherHttpOptions(settings)) {}

    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets;
    TK::Testing::ManualDateTime clock;
    Channel::SessionData session{prefs, secrets, clock, "0123456789abcdef0123456789abcdef"};
    RemoteRequest::ServerConfigProd config;
    RemoteRequest::RequestApi api;
    std::string phone, archive, id, downloaded, failure;
    bool done = false;
};

class ServiceLoadTest : public ::testing::Test {
protected:
    ServiceLoadTest() {
        previousSink = Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        bus.DeclareSignal<Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
    }
    ~ServiceLoadTest() override {
        clients.clear();
        Engine::SetLogSink(std::move(previousSink));
    }

    void MakeClients(std::size_t count, const RemoteRequest::OnlineSettings& settings) {
        for (std::size_t i = 0; i < count; ++i) {
            auto client = std::make_unique<GameClient>(settings, bus, queue, folder.Path() / ("client" + std::to_string(i)));
            client->phone = "1350000" + std::to_string(1000 + i);
            // A distinct archive each, large enough to take a few writes.
            client->archive = R"({"saveData":1,"keys":{"player":")" + std::to_string(i) + R"(","pad":")" +
                              std::string(48 * 1024 + i, static_cast<char>('a' + i % 26)) + R"("}})";
            clients.push_back(std::move(client));
        }
    }

    // Runs the queue until every client is done or failed (bounded).
    void RunUntilSettled(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            bool pending = false;
            for (const auto& client : clients) pending = pending || (!client->done && client->failure.empty());
            if (!pending) return;
            if (queue.Drain() == 0) std::this_thread::sleep_for(1ms);
        }
    }

    static std::function<void(const std::exception_ptr&)> Fail(GameClient& client, const char* step) {
        return [&client, step](const std::exception_ptr& error) {
            client.failure = std::string(step) + ": " + Engine::ErrorMessage(error);
        };
    }

    // Register, log in, upload the archive and read it back.
    static void Round(GameClient& c, const std::string& code) {
        c.api.PhoneVerify(c.phone).Then(
            [&c, code] {
                c.api.RegisterByPhone(c.phone, "round-pass-1", code)
                    .Then(
                        [&c](const std::string& id) {
                            c.id = id;
                            c.api.LoginByPhone(c.phone, "round-pass-1")
                                .Then(
                                    [&c](const std::string&) {
                                        c.api.UploadArchive(c.archive).Then(
                                            [&c] {
                                                c.api.DownloadArchive().Then(
                                                    [&c](const std::string& text) {
                                                        c.downloaded = text;
                                                        c.done = true;
                                                    },
                                                    Fail(c, "download"));
                                            },
                                            Fail(c, "upload"));
                                    },
                                    Fail(c, "login"));
                        },
                        Fail(c, "register"));
            },
            Fail(c, "verify"));
    }

    Engine::LogSink previousSink;
    Engine::Testing::TempFolder folder;
    Engine::MainThreadQueue queue;
    Engine::SignalBus bus;
    std::vector<std::unique_ptr<GameClient>> clients;
};

RemoteRequest::OnlineSettings SettingsOf(const Publisher::PublisherServer& server) {
    RemoteRequest::OnlineSettings settings;
    settings.Account = server.AccountBase();
    settings.Holiday = server.HolidayBase();
    settings.Archive = server.Origin() + Publisher::Layout::kArchivePrefix;
    settings.CaFile = server.CaFile();
    settings.RequestTimeout = 60s;
    return settings;
}

// 50 games at once through the whole round: every one gets through, and the database then holds
// exactly their 50 accounts and their 50 archives, byte for byte.
TEST_F(ServiceLoadTest, FiftyGameClientsDoTheWholeRoundAtOnce) {
    CipherInstalled cipher;
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    MakeClients(50, SettingsOf(*server));
    for (auto& client : clients) Round(*client, server->Settings().DevelopmentCode);
    RunUntilSettled(180s);

    EXPECT_EQ(server->AccountCount(), 50);
    for (const auto& client : clients) {
        SCOPED_TRACE(client->phone);
        ASSERT_TRUE(client->done) << client->failure;
        EXPECT_EQ(client->downloaded, client->archive);
        EXPECT_EQ(EncryptUtility::ReadEncryptedData(server->StoredArchive(client->id)), client->archive);
    }
}

// A TLS connection that sends its request head a byte at a time.
class SlowClient {
public:
    explicit SlowClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SlowClient() {
        if (thread_.joinable()) thread_.join();
        if (ssl_) SSL_free(ssl_);
        SSL_CTX_free(context_);
        ::close(fd_);
    }
    // Handshakes, then dribbles a head that never ends, until the service closes the connection.
    void Start() {
        thread_ = std::thread([this] {
            context_ = SSL_CTX_new(TLS_client_method());
            ssl_ = SSL_new(context_);
            SSL_set_fd(ssl_, fd_);
            if (!connected_ || SSL_connect(ssl_) != 1) return;
            const std::string head = "GET /account/api/v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            SSL_write(ssl_, head.data(), static_cast<int>(head.size()));
            for (int i = 0; i < 150; ++i) {
                SSL_write(ssl_, "X", 1);
                pollfd ready{fd_, POLLIN, 0};
                if (::poll(&ready, 1, 200) > 0) {
                    char byte = 0;
                    if (SSL_read(ssl_, &byte, 1) <= 0) {
                        closedByService_ = true;
                        return;
                    }
                }
            }
        });
    }
    bool ClosedByService() {
        if (thread_.joinable()) thread_.join();
        return closedByService_;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    std::thread thread_;
    std::atomic<bool> closedByService_{false};
};

// Connections that send their head slowly are closed at the head time-out: with two workers and
// four of them, a plain request still gets its answer.
TEST_F(ServiceLoadTest, SlowHeadsCannotHoldTheOthersUp) {
    signal(SIGPIPE, SIG_IGN);
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    options.HeadTimeout = 1s;
    options.Workers = 2;
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<SlowClient>(server->Port()));
        slow.back()->Start();
    }
    std::this_thread::sleep_for(100ms);
    httplib::SSLClient plain("127.0.0.1", server->Port());
    plain.set_ca_cert_path(server->CaFile().c_str());
    plain.enable_server_certificate_verification(true);
    // Far longer than the slow ones could hold it up: they would, for the whole 30 s.
    plain.set_connection_timeout(20, 0);
    plain.set_read_timeout(20, 0);
    auto reply = plain.Get("/account/api/v1/time");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    for (auto& client : slow) EXPECT_TRUE(client->ClosedByService());
}

// With every worker held by a kept-alive connection that waits, a new client is answered: the
// connection that has waited longest gives its worker up, and only that one.
TEST_F(ServiceLoadTest, IdleKeptAliveConnectionsGiveTheirWorkerUp) {
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    options.Workers = 2;
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    std::vector<std::unique_ptr<httplib::SSLClient>> kept;
    for (int i = 0; i < 3; ++i) {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server->Port());
        client->set_ca_cert_path(server->CaFile().c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        client->set_read_timeout(20, 0);
        auto reply = client->Get("/account/api/v1/time");
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(reply->status, 200);
        kept.push_back(std::move(client));
    }
    EXPECT_EQ(server->ConnectionsCut(), 1u);
}

// The service killed while uploads are on their way: after a restart each stored archive is the
// old one or the new one, whole, and every upload that was answered is there.
TEST_F(ServiceLoadTest, KillingTheServiceMidUploadLeavesEachArchiveWhole) {
    CipherInstalled cipher;
    const auto serviceFolder = folder.Path() / "service";
    auto started = Local::LocalPublisherProcess::Start(serviceFolder);
    ASSERT_TRUE(started) << started.ErrorText();
    auto& service = **started;
    auto settings = service.Settings();
    settings.RequestTimeout = 60s;
    MakeClients(8, settings);
    for (auto& client : clients) Round(*client, service.DevelopmentCode());
    RunUntilSettled(120s);
    for (const auto& client : clients) ASSERT_TRUE(client->done) << client->failure;

    // New archives of a few megabytes each, and the service killed once the first is answered.
    std::vector<std::string> newer;
    std::vector<int> answered(clients.size(), 0);  // 1 resolved, -1 rejected
    for (std::size_t i = 0; i < clients.size(); ++i) {
        newer.push_back(R"({"saveData":1,"keys":{"newer":")" + std::string((2u << 20) + i, static_cast<char>('A' + i)) + R"("}})");
        clients[i]->api.UploadArchive(newer[i]).Then([&answered, i] { answered[i] = 1; },
                                                     [&answered, i](const std::exception_ptr&) { answered[i] = -1; });
    }
    const auto end = std::chrono::steady_clock::now() + 120s;
    bool killed = false;
    while (std::chrono::steady_clock::now() < end) {
        if (queue.Drain() == 0) std::this_thread::sleep_for(1ms);
        if (!killed && std::count(answered.begin(), answered.end(), 1) > 0) {
            ASSERT_EQ(::kill(service.Pid(), SIGKILL), 0);
            killed = true;
        }
        if (std::count(answered.begin(), answered.end(), 0) == 0) break;
    }
    ASSERT_TRUE(killed);
    service.Stop();

    Publisher::PublisherServerOptions options;
    options.Folder = serviceFolder;
    auto restarted = Publisher::PublisherServer::Start(options);
    ASSERT_TRUE(restarted) << restarted.ErrorText();
    std::size_t newOnes = 0;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string stored = EncryptUtility::ReadEncryptedData((*restarted)->StoredArchive(clients[i]->id));
        EXPECT_TRUE(stored == clients[i]->archive || stored == newer[i]) << "a stored archive of " << stored.size() << " bytes";
        if (answered[i] == 1) {
            EXPECT_EQ(stored, newer[i]) << "an answered upload is kept";
        }
        newOnes += stored == newer[i] ? 1 : 0;
    }
    EXPECT_GE(newOnes, 1u);
}

// Writes that come at once share a transaction, not their outcome: a write that refuses or fails
// leaves no row behind, and every other one is kept and reported kept.
TEST_F(ServiceLoadTest, WritesThatComeAtOnceShareCommitsButNotOutcomes) {
    auto db = std::move(Publisher::Database::Open(folder.Path() / "group.sqlite3")).Value();
    ASSERT_TRUE(db->Run("PRAGMA journal_mode=WAL"));
    ASSERT_TRUE(db->Run("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL)"));
    ASSERT_TRUE(db->Run("INSERT INTO t (k, v) VALUES (-1, 'there')"));
    std::mutex dbMutex;
    Publisher::GroupCommit group(*db, dbMutex);
    constexpr int kThreads = 12, kWrites = 40;
    // Every fifth write refuses after writing; every seventh hits the row that is already there.
    const auto refuses = [](int k) { return k % 5 == 0; };
    const auto collides = [](int k) { return k % 7 == 0; };
    std::vector<std::vector<int>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < kWrites; ++n) {
                const int k = t * kWrites + n;
                const bool stored = group.Run([&] {
                    if (!db->Run("INSERT INTO t (k, v) VALUES (?, 'a')", {std::int64_t{k}})) return false;
                    if (collides(k) && !db->Run("INSERT INTO t (k, v) VALUES (-1, 'b')")) return false;
                    if (!db->Run("UPDATE t SET v = 'b' WHERE k = ?", {std::int64_t{k}})) return false;
                    return !refuses(k);
                });
                if (stored) kept[static_cast<std::size_t>(t)].push_back(k);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<int> expected, reported;
    for (int k = 0; k < kThreads * kWrites; ++k) {
        if (!refuses(k) && !collides(k)) expected.push_back(k);
    }
    for (const auto& list : kept) reported.insert(reported.end(), list.begin(), list.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, expected);
    std::vector<int> stored;
    const auto rows = db->Run("SELECT k, v FROM t WHERE k >= 0 ORDER BY k");
    ASSERT_TRUE(rows);
    for (const auto& row : rows.Value()) {
        stored.push_back(static_cast<int>(std::get<std::int64_t>(row[0])));
        EXPECT_EQ(std::get<std::string>(row[1]), "b") << stored.back();
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(std::get<std::string>(db->Run("SELECT v FROM t WHERE k = -1").Value().at(0).at(0)), "there");
}

// One refresh token sent by many clients at once logs one of them in: the token is spent by the
// first, even when the others' requests are written in the same group.
TEST_F(ServiceLoadTest, ARefreshTokenSentAtOnceLogsInOnce) {
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    const auto client = [&] {
        auto made = std::make_unique<httplib::SSLClient>("127.0.0.1", server->Port());
        made->set_ca_cert_path(server->CaFile().c_str());
        made->enable_server_certificate_verification(true);
        made->set_read_timeout(20, 0);
        return made;
    };
    ASSERT_TRUE(server->SeedAccount("13900001234", "race-password"));
    auto login = client()->Post("/account/api/v1/app-users/login",
                                R"({"channel":"Halvo","phoneNumber":"13900001234","password":"race-password","appId":"vosk"})",
                                "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const std::string token = Engine::JsonValue::Parse(login->body).Value().GetString("refreshToken").Value();
    const std::string body = R"({"refreshToken":")" + token + R"(","appId":"vosk"})";
    constexpr int kClients = 10;
    std::vector<std::unique_ptr<httplib::SSLClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(client());
        ASSERT_TRUE(clients.back()->Get("/account/api/v1/time"));  // connected before the race
    }
    std::atomic<int> ready{0};
    std::vector<int> statuses(kClients, -1);
    std::vector<std::string> bodies(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kClients) std::this_thread::yield();
            auto reply = clients[static_cast<std::size_t>(i)]->Post("/account/api/v1/refresh-tokens", body, "application/json");
            if (reply) {
                statuses[static_cast<std::size_t>(i)] = reply->status;
                bodies[static_cast<std::size_t>(i)] = reply->body;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 401), kClients - 1);
    const auto winner = std::find(statuses.begin(), statuses.end(), 200) - statuses.begin();
    ASSERT_LT(winner, kClients);
    const std::string next = Engine::JsonValue::Parse(bodies[static_cast<std::size_t>(winner)]).Value().GetString("refreshToken").Value();
    auto again = client()->Post("/account/api/v1/refresh-tokens", R"({"refreshToken":")" + next + R"(","appId":"vosk"})",
                                "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

}  // namespace
}  // namespace Brevant::Support

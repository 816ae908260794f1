// Round trips of the REST client over loopback HTTPS against the local publisher service in
// process: refresh-token login on a reused and on a fresh connection, the time query, and the
// upload and download of a 1 MB archive (encipher, send, receive, decipher). Each reports its
// median and 95th percentile as counters (milliseconds). Also the service's logins a second
// from 1 and from 20 clients at once. Also the ID number check per call,
// with the heap allocations it makes (none).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "framework/testing/CountingOperatorNew.h"
#include "framework/testing/ManualDateTime.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "logic/cipher/CipherSettings.h"
#include "online/channel/SessionData.h"
#include "online/idcard/IdCardVerify.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/server/PublisherServer.h"
#include "platform/net/LocalPki.h"
#include "platform/core/EngineLog.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support {
namespace {

struct Bench {
    Bench() {
        previousSink = Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        server = std::move(Publisher::PublisherServer::Start(options)).Value();
        settings.Account = server->AccountBase();
        settings.Holiday = server->HolidayBase();
        settings.CaFile = server->CaFile();
        settings.Archive = server->Origin() + Publisher::Layout::kArchivePrefix;
        config = std::make_unique<RemoteRequest::ServerConfigProd>(settings);
        bus.DeclareSignal<Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
        api = MakeApi();
        Settle(api->PhoneVerify("13500000000"));
        Settle(api->RegisterByPhone("13500000000", "bench-password", server->Settings().DevelopmentCode));
    }
    ~Bench() {
        api.reset();
        server.reset();
        Engine::SetLogSink(std::move(previousSink));
    }
    std::unique_ptr<RemoteRequest::RequestApi> MakeApi() {
        return std::make_unique<RemoteRequest::RequestApi>(*config, bus, session, queue,
                                                           RemoteRequest::PublisherHttpOptions(settings));
    }
    template <class T>
    bool Settle(const Engine::Promise<T>& promise) {
        while (promise.IsPending()) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return promise.IsResolved();
    }

    Engine::LogSink previousSink;
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Publisher::PublisherServer> server;
    RemoteRequest::OnlineSettings settings;
    std::unique_ptr<RemoteRequest::ServerConfigProd> config;
    Engine::MainThreadQueue queue;
    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets{folder.Path() / "secrets"};
    TK::Testing::ManualDateTime clock;
    Engine::SignalBus bus;
    Channel::SessionData session{prefs, secrets, clock, "0123456789abcdef0123456789abcdef"};
    std::unique_ptr<RemoteRequest::RequestApi> api;
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

template <class Call>
void Measure(benchmark::State& state, Bench& bench, Call call) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = call();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        if (!ok) {
            state.SkipWithError("the call failed");
            break;
        }
    }
    Report(state, ms);
    (void)bench;
}

void BM_RefreshLoginReusedConnection(benchmark::State& state) {
    Bench bench;
    bench.Settle(bench.api->QueryTime());  // the connection is open before the first login
    Measure(state, bench, [&] { return bench.Settle(bench.api->LoginByRefreshToken()); });
}
BENCHMARK(BM_RefreshLoginReusedConnection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_RefreshLoginFreshConnection(benchmark::State& state) {
    Bench bench;
    std::vector<double> ms;
    for (auto _ : state) {
        auto api = bench.MakeApi();  // a new client: a new TLS connection
        const auto start = std::chrono::steady_clock::now();
        const bool ok = bench.Settle(api->LoginByRefreshToken());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        if (!ok) {
            state.SkipWithError("the call failed");
            break;
        }
    }
    Report(state, ms);
}
BENCHMARK(BM_RefreshLoginFreshConnection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_QueryTime(benchmark::State& state) {
    Bench bench;
    bench.Settle(bench.api->QueryTime());
    Measure(state, bench, [&] { return bench.Settle(bench.api->QueryTime()); });
}
BENCHMARK(BM_QueryTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// A save text of about 1 MB; test cipher values (the game's come from its settings file).
std::string OneMegabyteArchive() {
    std::string text = R"({"saveData":1,"keys":{"Inventory":{"type":"Inventory","value":{"dictItems":[)";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += '[';
        text += std::to_string(102001000 + i);
        text += ",{\"_num\":1}],";
    }
    text += "[1,{}]]}}}}";
    return text;
}

void BM_ArchiveUploadDownload1MB(benchmark::State& state) {
    Business::Safety::CipherSettings::Install(
        *Business::Safety::CipherSettings::Parse(R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})"));
    Bench bench;
    const std::string archive = OneMegabyteArchive();
    std::vector<double> up, down;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool uploaded = bench.Settle(bench.api->UploadArchive(archive));
        auto middle = std::chrono::steady_clock::now();
        auto downloaded = bench.api->DownloadArchive();
        const bool ok = bench.Settle(downloaded);
        auto end = std::chrono::steady_clock::now();
        std::string text;
        downloaded.Then([&](const std::string& value) { text = value; });
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        up.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        down.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
        if (!uploaded || !ok || text != archive) {
            state.SkipWithError("the archive did not come back whole");
            break;
        }
    }
    Report(state, up);
    state.counters["upload_median_ms"] = state.counters["median_ms"];
    Report(state, down);
    state.counters["download_median_ms"] = state.counters["median_ms"];
    Business::Safety::CipherSettings::Clear();
}
BENCHMARK(BM_ArchiveUploadDownload1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A client of the service on one kept-alive connection, set up as the game's own.
std::unique_ptr<httplib::SSLClient> KeptAliveClient(Publisher::PublisherServer& server) {
    auto made = std::make_unique<httplib::SSLClient>("127.0.0.1", server.Port());
    made->set_ca_cert_path(server.CaFile().c_str());
    SSL_CTX_set1_groups_list(made->ssl_context(), Engine::kTlsKeyGroups);  // as the game's client
    made->enable_server_certificate_verification(true);
    made->set_keep_alive(true);
    made->set_tcp_nodelay(true);
    made->set_read_timeout(30, 0);
    return made;
}

// Logins against the service from many clients at once, each on its own kept-alive connection:
// password logins (the hash on every one) and refresh-token logins (token rotation). Reports
// the logins a second over all clients and the 99th percentile of one login. A burst counts each
// client's connection and handshake in its time; a steady run connects first and logs in longer.
void BM_ServiceLogins(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const bool byPassword = state.range(1) == 0;
    const bool steady = state.range(2) == 1;
    const int kLoginsPerClient = steady ? 400 : 40;
    Engine::LogSink previous = Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
    Engine::Testing::TempFolder folder;
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    const auto client = [&] { return KeptAliveClient(*server); };
    const auto phone = [](int i) { return "1390000" + std::to_string(1000 + i); };
    std::vector<std::string> refresh(static_cast<std::size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        (void)server->SeedAccount(phone(i), "bench-password");
        auto reply = client()->Post("/account/api/v1/app-users/login",
                                    R"({"channel":"Halvo","phoneNumber":")" + phone(i) +
                                        R"(","password":"bench-password","appId":"vosk"})",
                                    "application/json");
        if (reply && reply->status == 200) refresh[static_cast<std::size_t>(i)] = nlohmann::json::parse(reply->body)["refreshToken"];
    }
    std::vector<double> ms;
    for (auto _ : state) {
        std::vector<std::vector<double>> each(static_cast<std::size_t>(clients));
        std::atomic<int> failures{0};
        std::vector<std::unique_ptr<httplib::SSLClient>> connected(static_cast<std::size_t>(clients));
        if (steady) {
            for (auto& own : connected) {
                own = client();
                (void)own->Get("/account/api/v1/time");
            }
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&, i] {
                auto& own = connected[static_cast<std::size_t>(i)];
                if (!own) own = client();
                std::string& token = refresh[static_cast<std::size_t>(i)];
                for (int n = 0; n < kLoginsPerClient; ++n) {
                    const auto begin = std::chrono::steady_clock::now();
                    auto reply = byPassword
                                     ? own->Post("/account/api/v1/app-users/login",
                                                 R"({"channel":"Halvo","phoneNumber":")" + phone(i) +
                                                     R"(","password":"bench-password","appId":"vosk"})",
                                                 "application/json")
                                     : own->Post("/account/api/v1/refresh-tokens",
                                                 R"({"refreshToken":")" + token + R"(","appId":"vosk"})", "application/json");
                    each[static_cast<std::size_t>(i)].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
                    if (!reply || reply->status != 200) {
                        ++failures;
                        return;
                    }
                    if (!byPassword) token = nlohmann::json::parse(reply->body)["refreshToken"];
                }
            });
        }
        for (auto& thread : threads) thread.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (failures > 0) {
            state.SkipWithError("a login failed");
            break;
        }
        for (const auto& list : each) ms.insert(ms.end(), list.begin(), list.end());
        state.counters["logins_per_s"] = clients * kLoginsPerClient / seconds;
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    server.reset();
    Engine::SetLogSink(std::move(previous));
}
// Arguments: clients, 0 password logins / 1 refresh-token logins, 0 a burst / 1 a steady run.
BENCHMARK(BM_ServiceLogins)
    ->Args({1, 0, 0})
    ->Args({20, 0, 0})
    ->Args({1, 1, 0})
    ->Args({20, 1, 0})
    ->Args({1, 1, 1})
    ->Args({20, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The transport alone: requests that touch no database (the service's clock), from clients
// connected first. What logins a second can reach at most on this machine, whatever the
// database does.
void BM_ServiceTimeRequests(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    constexpr int kRequestsPerClient = 400;
    Engine::LogSink previous = Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
    Engine::Testing::TempFolder folder;
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    auto server = std::move(Publisher::PublisherServer::Start(options)).Value();
    for (auto _ : state) {
        std::vector<std::unique_ptr<httplib::SSLClient>> connected(static_cast<std::size_t>(clients));
        for (auto& own : connected) {
            own = KeptAliveClient(*server);
            (void)own->Get("/account/api/v1/time");
        }
        std::atomic<int> failures{0};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (auto& own : connected) {
            threads.emplace_back([&] {
                for (int n = 0; n < kRequestsPerClient; ++n) {
                    auto reply = own->Get("/account/api/v1/time");
                    if (!reply || reply->status != 200) {
                        ++failures;
                        return;
                    }
                }
            });
        }
        for (auto& thread : threads) thread.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (failures > 0) {
            state.SkipWithError("a request failed");
            break;
        }
        state.counters["requests_per_s"] = clients * kRequestsPerClient / seconds;
    }
    server.reset();
    Engine::SetLogSink(std::move(previous));
}
BENCHMARK(BM_ServiceTimeRequests)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdCardVerify(benchmark::State& state) {
    IdCard::IdCardVerify verify;
    const std::string numbers[] = {"11010519491231002X", "110105199001011232", "110105900101001", "990105199001011236"};
    std::size_t i = 0;
    const long before = TK::Testing::g_benchAllocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(verify.Verify(numbers[i++ % 4]));
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(TK::Testing::g_benchAllocations.load() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_IdCardVerify);

}  // namespace
}  // namespace Brevant::Support

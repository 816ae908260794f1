// Round trips of the REST client over loopback HTTPS against the local publisher service in
// process: refresh-token login on a reused and on a fresh connection, and the time query.
// Each reports its median and 95th percentile as counters (milliseconds).
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/testing/ManualDateTime.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/server/PublisherServer.h"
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

}  // namespace
}  // namespace Brevant::Support

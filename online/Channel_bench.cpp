// The channel sign-in and the receivers. Each reports its median as counters.
// - ChannelLogin: from ChannelApi::Login to the login callback over the simulated channel SDK,
//   the publisher login included (the local service in process, loopback HTTPS, a new session
//   each time); frames of 1/60 s stepped as fast as the replies allow.
// - ReceiverDispatch: one publisher "login" answer: parse, read whole, store in the session
//   (preferences and the secret store on disk), fire OnHalvoLoginSignal.
// The login chain itself is six native round trips, one frame each; the rest waits on the
// service's reply. The dispatch is mostly the secret store's four durable writes (each token
// is written and synced on its own).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/testing/ManualDateTime.h"
#include "online/channel/ChannelApi.h"
#include "online/channel/ChannelSignals.h"
#include "online/channel/HalvoCallback.h"
#include "online/channel/SessionData.h"
#include "online/hms/HmsApi.h"
#include "online/install/ChannelInstallers.h"
#include "online/install/OnlineInstallers.h"
#include "online/server/PublisherServer.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support {
namespace {

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values: 30 samples yield index 15, the 16th smallest. No samples give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One complete online setup in a single process: the publisher service, the application loop, the
// native bridge, the container, the receivers and the simulated SDK. Both benchmarks build it
// before their timed loop, so its cost stays out of the samples.
struct ChannelBench {
    ChannelBench() {
        // Log output is dropped while the fixture lives, so that printing does not enter the
        // timings; the destructor puts the previous sink back.
        previousSink = Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        // The service starts first because its address and certificate file are needed below, by
        // the environment and by the simulated SDK.
        server = std::move(Publisher::PublisherServer::Start(options)).Value();
        environment.Settings.Account = server->AccountBase();
        environment.Settings.CaFile = server->CaFile();
        environment.Prefs = &prefs;
        environment.Secrets = &secrets;
        environment.Queue = &queue;
        environment.DeviceId = "0123456789abcdef0123456789abcdef";
        // The application comes before the pump and the drain hook, since both attach to its loop.
        app = std::make_unique<Engine::Application>();
        current = std::make_unique<Engine::NativeBridge::ScopedCurrent>(bridge);
        pump = std::make_unique<Engine::NativeBridgePump>(app->Loop(), bridge);
        // Work posted to the queue runs in the EarlyUpdate phase of a frame, so it makes progress
        // only while somebody calls Step.
        drain = app->Loop().AddHook(Engine::FramePhase::EarlyUpdate, [this] { queue.Drain(); });
        container = std::make_unique<Engine::Container>();
        container->InstallSignalBus();
        container->Bind<TK::Date::IDateTime>().FromInstance(&clock);
        container->Install<Channel::ChannelInstaller>(environment);
        container->Start();
        // Nothing in this fixture subscribes to these two signals, so firing them without a
        // subscriber is declared silent.
        container->InstallSignalBus().DeclareSignal<Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
        container->InstallSignalBus().DeclareSignal<Channel::Signals::OnUnderAgeSignal>(Engine::MissingSubscriber::Silent);
        receivers = &Engine::GameObject::Create("ChannelReceivers");
        receivers->AddComponent<HuaWei::HmsHalvoCallback>();
        receivers->AddComponent<HuaWei::HmsCallback>();
        // Injection follows AddComponent, so both receivers are already on the object when it is
        // injected.
        container->InjectGameObject(*receivers);
        owner = &Engine::GameObject::Create("LoginScreen");
        sdk = std::make_unique<Simulated::SimulatedChannelSdk>(
            bridge, Simulated::SimulatedChannelSettings{server->AccountBase(), server->CaFile(),
                                                        server->Settings().DevelopmentKey, std::string(64, 'c')});
        // Left until last, when the receivers are injected and the simulated SDK stands at the
        // other end of the bridge.
        container->Resolve<Channel::ChannelApi>().Initialize();
    }
    // Takes things down against their dependencies. The SDK goes while its bridge still exists,
    // and the objects go before the container that injected them. The drain hook and the pump
    // leave the loop before the application ends, and the service stops after its clients. The log
    // sink returns last, which keeps the teardown quiet as well.
    ~ChannelBench() {
        sdk.reset();
        Engine::DestroyImmediate(*owner);
        Engine::DestroyImmediate(*receivers);
        container.reset();
        drain = {};
        pump.reset();
        current.reset();
        app.reset();
        server.reset();
        Engine::SetLogSink(std::move(previousSink));
    }

    Engine::LogSink previousSink;
    // Declared ahead of the service and the secret store, which keep their files below it: secrets
    // takes its path from this member during initialization, and members are destroyed in reverse
    // order, so the folder outlives both.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Publisher::PublisherServer> server;
    TK::Testing::ManualDateTime clock;
    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets{folder.Path() / "secrets"};
    Engine::MainThreadQueue queue;
    Install::OnlineEnvironment environment;
    Engine::NativeBridge bridge;
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::NativeBridge::ScopedCurrent> current;
    std::unique_ptr<Engine::NativeBridgePump> pump;
    Engine::HookConnection drain;
    std::unique_ptr<Engine::Container> container;
    std::unique_ptr<Simulated::SimulatedChannelSdk> sdk;
    Engine::GameObject* receivers = nullptr;
    Engine::GameObject* owner = nullptr;
};

// All iterations share one fixture, so only the first login meets an empty session and secret
// store.
void ChannelLogin(benchmark::State& state) {
    ChannelBench bench;
    auto& adapter = bench.container->Resolve<Channel::ChannelApi>();
    std::vector<double> millis, frames;
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t firstFrame = bench.app->GetTime().FrameCount();
        // The end of the login and its success are kept apart: a refused login also ends the wait
        // below, and is then reported as an error.
        adapter.Login({*bench.owner, [&](bool success, const std::string&) {
                           done = true;
                           ok = success;
                       }});
        // The limit keeps a lost reply from hanging the run. With 50 µs of sleep per frame,
        // 100,000 frames take at least 5 s, after which ok is still false and the benchmark is
        // marked as failed.
        for (int i = 0; i < 100000 && !done; ++i) {
            bench.app->Step(1.0 / 60.0);
            // The 1/60 s given to Step is simulated time and is not waited for. This short sleep
            // gives the service's threads room to answer, and is skipped once the callback has
            // run, so it adds nothing after the end.
            if (!done) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Counts frames from just before Login, so the figure shows the steps taken however long
        // each one lasted.
        frames.push_back(static_cast<double>(bench.app->GetTime().FrameCount() - firstFrame));
        if (!ok) state.SkipWithError("the channel login failed");
    }
    state.counters["median_ms"] = Median(millis);
    state.counters["median_frames"] = Median(frames);
}
// The fixed count sets the number of samples behind the median.
BENCHMARK(ChannelLogin)->Iterations(30)->Unit(benchmark::kMillisecond);

void ReceiverDispatch(benchmark::State& state) {
    ChannelBench bench;
    auto* receiver = bench.receivers->GetComponent<HuaWei::HmsHalvoCallback>();
    // Constructs the receiver again by hand, after the fixture's injection, with the container's
    // own bus and session but null as the third dependency.
    receiver->Construct(&bench.container->InstallSignalBus(), &bench.container->Resolve<Channel::SessionData>(), nullptr);
    // Adjacent raw literals join into one JSON text. It is built once, outside the loop, while
    // parsing it belongs to each sample.
    const std::string text = R"({"callbackType":"login","code":10010,"data":{"uid":"5f0c9a5e8b2d4c6fa1b3c5d7e9f01234",)"
                             R"("refreshToken":"r-token","accessToken":"a-token","starToken":"s-token"}})";
    std::vector<double> micros;
    for (auto _ : state) {
        // Each pass is timed by its own clock reading, because a median needs the single samples
        // and not just the total of the loop.
        const auto start = std::chrono::steady_clock::now();
        auto parsed = Engine::NativeCallback::Parse(text);
        receiver->OnHalvoCallback(*parsed);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = Median(micros);
}
// 200 samples put the median at index 100, the 101st smallest.
BENCHMARK(ReceiverDispatch)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brevant::Support

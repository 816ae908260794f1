/*
 * Lets tests feed the channel code with text messages and read the outcome as a list of strings.
 * SetUp prepares the bridge and the environment, binds the fakes, installs the channel and only
 * then starts to record; TearDown takes this apart before the engine goes down. A test either
 * creates a scripted native side with Sdk or pushes single answers with ToPublisher and ToChannel,
 * then compares `events` or the calls the bridge logged.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "framework/testing/ManualDateTime.h"
#include "online/channel/ChannelApi.h"
#include "online/channel/ChannelSignals.h"
#include "online/channel/HalvoCallback.h"
#include "online/channel/SessionData.h"
#include "online/hms/HmsApi.h"
#include "online/install/ChannelInstallers.h"
#include "online/install/OnlineInstallers.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support::Testing {

// The project container's channel part (the channel installer over a memory store and a
// temporary secret store, with the channel, remote configuration and records the mail and
// cloud-archive clients are wired to, as in the project container), its own native
// bridge pumped by the frame loop, the receivers on one scene object, and a recorder of every
// channel signal as text ("HalvoLogin true uid").
class ChannelFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // The engine comes up first because the pump below is built on its frame loop.
        EngineTest::SetUp();
        current = std::make_unique<Engine::NativeBridge::ScopedCurrent>(bridge);
        pump = std::make_unique<Engine::NativeBridgePump>(App().Loop(), bridge);
        environment.Prefs = &prefs;
        environment.Secrets = &secrets;
        environment.Queue = &queue;
        environment.DeviceId = "0123456789abcdef0123456789abcdef";
        container = std::make_unique<Engine::Container>();
        container->InstallSignalBus();
        // The bindings point at the fixture's own members, so a test that moves the clock or
        // changes a fake changes what the installed services see.
        container->Bind<TK::Date::IDateTime>().FromInstance(&clock);
        container->Bind<TK::Interface::IConfigGetter>().FromInstance(&getter);
        container->Bind<Config::IChannelInfo>().FromInstance(&channelInfo);
        container->Bind<Config::RemoteConfig>().FromInstance(&remote);
        // Must be filled in before Install, which receives the environment. Data and secrets are
        // two separate folders below the same temporary one.
        environment.PersistentFolder = folder.Path() / "data";
        container->Install<Channel::ChannelInstaller>(environment);
        container->Start();
        // Signals fired while the container starts come before this call and do not appear in
        // `events`.
        Record();
        receivers = &Engine::GameObject::Create("ChannelReceivers");
        receivers->AddComponent<HuaWei::HmsHalvoCallback>();
        receivers->AddComponent<HuaWei::HmsCallback>();
        // The components were made by the scene object and not by the container, so their
        // dependencies are supplied here, once both are attached.
        container->InjectGameObject(*receivers);
    }

    void TearDown() override {
        // The order matters: the simulated side and the receivers go while the bridge and the
        // container they use still exist, the signal connections go before the container that
        // holds the bus, and the pump goes before the engine whose loop it was given.
        sdk.reset();
        // Null when SetUp stopped before creating the object; GoogleTest still runs TearDown after
        // a failed SetUp.
        if (receivers) Engine::DestroyImmediate(*receivers);
        connections.clear();
        container.reset();
        pump.reset();
        current.reset();
        EngineTest::TearDown();
    }

    // The simulated native side; its publisher login has no service unless scripted.
    Simulated::SimulatedChannelSdk& Sdk(Simulated::SimulatedChannelSettings settings = {}) {
        // An empty token is replaced by 64 letters "a"; a token given by the test is kept.
        if (settings.PlayerToken.empty()) settings.PlayerToken = std::string(64, 'a');
        // The old one lets go of the bridge before the new one takes it.
        sdk.reset();
        sdk = std::make_unique<Simulated::SimulatedChannelSdk>(bridge, std::move(settings));
        return *sdk;
    }

    // SetUp has already installed the bus; the call is repeated here for the reference it returns.
    Engine::SignalBus& Bus() { return container->InstallSignalBus(); }
    Channel::SessionData& Session() { return container->Resolve<Channel::SessionData>(); }
    Channel::ChannelApi& Adapter() { return container->Resolve<Channel::ChannelApi>(); }

    // Sends a text to a receiver as the native side would and lets the bridge deliver it.
    void Answer(const char* object, const char* method, const std::string& text) {
        bridge.SendMessage(object, method, text);
        // SendMessage only hands the text over and the pump delivers it from the frame loop, so
        // checking for results before these frames would be too early.
        Frames(2);
    }
    void ToPublisher(const std::string& text) {
        Answer(UI::BeginGame::HalvoCallback::kReceiverObject, UI::BeginGame::HalvoCallback::kReceiverMethod, text);
    }
    void ToChannel(const std::string& text) {
        Answer(HuaWei::HmsCallback::kReceiverObject, HuaWei::HmsCallback::kReceiverMethod, text);
    }

    // The Java methods called on a helper class, in order.
    std::vector<std::string> CallsOf(const char* className) const {
        // Repeated calls appear once per call, so a test can check both order and count. The list
        // is empty if the class was not called.
        std::vector<std::string> names;
        for (const auto& call : bridge.CallsTo(className)) names.push_back(call.method);
        return names;
    }

    // One entry per signal in the order they fired, so a single comparison checks which signals
    // came and in what sequence.
    std::vector<std::string> events;

    TK::Testing::ManualDateTime clock;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeChannelInfo channelInfo;
    Config::Testing::FakeGameVersion version;
    // Declared after the three fakes it is built from, since members are initialised in
    // declaration order.
    Config::RemoteConfig remote{channelInfo, getter, version};
    Engine::Testing::TempFolder folder;
    Engine::MemoryKeyValueStore prefs;
    // Reads the folder's path while it is initialised, so `folder` has to stay above it.
    Engine::SecretStore secrets{folder.Path() / "secrets"};
    // The fixture itself does not drain this queue; Frames drives the engine's loop.
    Engine::MainThreadQueue queue;
    Install::OnlineEnvironment environment;
    Engine::NativeBridge bridge;
    std::unique_ptr<Engine::NativeBridge::ScopedCurrent> current;
    std::unique_ptr<Engine::NativeBridgePump> pump;
    std::unique_ptr<Engine::Container> container;
    std::unique_ptr<Simulated::SimulatedChannelSdk> sdk;
    // Not owned through this pointer: TearDown destroys the object explicitly.
    Engine::GameObject* receivers = nullptr;
    // Keeps the recording handlers connected. They capture the fixture, so they must not outlive
    // it.
    std::vector<Engine::SignalConnection> connections;

private:
    // T is named by the caller and F is deduced from the lambda. The describer is copied into the
    // handler, so a temporary lambda is fine.
    template <class T, class F>
    void On(F describe) {
        connections.push_back(Bus().Connect<T>([this, describe](const T& signal) { events.push_back(describe(signal)); }));
    }
    // Returns a std::string so that a literal in front can be joined with "+"; two plain literals
    // could not be.
    static std::string Flag(bool value) { return value ? "true" : "false"; }
    void Record() {
        namespace S = Channel::Signals;
        // Success with user id u1 gives "HalvoLogin true u1". A failure with an empty id gives
        // "HalvoLogin false " with the trailing space, which an exact comparison must include.
        On<S::OnHalvoLoginSignal>([](const S::OnHalvoLoginSignal& s) { return "HalvoLogin " + Flag(s.Success) + " " + s.UserId; });
        On<S::OnHalvoRefreshTokenSignal>([](const S::OnHalvoRefreshTokenSignal& s) { return "RefreshToken " + Flag(s.Success); });
        On<S::OnHalvoDownloadArchiveSignal>(
            [](const S::OnHalvoDownloadArchiveSignal& s) { return "Download " + Flag(s.Success) + " " + s.Content; });
        On<S::OnHalvoUploadArchiveSignal>([](const S::OnHalvoUploadArchiveSignal& s) { return "Upload " + Flag(s.Success); });
        On<S::OnUnderAgeSignal>([](const S::OnUnderAgeSignal&) { return std::string("UnderAge"); });
        On<S::OnHmsInitSignal>([](const S::OnHmsInitSignal& s) { return "HmsInit " + Flag(s.Success); });
        On<S::OnHmsLoginSignal>([](const S::OnHmsLoginSignal& s) { return "HmsLogin " + Flag(s.Success); });
        On<S::OnHmsGetPlayerInfoSignal>([](const S::OnHmsGetPlayerInfoSignal& s) {
            return "HmsPlayerInfo " + Flag(s.Success) + " " + s.AccessToken;
        });
        // The flag here is the player's status and not the outcome of the check: "HmsUnderage
        // true" means under age.
        On<S::OnHmsCheckRealNameStatusSignal>(
            [](const S::OnHmsCheckRealNameStatusSignal& s) { return "HmsUnderage " + Flag(s.IsUnderage); });
        On<S::OnHmsLoadedRewardAdSignal>([](const S::OnHmsLoadedRewardAdSignal& s) { return "HmsLoaded " + Flag(s.Success); });
        On<S::OnHmsPlayedRewardAdSignal>([](const S::OnHmsPlayedRewardAdSignal& s) { return "HmsPlayed " + Flag(s.Success); });
        On<S::OnPlanBLoadedRewardAdSignal>([](const S::OnPlanBLoadedRewardAdSignal& s) { return "PlanBLoaded " + Flag(s.Success); });
        On<S::OnPlanBPlayedRewardAdSignal>([](const S::OnPlanBPlayedRewardAdSignal& s) { return "PlanBPlayed " + Flag(s.Success); });
        On<S::OnPlanBRewardAdErrorSignal>([](const S::OnPlanBRewardAdErrorSignal&) { return std::string("PlanBError"); });
    }
};

}  // namespace Brevant::Support::Testing

// The phone's small apps in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, each frame drawn in full:
//   - BM_SmithFrame / BM_SmithOpen: the battery smith assembling; launched through the app
//     launcher to the end of its first frame (closed again between runs, untimed);
//   - BM_TreasurePanFrame50: a frame of the treasure app while its panorama pans, with 50
//     treasured items owned and standing in it;
//   - BM_SlapFrame / BM_SlapOpen: the slap game while its slap plays; opened by name as a scene
//     dialogue opens it, to the end of its first frame;
//   - BM_WeatherDesktopFrame: the desktop with the overcast weather widget's clouds moving;
//   - BM_RedeemOverLocalService: a redeem code from the exchange button to the last tip of its
//     answer (50 coins and a line), the dialog talking to the local publisher service in process
//     over loopback HTTPS (a new code each run).
// Goals and the last release figures are in README.md's table.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/server/PublisherServer.h"
#include "online/server/ServiceLayout.h"
#include "platform/animation/Animation.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/di/Container.h"
#include "platform/di/ContainerContext.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/InputField.h"
#include "startup/installers/SceneInstallers.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shop/UIExchangeReward.h"
#include "ui/shop/UITreasure.h"
#include "ui/slap/UISlapGame.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;

// These numbers serve both as inventory item ids and, for the two apps, as the ids handed to the
// app launcher. The fixture must own an item before a benchmark launches or copies it.
constexpr std::int32_t kSmithApp = 101001018, kTreasureApp = 101001015, kBirthday = 116004001;
// Ends with a slash because an app's object name is appended to it directly.
constexpr const char* kApps = "SceneContext/Canvas/UiManagerApps/DialogRoot/";

// Fixture that each benchmark builds for itself before its timed loop. Both launcher pointers stay
// null when the game did not open or the lookup found nothing, so a benchmark has to test the one
// it uses before timing anything.
struct AppsWorld {
    PhoneBenchWorld world{1};
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;
    Brevant::UI::DialogLauncher::UIDialogLauncher* dialogs = nullptr;

    AppsWorld() {
        // Leaves before world.game is touched; the null launchers then tell the benchmark to skip.
        if (!world.Opened()) return;
        for (std::int32_t id : {kSmithApp, kTreasureApp, kBirthday}) world.game->Request().AcquireItem(id, 1);
        // Four game seconds pass before the lookups, so work set off by the start and by the new
        // items runs ahead of the timed loops.
        world.game->Seconds(4);
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
        dialogs = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    }
    // Launches the app and lets one game second go by, so its opening is over before the caller
    // times frames. Returns null without a launcher or when no object has that name; it does not
    // test whether the object is active.
    Engine::GameObject* Launch(std::int32_t app, const char* name) {
        if (!apps) return nullptr;
        apps->Launch(app);
        world.game->Seconds(1);
        return Engine::GameObject::Find(std::string(kApps) + name);
    }
    // One measured frame: the target is wiped to opaque black, the game steps, then the result is
    // drawn, so the picture shows the state after this step.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        // Reads the centre pixel, 1080 / 2 = 540 and 2340 / 2 = 1170, so the compiler has to treat
        // the drawn picture as used.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    // Launched to the end of its first frame, then closed again, untimed.
    void TimeOpening(benchmark::State& state, std::int32_t app, const char* name) {
        // Each pass must start with the app closed. The launch and one full frame are timed; the
        // check and the closing fall in the pause. The launcher is used without a test here, so
        // the caller checks it first.
        for (auto _ : state) {
            apps->Launch(app);
            Frame();
            state.PauseTiming();
            Engine::GameObject* shown = Engine::GameObject::Find(std::string(kApps) + name);
            if (!shown || !shown->ActiveInHierarchy()) return state.SkipWithError("the app did not show");
            apps->KillAll();
            // The second after KillAll lets the closing finish, so the next launch is again a real
            // opening and not one that overlaps it.
            world.game->Seconds(1);
            state.ResumeTiming();
        }
    }
};

void BM_SmithFrame(benchmark::State& state) {
    AppsWorld world;
    // The inventory is asked only when the world opened, since there is no game to ask otherwise;
    // a failed opening and a missing item both end in the same skip.
    auto* smith = world.world.Opened() ? world.world.game->Inventory().GetItem<Brevant::BusinessLogic::BatterySmith>(kSmithApp) : nullptr;
    if (!smith) return state.SkipWithError("no battery smith");
    smith->Claim();  // the first batch, so the next one assembles
    if (!world.Launch(kSmithApp, "UIBatterySmith")) return state.SkipWithError("the smith did not open");
    // The app stays open through the whole loop, so each pass advances the same assembly by one
    // frame.
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_SmithFrame)->Unit(benchmark::kMillisecond);

void BM_SmithOpen(benchmark::State& state) {
    AppsWorld world;
    // TimeOpening uses the launcher unchecked, so this test has to come first.
    if (!world.apps) return state.SkipWithError("the game did not open");
    world.TimeOpening(state, kSmithApp, "UIBatterySmith");
}
BENCHMARK(BM_SmithOpen)->Unit(benchmark::kMillisecond);

void BM_TreasurePanFrame50(benchmark::State& state) {
    AppsWorld world;
    // This first launch is there to reach the app's objects and fill it; the measured pan belongs
    // to a later launch.
    Engine::GameObject* app = world.Launch(kTreasureApp, "UITreasure");
    if (!app) return state.SkipWithError("the treasure app did not open");
    // 49 more copies of the owned gift, spread along the panorama.
    auto* manager = app->GetComponentInChildren<Brevant::UI::Shop::UITreasureItemManager>(true);
    // The gift the fixture acquired serves as the template, so the copies cost as much to draw as
    // a real one.
    Engine::GameObject* gift = app->FindByPath("SafeArea/Panorama/Viewport/Content/Birthday");
    if (!manager || !gift) return state.SkipWithError("no treasured item to copy");
    for (int i = 0; i < 49; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(*gift, gift->GetTransform().GetParent() ? &gift->GetTransform().GetParent()->GetGameObject() : nullptr);
        // i - 24 runs from -24 to 24, which spreads the copies from -1440 to 1440 in steps of 60,
        // while i % 5 staggers them over heights 0 to 96. The middle copy, i = 24, gets (0, 96),
        // so it does not lie exactly on the original.
        if (auto* rect = copy->GetRectTransform()) rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2{60.0f * (i - 24), 24.0f * (i % 5)});
        // The copy is also entered in the manager's list, because being in the scene does not by
        // itself make it one of the manager's items.
        manager->treasureItems.emplace_back(copy->GetComponent<Brevant::UI::Shop::UITreasuredItem>());
    }
    // Closed and launched again so that the pan starts over with all 50 items in place.
    world.apps->KillAll();
    world.world.game->Seconds(1);
    auto* treasure = world.Launch(kTreasureApp, "UITreasure")->GetComponent<Brevant::UI::Shop::UITreasure>();
    for (auto _ : state) {
        // The pan ends by itself after a while. The app is then reopened with the timer stopped,
        // so that still frames do not lower the average. The treasure pointer is kept across this,
        // which relies on the launcher showing the same app object again.
        if (!treasure->Panning()) {
            state.PauseTiming();
            world.apps->KillAll();
            world.world.game->Seconds(1);
            world.apps->Launch(kTreasureApp);
            // Two frames instead of the full second in Launch, so that less of the new pan goes by
            // unmeasured.
            world.world.game->Frames(2);
            state.ResumeTiming();
        }
        world.Frame();
    }
}
BENCHMARK(BM_TreasurePanFrame50)->Unit(benchmark::kMillisecond);

// Launches the dialog with its two arguments, a contact and an empty value, and looks the
// component up at once. No frame is run here, so the first one is left for the caller to time.
// Needs a non-null dialog launcher; returns null when the component is not found.
Brevant::UI::Slap::UISlapGame* OpenSlap(AppsWorld& world) {
    std::vector<std::any> arguments{std::any(Brevant::Defined::ContactId::Zhoumingxuan), std::any()};
    world.dialogs->Prepare(Brevant::Defined::UiDialogType("UISlapGame")).SetArguments(std::move(arguments)).Launch();
    return Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::Slap::UISlapGame>();
}

void BM_SlapFrame(benchmark::State& state) {
    AppsWorld world;
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    Brevant::UI::Slap::UISlapGame* slap = OpenSlap(world);
    if (!slap) return state.SkipWithError("the slap game did not open");
    // Half a second for the opening, so the loop starts on the game itself.
    world.world.game->Seconds(0.5);
    for (auto _ : state) {
        slap->OnSlap();  // a new slap whenever the last has ended
        world.Frame();
        // When the game has closed during the frame, it is opened again untimed and the pointer
        // replaced, since the next pass calls OnSlap on it.
        if (!slap->GetGameObject().ActiveInHierarchy()) {
            state.PauseTiming();
            slap = OpenSlap(world);
            world.world.game->Seconds(0.5);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SlapFrame)->Unit(benchmark::kMillisecond);

void BM_SlapOpen(benchmark::State& state) {
    AppsWorld world;
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        Brevant::UI::Slap::UISlapGame* slap = OpenSlap(world);
        world.Frame();
        state.PauseTiming();
        // Tested after the pause so that the check is not timed; the frame before it does not need
        // the pointer.
        if (!slap) return state.SkipWithError("the slap game did not open");
        // Hidden and given a second to close, so each pass opens the dialog from the closed state.
        slap->Hide();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlapOpen)->Unit(benchmark::kMillisecond);

void BM_WeatherDesktopFrame(benchmark::State& state) {
    AppsWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    auto& game = *world.world.game;
    // The weather is switched by publishing the event with a weather configuration, so the desktop
    // reacts through its own subscription. The check below confirms that this configuration shows
    // the overcast widget.
    game.Resolve<TK::Notification::NotificationCenter>().Publish(Brevant::Defined::BrevantNotifyKeys::EvtOnSwitchWeather,
                                                                 game.Configs().GetConfig<Brevant::Config::WeatherConfig>(119001003));
    game.Seconds(1);
    Engine::GameObject* overcast = Engine::GameObject::Find("SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Weather/Overcast");
    if (!overcast || !overcast->ActiveInHierarchy()) return state.SkipWithError("the overcast widget does not show");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_WeatherDesktopFrame)->Unit(benchmark::kMillisecond);

// The local publisher service in process, seeded with enough codes, and a signed-in client.
struct RedeemService {
    // Upper limit on timed passes, because each pass uses up one code: BENCH0 to BENCH399.
    static constexpr int kCodes = 400;
    RedeemService() {
        {
            // The inner block closes the stream, so the seed is completely written before the
            // server is started on it.
            std::ofstream seed(folder.Path() / "seed.json");
            seed << R"({"redeemCodes": [)";
            for (int i = 0; i < kCodes; ++i) {
                // The comma goes before every entry but the first, which keeps the JSON array
                // valid: nothing for i = 0, a comma from i = 1 on.
                seed << (i ? "," : "") << R"({"code": "BENCH)" << i
                     << R"(", "rewards": [{"propId": "108001002", "count": 50}, {"propId": "129002004", "count": 1}]})";
            }
            seed << "]}";
        }
        ::Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        options.SeedFile = folder.Path() / "seed.json";
        auto started = ::Publisher::PublisherServer::Start(options);
        // On failure the constructor stops with ready still false and api null, so users must test
        // ready first.
        if (!started) return;
        server = std::move(started).Value();
        Brevant::Support::RemoteRequest::OnlineSettings settings;
        // The addresses are taken from the running server, so they can be filled in only after
        // Start has succeeded.
        settings.Account = server->AccountBase();
        settings.Holiday = server->HolidayBase();
        settings.Redeem = server->Origin() + ::Publisher::Layout::kRedeemPrefix;
        settings.ClientSecret = server->Settings().ClientSecret;
        settings.CaFile = server->CaFile();
        config = std::make_unique<Brevant::Support::RemoteRequest::ServerConfigProd>(settings);
        // Declared before the api that receives the bus. Silent lets the signal fire although
        // nothing here subscribes to it.
        bus.DeclareSignal<Brevant::Support::Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
        api = std::make_unique<Brevant::Support::RemoteRequest::RequestApi>(
            *config, bus, session, queue, Brevant::Support::RemoteRequest::PublisherHttpOptions(settings));
        channel.name = "TapTap";
        api->ConnectChannel(channel, remote, folder.Path() / "data");
        // Registration is tried only if the phone verification resolved, and ready is true only if
        // both did.
        ready = Settle(api->PhoneVerify("13500000001")) &&
                Settle(api->RegisterByPhone("13500000001", "bench-password", server->Settings().DevelopmentCode));
    }
    template <class T>
    bool Settle(const Engine::Promise<T>& promise) {
        // No game loop runs here, so the queue is drained by hand until the promise settles. An
        // empty queue costs a 50 microsecond sleep, so 20000 idle rounds wait at least one second
        // before giving up. A rejected promise and one still pending both return false.
        for (int i = 0; i < 20000 && promise.IsPending(); ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return promise.IsResolved();
    }

    // Member order matters: secrets needs the folder's path and session needs prefs, secrets and
    // clock. Destruction runs backwards, so the api goes before the queue and server, and the
    // folder goes last.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<::Publisher::PublisherServer> server;
    std::unique_ptr<Brevant::Support::RemoteRequest::ServerConfigProd> config;
    Engine::MainThreadQueue queue;
    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets{folder.Path() / "secrets"};
    TK::Testing::ManualDateTime clock;
    Engine::SignalBus bus;
    Brevant::Support::Channel::SessionData session{prefs, secrets, clock, "0123456789abcdef0123456789abcdef"};
    Brevant::Config::Testing::FakeChannelInfo channel;
    Brevant::Config::Testing::FakeConfigGetter getter;
    Brevant::Config::Testing::FakeGameVersion version;
    Brevant::Config::RemoteConfig remote{channel, getter, version};
    std::unique_ptr<Brevant::Support::RemoteRequest::RequestApi> api;
    bool ready = false;
};

void BM_RedeemOverLocalService(benchmark::State& state) {
    // Declared before the world so that it outlives the dialog, which is given a pointer to this
    // api.
    RedeemService service;
    if (!service.ready) return state.SkipWithError("the local service did not start");
    AppsWorld world;
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    auto& game = *world.world.game;
    world.dialogs->Launch(Brevant::Defined::UiDialogType::UIExchangeRewards);
    game.Seconds(1);
    auto* dialog = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::Shop::UIExchangeReward>();
    if (!dialog) return state.SkipWithError("the redeem dialog did not open");
    // The dialog's answers come from the service instead of the local game's fixture.
    auto* installer = Engine::SceneManager::Current().FindObjectOfType<Brevant::Installers::GameSceneInstaller>();
    auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
    Engine::Container* scene = context ? context->GetContainer() : nullptr;
    if (!scene) return state.SkipWithError("no game scene container");
    // Construct is called by hand to swap in the service's api; the other dependencies come from
    // the scene's own container and bus, so rewards still land in the running game.
    dialog->Construct(service.api.get(), &scene->Resolve<TK::GameBase::IItemUpdater>(),
                      scene->TryResolve<Brevant::UI::MessageBox::TipUi::ITipUi>(),
                      scene->TryResolve<Brevant::BusinessLogic::Commodity::PurchaseHistory>(),
                      scene->TryResolve<Brevant::BusinessLogic::CustomReward::CustomRewardExchanger>(), &game.Bus(),
                      scene->TryResolve<TK::Interface::IConfigGetter>());
    auto* tips = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::MessageBox::TipUi::QueuedTipUi>();
    auto* field = dialog->inputFieldCDKey.Get();
    if (!tips || !field) return state.SkipWithError("no tips or no code box");
    // The second reward of every seeded code. Its arrival in the inventory is the sign that an
    // answer was granted.
    constexpr std::int32_t kLine = 129002004;
    int next = 0;
    for (auto _ : state) {
        if (next >= RedeemService::kCodes) return state.SkipWithError("out of codes");
        state.PauseTiming();
        // Without the removal, the item from the previous pass would end the waiting loop before
        // its first frame.
        game.Request().RemoveItem(kLine);
        // Typed into the box, as the player types it; the exchange ends the edit.
        field->ActivateInputField();
        field->SetText(std::string());
        field->ProcessTextInput("BENCH" + std::to_string(next++));
        state.ResumeTiming();
        dialog->Exchange();
        // Frames until the answer is granted and its last tip asked for.
        int frames = 0;
        // The api's answers arrive on the service's queue, which the game does not drain, so each
        // round drains it before stepping the game. The frames are stepped but not drawn, so
        // rendering is not part of the figure. The cap of 2000 keeps a lost answer from hanging
        // the run.
        while (!game.Inventory().HasItem(kLine) && frames < 2000) {
            service.queue.Drain();
            game.Frame();
            ++frames;
        }
        state.PauseTiming();
        if (frames >= 2000) return state.SkipWithError("no answer");
        // The remaining tips play out untimed, so the next pass does not start behind a backlog.
        for (int i = 0; i < 4000 && (tips->IsBusy() || tips->Waiting() > 0); ++i) game.Frame();
        // Closes the reward dialogs the answer may have opened, so they do not pile up over the
        // passes.
        world.dialogs->Hide(Brevant::Defined::UiDialogType::UICommonAcquireCurrency);
        world.dialogs->Hide(Brevant::Defined::UiDialogType::UICommonAcquireItem);
        game.Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedeemOverLocalService)->Unit(benchmark::kMillisecond);

}  // namespace

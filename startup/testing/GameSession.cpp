/*
 * Runs whole games for tests on a clock that the test steps. A session works in one of two modes:
 * Headless drives a GameStartup through its scenes, while Project builds a ProjectComposition from
 * members the session owns; Project() hides which of them holds the container, and Resolve goes
 * through it. The constructor does the starting, and opened_ stays false if a step of it fails.
 * Close then takes everything down in a fixed order. GameSessionTest carries the folder and the
 * clock from one session to the next and counts engine objects left alive.
 */
#include "startup/testing/GameSession.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "definitions/channel/ChannelSettings.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemSignals.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "logic/gamestatistics/GameStatSinks.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/PurchaseEntry.h"
#include "startup/testing/StoryPlayer.h"
#include "platform/app/DataFolders.h"
#include "platform/core/Object.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Json.h"
#include "platform/scene/SceneManager.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/testing/SceneFixture.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/shop/UIInAppPurchase.h"

namespace Brevant::Installers::Testing {

bool LoadSampleContent(TK::GameBase::ConfigContainer& configs, Content::SettingsStore& settings,
                       GameDefaultSetting* defaults) {
    const Content::ContentReport report = Content::ContentLoader::LoadDirectory(ContentFolder(), configs, settings);
    EXPECT_FALSE(report.HasErrors());
    // EXPECT_FALSE only records the failure, so the return is needed to keep broken content from
    // being used.
    if (report.HasErrors()) return false;
    if (!defaults) return true;
    Content::ContentLoader startupSettings;
    startupSettings.AddSettingsFile(ContentFolder() / "startup/GameDefaultSetting.json",
                                    "content/startup/GameDefaultSetting.json");
    // The tunables go into a store of their own, and just the first-login list is taken from it:
    // the other values in that file do not reach `defaults`.
    Content::SettingsStore tunables;
    const bool read = !startupSettings.Commit(configs, tunables).HasErrors();
    const auto* sample = tunables.Get<GameDefaultSetting>();
    EXPECT_TRUE(read && sample);
    if (!read || !sample) return false;
    defaults->firstLoginCommands = sample->firstLoginCommands;
    return true;
}

bool CopyRemoteConfiguration(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string_view appUpdate) {
    // Parsed before anything is copied, so a malformed `appUpdate` leaves the target folder
    // untouched.
    auto update = Engine::ParseJson(appUpdate);
    EXPECT_TRUE(update) << update.ErrorText();
    if (!update) return false;
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    // overwrite_existing lets the same target folder be used again; the copies are then patched,
    // never the files in `from`.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    EXPECT_FALSE(ec) << ec.message();
    if (ec) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(to)) {
        // Compares the file name alone, so the file is patched in every sub-folder and the others
        // stay as copied.
        if (entry.path().filename() != "RemoteConfig.json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto json = Engine::ParseJson(text.str());
        EXPECT_TRUE(json) << entry.path() << ": " << json.ErrorText();
        if (!json) return false;
        (*json)["AppUpdate"] = *update;
        const Engine::SaveDataStatus written = Engine::WriteFileAtomically(entry.path(), json->dump(2));
        EXPECT_TRUE(written.Ok()) << written.Message();
        if (!written) return false;
    }
    return true;
}

void LoginOnGameScene(Engine::Container& project, const std::string& userId) {
    auto& archive = project.Resolve<BusinessLogic::Archive::ArchiveInitializer>();
    // The check lets this follow EnterGame, which has already run the initializer.
    if (!archive.HasRun()) archive.Run();
    // The commands and the watcher sit in the callback because they need a logged-in user; the
    // commands come first, so the watcher starts with what they granted.
    project.Resolve<TK::Interface::IRequest>().FastLogin(userId, [&project] {
        project.Resolve<BusinessLogic::GameInit::FirstLoginCommandExecutor>().Run();
        project.Resolve<Business::Condition::TkUnlockConditionWatcher>().Run();
    });
}

GameSession::GameSession(const std::filesystem::path& folder, GameSessionOptions options)
    : options_(std::move(options)), prefs_(folder / "prefs.json") {
    Engine::ApplicationOptions app;
    app.reportLeaks = false;  // the test fixture fails a test that leaves objects alive
    app_ = std::make_unique<Engine::Application>(app);
    if (options_.startUp == StartUp::Headless) {
        StartHeadless(folder);
    } else {
        StartProject(folder);
    }
}

GameSession::~GameSession() { Close(); }

void GameSession::StartHeadless(const std::filesystem::path&) {
    GameOptions options;
    options.contentRoot = ContentFolder();
    options.remoteConfigFolder = options_.remoteConfigFolder;
    options.pressStartAutomatically = options_.pressStartAutomatically;
    options.prefs = &prefs_;
    options.debugDate = options_.debugDate;
    startup_ = std::make_unique<GameStartup>(*app_, options);
    // Connected before Start so that no login can be missed. A non-empty userId_ is what
    // RunToLogin waits for.
    startup_->OnLogin([this](const std::string& id) { userId_ = id; });
    const Engine::Status started = startup_->Start();
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    if (!started) return;
    // Called ahead of RunToLogin, which steps the first frames, so listeners connected here hear
    // the login too.
    if (options_.started) options_.started(Project());
    // With the start left to the test, the session counts as opened without a login, and userId_
    // is still empty.
    opened_ = !options_.pressStartAutomatically || RunToLogin();
}

bool GameSession::RunUntil(const std::function<bool()>& done, int frames) {
    // `done` is asked before each frame, so a condition that already holds costs no frame; the
    // return asks it once more, after the last one.
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
}

bool GameSession::FinishSchedule(std::int32_t scheduleId) {
    auto& items = Resolve<TK::GameBase::IItemGetter>();
    if (!items.HasItem(scheduleId)) {
        // The outcome is not checked here: if the schedule could not be picked, the lookup below
        // gives null and the method returns false.
        Resolve<BusinessLogic::Schedule::ScheduleUnlocker>().TryToUnlock(
            Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ScheduleConfig>(scheduleId));
    }
    auto* schedule = items.GetItem<BusinessLogic::Schedule::ItemSchedule>(scheduleId);
    if (!schedule) return false;
    schedule->Finish();
    return true;
}

bool GameSession::RunToLogin() {
    const bool in = RunUntil([this] { return !userId_.empty(); }, options_.loginFrames);
    EXPECT_TRUE(in) << "no login within " << options_.loginFrames << " frames";
    // With playNewbieStart off, the login alone decides the result.
    if (!in || !options_.playNewbieStart) return in;
    StoryPlayer story(*this);
    const bool started = story.PlayNewbieStart();
    EXPECT_TRUE(started) << "the new game's start (S0, the schedule guide) could not be played";
    return started;
}

void GameSession::StartProject(const std::filesystem::path& folder) {
    // Set up front, since no start-up announces a login in this mode; Login passes it on.
    userId_ = options_.userId;
    // On failure no composition is made and opened_ stays false, so a test has to check Opened()
    // before it resolves anything.
    if (!LoadSampleContent(configs_, settings_, options_.sampleFirstLoginCommands ? &defaults_ : nullptr)) return;
    if (options_.prepare) {
        // Parsed here just to tell `prepare` the start time. An unreadable date fails the test,
        // but `prepare` still runs, with the device's time.
        const auto start = BusinessLogic::DateTimeUtils::DebugDateTime::ParseDate(options_.debugDate);
        EXPECT_TRUE(start.has_value()) << options_.debugDate;
        options_.prepare(configs_, defaults_, start.value_or(Engine::DateTime::Now()));
    }
    dialogueTrees_.LoadFolder((ContentFolder() / "dialogue").string());
    // project_ holds plain pointers to this session's members. They are declared before
    // composition_ and so outlive it; keep that order when adding one.
    project_.configContainer = &configs_;
    project_.settingsAssets = &settings_;
    project_.buildInfo = settings_.Get<Config::BuildInfo>();
    project_.channelSettings = const_cast<Config::ChannelSettings*>(settings_.Get<Config::ChannelSettings>());
    project_.dialogueTrees = &dialogueTrees_;
    project_.prefs = &prefs_;
    project_.debugDate = options_.debugDate;
    project_.remoteConfigFolder =
        options_.remoteConfigFolder.empty() ? ContentFolder() / "testdata" / "remote" : options_.remoteConfigFolder;
    project_.analyticsFolder = folder;
    // Has to come before Run, which starts the modules that may create items.
    BusinessLogic::Testing::RegisterItemClassStandIns();
    composition_ = std::make_unique<ProjectComposition>(project_, defaults_);
    composition_->Run();
    if (options_.started) options_.started(Project());
    opened_ = true;
}

Engine::Container& GameSession::Project() {
    return startup_ ? startup_->Project() : composition_->GetContainer();
}

TK::GameBase::ConfigContainer& GameSession::Configs() { return Resolve<TK::GameBase::ConfigContainer>(); }

Engine::DateTime GameSession::Now() { return Resolve<TK::Date::IDateTime>().Now(); }

bool GameSession::SwitchOffGuides() {
    auto* manager = Engine::FindObjectOfType<UI::Guide::NewbieGuideManager>();
    if (manager) manager->SetIsEnabled(false);
    return manager != nullptr;
}

bool GameSession::Buy(std::int32_t commodityId, std::int32_t count) {
    // With the game scene running, through its own purchase entry, as a buy button does.
    if (auto* shop = Engine::FindObjectOfType<UI::Shop::UIInAppPurchase>(); shop && shop->IsActiveAndEnabled()) {
        // Set by the callback and read as soon as TryToPurchase returns, so a purchase counts only
        // if it is completed within the call.
        bool bought = false;
        shop->TryToPurchase(Configs().GetConfig<Config::CommodityConfig>(commodityId), count,
                            [&bought](const Config::CommodityConfig*, std::int32_t) { bought = true; }, true);
        return bought;
    }
    BusinessLogic::Testing::PurchaseEntry entry{Resolve<TK::GameBase::IItemUpdater>(),
                                                Resolve<BusinessLogic::Currency::ICurrencyConsumer>(),
                                                Resolve<BusinessLogic::Commodity::PurchaseHistory>(), Bus()};
    return entry.TryToPurchase(commodityId, count);
}

void GameSession::Seconds(double seconds, double step) {
    // The small tolerance absorbs rounding in the summed steps: half a second at 1/60 gives 30
    // frames, not a stray 31st. A length that is no multiple of the step runs over: 1 s in steps
    // of 0.3 takes four frames, 1.2 s.
    for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
}

void GameSession::EnterGame() {
    auto& cloud = Resolve<StandIns::StandInCloudArchiveApi>();
    // The downloads come first, so the archive and the statistics start with the configuration
    // already requested.
    cloud.DownloadConfiguration();
    cloud.DownloadCommonConfiguration();
    Resolve<BusinessLogic::Archive::ArchiveInitializer>().Run();
    Resolve<BusinessLogic::GameStatistics::GameStatGA>().Initialize();
    Resolve<BusinessLogic::GameStatistics::GameStatUMeng>().Initialize();
}

void GameSession::Login() {
    LoginOnGameScene(Project(), userId_);
    // Fired after the login step, so listeners are told once FastLogin has returned.
    Bus().Fire(Tovarek::Signal::OnUserLoginSignal{userId_});
}

void GameSession::Close() {
    // app_ doubles as the mark of an open session: a second call, such as the destructor's after
    // an explicit Close, does nothing.
    if (!app_) return;
    app_->Shutdown();
    // What the scenes' objects were injected from ends after them, then the clock they read.
    startup_.reset();
    // Only one of startup_ and composition_ was ever set, and resetting the empty one is harmless.
    // The preferences are saved after both, to catch what their ending writes.
    composition_.reset();
    (void)prefs_.Save();
    app_.reset();
}

void GameSessionTest::SetUp() {
    // Taken before any game is opened, so TearDown compares against objects that were alive before
    // this test.
    baseline_ = Engine::ObjectRegistry::LiveCount();
    previousFolder_ = Engine::DataFolders::PersistentDataPath();
    Engine::DataFolders::SetPersistentDataPath(folder_.Path());
}

void GameSessionTest::TearDown() {
    // The game has to end before the count below, or its own live objects would be reported as
    // leaks.
    game_.reset();
    Engine::DataFolders::SetPersistentDataPath(previousFolder_);
    const std::size_t live = Engine::ObjectRegistry::LiveCount();
    if (live != baseline_) {
        std::string names;
        for (const Engine::Object* o : Engine::ObjectRegistry::LiveObjects()) names += "\n  " + o->ToString();
        ADD_FAILURE() << (live - baseline_) << " engine object(s) leaked:" << names;
    }
}

GameSession& GameSessionTest::Open(GameSessionOptions options) {
    // Besides ending the open game, this records its clock in stoppedAt_, which is read next.
    Close();
    if (stoppedAt_) {
        // The debug clock takes whole seconds: round up, so that the clock never goes back.
        Engine::DateTime at = *stoppedAt_ + away_;
        // The part of a second beyond the last whole one. Stopped at 09:30:04.25 with 30 s away,
        // `at` is 09:30:34.25, the part is 0.25 s, and adding the missing 0.75 s gives 09:30:35.
        const std::int64_t part = at.Ticks() % Engine::TimeSpan::TicksPerSecond;
        if (part != 0) at = at.AddTicks(Engine::TimeSpan::TicksPerSecond - part);
        // Replaces the caller's debugDate: from the second game on, the stopped clock wins.
        options.debugDate = at.ToString("yyyy-MM-dd HH:mm:ss");
    }
    // Time passed counts for one opening only. Before the first game there is no stopped clock to
    // add it to, and it is dropped.
    away_ = {};
    game_ = std::make_unique<GameSession>(Folder(), std::move(options));
    return *game_;
}

void GameSessionTest::Close() {
    if (!game_) return;
    // The clock lives in the game's container, so it is read before the reset. A session that
    // never opened is not asked, and the earlier stopping time stays in force.
    if (game_->Opened()) stoppedAt_ = game_->Now();
    game_.reset();
}

}  // namespace Brevant::Installers::Testing

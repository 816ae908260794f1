// Two runs of the game on one device, each with a fresh project container over the same
// persistent folder and the real archive, timer and clocks, the debug clock bound: the first
// registers a user, grants coins and batteries, starts a timer, sets the daily flag and quits;
// the second, 30 seconds later, logs in and finds everything, time spent closed included.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/chat/MessengerBindings.h"
#include "logic/chunjie/ChunjieBindings.h"
#include "logic/condition/ConditionBindings.h"
#include "logic/hideandseek/HideAndSeekBindings.h"
#include "framework/helpers/DiceRoller.h"
#include "logic/commodity/CommodityBindings.h"

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Signals.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/inventory/ItemAccess.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/PersistInventory.h"
#include "logic/archive/ArchiveBindings.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/detective/InvestigationBindings.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/patch/PatchBindings.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "logic/clock/ClockBindings.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/clock/StartDate.h"
#include "logic/gameinit/FirstLoginBindings.h"
#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/items/ItemBindings.h"
#include "logic/keyvalue/KeyValueBindings.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/ends/EndRedDotNode.h"
#include "logic/reddot/RedDotBindings.h"
#include "logic/requests/RequestBindings.h"
#include "logic/room/RoomBindings.h"
#include "logic/schedule/FinalScheduleHandler.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RecordingCommandExecutor.h"
#include "logic/testing/RulesProject.h"
#include "logic/timer/Timer.h"
#include "logic/timer/TimerBindings.h"
#include "logic/version/GameVersionBindings.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Format.h"
#include "platform/core/TimeZone.h"
#include "platform/di/Container.h"
#include "platform/io/Json.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic {
namespace {

namespace fs = std::filesystem;
using Engine::TimeSpan;

// Item ids pack a family and a serial: 108 * 1,000,000 + 1 * 1,000 + 2 = 108001002. Neither run
// starts kLegacyTimer; it gets into the archive only when the test edits the file.
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kBatteries = 108002001;
constexpr std::int32_t kLegacyTimer = 40001;

// One run: the project container filled in the installer's order with what these services
// need, the debug clock bound from `date`.
class GameRun {
public:
    // Binds everything first, then adds the content, and calls Start() last, so that nothing
    // started there can find a binding or a config missing. `prefs` belongs to the caller and is
    // shared by both runs, as a device's preferences would be; the other state kept here is new
    // for each run.
    GameRun(Engine::Prefs& prefs, const std::string& date) {
        Testing::RegisterItemClassStandIns();
        Engine::Container& c = container;
        Engine::SignalBus& bus = c.InstallSignalBus();
        Testing::DeclareRulesSignals(bus);
        bus.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
        bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
        bus.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
        // 5. Timer and stores.
        InstallTimerBindings(c);
        InstallKeyValueBindings(c);
        Detective::InstallInvestigationBindings(c);
        // Commands go to a recording factory owned by this object instead of the real executors.
        c.Bind<UnionCommands::IUnionCommandExecutorFactory>().FromInstance(&commandFactory);
        // 7. Configs, notifications, archive, requests, inventory.
        c.BindInstance(configs);
        c.Bind<TK::Interface::IConfigGetter>().To<TK::GameBase::ConfigGetter>().AsSingle();
        c.Bind<Config::Helper::ConfigCollectionFactory>().AsSingle();
        c.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(&notifications);
        c.Bind<Engine::Prefs>().FromInstance(&prefs);
        InstallArchiveBindings(c);
        InstallRequestBindings(c);
        InstallClockBindings(c);
        c.Bind<TK::Interface::PersistInventory>()
            .FromMethod([](Engine::Container& owner) { return std::make_unique<TK::Interface::PersistInventory>(owner); })
            .AsSingle();
        c.Bind<TK::GameBase::Inventory>().AsSingle();
        InstallItemFactoryBindings(c);
        c.Bind<TK::GameBase::IItemGetter>().To<TK::GameBase::ItemGetter>().AsSingle();
        c.Bind<TK::GameBase::IItemRemover>().To<TK::GameBase::ItemRemover>().AsSingle();
        c.Bind<TK::GameBase::IItemUpdater>().To<TK::GameBase::ItemUpdater>().AsSingle();
        c.Bind<TK::GameBase::IItemListGetter>().To<TK::GameBase::ItemListGetter>().AsSingle();
        // 6 and 8. The dialogue records, the schedule unlocker and the purchase entry.
        DialogueTrees::InstallDialogueTreeBindings(c);
        VornChat::InstallScheduleUnlocker(c);
        InstallPurchaseHistoryBindings(c);
        Schedule::InstallFinalScheduleHandlerBindings(c);
        DialogueTrees::InstallStorylineMarkerRecord(c);
        InstallInteractionRoomBindings(c);
        InstallDesktopDressUpAndCatBindings(c);
        InstallWhackAMoleRecordBindings(c);
        // The hide-and-seek records and the new-year firing record (with its draws and checkers).
        InstallHideAndSeekBindings(c);
        InstallChunjieBindings(c);
        c.Bind<TK::GameBase::DiceRoller>().AsCached();
        InstallConditionCheckerBindings(c);
        // 10. Users and statistics.
        c.BindValue(firstLoginCommands).WithId("FirstLoginCommands");
        InstallFirstLoginBindings(c);
        c.BindInterfacesAndSelfTo<GameStatistics::LocalGameStat>().AsCached();
        // 11. The applied-patch record.
        InstallPatchRecordBindings(c);
        // 14. Time services: the debug clock as the game clock.
        DateTimeUtils::BindDebugDateTime(c, date);
        InstallGameVersionBindings(c);
        // 15. The red-dot tree.
        InstallRedDots(c, std::make_unique<Ends::EndRedDotNode>());
        // The content (a load drops items whose record is missing).
        for (std::int32_t id : {kCoins, kBatteries}) AddConfig(id);
        // These two records are what the saved TotalScheduleCount of 2 counts. No schedule is
        // granted in the test, so UnlockScheduleCount stays 0.
        for (std::int32_t id : {109001001, 109001002}) {
            auto schedule = std::make_unique<Config::ScheduleConfig>();
            schedule->Id = id;
            configs.AddConfig(std::move(schedule));
        }
        c.Start();
    }

    void AddConfig(std::int32_t id) {
        auto config = std::make_unique<TK::GameBase::BaseConfig>();
        config->Id = id;
        configs.AddConfig(std::move(config));
    }
    // The start scene's enter-game step, then the game scene's login and start.
    void EnterGame(const std::string& userId, const std::function<void()>& beforeStart = {}) {
        // The order matters: the archive initializer runs before the login, and the login signal
        // is fired last, once the start date is set. Code that reacts to the signal can then count
        // on both.
        container.Resolve<Archive::ArchiveInitializer>().Run();
        Request().FastLogin(userId, [this] { container.Resolve<GameInit::FirstLoginCommandExecutor>().Run(); });
        // Gives a test a point between the loaded archive and the start of the game scene. The
        // check is needed because calling an empty std::function throws.
        if (beforeStart) beforeStart();
        container.Resolve<DateTimeUtils::StartDate>().InitializeIfNecessary();
        Bus().Fire(Tovarek::Signal::OnUserLoginSignal{userId});
    }
    // The quit signal goes out before the save, so whatever its handlers change synchronously is
    // still written.
    void Quit() {
        Bus().Fire(Defined::Signals::OnGameQuitSignal{});
        Request().Save();
    }
    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return container.Resolve<T>(id);
    }
    TK::Interface::IRequest& Request() { return Resolve<TK::Interface::IRequest>(); }
    Engine::SignalBus& Bus() { return Resolve<Engine::SignalBus>(); }
    Timer::Timer& Timers() { return Resolve<Timer::Timer>(); }
    Archive::EasySaveArchive& Archive() { return Resolve<Archive::EasySaveArchive>(); }

    // Member order is a rule here. Members are destroyed in reverse order, so the container,
    // declared last, goes first, while the configs, notifications and command factory it points to
    // are still alive.
    TK::GameBase::ConfigContainer configs;
    TK::Notification::NotificationCenter notifications;
    // One default-constructed record, so the first-login list is not empty.
    std::vector<Condition::UnionCommandConfig> firstLoginCommands = std::vector<Condition::UnionCommandConfig>(1);
    Testing::RecordingCommandExecutorFactory commandFactory;
    Engine::Container container;
};

// Writes each callback down as text in the order of arrival. Comparing the whole list then also
// shows that nothing else was heard; the float passed with an update is ignored.
struct Watcher final : Timer::ITimerWatcher {
    ENGINE_TYPE(Watcher, Timer::ITimerWatcher)
    void OnTimerUpdate(std::int32_t id, float) override { heard.push_back("update " + std::to_string(id)); }
    void OnTimerFinish(std::int32_t id) override { heard.push_back("finish " + std::to_string(id)); }
    std::vector<std::string> heard;
};

class ArchiveEndToEndTest : public Engine::Testing::EngineTest {
protected:
    // The persistent path and the cipher settings are process-wide, so this replaces them for the
    // test and TearDown puts them back. The folder name carries the process id, which keeps test
    // processes running at the same time apart, and remove_all clears what an earlier process with
    // the same id may have left.
    void SetUp() override {
        EngineTest::SetUp();
        folder = fs::temp_directory_path() / ("archive-e2e-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // Has to be read before the next line replaces it, or TearDown would have nothing to
        // restore.
        previousFolder = Engine::DataFolders::PersistentDataPath();
        Engine::DataFolders::SetPersistentDataPath(folder);
        Business::Safety::CipherSettings::Install(
            *Business::Safety::CipherSettings::Parse(R"({"passPhrase":"Test!Only#Phrase-20c","salt":"0f1e2d3c4b5a6978"})"));
    }
    // Points the data path away from the test folder before deleting it, and leaves the base class
    // teardown for last, the reverse of SetUp.
    void TearDown() override {
        Business::Safety::CipherSettings::Clear();
        Engine::DataFolders::SetPersistentDataPath(previousFolder);
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    fs::path folder;
    fs::path previousFolder;
    // A fixed UTC+8 zone for the life of the fixture, so the dates given to the runs and the
    // midnight computed at the end do not depend on the host's zone.
    Engine::TimeZoneOverride zone{TimeSpan::FromHours(8)};
};

// The first run lives in its own block and is destroyed before the second is built. What the
// second finds can therefore only come from the files in the folder and the shared prefs.
TEST_F(ArchiveEndToEndTest, TwoRunsOnOneDevice) {
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    {
        GameRun first(prefs, "2026-07-15 09:30:00");
        first.EnterGame("u1");
        EXPECT_TRUE(first.Resolve<GameInit::GameFirstLoginState>().Get());
        auto index = Engine::SaveDataDocument::Open(folder, Archive::ArchiveNames::KeyFileName());
        ASSERT_TRUE(index.Ok());
        // Read before Quit(), so the login itself must have written the user and the
        // current-archive entry.
        EXPECT_EQ(index->Keys(), (std::vector<std::string>{"u1", "KCurrentArchive"}));

        first.Request().AcquireItem(kCoins, 100);
        first.Request().AcquireItem(kBatteries, 10);
        // Ten seconds, while the second run's clock starts 30 seconds later: the timer runs out
        // while the game is closed, 20 seconds before the next start.
        first.Timers().Start(30006, 10, nullptr);
        first.Resolve<Storage::ISetValue<bool>>("DailyDetectiveAnimation").Set(true);
        first.Quit();
    }

    // The file: identity keys, every registered key, 34 red dots, the summary.
    auto saved = Engine::SaveDataDocument::Open(folder, "u1");
    // The streamed message tells why opening failed; stopping here keeps the lines below from
    // using a document that is not there.
    ASSERT_TRUE(saved.Ok()) << saved.Message();
    std::vector<std::string> keys = saved->Keys();
    // The red-dot keys are only counted and then taken out, which leaves a list short enough to
    // compare in full.
    const auto redDots = std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("RedDot_"); });
    EXPECT_EQ(redDots, 34);
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("RedDot_"); }),
               keys.end());
    // Erasing keeps the order of the remaining keys, so this checks their order as well as their
    // names. A newly registered archive key has to be added at its right place in this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"ArchiveId", "Version", "PatchRecord", "Timer", "Inventory", "KeyValueMap<string, bool>",
                                              "KeyValueMap<int, bool>", "KeyValueMap<long, bool>",
                                              "InvestigationRecordContainer",
                                              "FinishedDialogueTreeRecord", "ScheduleUnlocker", "PurchaseHistory", "FinalScheduleHandler",
                                              "LocalGameStat", "StorylineMarkerRecord", "ContactsDressUp", "SignInDesk", "WAMGamePersistentData",
                                              "DesktopDressUp", "HideAndSeekStat", "HideAndSeekDailyController",
                                              "ChunjieEvent", "TotalScheduleCount", "GCoinCount", "HpCount", "UnlockScheduleCount",
                                              "ModTs"}));
    // A key that is missing or cannot be read gives -1, a value none of these four checks expects.
    EXPECT_EQ(saved->Load<std::int32_t>("GCoinCount").ValueOr(-1), 100);
    EXPECT_EQ(saved->Load<std::int32_t>("HpCount").ValueOr(-1), 10);
    EXPECT_EQ(saved->Load<std::int32_t>("TotalScheduleCount").ValueOr(-1), 2);
    EXPECT_EQ(saved->Load<std::int32_t>("UnlockScheduleCount").ValueOr(-1), 0);

    // An older build's handle in the same archive: 60 s left, counted by ticks.
    {
        // Edits the raw text instead of going through the archive, because the handle must look
        // like one the current code did not write.
        Engine::Json root = Engine::Json::parse(*Engine::SaveDataFile::ReadRawText(folder, "u1"));
        auto& timer = root["keys"]["Timer"]["value"];
        // Ids and handles are two lists matched by position, so both get one entry at the end.
        timer["timerIds"].push_back(kLegacyTimer);
        timer["timerHandles"].push_back(
            Engine::Json{{"$type", "TimerHandle"}, {"Id", kLegacyTimer}, {"Total", 100}, {"elapsed", 40}});
        // 100 in total with 40 elapsed leaves 60. The 30 seconds between the runs take off half of
        // that, hence the 30 expected after the second login.
        ASSERT_TRUE(Engine::SaveDataFile::WriteRawText(folder, "u1", root.dump()).Ok());
    }

    // Same prefs and folder, with the clock 30 seconds after the first run's start.
    GameRun second(prefs, "2026-07-15 09:30:30");
    // Made before the archive loads, as the detective market may be.
    auto& flag = second.Resolve<Storage::IGetValue<bool>>("DailyDetectiveAnimation");
    Watcher watcher;
    second.EnterGame("u1", [&] {
        // A module subscribes again after the load, before the game scene starts.
        second.Timers().Subscribe(30006, &watcher);
        // The reference was taken before the login, so the load has to fill that same object; a
        // replacement would leave this reader with the old value.
        EXPECT_TRUE(flag.Get());
    });
    // The user is already in the archive, so this login does not count as a first one.
    EXPECT_FALSE(second.Resolve<GameInit::GameFirstLoginState>().Get());
    EXPECT_EQ(second.Resolve<TK::GameBase::IItemGetter>().ItemCount(kCoins), 100);
    // The timer ended during the closed time, yet the watcher joined only after the load. Hearing
    // exactly one finish and no update shows that the end is held back until the game scene starts
    // and is then told once.
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"finish 30006"}));
    EXPECT_FLOAT_EQ(second.Timers().RemainTime(kLegacyTimer), 30);
    // This timer goes with the daily flag: it is ticking while the flag is set and has stopped
    // once the flag falls back, as the last two checks show.
    EXPECT_TRUE(second.Timers().IsTicking(30004));

    // Export and the cipher give the exact text back; a backup copies the file on disk.
    const std::string text = second.Archive().Export();
    // Compared as text, so even a difference in key order or spacing would fail.
    EXPECT_EQ(text, *Engine::SaveDataFile::ReadRawText(folder, "u1"));
    const std::string enciphered = Business::Safety::EncryptUtility::EncryptData(text);
    EXPECT_EQ(Business::Safety::EncryptUtility::ReadEncryptedData(enciphered), text);
    second.Request().Backup("109001001_第一章");
    EXPECT_TRUE(fs::exists(folder / "backup_109001001_第一章"));
    EXPECT_EQ(*Engine::SaveDataFile::ReadRawText(folder, "backup_109001001_第一章"), second.Archive().Export());

    // The flag falls back at the clock's next midnight: the debug clock runs on scaled time,
    // the service ticks on unscaled seconds.
    Clock().SetTimeScale(1000);
    // Taken once before the clock moves, since Tomorrow() would give a later day after midnight
    // has passed.
    const Engine::DateTime midnight = second.Resolve<TK::Date::IDateTime>().Tomorrow();
    int frames = 0;
    // Stops while the clock is still short of midnight, within 1,000 seconds of it. From 09:30:30
    // there are 52,170 seconds to go; at 1,000 per frame, 52 frames reach 52,000 and leave 170.
    // The limit of 200 frames ends the loop if the clock does not advance, and the checks after it
    // then fail instead of the test hanging.
    while (second.Resolve<TK::Date::IDateTime>().Now().Ticks() < midnight.Ticks() - TimeSpan::TicksPerSecond * 1000 &&
           frames < 200) {
        Frame(1.0);
        ++frames;
    }
    // Still set just before midnight, so the change checked below belongs to the day boundary and
    // not to the time already passed.
    EXPECT_TRUE(flag.Get());
    // The first of these frames takes the clock over midnight; the others give the service, which
    // counts unscaled seconds, time to tick and notice it.
    Frames(3, 1.0);
    EXPECT_FALSE(flag.Get());
    EXPECT_FALSE(second.Timers().IsTicking(30004));
}

}  // namespace
}  // namespace Brevant::BusinessLogic

/*
 * Tests four support services against real files in temporary folders: the save import, the error
 * report, the paired signal subscriber and the save on quit. The import and error report tests
 * each use a fixture that builds the service with its collaborators, and then check the files left
 * on disk and the log lines or dialogs produced. The other two build a signal bus of their own and
 * fire signals through it by hand.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "framework/inventory/User.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/archive/EasySaveArchive.h"
#include "definitions/defined/Signals.h"
#include "online/archive/ArchiveReceiver.h"
#include "online/archive/AutoSave.h"
#include "online/errorhandle/ExceptionHandler.h"
#include "online/signals/SignalBusSubscriber.h"
#include "online/testing/RecordingDialogLauncher.h"
#include "platform/core/EngineLog.h"
#include "platform/core/LogMessages.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/SignalBus.h"
#include "platform/io/AtomicFile.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support {
namespace {

namespace fs = std::filesystem;
using BusinessLogic::Archive::EasySaveArchive;

// A file that cannot be read gives a marker text, so a comparison fails visibly instead of the
// helper stopping the test.
std::string Read(const fs::path& file) {
    auto text = Engine::ReadWholeFile(file);
    return text ? text.Value() : std::string("<unreadable>");
}

// Sets up two saves of the same game: user1 is the loaded one in the data folder, and user9 comes
// from a separate folder and supplies the text to import.
class ArchiveImportTest : public ::testing::Test {
protected:
    ArchiveImportTest() {
        archive.Construct(notifications, nullptr, nullptr);
        archive.CreateAndLoad("user1");
        // Writes user1 to disk, so there is a current file to compare with and to back up.
        archive.Save();
        fs::create_directories(inbox);
        // Another device's save of the same game.
        EasySaveArchive other(folder.Path() / "other");
        other.Construct(notifications, nullptr, nullptr);
        other.CreateAndLoad("user9");
        other.Save();
        imported = Read(folder.Path() / "other" / "user9");
    }
    fs::path Put(const std::string& name, const std::string& text) {
        const fs::path file = inbox / name;
        EXPECT_TRUE(Engine::WriteFileAtomically(file, text));
        return file;
    }

    // The order of these members matters: the archive and the inbox path are built from the
    // folder, and the import keeps a reference to the archive.
    Engine::Testing::TempFolder folder;
    TK::Notification::NotificationCenter notifications;
    EasySaveArchive archive{folder.Path() / "data"};
    fs::path inbox = folder.Path() / "data" / Archive::ArchiveImport::kInboxFolder;
    Archive::ArchiveImport import{archive, inbox};
    std::string imported;
};

// Anything but a whole save file of this game inside the inbox changes nothing, says why, and
// leaves the inbox; nothing outside it is touched.
TEST_F(ArchiveImportTest, BadFilesChangeNothingSayWhyAndLeaveTheInbox) {
    const std::string before = Read(archive.CurrentArchivePath());
    const std::string identifier = EasySaveArchive::ArchiveApplicationIdentifier();
    Engine::Testing::LogCapture log;
    const fs::path outside = folder.Path() / "outside.json";
    ASSERT_TRUE(Engine::WriteFileAtomically(outside, imported));
    // The link points to a complete, valid save, so only its being a link can cause the refusal.
    fs::create_symlink(outside, inbox / "link.json");
    fs::create_directories(inbox / "a-folder");
    const fs::path large = Put("large.json", imported);
    // One byte over the cap, 16777217 bytes, which is the smallest size that must fail.
    fs::resize_file(large, Archive::ArchiveImport::kMaxBytes + 1);
    struct Case {
        std::string path;
        std::string reason;
    };
    // The damaged file contains the right identifier but is cut off, so a plain text search would
    // accept it. The foreign file parses and fails only at the identifier check. The path through
    // the parent folder leads to no file in the inbox and must be refused for its spelling alone.
    const std::vector<Case> cases = {
        {Put("damaged.json", "{\"saveData\": 1, \"keys\": {\"ArchiveId\": \"" + identifier).string(),
         "not a save file"},
        {Put("foreign.json", R"({"saveData":1,"keys":{"ArchiveId":{"type":"string","value":"com.other.game"}}})")
             .string(),
         "another game's file"},
        {large.string(), "too large"},
        {(inbox / "link.json").string(), "not a regular file"},
        {(inbox / "a-folder").string(), "not a regular file"},
        {(inbox / "missing.json").string(), "no such file"},
        {outside.string(), "not in the import inbox"},
        {(inbox / ".." / "outside.json").string(), "not in the import inbox"},
        {"relative.json", "not in the import inbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(import.Receive(c.path));
        // The expected text stops before the closing bracket, because a logged reason may go on
        // after the part given in the table.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[ArchiveReceiver]忽略非法存档:" + c.path + " (" + c.reason))
            << log.Lines().back().message;
        const fs::path given(c.path);
        // Folders are left out because a refused folder stays where it is.
        if (given.parent_path() == inbox && !fs::is_directory(given)) {
            // symlink_status looks at the link itself. Following it would find the outside file,
            // which must still exist.
            EXPECT_FALSE(fs::exists(fs::symlink_status(given))) << "still in the inbox";
        }
    }
    EXPECT_EQ(Read(archive.CurrentArchivePath()), before);
    EXPECT_TRUE(archive.IsEnabled());
    // The checks come before the backup, so a refused file must not create one.
    EXPECT_FALSE(fs::exists(folder.Path() / "data" / "backup_import"));
    EXPECT_EQ(Read(outside), imported) << "nothing outside the inbox is deleted";
    EXPECT_TRUE(fs::is_directory(inbox / "a-folder"));

    // A good save while no save is loaded: nothing to put it in place of.
    EasySaveArchive fresh(folder.Path() / "fresh");
    // This archive never loaded a user, so it has no current path. The file itself is good, which
    // leaves the missing save as the only reason to refuse it.
    Archive::ArchiveImport early{fresh, inbox};
    const fs::path good = Put("good.json", imported);
    EXPECT_FALSE(early.Receive(good.string()));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[ArchiveReceiver]忽略非法存档:" + good.string() + " (no user id"));
}

// A good save replaces the current one atomically, the old one stays as the "import" backup,
// saving stops (the running game cannot write over it) and the next start loads it.
TEST_F(ArchiveImportTest, AGoodSaveIsInPlaceAtTheNextStart) {
    const std::string before = Read(archive.CurrentArchivePath());
    const fs::path received = Put("received.json", imported);
    ASSERT_TRUE(import.Receive(received.string()));
    // The current path still belongs to user1, but the text is now the one user9 saved.
    EXPECT_EQ(Read(archive.CurrentArchivePath()), imported);
    EXPECT_EQ(Read(folder.Path() / "data" / "backup_import"), before);
    EXPECT_FALSE(fs::exists(received));
    EXPECT_FALSE(archive.IsEnabled());
    // Saving is off after the import, so this call must leave the file as it is.
    archive.Save();
    EXPECT_EQ(Read(archive.CurrentArchivePath()), imported) << "no save of the running game overwrites it";

    // A second archive on the same folder plays the part of the next start. It loads user1,
    // because the import took that file name, and must export the text of user9.
    EasySaveArchive next(folder.Path() / "data");
    next.Construct(notifications, nullptr, nullptr);
    ASSERT_TRUE(next.Exists());
    next.Load("user1");
    EXPECT_EQ(next.Export(), imported);
}

// A fixed logged-in adult. Its id is expected in the first line of each report.
class FakeUser final : public Defined::Interfaces::IUser {
public:
    std::string Id() const override { return "player-1"; }
    std::int32_t Age() const override { return 20; }
    bool IsLogin() const override { return true; }
    bool PrivacyAgreed() const override { return true; }
    void AgreePrivacy() override {}
};

// Passes each engine log message to the report, so a test triggers it just by logging. The dialog
// launcher and the share callback only record what they are asked to do.
class ErrorReportTest : public ::testing::Test {
protected:
    ErrorReportTest() {
        connection = Engine::LogMessageReceived().Connect([this](const Engine::LogMessage& m) { report.OnLogMessage(m); });
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        // The folder may not exist before the first report, and iterating over a missing folder
        // would throw.
        if (!fs::exists(folder.Path() / ErrorHandle::ErrorReport::kFolder)) return files;
        for (const auto& entry : fs::directory_iterator(folder.Path() / ErrorHandle::ErrorReport::kFolder)) {
            files.push_back(entry.path());
        }
        return files;
    }

    Engine::Testing::TempFolder folder;
    FakeUser user;
    Config::Testing::FakeChannelInfo channel;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeGameVersion version;
    Config::RemoteConfig remote{channel, getter, version};
    Testing::RecordingDialogLauncher launcher;
    std::vector<fs::path> shared;
    ErrorHandle::ErrorReport report{user, channel, version, remote, [this] { return &launcher; }, folder.Path(),
                                    [this](const fs::path& file) { shared.push_back(file); }};
    // Declared last and so destroyed first, before the report that its callback uses.
    Engine::EventConnection connection;
};

TEST_F(ErrorReportTest, OnlyWhenAskedAndOnlyErrorsAssertsAndExceptions) {
    Engine::Testing::LogCapture log;
    // No settings are loaded yet, and that has to count as reports being off.
    Engine::LogError("[Test]before the settings are loaded");
    EXPECT_TRUE(Files().empty());
    remote.Initialize(R"({"Settings":{"ReportOnError":false}})");
    Engine::LogError("[Test]reports are off");
    EXPECT_TRUE(Files().empty());
    remote.Initialize(R"({"Settings":{"ReportOnError":true}})");
    Engine::LogWarning("[Test]only a warning");
    Engine::LogInfo("[Test]only a log line");
    EXPECT_TRUE(Files().empty());

    Engine::LogException("[Test]a routine threw");
    ASSERT_EQ(Files().size(), 1u);
    const fs::path file = Files().front();
    EXPECT_TRUE(file.filename().string().ends_with("_Exception.txt")) << file;
    // Only the length is compared, since the time in the name changes from run to run: 15
    // characters of date and time plus 14 for the ending make 29.
    EXPECT_EQ(file.filename().string().size(), std::string("yyyyMMdd_HHmmss_Exception.txt").size());
    const std::string text = Read(file);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the header.
    EXPECT_EQ(text.rfind("userId = player-1\nchannel = HuaWei\nversion = 1.0.0\nCondition = [Test]a routine threw\n\n", 0), 0u)
        << text;
    // The header checked above is 86 characters long, so more than 120 means at least 35
    // characters follow it.
    EXPECT_GT(text.size(), 120u) << "the stack trace follows";
}

// Two errors leave one newest report; while the share box is open no second box opens, and
// its confirm shares the newest file; an error raised while reporting is not reported again.
TEST_F(ErrorReportTest, TwoErrorsOneNewestReportOneBox) {
    remote.Initialize(R"({"Settings":{"ReportOnError":true}})");
    Engine::Testing::LogCapture log;
    int nested = 0;
    // Logs an error while the box is being opened, which is in the middle of reporting. If that
    // were reported too, it would launch another box and raise the counter again.
    launcher.OnLaunch = [&](Testing::RecordingDialogLauncher::Setting&) {
        ++nested;
        Engine::LogError("[Test]the box itself failed");  // must not recurse
    };
    Engine::LogError("[Test]first");
    Engine::LogAssert("[Test]second");
    // The assert comes second, so its file must have replaced the one of the first error.
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_NE(Read(Files().front()).find("Condition = [Test]second"), std::string::npos);
    EXPECT_TRUE(Files().front().filename().string().ends_with("_Assert.txt"));
    EXPECT_EQ(launcher.Opened, (std::vector<std::string>{"UIShareErrorLog"}));
    // Two logged errors but one launch: the second found the box still open, and the error from
    // inside the launch opened none.
    EXPECT_EQ(nested, 1);

    launcher.Last("UIShareErrorLog")->Confirm();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared.front(), Files().front()) << "the newest file, which exists";
    launcher.Close("UIShareErrorLog");
    Engine::LogError("[Test]third");
    EXPECT_EQ(launcher.Opened.size(), 2u) << "a new box once the first has closed";
}

// Two empty signals, since the pairing depends only on which types have fired.
struct First {
    ENGINE_STRUCT(First)
    static void DescribeType(Engine::TypeBuilder<First>&) {}
};
struct Second {
    ENGINE_STRUCT(Second)
    static void DescribeType(Engine::TypeBuilder<Second>&) {}
};

TEST(SignalBusSubscriberTest, BothKindsThenEveryFiring) {
    Engine::SignalBus bus;
    // Silent, because the last firing in this test happens after the subscriber has gone.
    bus.DeclareSignal<First>(Engine::MissingSubscriber::Silent);
    bus.DeclareSignal<Second>(Engine::MissingSubscriber::Silent);
    SignalBusSubscriber pair(bus);
    int calls = 0;
    pair.Subscribe<First, Second>([&] { ++calls; });
    bus.Fire(First{});
    bus.Fire(First{});
    // Firing the same kind twice does not complete the pair.
    EXPECT_EQ(calls, 0);
    bus.Fire(Second{});
    EXPECT_EQ(calls, 1);
    bus.Fire(First{});
    // Once both kinds have been seen, a single signal of either kind is enough for a call.
    EXPECT_EQ(calls, 2);
    pair.Subscribe<First, Second>([&] { calls += 10; });  // restarts the pairing
    bus.Fire(First{});
    // Still 2: the old handler is gone, and the new one waits for both kinds again.
    EXPECT_EQ(calls, 2);
    pair.Unsubscribe();
    bus.Fire(Second{});
    // This Second would have completed the new pair and made the count 12 if the subscription were
    // still there.
    EXPECT_EQ(calls, 2);
}

TEST(AutoSaveTest, SavesOneFrameAfterTheQuitSignal) {
    Engine::Testing::TempFolder folder;
    TK::Notification::NotificationCenter notifications;
    EasySaveArchive archive(folder.Path());
    archive.Construct(notifications, nullptr, nullptr);
    archive.CreateAndLoad("user2");
    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    Engine::SignalBus bus;
    bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
    Archive::AutoSave save(archive, bus, scheduler);
    save.Initialize();
    bus.Fire(Defined::Signals::OnGameQuitSignal{});
    // Fired twice on purpose: the second signal finds the routine already waiting.
    bus.Fire(Defined::Signals::OnGameQuitSignal{});
    // Also shows that creating and loading the user writes no file, so the file found later comes
    // from the delayed save.
    EXPECT_FALSE(fs::exists(folder.Path() / "user2")) << "not in the same frame";
    // Only the state after both frames is checked, so the test does not fix which of the two
    // updates does the save.
    for (int frame = 0; frame < 2; ++frame) {
        time.BeginFrame(0.016);
        scheduler.RunSegment(Engine::RoutineSegment::Update);
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "user2"));
}

}  // namespace
}  // namespace Brevant::Support

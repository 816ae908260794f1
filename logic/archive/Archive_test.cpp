/*
 * Tests the archive against real files in a temporary folder, one folder per test. The fixture
 * wires an EasySaveArchive to a small item world and registers a probe client, whose single field
 * shows whether a load reached it and what a save wrote. The tests drive the archive through its
 * public calls, then open the files on their own, read the captured log or count the
 * notifications. Several put damaged text in place of a saved file to see what is kept, what is
 * dropped and when saving is off.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/testing/ItemWorld.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/SafeFileName.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic::Archive {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

// A persisted service with one saved field, recording the passes it sees.
struct Probe {
    ENGINE_STRUCT(Probe)
    std::int32_t Value = 7;
    static void DescribeType(Engine::TypeBuilder<Probe>& t) { t.Field("Value", &Probe::Value); }
};

struct ProbeClient final : TK::Interface::IArchiveClient {
    ENGINE_TYPE(ProbeClient, TK::Interface::IArchiveClient)
    void OnArchiveWillLoad(TK::Interface::IArchive& archive) override {
        ++loads;
        // Keeps the answer of the latest pass, so a test can tell a value that was loaded from one
        // that was merely left alone.
        lastLoadFound = archive.LoadInto("Probe", probe);
    }
    void OnArchiveWillSave(TK::Interface::IArchive& archive) override { archive.Save("Probe", probe); }
    Probe probe;
    int loads = 0;
    bool lastLoadFound = false;
};

// The player's items under "Inventory", as the persist list keeps them.
struct InventoryClient final : TK::Interface::IArchiveClient {
    ENGINE_TYPE(InventoryClient, TK::Interface::IArchiveClient)
    explicit InventoryClient(TK::Testing::ItemWorld& w) : world(w) {}
    void OnArchiveWillLoad(TK::Interface::IArchive& archive) override { archive.LoadInto("Inventory", world.inventory); }
    void OnArchiveWillSave(TK::Interface::IArchive& archive) override { archive.Save("Inventory", world.inventory); }
    // The world belongs to the test and has to outlive this client.
    TK::Testing::ItemWorld& world;
};

// Changes the first occurrence only and returns the text unchanged when there is none. Callers
// that need a change have to check for it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Removes the folder but does not create it, which the test of folder creation depends on. The
// process id keeps test processes running side by side out of each other's files.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("archive-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    return folder;
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file when the
    // function returns. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be read gives an empty string, the same as an empty file does.
std::string ReadText(const fs::path& path) {
    auto text = Engine::ReadWholeFile(path);
    return text ? text.Value() : std::string();
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(info->name());
        fs::create_directories(folder);
        // The folder carries the test's name, which is known only here; that is why the archive is
        // an optional filled in SetUp and not a plain member.
        archive.emplace(folder);
        container.Bind<TK::GameBase::ConfigContainer>().FromInstance(&world.configs);
        container.Bind<Config::Helper::ConfigCollectionFactory>().AsSingle();
        // The container is started before the factory is resolved from it, and the archive gets
        // its dependencies before a client registers.
        container.Start();
        archive->Construct(world.notifications, &container.Resolve<Config::Helper::ConfigCollectionFactory>(),
                           &world.getter);
        archive->Register(client);
        archive->Register(client);  // held once
        world.notifications.Subscribe(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded, this, &ArchiveTest::OnLoaded);
    }
    void TearDown() override { fs::remove_all(folder); }
    void OnLoaded(const TK::Notification::Notification&) { ++loadedNotifications; }

    // The copies kept of `name`, oldest first.
    std::vector<fs::path> SetAside(const std::string& name) const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(name + ".") && file.ends_with(ArchiveNames::CorruptSuffix)) kept.push_back(entry.path());
        }
        // By stamp ("yyyyMMdd-HHmmss"), then by the number after it within one second.
        const auto order = [&](const fs::path& p) {
            // For "u1.<stamp>-2.corrupt" the name has 2 characters, so the stamp's 15 start at
            // index 3 and the rest at 18. The whole has 28 characters; less 18 and the 8 of the
            // suffix, 2 remain: "-2", which gives 2. Without a number the rest is empty and counts
            // as 1. Comparing numbers puts "-10" after "-2", which comparing text would not.
            const std::string file = p.filename().string();
            const std::string stamp = file.substr(name.size() + 1, 15);
            const std::string rest = file.substr(name.size() + 16, file.size() - name.size() - 16 -
                                                                       std::string(ArchiveNames::CorruptSuffix).size());
            return std::make_pair(stamp, rest.empty() ? 1 : std::stoi(rest.substr(1)));
        };
        std::sort(kept.begin(), kept.end(), [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
        return kept;
    }

    // Opens the file on disk without going through the archive under test, so it shows what was
    // really written.
    Engine::SaveDataDocument Document(const std::string& name) {
        auto doc = Engine::SaveDataDocument::Open(folder, name);
        EXPECT_TRUE(doc.Ok()) << doc.Message();
        return std::move(doc).Value();
    }

    // Declared first, so it captures from before the other members are made until after they are
    // gone.
    Engine::Testing::LogCapture log;
    fs::path folder;
    TK::Testing::ItemWorld world;
    Engine::Container container;
    std::optional<EasySaveArchive> archive;
    ProbeClient client;
    int loadedNotifications = 0;
};

TEST_F(ArchiveTest, FirstLoginListsTheUserAtOnceAndWritesTheArchiveAtTheFirstSave) {
    // Two schedules are configured, but only 109001002 is given to the player further down. The
    // summary must therefore say 2 in total and 1 unlocked.
    world.AddConfig<Config::ScheduleConfig>(109001001, "第一章");
    world.AddConfig<Config::ScheduleConfig>(109001002, "第二章");
    world.AddStandardConfigs();
    archive->CreateAndLoad("u1");

    // The index is on disk at once, the archive only after a save.
    auto index = Document(ArchiveNames::KeyFileName());
    EXPECT_EQ(index.Load<bool>("u1").ValueOr(false), true);
    EXPECT_EQ(index.Load<std::string>(ArchiveNames::KCurrentArchive).ValueOr(""), "u1");
    EXPECT_FALSE(fs::exists(folder / "u1"));
    EXPECT_FALSE(archive->ArchiveExists("u1"));
    EXPECT_FALSE(archive->Exists());
    // One pass, although SetUp registered the client twice.
    EXPECT_EQ(client.loads, 1);
    // There is no file yet, so the probe's key is missing; that is logged as a warning and the
    // load still completes.
    EXPECT_FALSE(client.lastLoadFound);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[EasySaveArchive]Error trying to load into Probe with key=Probe: key not exists!"));
    EXPECT_EQ(loadedNotifications, 1);
    EXPECT_TRUE(archive->IsEnabled());

    world.updater.AddItem(TK::Testing::kCoinId, 100);
    world.updater.AddItem(TK::Testing::kBatteryId, 10);
    // Added with a count of 0, and still expected to count as unlocked.
    world.updater.AddItem(109001002, 0);
    client.probe.Value = 42;
    archive->Save();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "EasySaveArchive save."));

    auto saved = Document("u1");
    // Compares the order as well as the names: identity keys first, then what the clients save,
    // then the summary, with the modification time last.
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"ArchiveId", "Version", "Probe", "TotalScheduleCount",
                                                      "GCoinCount", "HpCount", "UnlockScheduleCount", "ModTs"}));
    EXPECT_EQ(saved.Load<std::string>("ArchiveId").ValueOr(""), ArchiveNames::ApplicationIdentifier);
    EXPECT_EQ(saved.Load<std::string>("Version").ValueOr(""), "1.0");
    // The fallback of -1 cannot be mistaken for a real count, so a missing key fails the check.
    EXPECT_EQ(saved.Load<std::int32_t>("TotalScheduleCount").ValueOr(-1), 2);
    EXPECT_EQ(saved.Load<std::int32_t>("GCoinCount").ValueOr(-1), 100);
    EXPECT_EQ(saved.Load<std::int32_t>("HpCount").ValueOr(-1), 10);
    EXPECT_EQ(saved.Load<std::int32_t>("UnlockScheduleCount").ValueOr(-1), 1);
    const std::int64_t modTs = saved.Load<std::int64_t>("ModTs").ValueOr(0);
    // Allows ten minutes either way, in ticks, which leaves room for a slow run.
    EXPECT_LE(std::llabs(modTs - Engine::DateTime::Now().Ticks()), 600 * Engine::TimeSpan::TicksPerSecond);
    EXPECT_EQ(saved.StoredTypeName("ModTs"), "long");
    EXPECT_TRUE(archive->ArchiveExists("u1"));
    EXPECT_TRUE(archive->Exists());
    EXPECT_EQ(archive->Export(), ReadText(folder / "u1"));
    EXPECT_TRUE(archive->IsValidArchive((folder / "u1").string()));
    EXPECT_EQ(archive->CurrentArchivePath(), (folder / "u1").string());

    // A later run loads what was saved.
    client.probe.Value = 0;
    archive->Load("u1");
    EXPECT_TRUE(client.lastLoadFound);
    EXPECT_EQ(client.probe.Value, 42);
    EXPECT_EQ(loadedNotifications, 2);
}

// Stands apart from the fixture, whose SetUp creates the folder. Here neither the folder nor its
// parent exists; asking about archives must leave it so, and the first index write must make both
// levels.
TEST(ArchiveFolderTest, TheFolderIsMadeOnTheFirstWriteOnly) {
    TK::Notification::NotificationCenter notifications;
    const fs::path folder = FreshFolder("folder");
    EasySaveArchive archive(folder / "inner");
    archive.Construct(notifications, nullptr, nullptr);
    EXPECT_FALSE(archive.Exists());
    EXPECT_FALSE(archive.ArchiveExists("u1"));
    EXPECT_FALSE(fs::exists(folder));
    archive.CreateAndLoad("u1");
    EXPECT_TRUE(fs::exists(folder / "inner" / ArchiveNames::KeyFileName()));
    fs::remove_all(folder);
}

// Saving is off until a load has succeeded. Otherwise a game that has loaded nothing could write
// its starting values over a player's file.
TEST_F(ArchiveTest, SaveBeforeAnyLoadWritesNothing) {
    archive->Save();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EasySaveArchive] is disabled, cannot save."));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(archive->Export(), "");
}

TEST_F(ArchiveTest, UserIdsThatCouldNameAnotherFileAreRefused) {
    struct Case {
        std::string id;
        bool accepted;
    };
    // Covers both sides of the limits: 64 characters pass and 65 fail, "LPT1" fails and "com10"
    // passes. The last id gives its length of 2, since a string made from the literal alone would
    // end at the zero byte.
    const std::vector<Case> cases = {
        {"u1", true},
        {"A-z_09", true},
        {std::string(64, 'a'), true},
        {"", false},
        {std::string(65, 'a'), false},
        {"../u1", false},
        {"a/b", false},
        {".hidden", false},
        {"用户", false},
        {"u 1", false},
        {"KCurrentArchive", false},
        {"backup_u1", false},
        {"con", false},
        {"LPT1", false},
        {"com10", true},
        {std::string("u\0", 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ArchiveNames::CheckUserId(c.id).Ok(), c.accepted);
        // Accepted ids stop here, so the checks after the loop can demand that no client was
        // loaded and no index was written.
        if (c.accepted) continue;
        // Cleared for each id, so the error found below belongs to this one and not to an earlier
        // case.
        log.Clear();
        archive->CreateAndLoad(c.id);
        EXPECT_FALSE(archive->IsEnabled());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[EasySaveArchive]cannot create an archive"));
        archive->Load(c.id);
        EXPECT_FALSE(archive->IsEnabled());
        // With saving off this must do nothing; the missing archive is checked on the next line.
        archive->Save();
        EXPECT_FALSE(archive->ArchiveExists(c.id));
        EXPECT_FALSE(archive->ReplaceArchive((folder / "x").string(), c.id).Ok());
    }
    EXPECT_EQ(client.loads, 0);
    EXPECT_FALSE(fs::exists(folder / ArchiveNames::KeyFileName()));
}

TEST_F(ArchiveTest, AnArchiveThatCannotBeReadIsKeptAsideAndTheUserStartsAnewAsANewPlayer) {
    const std::string damaged = "{\"saveData\":1,\"keys\":{\"Probe\":{\"type\":\"Probe\",\"value\":{\"Va";
    // A save file cut off in the middle, text that is no save file, and an empty file: all three
    // must be treated as unreadable, not as a missing archive.
    const std::vector<std::string> texts = {damaged, "not a save file", ""};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        SCOPED_TRACE(text);
        // A returning player's archive, listed in the index, damaged on disk.
        archive->CreateAndLoad("other");
        // Makes "other" the current archive, so that finding "u1" as current further down is the
        // work of the load under test.
        archive->Save();
        WriteText(folder / "u1", text);
        log.Clear();
        // A value in memory that differs from the default of 7. The failed load must leave it
        // alone, and the save afterwards must write it.
        client.probe.Value = 5;
        archive->Load("u1");
        // Each copy kept has a name of its own: the earlier ones stay as they were.
        const std::vector<fs::path> kept = SetAside("u1");
        // Copies are not removed between the rounds, so their number grows by one each time, and
        // each must still hold the text of its own round.
        ASSERT_EQ(kept.size(), i + 1);
        for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(ReadText(kept[k]), texts[k]);
        const std::string keptName = kept.back().filename().string();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "u1 cannot be read and is kept aside as " + keptName));
        EXPECT_FALSE(client.lastLoadFound);
        EXPECT_EQ(client.probe.Value, 5);
        // A new player's start: listed as created, the identity keys, a first login.
        EXPECT_TRUE(archive->IsNewArchive());
        EXPECT_TRUE(archive->IsEnabled());
        EXPECT_EQ(Document(ArchiveNames::KeyFileName()).Load<std::string>(ArchiveNames::KCurrentArchive).ValueOr(""),
                  "u1");
        // The first save after the failed load must write a complete archive under the old name,
        // while the copy kept aside stays untouched.
        archive->Save();
        auto saved = Document("u1");
        EXPECT_EQ(saved.Load<Probe>("Probe")->Value, 5);
        EXPECT_EQ(saved.Load<std::string>(ArchiveNames::ArchiveIdKey).ValueOr(""),
                  EasySaveArchive::ArchiveApplicationIdentifier());
        EXPECT_EQ(saved.Load<std::string>(ArchiveNames::VersionKey).ValueOr(""), ArchiveNames::Version);
        EXPECT_TRUE(archive->IsValidArchive((folder / "u1").string()));
        EXPECT_EQ(ReadText(kept.back()), text);
        // Read back whole, it is a returning player's archive again.
        archive->Load("u1");
        EXPECT_FALSE(archive->IsNewArchive());
    }
}

// The file as a whole parses and only this value has the wrong type, text where a number belongs.
// The load must then report the key as not found and leave the probe at 3.
TEST_F(ArchiveTest, AKeyWhoseValueCannotBeReadCountsAsMissing) {
    WriteText(folder / "u1",
              R"({"saveData":1,"keys":{"Probe":{"type":"Probe","value":{"Value":"seven"}}}})");
    client.probe.Value = 3;
    archive->Load("u1");
    EXPECT_FALSE(client.lastLoadFound);
    EXPECT_EQ(client.probe.Value, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[EasySaveArchive]key Probe cannot be read"));
}

TEST_F(ArchiveTest, ValuesThatCannotBeReadAreKeptInACopyBeforeTheSaveThatDropsThem) {
    // Registered on top of the probe, so a single file holds both a plain value and a list of
    // items to damage.
    InventoryClient items{world};
    archive->Register(items);
    archive->CreateAndLoad("u1");
    world.updater.AddItem(TK::Testing::kCoinId, 100);
    world.updater.AddItem(TK::Testing::kContactA, 1);
    client.probe.Value = 4;
    archive->Save();
    // The intact text from which each case makes its own damaged version.
    const std::string good = ReadText(folder / "u1");

    struct Case {
        const char* what;
        std::string from, to, key;
    };
    const std::vector<Case> cases = {
        {"a value of the wrong type", "\"Value\":4", "\"Value\":\"four\"", "Probe"},
        {"an item without its $type", "\"$type\":\"TestContactItem\",", "", "Inventory"},
        {"an item of a class that is no more", "\"TestContactItem\"", "\"RetiredContactItem\"", "Inventory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copies of the previous case, so the counts below start from none. SetAside
        // returns a finished list, so deleting files during the loop does not disturb it.
        for (const fs::path& copy : SetAside("u1")) fs::remove(copy);
        const std::string damaged = Replace(good, c.from, c.to);
        // Replace leaves the text alone when it finds nothing; without this check a change in the
        // saved format would let the case pass with no damage at all.
        ASSERT_NE(damaged, good);
        WriteText(folder / "u1", damaged);
        log.Clear();
        archive->Load("u1");
        // The file itself could be read, so the user remains a returning player, unlike one whose
        // whole file is unreadable.
        EXPECT_FALSE(archive->IsNewArchive());
        // The load says so once, naming the key.
        int lines = 0;
        // Counted rather than searched for, because the message has to appear exactly once per
        // load.
        for (const auto& line : log.Lines()) {
            if (line.message.find("key " + c.key) != std::string::npos &&
                line.message.find("kept before the next save") != std::string::npos)
                ++lines;
        }
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(SetAside("u1").empty());  // nothing is copied until a save would drop it

        archive->Save();
        const std::vector<fs::path> kept = SetAside("u1");
        ASSERT_EQ(kept.size(), 1u);
        // The copy must equal the damaged file byte for byte, since the save has just replaced the
        // only other place that held the unread value.
        EXPECT_EQ(ReadText(kept[0]), damaged);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the file as it was is kept as " + kept[0].string()));
        EXPECT_NE(ReadText(folder / "u1"), damaged);
        // One copy per load that found damage: the next saves write as usual.
        archive->Save();
        archive->Load("u1");
        // The earlier save wrote only readable values, so this load finds no damage and this save
        // makes no second copy.
        archive->Save();
        EXPECT_EQ(SetAside("u1").size(), 1u);
    }
}

TEST_F(ArchiveTest, BackupsCopyTheFileOnDiskUnderASafeName) {
    archive->CreateAndLoad("u1");
    // A backup copies the file on disk. Before the first save there is none, so no backup appears
    // either.
    archive->Backup("109001001_第一章");
    EXPECT_FALSE(fs::exists(folder / "backup_109001001_第一章"));  // nothing saved yet

    client.probe.Value = 1;
    archive->Save();
    archive->Backup("109001001_第一章");
    client.probe.Value = 2;
    archive->Save();
    // The archive has moved on to 2 by now; the backup keeps the 1 that was on disk when it was
    // made.
    EXPECT_EQ(Engine::SaveDataDocument::Open(folder, "backup_109001001_第一章")->Load<Probe>("Probe")->Value, 1);
    archive->Backup("109001001_第一章");  // replaces the earlier one
    EXPECT_EQ(Engine::SaveDataDocument::Open(folder, "backup_109001001_第一章")->Load<Probe>("Probe")->Value, 2);

    struct Case {
        std::string name;
        std::string file;
    };
    // Ordinary names stay whole, separators and a line break turn into "_", and the long name is
    // cut at 120 bytes: 7 for the prefix and 113 of the 300 letters.
    for (const Case& c : std::vector<Case>{{"109001002_第二章", "backup_109001002_第二章"},
                                           {"a/b\\c", "backup_a_b_c"},
                                           {"x\ny", "backup_x_y"},
                                           {std::string(300, 'n'), "backup_" + std::string(113, 'n')}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveNames::BackupFileName(c.name), c.file);
        archive->Backup(c.name);
        EXPECT_TRUE(fs::exists(folder / c.file));
    }
    // The exact result is left open; what counts is that it is a single file name and that the
    // backup lands inside the folder.
    const std::string escaping = ArchiveNames::BackupFileName("../../etc/x");
    EXPECT_TRUE(Engine::IsSafeFileName(escaping)) << escaping;
    archive->Backup("../../etc/x");
    EXPECT_TRUE(fs::exists(folder / escaping));
}

TEST_F(ArchiveTest, ReplacingTheCurrentArchiveTurnsSavingOffUntilTheNextLoad) {
    archive->CreateAndLoad("u1");
    client.probe.Value = 1;
    archive->Save();
    const fs::path download = folder / "download";
    WriteText(download, ReadText(folder / "u1"));

    // Another user, not listed yet: the file is installed and the index lists it.
    ASSERT_TRUE(archive->ReplaceArchive(download.string(), "u2").Ok());
    EXPECT_TRUE(archive->ArchiveExists("u2"));
    EXPECT_EQ(Document(ArchiveNames::KeyFileName()).Load<std::string>(ArchiveNames::KCurrentArchive).ValueOr(""),
              "u1");
    EXPECT_TRUE(archive->IsEnabled());

    // The current user: the running game must not overwrite the installed copy.
    Engine::SaveDataFile edited = std::move(Engine::SaveDataFile::Open(folder, "download")).Value();
    // The download now differs from the game in memory, 9 against 1, so the file shows which of
    // the two was written last.
    ASSERT_TRUE(edited.Save("Probe", Probe{9}).Ok());
    ASSERT_TRUE(edited.Write().Ok());
    ASSERT_TRUE(archive->ReplaceArchive(download.string(), "u1").Ok());
    EXPECT_FALSE(archive->IsEnabled());
    client.probe.Value = 1;
    // Must be ignored. The game still holds 1 and would otherwise overwrite the 9 that was just
    // installed.
    archive->Save();
    EXPECT_EQ(Document("u1").Load<Probe>("Probe")->Value, 9);
    // Loading takes over the installed copy, and only then may the game save again.
    archive->Load("u1");
    EXPECT_TRUE(archive->IsEnabled());
    EXPECT_EQ(client.probe.Value, 9);

    // A file that is no save file, or too large, never replaces a good one.
    WriteText(download, "garbage");
    // Both the unreadable file and the missing one are refused before anything is replaced, as the
    // 9 still in place shows.
    EXPECT_FALSE(archive->ReplaceArchive(download.string(), "u1").Ok());
    EXPECT_FALSE(archive->ReplaceArchive((folder / "missing").string(), "u1").Ok());
    EXPECT_EQ(Document("u1").Load<Probe>("Probe")->Value, 9);
}

TEST_F(ArchiveTest, IsValidArchiveLooksForTheApplicationIdentifier) {
    archive->CreateAndLoad("u1");
    archive->Save();
    EXPECT_TRUE(archive->IsValidArchive((folder / "u1").string()));
    // A well-formed save file without the identifier: being readable is not enough to be valid.
    WriteText(folder / "other", R"({"saveData":1,"keys":{}})");
    EXPECT_FALSE(archive->IsValidArchive((folder / "other").string()));
    // A missing file gives false as well, but with an error in the log that names the path.
    EXPECT_FALSE(archive->IsValidArchive((folder / "missing").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR trying to validate archive: " + (folder / "missing").string()));
}

TEST_F(ArchiveTest, ADamagedIndexIsKeptAsideAndRebuilt) {
    // The index breaks off in the middle. Asking for an archive must answer no, and creating one
    // must build the index anew.
    WriteText(folder / ArchiveNames::KeyFileName(), "{\"saveData\":1,\"keys\":{\"u1\":");
    EXPECT_FALSE(archive->Exists());
    archive->CreateAndLoad("u1");
    archive->Save();
    EXPECT_TRUE(archive->Exists());
    // One copy only, although several calls have touched the index since it was damaged.
    EXPECT_EQ(SetAside(ArchiveNames::KeyFileName()).size(), 1u);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Archive

/*
 * Checks that killing a process in the middle of saving leaves whole files behind. The parent
 * forks a child that saves without pause, kills it after a random delay, waits for its end and
 * then reads the files straight from the folder. The folder is kept from one kill to the next, so
 * each child starts on what the last one left. Every value of a saved Bulk is the same number,
 * which makes a mixture of two saves visible.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IPersistable.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic::Archive {
namespace {

namespace fs = std::filesystem;

// Enough data that a kill lands inside a write now and then.
struct Bulk {
    ENGINE_STRUCT(Bulk)
    std::vector<std::int64_t> Values = std::vector<std::int64_t>(5000, 0);
    static void DescribeType(Engine::TypeBuilder<Bulk>& t) { t.Field("Values", &Bulk::Values); }
};

struct BulkClient final : TK::Interface::IArchiveClient {
    ENGINE_TYPE(BulkClient, TK::Interface::IArchiveClient)
    void OnArchiveWillLoad(TK::Interface::IArchive& archive) override { archive.LoadInto("Bulk", bulk); }
    void OnArchiveWillSave(TK::Interface::IArchive& archive) override { archive.Save("Bulk", bulk); }
    Bulk bulk;
};

// The child saves the archive and rewrites the index as fast as it can until it is killed.
[[noreturn]] void SaveForever(const fs::path& folder) {
    // Set in the child process only; the parent's logging is unaffected by it.
    TK::TKLog::Enabled = false;
    TK::Notification::NotificationCenter notifications;
    EasySaveArchive archive(folder);
    archive.Construct(notifications, nullptr, nullptr);
    BulkClient client;
    archive.Register(client);
    archive.CreateAndLoad("u1");
    // Rounds start at 1, so a saved value of 0 can only be the default. At round 4 the user
    // becomes u2 (1 + 4 % 3), at round 8 u3 and at round 12 u1 again.
    for (std::int64_t round = 1;; ++round) {
        for (auto& v : client.bulk.Values) v = round;
        archive.Save();
        // A fresh user lists itself in the index (an index write) every few rounds.
        if (round % 4 == 0) archive.CreateAndLoad(std::string("u").append(std::to_string(1 + round % 3)));
    }
}

TEST(ArchiveKillTest, AKillMidSaveLeavesTheArchiveAndTheIndexWhole) {
    const fs::path folder = fs::temp_directory_path() / ("archive-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A fixed seed gives the same sequence of delays in each run, though where a kill lands still
    // depends on the machine.
    std::mt19937 random(17);
    int archivesSeen = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Does not return, so the child never runs the checks below or the rest of the test
        // program.
        if (child == 0) SaveForever(folder);
        // Between 20 ms and just under 60 ms: time for the child to start up and save, with a
        // varying moment for the kill.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 40000));
        ::kill(child, SIGKILL);
        // Waiting for the child's end matters: the files are read only once nobody writes them any
        // more.
        int status = 0;
        ::waitpid(child, &status, 0);

        for (const std::string name : {"u1", "u2", "u3"}) {
            auto doc = Engine::SaveDataDocument::Open(folder, name);
            // An early kill can come before a user's first save, so a missing file is accepted,
            // while one that exists must open.
            if (doc.Code() == Engine::SaveDataErrc::NotFound) continue;
            ASSERT_TRUE(doc.Ok()) << "kill " << kill << ": " << doc.Message();
            if (!doc->HasKey("Bulk")) continue;
            auto bulk = doc->Load<Bulk>("Bulk");
            ASSERT_TRUE(bulk.Ok()) << bulk.Message();
            // Whole: one round's values throughout.
            const auto& v = bulk.Value().Values;
            ASSERT_EQ(v.size(), 5000u);
            // Comparing all values with the first is enough, since a save writes a single round
            // number throughout.
            ASSERT_EQ(std::count(v.begin(), v.end(), v.front()), static_cast<long>(v.size()));
            ++archivesSeen;
        }
        auto index = Engine::SaveDataDocument::Open(folder, ArchiveNames::KeyFileName());
        if (index.Code() != Engine::SaveDataErrc::NotFound) {
            ASSERT_TRUE(index.Ok()) << "kill " << kill << ": " << index.Message();
        }
        // Never a file kept aside: nothing was ever found damaged.
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_FALSE(entry.path().filename().string().ends_with(ArchiveNames::CorruptSuffix)) << entry.path();
        }
    }
    // Guards against passing with nothing checked: 200 kills with up to three archives each give
    // at most 600, and more than 100 must have been read.
    EXPECT_GT(archivesSeen, 100);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Archive

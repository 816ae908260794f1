/*
 * Runs the atomic writer against a real folder: plain replacement, owner-only mode, failures at
 * different stages, and a child process killed while it writes. The fixture gives each test an
 * empty folder and turns a failed read into visible text, so one string comparison covers both
 * content and errors. The kill test alternates two valid save texts of different sizes and accepts
 * only one or the other afterwards. It relies on fork, pipes and signals, so it needs a POSIX
 * system.
 */
#include "platform/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/SaveData.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; clearing first removes
        // what a killed run with the same id left behind.
        folder_ = fs::temp_directory_path() / ("atomicfile_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        auto text = ReadWholeFile(path);
        // A failed read comes back as its message in angle brackets, so the comparison fails and
        // shows why.
        return text ? *text : "<" + text.Message() + ">";
    }

    // A save file's text of about `size` bytes.
    static std::string SaveText(char fill, std::size_t size) {
        auto file = SaveDataDocument::Parse("{\"saveData\":1,\"keys\":{}}");
        std::string text = file->RawText();
        // Two characters before the end is just inside the empty "keys" object, ahead of both
        // closing braces.
        text.insert(text.size() - 2, "\"blob\":{\"type\":\"string\",\"value\":\"" + std::string(size, fill) + "\"}");
        EXPECT_TRUE(SaveDataDocument::Parse(text)) << "fixture is a save file";
        return text;
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path path = folder_ / "user-1";
    ASSERT_TRUE(WriteFileAtomically(path, std::string(100000, 'x')));
    // Shorter than the first write, so bytes surviving from the longer text would show in the
    // comparison.
    ASSERT_TRUE(WriteFileAtomically(path, "short"));
    EXPECT_EQ(Read(path), "short");
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(Read(path), "");
    EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
    EXPECT_EQ(AtomicTempPath(path).filename(), ".user-1.tmp");
}

TEST_F(AtomicFileTest, PrivateFilesAreOwnerOnlyWhateverWasThereBefore) {
    const fs::path file = folder_ / "secret.key";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));                 // 0644
    ASSERT_TRUE(WriteFileAtomically(AtomicTempPath(file), "stale"));  // a temporary left by a crash
    // The stale temporary is opened to everyone, so the mode check below fails if its permissions
    // carry over to the target.
    fs::permissions(AtomicTempPath(file), fs::perms::all);
    ASSERT_TRUE(WritePrivateFileAtomically(file, "new"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(file), "new");
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const fs::path path = folder_ / "user-1";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));

    // The temporary file cannot be made.
    fs::create_directory(AtomicTempPath(path));
    // A folder sits at the temporary path, so no file can be opened there for writing.
    SaveDataStatus s = WriteFileAtomically(path, "new");
    EXPECT_EQ(s.Code(), SaveDataErrc::Io);
    EXPECT_NE(s.Message().find(".user-1.tmp"), std::string::npos) << s.Message();
    EXPECT_EQ(Read(path), "old");
    fs::remove(AtomicTempPath(path));

    // The rename cannot replace the target.
    const fs::path folderTarget = folder_ / "taken";
    // A file cannot be renamed over a folder, so this write gets as far as the replace step and
    // fails there.
    fs::create_directories(folderTarget / "inside");
    s = WriteFileAtomically(folderTarget, "new");
    EXPECT_EQ(s.Code(), SaveDataErrc::Io);
    EXPECT_NE(s.Message().find("cannot replace"), std::string::npos) << s.Message();
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    EXPECT_FALSE(fs::exists(AtomicTempPath(folderTarget))) << "the temporary file is cleaned up";

    EXPECT_EQ(WriteFileAtomically(folder_ / "missing" / "user-1", "x").Code(), SaveDataErrc::Io);
    EXPECT_EQ(ReadWholeFile(folder_ / "none").Code(), SaveDataErrc::NotFound);
    // A folder exists but cannot be read as a file, hence Io and not NotFound.
    EXPECT_EQ(ReadWholeFile(folderTarget).Code(), SaveDataErrc::Io);
}

TEST_F(AtomicFileTest, AWriterKilledMidWriteLeavesTheOldOrTheNewFileWhole) {
    const fs::path path = folder_ / "user-1";
    const std::string small = SaveText('a', 150'000);
    const std::string large = SaveText('b', 400'000);
    ASSERT_TRUE(WriteFileAtomically(path, small));

    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Rewrites the file until killed; says once that it has started.
            const char started = 1;
            [[maybe_unused]] auto n = ::write(ready[1], &started, 1);
            for (int i = 0; i < 100000; ++i) (void)WriteFileAtomically(path, i % 2 ? small : large);
            ::_exit(0);
        }
        ::close(ready[1]);
        char started = 0;
        // Blocks until the child's byte arrives; with the parent's own write end closed, a child
        // that dies early gives end of file instead of a hang.
        [[maybe_unused]] auto n = ::read(ready[0], &started, 1);
        ::close(ready[0]);
        // A different delay each round, so that kills land at every stage of a write.
        [[maybe_unused]] volatile int sink = 0;
        // Round 1 spins 7919 times, round 51 spins 403869 - 400000 = 3869 times, so the delays
        // wrap around instead of only growing.
        for (int spin = 0; spin < (round * 7919) % 400'000; ++spin) sink = spin;
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is inspected, or it could still be replacing it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        // A temporary still present means a kill landed before the rename. How often that happens
        // depends on timing, so the count is recorded and not asserted.
        if (fs::exists(AtomicTempPath(path))) ++killedMidWrite;
        const std::string text = Read(path);
        ASSERT_TRUE(text == small || text == large) << "round " << round << ": " << text.size() << " bytes";
        ASSERT_TRUE(SaveDataDocument::Parse(text)) << "round " << round;
    }
    RecordProperty("killedMidWrite", killedMidWrite);
}

}  // namespace
}  // namespace Engine

/*
 * Checks that a folder has one holder at a time, and that it is free again after the lock object
 * is destroyed or the holding process exits.
 */
#include "platform/app/FolderLock.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "folder-lock-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FolderLockTest, ASecondClaimIsRefusedWhileTheFirstIsHeld) {
    {
        auto first = FolderLock::Acquire(folder_);
        ASSERT_TRUE(first) << first.ErrorText();
        // flock ties the lock to the open file description, not to the process, so a second open
        // here conflicts just as one from another process would. That is why the reported id is
        // this process's own.
        auto second = FolderLock::Acquire(folder_);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.ErrorText(), "another game is running on the folder " + folder_.string() + " (process " +
                                          std::to_string(::getpid()) + ")");
    }
    // Given up: the folder is free again.
    EXPECT_TRUE(FolderLock::Acquire(folder_));
}

TEST_F(FolderLockTest, AProcessThatDiedHoldingItLeavesTheFolderFree) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = FolderLock::Acquire(folder_);
        ::_exit(held ? 0 : 1);  // dies holding it: no destructor runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 means the child did get the lock; without this check the claim below could succeed
    // without proving anything.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(folder_ / FolderLock::kFileName));
    auto taken = FolderLock::Acquire(folder_);
    EXPECT_TRUE(taken) << taken.ErrorText();
}

}  // namespace
}  // namespace Engine

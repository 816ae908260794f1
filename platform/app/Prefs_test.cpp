/*
 * Tests Prefs on real files in a temporary folder, then how DataFolders picks its folders from the
 * command line, the environment and the disk. Stored values are checked by building a second Prefs
 * on the same file, so the answers come from disk and not from the first object's memory. The
 * shared store and the DataFolders settings outlive a single test, so the tests that change them
 * reset them before they end.
 */
#include "platform/app/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/io/AtomicFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A uniquely named folder that lives as long as the object and is removed with all its contents.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string. The pointer it
        // returns points into pattern, so path_ takes its copy before pattern ends.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string Read(const fs::path& p) {
    auto text = ReadWholeFile(p);
    EXPECT_TRUE(text.Ok());
    return text ? text.Value() : std::string();
}

void Write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a Prefs opens it.
    std::ofstream(p, std::ios::binary) << text;
}

class PrefsTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Uses dir, so it must stay declared after it: members are initialised in declaration order.
    fs::path file = dir.Path() / "prefs.json";
    Testing::LogCapture log;
};

TEST_F(PrefsTest, RoundTripKeepsTypesAndValues) {
    {
        Prefs p(file);
        EXPECT_EQ(p.GetLoadResult(), Prefs::LoadResult::Missing);
        p.SetInt("Volume", 7);
        // The lowest int, at the edge of the range the loader accepts. It is written as a
        // subtraction because 2147483648 does not fit in an int before the minus sign applies.
        p.SetInt("Negative", -2147483647 - 1);
        p.SetFloat("Speed", 0.1f);
        p.SetString("Token", "会话-令牌");
        p.SetBool("OptionalSave", true);
        p.SetBool("Robot", false);
        p.SetInt("Replaced", 1);
        p.SetString("Replaced", "now a string");
        p.SetString("Gone", "x");
        p.DeleteKey("Gone");
        ASSERT_TRUE(p.Save().Ok());
        EXPECT_FALSE(p.HasUnsavedChanges());
    }
    Prefs p(file);
    EXPECT_EQ(p.GetLoadResult(), Prefs::LoadResult::Loaded);
    EXPECT_EQ(p.GetInt("Volume"), 7);
    EXPECT_EQ(p.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(p.GetFloat("Speed"), 0.1f);  // exact
    EXPECT_EQ(p.GetString("Token"), "会话-令牌");
    EXPECT_TRUE(p.GetBool("OptionalSave"));
    EXPECT_FALSE(p.GetBool("Robot", true));
    EXPECT_EQ(p.GetInt("Robot", 5), 0);  // a bool is an int 1/0
    EXPECT_EQ(p.GetString("Replaced"), "now a string");
    EXPECT_EQ(p.GetInt("Replaced", -1), -1);  // another type reads as the default
    EXPECT_FALSE(p.HasKey("Gone"));
    EXPECT_EQ(p.GetString("Missing", "fallback"), "fallback");

    p.DeleteAll();
    ASSERT_TRUE(p.Save().Ok());
    // A temporary store reads the file again, which shows that the emptied map was saved too.
    EXPECT_FALSE(Prefs(file).HasKey("Volume"));
    // Written atomically: nothing left beside the file.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json");
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "{\"version\":1,\"entries\":{\"a\":{\"int\":",                // cut short
        "not json at all",                                            // garbage
        "{\"version\":1,\"entries\":{\"a\":{\"int\":\"7\"}}}",        // wrong value type
        "{\"version\":9,\"entries\":{}}",                             // unknown version
        "{\"version\":1,\"entries\":{\"a\":{\"int\":99999999999}}}",  // out of range
    };
    // Counts the copies set aside so far. The cases share one folder, so the first goes to
    // ".damaged", the second to ".damaged.1" and the fifth to ".damaged.4".
    int n = 0;
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        Write(file, bad);
        // The capture spans the whole test; clearing it makes the count of one error below apply
        // to this case alone.
        log.Clear();
        Prefs p(file);
        EXPECT_EQ(p.GetLoadResult(), Prefs::LoadResult::Damaged);
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Damaged preferences file"));
        // The bad bytes are kept, never overwritten by an earlier or later one.
        const fs::path aside = n == 0 ? fs::path(file.string() + ".damaged")
                                      : fs::path(file.string() + ".damaged." + std::to_string(n));
        EXPECT_EQ(p.DamagedFileCopy(), aside);
        EXPECT_EQ(Read(aside), bad);
        EXPECT_FALSE(fs::exists(file));
        // Moving the file aside leaves saving unblocked, so the store can write here. The next
        // pass overwrites this good file with its own bad text.
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Save().Ok());  // a fresh file takes its place
        EXPECT_EQ(Prefs(file).GetInt("a"), 1);
        ++n;
    }
}

TEST_F(PrefsTest, FailedSaveKeepsTheValuesForALaterSave) {
    const fs::path blocker = dir.Path() / "user";  // a file where the folder should be
    // With a regular file in the folder's place, the store loads as Missing, and Save then fails
    // when it creates the parent folder.
    Write(blocker, "");
    Prefs p(blocker / "prefs.json");
    p.SetInt("a", 2);
    EXPECT_FALSE(p.Save().Ok());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save preferences"));
    EXPECT_TRUE(p.HasUnsavedChanges());
    EXPECT_EQ(p.GetInt("a"), 2);
    // The failed save left the store marked as changed, so the second Save does not return early:
    // it creates the folder and writes.
    fs::remove(blocker);
    EXPECT_TRUE(p.Save().Ok());
    EXPECT_EQ(Prefs(blocker / "prefs.json").GetInt("a"), 2);
}

TEST_F(PrefsTest, SharedStoreLivesInThePersistentFolderAndIsSavedAtQuit) {
    DataFolders::SetPersistentDataPath(dir.Path() / "user");
    // A shared store opened earlier would keep its old path, so it is closed to make the next
    // Shared() open in the new folder.
    Prefs::CloseShared();
    {
        Application app;
        Prefs::Shared().SetString("UserId", "10086");
    }  // shutdown saves
    EXPECT_EQ(Prefs(dir.Path() / "user" / Prefs::kFileName).GetString("UserId"), "10086");
    // Drops the store before the temporary folder it points to is removed.
    Prefs::CloseShared();
    DataFolders::Reset();
}

TEST(DataFoldersTest, CommandLineSetsBothFolders) {
    DataFolders::Reset();
    const char* argv[] = {"game", "--frames", "10", "--persistent-dir", "/tmp/p", "--data-dir=/tmp/d"};
    // Covers both spellings: a flag followed by its folder, and a flag joined to it by an equals
    // sign. Both are taken out of rest, as is the program name.
    const auto result = DataFolders::ApplyCommandLine(6, argv);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.rest, (std::vector<std::string>{"--frames", "10"}));
    EXPECT_EQ(DataFolders::PersistentDataPath(), fs::path("/tmp/p"));
    EXPECT_EQ(DataFolders::DataPath(), fs::path("/tmp/d"));

    // The valid flag comes first on purpose: /tmp/x must not take effect when the flag after it
    // lacks its folder.
    const char* missing[] = {"game", "--data-dir=/tmp/x", "--persistent-dir"};
    const auto bad = DataFolders::ApplyCommandLine(3, missing);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "--persistent-dir needs a folder");
    EXPECT_EQ(DataFolders::DataPath(), fs::path("/tmp/d"));  // nothing applied from a bad line
    DataFolders::Reset();
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set at all, so it is removed again rather
        // than left as an empty string.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Keeps the caller's pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFoldersTest, DefaultsFollowTheUsersDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("PhoneStory"), fs::path("/srv/xdg/PhoneStory"));
    }
    // A relative XDG_DATA_HOME is passed over, so the path must come from HOME instead.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolders::DefaultPersistentDataPath("PhoneStory"),
              fs::path("/home/player/.local/share/PhoneStory"));
}

TEST(DataFoldersTest, ContentFolderIsFoundAboveTheExecutable) {
    TempFolder dir;
    fs::create_directories(dir.Path() / "content");
    fs::create_directories(dir.Path() / "build" / "asan" / "app");
    // The search starts in app and climbs past asan and build to the folder that has content
    // beside build. The second check starts in that folder itself, which must be searched too.
    EXPECT_EQ(DataFolders::FindContentFolderAbove(dir.Path() / "build" / "asan" / "app"),
              dir.Path() / "content");
    EXPECT_EQ(DataFolders::FindContentFolderAbove(dir.Path()), dir.Path() / "content");
}

}  // namespace
}  // namespace Engine

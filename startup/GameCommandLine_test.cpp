// The game's developer options: what each consumes, what it sets, and that a run naming no
// cipher settings says nothing about them.

#include "startup/GameCommandLine.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/cipher/CipherSettings.h"
#include "platform/app/DataFolders.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/GameStartup.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

using Business::Safety::CipherSettings;
using Args = std::vector<std::string>;

// Takes the cipher's environment variable away for the test, and puts it back.
class GameCommandLineTest : public ::testing::Test {
protected:
    // Without this, a cipher variable set in the developer's shell would take the place of the
    // game's own settings and change what the tests see.
    void SetUp() override {
        if (const char* env = std::getenv(CipherSettings::kEnvironment)) saved_ = env;
        ::unsetenv(CipherSettings::kEnvironment);
        // Installed settings are shared by the whole process, so what an earlier test left behind
        // would make IsInstalled() true here.
        CipherSettings::Clear();
    }
    void TearDown() override {
        CipherSettings::Clear();
        if (saved_) {
            ::setenv(CipherSettings::kEnvironment, saved_->c_str(), 1);
        } else {
            ::unsetenv(CipherSettings::kEnvironment);
        }
    }
    // Every call writes the same cipher.json, so a second call replaces the text behind a path
    // returned earlier.
    std::string SettingsFile(const std::string& text) {
        const std::string path = (folder_ / "cipher.json").string();
        Engine::Testing::TempFolder::WriteBytes(path, text);
        return path;
    }

    Engine::Testing::TempFolder folder_;
    // Empty means the variable was not set at all, which TearDown restores by unsetting it; a
    // variable set to an empty string is kept as a value.
    std::optional<std::string> saved_;
};

TEST_F(GameCommandLineTest, TheDebugDateIsTakenInBothFormsAndADateThatIsNoneIsRefused) {
    // One command line with what is expected of it: the status, the date stored in the options,
    // and the arguments left over in their order.
    struct Case {
        Args args;
        bool ok;
        std::string debugDate;
        Args rest;
    };
    const Case cases[] = {
        {{"--frames", "10"}, true, "", {"--frames", "10"}},
        {{"--debug-date", "2026-07-15", "--headless"}, true, "2026-07-15", {"--headless"}},
        {{"--debug-date=2026-07-15 09:30:00"}, true, "2026-07-15 09:30:00", {}},
        {{"--debug-date", "tomorrow"}, false, "", {}},
        // Without its value the option stays for the caller to report.
        {{"--debug-date"}, true, "", {"--debug-date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // Each case works on its own copy and on fresh options, so a date taken by one case cannot
        // show up in the next. For "--debug-date tomorrow" the status is an error and the date
        // stays empty, yet both words are consumed and rest is {}.
        Args args = c.args;
        GameOptions options;
        const Engine::Status applied = ApplyGameCommandLine(args, options);
        EXPECT_EQ(applied.Ok(), c.ok) << applied.ErrorText();
        EXPECT_EQ(options.debugDate, c.debugDate);
        EXPECT_EQ(args, c.rest);
    }
}

TEST_F(GameCommandLineTest, TheGamesOwnCipherSettingsServeUnlessOthersAreNamed) {
    const std::string good = SettingsFile(R"({"passPhrase":"Test!Only#Phrase-20c","salt":"0f1e2d3c4b5a6978"})");
    GameOptions options;
    options.contentRoot = Testing::ContentFolder();
    // The expected phrase is read from the content folder's own file, so this test still holds
    // when that file's phrase changes.
    const auto shipped = CipherSettings::ReadFile(options.contentRoot / CipherSettings::kDefaultFile);
    ASSERT_TRUE(shipped) << shipped.ErrorText();
    {
        // Nothing names them: the game's own, read without a word.
        Engine::Testing::LogCapture log;
        Args args{"--headless"};
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        ASSERT_TRUE(CipherSettings::IsInstalled());
        EXPECT_EQ(CipherSettings::DefaultSettings()->passPhrase, shipped->passPhrase);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Warning), 0u);
        EXPECT_EQ(args, (Args{"--headless"}));
        // Each block that installs settings clears them again, so the next IsInstalled() check
        // speaks for its own call alone.
        CipherSettings::Clear();
    }
    {
        // A content folder without them (a game binary copied alone): one error, no cipher.
        GameOptions bare;
        // The folder already holds cipher.json from SettingsFile, so this block relies on the
        // default file having another name.
        bare.contentRoot = folder_.Path();
        Engine::Testing::LogCapture log;
        Args args;
        EXPECT_TRUE(ApplyGameCommandLine(args, bare).Ok());
        EXPECT_FALSE(CipherSettings::IsInstalled());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
    {
        // The options still point at the content folder with its own settings, so finding the test
        // phrase shows that the named file wins over them.
        Args args{"--cipher-settings", good, "--headless"};
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        ASSERT_TRUE(CipherSettings::IsInstalled());
        EXPECT_EQ(CipherSettings::DefaultSettings()->passPhrase, "Test!Only#Phrase-20c");
        EXPECT_EQ(args, (Args{"--headless"}));
        CipherSettings::Clear();
    }
    {
        ::setenv(CipherSettings::kEnvironment, good.c_str(), 1);
        // With no arguments, the variable is the one thing naming the test file, and it too goes
        // before the content folder's settings.
        Args args;
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        ASSERT_TRUE(CipherSettings::IsInstalled());
        EXPECT_EQ(CipherSettings::DefaultSettings()->passPhrase, "Test!Only#Phrase-20c");
        ::unsetenv(CipherSettings::kEnvironment);
        CipherSettings::Clear();
    }
    {
        // Named but malformed: one error that names the member, never the text; the game goes on.
        const std::string bad = SettingsFile(R"({"passPhrase":"short-secret","salt":"0f1e2d3c4b5a6978"})");
        // This block has to stay last: the malformed text has just overwritten the file that the
        // good path names as well.
        Engine::Testing::LogCapture log;
        Args args{"--cipher-settings=" + bad};
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        EXPECT_FALSE(CipherSettings::IsInstalled());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "passPhrase"));
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "short-secret"));
        EXPECT_TRUE(args.empty());
    }
}

TEST_F(GameCommandLineTest, ThePersistentFolderIsClaimedBeforeAnythingStartsOrRefusedInOneLine) {
    // The persistent path is process-wide, so it is kept here and put back at the end for the
    // tests that follow.
    const std::filesystem::path before = Engine::DataFolders::PersistentDataPath();
    Engine::Testing::TempFolder::WriteBytes(folder_ / "a-file", "x");
    // A plain file where the folder should be makes the first step of the claim fail, before a
    // lock is tried.
    Engine::DataFolders::SetPersistentDataPath(folder_ / "a-file");
    auto refused = ClaimPersistentFolder();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.ErrorText(), "the persistent folder " + (folder_ / "a-file").string() +
                                       " is a file, not a folder; name another one with --persistent-dir DIR");

    // Nothing has made this folder yet, so the claim below also shows that a missing one is
    // created.
    Engine::DataFolders::SetPersistentDataPath(folder_ / "saves");
    {
        auto claimed = ClaimPersistentFolder();
        ASSERT_TRUE(claimed) << claimed.ErrorText();
        // A second game on the same folder.
        auto second = ClaimPersistentFolder();
        // The first claim is still in scope and holds the lock, so a second is refused even within
        // one process.
        ASSERT_FALSE(second);
        EXPECT_TRUE(std::string(second.ErrorText()).starts_with("another game is running on the folder " +
                                                                (folder_ / "saves").string()));
        EXPECT_TRUE(std::string(second.ErrorText()).ends_with(": quit it first, or name another folder with --persistent-dir DIR"));
    }
    // Leaving the block destroyed the first result and released its lock, so the same folder can
    // be claimed again.
    EXPECT_TRUE(ClaimPersistentFolder());
    Engine::DataFolders::SetPersistentDataPath(before);
}

}  // namespace
}  // namespace Brevant::Installers

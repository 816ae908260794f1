// The game's developer options: what each consumes, what it sets, and that a run naming no
// cipher settings says nothing about them.

#include "startup/GameCommandLine.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/cipher/CipherSettings.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/GameStartup.h"

namespace Brevant::Installers {
namespace {

using Business::Safety::CipherSettings;
using Args = std::vector<std::string>;

// Takes the cipher's environment variable away for the test, and puts it back.
class GameCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* env = std::getenv(CipherSettings::kEnvironment)) saved_ = env;
        ::unsetenv(CipherSettings::kEnvironment);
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
    std::string SettingsFile(const std::string& text) {
        const std::string path = (folder_ / "cipher.json").string();
        Engine::Testing::TempFolder::WriteBytes(path, text);
        return path;
    }

    Engine::Testing::TempFolder folder_;
    std::optional<std::string> saved_;
};

TEST_F(GameCommandLineTest, TheDebugDateIsTakenInBothFormsAndADateThatIsNoneIsRefused) {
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
        Args args = c.args;
        GameOptions options;
        const Engine::Status applied = ApplyGameCommandLine(args, options);
        EXPECT_EQ(applied.Ok(), c.ok) << applied.ErrorText();
        EXPECT_EQ(options.debugDate, c.debugDate);
        EXPECT_EQ(args, c.rest);
    }
}

TEST_F(GameCommandLineTest, CipherSettingsAreReadOnlyWhenNamed) {
    const std::string good = SettingsFile(R"({"passPhrase":"Test!Only#Phrase-20c","salt":"0f1e2d3c4b5a6978"})");
    GameOptions options;
    {
        // Nothing names them: nothing is read and nothing is logged.
        Engine::Testing::LogCapture log;
        Args args{"--headless"};
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        EXPECT_FALSE(CipherSettings::IsInstalled());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        EXPECT_EQ(args, (Args{"--headless"}));
    }
    {
        Args args{"--cipher-settings", good, "--headless"};
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        EXPECT_TRUE(CipherSettings::IsInstalled());
        EXPECT_EQ(args, (Args{"--headless"}));
        CipherSettings::Clear();
    }
    {
        ::setenv(CipherSettings::kEnvironment, good.c_str(), 1);
        Args args;
        EXPECT_TRUE(ApplyGameCommandLine(args, options).Ok());
        EXPECT_TRUE(CipherSettings::IsInstalled());
        ::unsetenv(CipherSettings::kEnvironment);
        CipherSettings::Clear();
    }
    {
        // Named but malformed: one error that names the member, never the text; the game goes on.
        const std::string bad = SettingsFile(R"({"passPhrase":"short-secret","salt":"0f1e2d3c4b5a6978"})");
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

}  // namespace
}  // namespace Brevant::Installers

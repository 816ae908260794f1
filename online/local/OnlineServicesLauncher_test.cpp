/*
 * Checks the three outcomes of the launcher's constructor by giving it settings files written to a
 * temporary folder. A file without a server must start a child and point the environment at it; a
 * file with a server, or one that cannot be loaded, must start none.
 */
#include "online/local/OnlineServicesLauncher.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"

namespace Brevant::Support::Local {
namespace {

TEST(OnlineServicesLauncherTest, NoServerNamedStartsTheLocalService) {
    Engine::Testing::TempFolder data;
    const std::string file = (data.Path() / "online.json").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // launcher reads it.
    std::ofstream(file) << R"({"requestTimeoutMs":1234})";
    Install::OnlineEnvironment environment;
    {
        OnlineServicesLauncher launcher({"game", "--online-settings", file}, data.Path(), environment);
        ASSERT_NE(launcher.Service(), nullptr);
        EXPECT_TRUE(environment.SettingsValid);
        EXPECT_EQ(environment.Settings.Account,
                  "https://127.0.0.1:" + std::to_string(launcher.Service()->Port()) + "/account");
        // Shows that the file's timeout outlives the switch to the local service's settings.
        EXPECT_EQ(environment.Settings.RequestTimeout.count(), 1234);
        EXPECT_TRUE(std::filesystem::exists(environment.Settings.CaFile));
        EXPECT_FALSE(launcher.DevelopmentCode().empty());
        EXPECT_TRUE(std::filesystem::exists(data.Path() / OnlineServicesLauncher::kServiceFolder / "publisher.sqlite3"));
    }
}

TEST(OnlineServicesLauncherTest, NamedServerOrMalformedFileStartsNothing) {
    Engine::Testing::TempFolder data;
    const std::string named = (data.Path() / "named.json").string();
    std::ofstream(named) << R"({"account":"https://accounts.example"})";
    Install::OnlineEnvironment environment;
    {
        // Uses the form with an equals sign, where the other launches pass the file as a separate
        // argument.
        OnlineServicesLauncher launcher({"game", "--online-settings=" + named}, data.Path(), environment);
        EXPECT_EQ(launcher.Service(), nullptr);
        EXPECT_EQ(environment.Settings.Account, "https://accounts.example");
    }
    const std::string bad = (data.Path() / "bad.json").string();
    std::ofstream(bad) << R"({"clientSecret":"TOPSECRETVALUE"})";
    Engine::Testing::LogCapture log;
    // The environment is reused from the launch above, so this also shows that old settings do not
    // keep it valid.
    OnlineServicesLauncher launcher({"game", "--online-settings", bad}, data.Path(), environment);
    EXPECT_EQ(launcher.Service(), nullptr);
    EXPECT_FALSE(environment.SettingsValid);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "clientSecret"));
    // The error has to name the offending member, but its value must not appear in a log line of
    // any level.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("TOPSECRET"), std::string::npos);
}

}  // namespace
}  // namespace Brevant::Support::Local

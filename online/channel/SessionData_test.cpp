#include "online/channel/SessionData.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/testing/ManualDateTime.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"

namespace Brevant::Support::Channel {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

class SessionDataTest : public ::testing::Test {
protected:
    Engine::Testing::TempFolder folder;
    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets{folder.Path()};
    TK::Testing::ManualDateTime clock{DateTime(2026, 6, 14, 10, 0, 0, 0, DateTimeKind::Local)};
    SessionData session{prefs, secrets, clock, "0123456789abcdef0123456789abcdef"};
};

TEST_F(SessionDataTest, FreshInstallDefaults) {
    EXPECT_EQ(session.Age(), 18);
    EXPECT_FALSE(session.PrivacyAgreed());
    EXPECT_FALSE(session.IsLogin());
    EXPECT_EQ(session.Id(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(session.AccessToken(), "Bearer ");
    EXPECT_EQ(session.RefreshTokenRaw(), "");
    session.AgreePrivacy();
    EXPECT_TRUE(session.PrivacyAgreed());
    EXPECT_EQ(prefs.GetInt("PrivacyAgreed", 0), 1);
}

TEST(SessionAgeTest, IdNumbersAndYearDifferences) {
    Engine::Testing::TempFolder folder;
    Engine::MemoryKeyValueStore prefs;
    Engine::SecretStore secrets{folder.Path()};
    TK::Testing::ManualDateTime clock;
    SessionData session{prefs, secrets, clock, "dev"};
    struct Case {
        DateTime today;
        const char* id;
        int age;
    } cases[] = {
        {DateTime(2026, 6, 14), "110101200806150011", 17},
        {DateTime(2026, 6, 15), "110101200806150011", 18},
        {DateTime(2026, 6, 15), "110101850312001", 41},  // 15 characters: 12 March 1985
        {DateTime(2026, 3, 11), "110101850312001", 40},
        {DateTime(2026, 6, 15), "110101290312001", -2},  // 29 is 2029
        {DateTime(2026, 6, 15), "", 0},
        {DateTime(2026, 6, 15), "11010120080615001", 0},   // 17 characters
        {DateTime(2026, 6, 15), "110101200802300011", 0},  // 30 February
        {DateTime(2026, 6, 15), "1101012008X6150011", 0},
    };
    for (const Case& c : cases) {
        clock.Set(c.today);
        EXPECT_EQ(session.ExtractAge(c.id), c.age) << c.id;
    }
    // Born on 29 February: a year older on 1 March of a common year.
    EXPECT_EQ(SessionData::YearsDiff(DateTime(2008, 2, 29), DateTime(2026, 2, 28)), 17);
    EXPECT_EQ(SessionData::YearsDiff(DateTime(2008, 2, 29), DateTime(2026, 3, 1)), 18);
    EXPECT_EQ(SessionData::YearsDiff(DateTime(2008, 2, 29), DateTime(2028, 2, 29)), 20);

    clock.Set(DateTime(2026, 6, 15));
    ASSERT_TRUE(session.SetIdCardNo("110101200806150011"));
    EXPECT_EQ(session.Age(), 18);
    ASSERT_TRUE(session.SetIdCardNo("bad"));
    EXPECT_EQ(session.Age(), 0);
}

TEST_F(SessionDataTest, ProtectedValuesStayOutOfThePreferences) {
    const LoginReply reply{"p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1", "refresh-secret", "access-secret", "100001",
                           "star-secret", "account-secret"};
    ASSERT_TRUE(session.StoreLogin(reply));
    ASSERT_TRUE(session.SetIdCardNo("110101200806150011"));
    ASSERT_TRUE(session.SetAccountPassIOS("pass-secret"));
    EXPECT_TRUE(session.IsLogin());
    EXPECT_EQ(session.Id(), reply.PlatformId);
    EXPECT_EQ(session.RefreshToken(), "Bearer refresh-secret");
    EXPECT_EQ(session.AccountTokenRaw(), "account-secret");
    EXPECT_EQ(session.StarToken(), "Bearer star-secret");
    for (const char* key : {"HalvoRefreshToken", "HalvoAccessToken", "HalvoStarToken", "HalvoAccountToken", "IdCardNo",
                            "AccountPassIOS"}) {
        EXPECT_FALSE(prefs.Has(key)) << key;
    }
    std::ifstream file(secrets.StoreFile());
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* secret : {"refresh-secret", "access-secret", "star-secret", "account-secret", "pass-secret",
                               "110101200806150011"}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(session.ToString(), "[ChannelSession HalvoUserId=p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1\nAge = 17]");

    session.SetAccountNameIOS("13800000000");
    session.Clear();
    EXPECT_EQ(session.RefreshTokenRaw(), "");
    EXPECT_EQ(session.AccountNameIOS(), "");
    EXPECT_EQ(session.AccountPassIOS(), "");
    EXPECT_EQ(session.Id(), reply.PlatformId);
    EXPECT_EQ(session.StarToken(), "Bearer star-secret");
}

TEST_F(SessionDataTest, ALoginWhoseTokensCannotBeStoredStoresNothing) {
    const LoginReply first{"p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1p1", "r1", "a1", "100001", "s1", "t1"};
    ASSERT_TRUE(session.StoreLogin(first));
    SessionData later{prefs, secrets, clock, "dev"};
    // The store file can no longer be replaced: every protected write fails.
    std::filesystem::remove(secrets.StoreFile());
    std::filesystem::create_directories(secrets.StoreFile() / "blocked");
    Engine::Testing::LogCapture log;
    const LoginReply second{"p2p2p2p2p2p2p2p2p2p2p2p2p2p2p2p2", "r2", "a2", "100002", "s2", "t2"};
    EXPECT_FALSE(later.StoreLogin(second));
    EXPECT_FALSE(later.IsLogin());
    EXPECT_EQ(later.Id(), first.PlatformId);
    EXPECT_EQ(later.HalvoUserIdShort(), "100001");
    EXPECT_EQ(later.RefreshTokenRaw(), "r1");
    EXPECT_EQ(later.AccessToken(), "Bearer a1");
}

TEST_F(SessionDataTest, UnreadableSecretReadsEmptyLoggedOnce) {
    ASSERT_TRUE(session.SetRefreshToken("refresh-secret"));
    std::filesystem::remove(secrets.KeyFile());
    Engine::SecretStore reopened{folder.Path()};
    SessionData later{prefs, reopened, clock, "dev"};
    Engine::Testing::LogCapture log;
    EXPECT_EQ(later.RefreshTokenRaw(), "");
    EXPECT_EQ(later.RefreshTokenRaw(), "");
    std::size_t mentions = 0;
    for (const auto& line : log.Lines()) mentions += line.message.find("HalvoRefreshToken") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
}

}  // namespace
}  // namespace Brevant::Support::Channel

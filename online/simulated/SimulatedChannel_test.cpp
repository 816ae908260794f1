/*
 * Runs the simulated publisher login against a real local service in the same process and follows
 * the session it yields into the REST clients for user, mail and archive. The service starts
 * before the base fixture, because its addresses go into the settings that the clients read.
 * Replies come in over real connections, so the tests run frames until an event or promise
 * arrives, with an upper bound so that a lost reply fails instead of hanging.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/interfaces/IMailApi.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "online/channel/HalvoApi.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "online/remoterequest/IUserApi.h"
#include "online/server/PublisherServer.h"
#include "online/testing/ChannelFixture.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Support::Simulated {
namespace {

// The simulated publisher login over the real local service in process (loopback HTTPS).
class SimulatedChannelTest : public Testing::ChannelFixture {
protected:
    void SetUp() override {
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        auto started = Publisher::PublisherServer::Start(options);
        ASSERT_TRUE(started) << started.ErrorText();
        server = std::move(started).Value();
        // The client reads these when it is first made.
        environment.Settings.Account = server->AccountBase();
        environment.Settings.Holiday = server->HolidayBase();
        // Account and holiday come as ready bases, while archive and mail are put together from
        // the server's origin and their layout prefix.
        environment.Settings.Archive = server->Origin() + Publisher::Layout::kArchivePrefix;
        environment.Settings.Mail = server->Origin() + Publisher::Layout::kMailPrefix;
        environment.Settings.CaFile = server->CaFile();
        ChannelFixture::SetUp();
        // Empties the fixture's queue once per frame. Work waiting there moves on only while
        // frames run, which is why the wait loops below call Frame and do not just sleep.
        drain = App().Loop().AddHook(Engine::FramePhase::EarlyUpdate, [this] { queue.Drain(); });
    }
    // The hook goes first because its closure uses the fixture's queue; the server goes last,
    // after the fixture whose clients talk to it.
    void TearDown() override {
        drain = {};
        ChannelFixture::TearDown();
        server.reset();
    }
    // One character stands for a whole player: 'a' becomes a token of 64 times 'a'.
    SimulatedChannelSdk& Sdk(const std::string& key, char player) {
        return ChannelFixture::Sdk({server->AccountBase(), server->CaFile(), key, std::string(64, player)});
    }
    // The publisher login with the channel's token, until its signal (bounded).
    std::string LoginAs(char player) {
        // Old events are cleared so that the front one belongs to this login.
        events.clear();
        EXPECT_TRUE(container->Resolve<Channel::HalvoHmsApi>().LoginByHms(std::string(64, player)).Ok());
        // Up to 5000 rounds with a pause of at least 1 ms each, so a missing answer takes five
        // seconds or more and then reads "no answer".
        for (int i = 0; i < 5000 && events.empty(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return events.empty() ? std::string("no answer") : events.front();
    }

    // Runs frames until the promise is resolved or rejected. The assertion leaves only this
    // function, so the calling test goes on after a timeout.
    template <class T>
    void Settle(const Engine::Promise<T>& promise) {
        for (int i = 0; i < 5000 && promise.IsPending(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(promise.IsPending());
    }

    std::unique_ptr<Publisher::PublisherServer> server;
    Engine::HookConnection drain;
};

TEST_F(SimulatedChannelTest, EachSimulatedPlayerHasOneAccountWhoseSessionIsReal) {
    Sdk(server->Settings().DevelopmentKey, 'a');
    const std::string first = LoginAs('a');
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the account id after it is not known in advance.
    ASSERT_EQ(first.rfind("HalvoLogin true ", 0), 0u) << first;
    const std::string id = Session().HalvoUserId();
    EXPECT_EQ(first, "HalvoLogin true " + id);
    EXPECT_EQ(LoginAs('a'), first);  // the same player, the same account
    // The player is the token handed to the login, not the one in the SDK's settings, so 'b' can
    // log in on an SDK made for 'a'.
    EXPECT_NE(LoginAs('b'), "HalvoLogin true " + id);
    // Three logins, two players, two accounts.
    EXPECT_EQ(server->AccountCount(), 2);
    // The tokens it stored are the service's: the refresh token logs in over the REST client.
    auto refreshed = container->Resolve<RemoteRequest::IUserApi>().LoginByRefreshToken();
    for (int i = 0; i < 5000 && refreshed.IsPending(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(refreshed.IsResolved());
    // The last login was player b's, so the stored refresh token belongs to that account.
    EXPECT_NE(Session().HalvoUserId(), id);  // player b's account
}

// After the channel login, the mail box and the cloud archive are the account's, reached with the
// tokens the publisher's SDK answered with.
TEST_F(SimulatedChannelTest, TheChannelSessionReachesMailAndTheCloudArchive) {
    // Test values only; the game's come from its settings file.
    Business::Safety::CipherSettings::Install(
        *Business::Safety::CipherSettings::Parse(R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})"));
    // Clears the installed cipher settings on each way out of the test, including the early return
    // of a failed assertion.
    struct Cleared {
        ~Cleared() { Business::Safety::CipherSettings::Clear(); }
    } cleared;
    Sdk(server->Settings().DevelopmentKey, 'a');
    ASSERT_EQ(LoginAs('a').rfind("HalvoLogin true ", 0), 0u);
    const std::string id = Session().HalvoUserId();
    // The mail goes to the account id, which exists only after the login above.
    ASSERT_TRUE(server->SendMail(id, Publisher::SeedMail{"欢迎", "送你金币", "运营", R"([{"propId":"108001002","count":100}])", 7}));

    auto listed = container->Resolve<Defined::Interfaces::IMailApi>().QueryAllMails(100);
    Settle(listed);
    Defined::Interfaces::IMailApi::MailList mails;
    listed.Then([&](const Defined::Interfaces::IMailApi::MailList& value) { mails = value; });
    std::string failure;
    // A rejected query leaves the list empty, and its error text is kept for the message of the
    // size check.
    listed.Catch([&](const std::exception_ptr& error) { failure = Engine::ErrorMessage(error); });
    // Has to stop the test on failure, since the next lines read the first mail.
    ASSERT_EQ(mails.size(), 1u) << failure;
    EXPECT_EQ(mails[0]->Title, "欢迎");
    ASSERT_EQ(mails[0]->Rewards.size(), 1u);
    EXPECT_EQ(mails[0]->Rewards[0]->Num, 100);

    const std::string archive = R"({"saveData":1,"keys":{"名字":"张三"}})";
    auto uploaded = container->Resolve<RemoteRequest::ICloudArchiveApi>().UploadArchive(archive);
    Settle(uploaded);
    EXPECT_TRUE(uploaded.IsResolved());
    // The service stores the archive encrypted, so comparing it with the original needs the cipher
    // settings installed above.
    EXPECT_EQ(Business::Safety::EncryptUtility::ReadEncryptedData(server->StoredArchive(id)), archive);
}

// A failed service login gets no session, and its warning says whether the service answered.
TEST_F(SimulatedChannelTest, AFailedServiceLoginGetsNoSessionAndSaysWhy) {
    struct Case {
        const char* name;
        bool wrongKey;
        bool reachable;
        const char* warning;
    } cases[] = {
        {"wrong key", true, true, "the local service refused the login: status 401"},
        {"nothing listening", false, false, "the local service could not be reached (Unreachable)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from the first cannot satisfy the second.
        Engine::Testing::LogCapture log;
        // Port 1 on loopback: nothing listens there.
        const std::string base = c.reachable ? server->AccountBase() : "https://127.0.0.1:1/account";
        const std::string key = c.wrongKey ? std::string(32, '0') : server->Settings().DevelopmentKey;
        ChannelFixture::Sdk({base, server->CaFile(), key, std::string(64, 'a')});
        // An id set beforehand shows that a failed login leaves the session's account untouched
        // instead of clearing it.
        Session().SetHalvoUserId("kept-id");
        // The event ends in a space because the id after it is empty.
        EXPECT_EQ(LoginAs('a'), "HalvoLogin false ") << c.name;
        EXPECT_EQ(Session().HalvoUserId(), "kept-id") << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning)) << c.name;
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "status 0")) << c.name;
    }
    // Neither the refused login nor the one that reached no service may create an account.
    EXPECT_EQ(server->AccountCount(), 0);
}

}  // namespace
}  // namespace Brevant::Support::Simulated

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "online/channel/HalvoApi.h"
#include "online/remoterequest/IUserApi.h"
#include "online/server/PublisherServer.h"
#include "online/testing/ChannelFixture.h"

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
        environment.Settings.CaFile = server->CaFile();
        ChannelFixture::SetUp();
        drain = App().Loop().AddHook(Engine::FramePhase::EarlyUpdate, [this] { queue.Drain(); });
    }
    void TearDown() override {
        drain = {};
        ChannelFixture::TearDown();
        server.reset();
    }
    SimulatedChannelSdk& Sdk(const std::string& key, char player) {
        return ChannelFixture::Sdk({server->AccountBase(), server->CaFile(), key, std::string(64, player)});
    }
    // The publisher login with the channel's token, until its signal (bounded).
    std::string LoginAs(char player) {
        events.clear();
        EXPECT_TRUE(container->Resolve<Channel::HalvoHmsApi>().LoginByHms(std::string(64, player)).Ok());
        for (int i = 0; i < 5000 && events.empty(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return events.empty() ? std::string("no answer") : events.front();
    }

    std::unique_ptr<Publisher::PublisherServer> server;
    Engine::HookConnection drain;
};

TEST_F(SimulatedChannelTest, EachSimulatedPlayerHasOneAccountWhoseSessionIsReal) {
    Sdk(server->Settings().DevelopmentKey, 'a');
    const std::string first = LoginAs('a');
    ASSERT_EQ(first.rfind("HalvoLogin true ", 0), 0u) << first;
    const std::string id = Session().HalvoUserId();
    EXPECT_EQ(first, "HalvoLogin true " + id);
    EXPECT_EQ(LoginAs('a'), first);  // the same player, the same account
    EXPECT_NE(LoginAs('b'), "HalvoLogin true " + id);
    EXPECT_EQ(server->AccountCount(), 2);
    // The tokens it stored are the service's: the refresh token logs in over the REST client.
    auto refreshed = container->Resolve<RemoteRequest::IUserApi>().LoginByRefreshToken();
    for (int i = 0; i < 5000 && refreshed.IsPending(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(refreshed.IsResolved());
    EXPECT_NE(Session().HalvoUserId(), id);  // player b's account
}

TEST_F(SimulatedChannelTest, AWrongKeyGetsNoSession) {
    Sdk(std::string(32, '0'), 'a');
    Session().SetHalvoUserId("kept-id");
    EXPECT_EQ(LoginAs('a'), "HalvoLogin false ");
    EXPECT_EQ(Session().HalvoUserId(), "kept-id");
    EXPECT_EQ(server->AccountCount(), 0);
}

}  // namespace
}  // namespace Brevant::Support::Simulated

// The play command's local service: the seed and the remote configuration it serves from the
// content folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "online/local/OnlineServicesLauncher.h"
#include "online/testing/OnlineFixture.h"
#include "platform/io/AtomicFile.h"

#include <httplib.h>

namespace Brevant::Support {
namespace {

namespace fs = std::filesystem;
using Testing::RejectionCode;
using MailList = Defined::Interfaces::IMailApi::MailList;

const fs::path kContent = fs::path(GAME_SOURCE_DIR) / "content";

class PlayDataTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        channel.name = "TapTap";  // the content's channel
        Restart();
    }

    // The service as the play command starts it, over the same folder each time.
    void Restart() {
        server->Stop();
        server.reset();
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        options.SeedFile = kContent / Local::OnlineServicesLauncher::kPlaySeedFile;
        options.ConfigurationFolder = kContent / Local::OnlineServicesLauncher::kPlayConfigurationFolder;
        auto started = Publisher::PublisherServer::Start(options);
        ASSERT_TRUE(started) << started.ErrorText();
        server = std::move(started).Value();
        MakeClient();
        api->ConnectChannel(channel, remote, folder.Path() / "data");
        api->ConnectMail(getter, clock);
    }
    std::size_t NoticeCount() {
        auto notices = api->QueryNotices();
        Settle(notices);
        std::size_t count = 0;
        notices.Then([&](const std::vector<Defined::Notice>& value) { count = value.size(); });
        return count;
    }

    Config::Testing::FakeChannelInfo channel;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeGameVersion version;
    Config::RemoteConfig remote{channel, getter, version};
};

// A new account is an authenticated adult with the welcome mail's coins; the code redeems once;
// one notice, also after the service restarts and reads the seed again.
TEST_F(PlayDataTest, TheSeedGivesWhatThePlayCommandNeeds) {
    ASSERT_FALSE(RegisterAccount("13700000001").empty());
    session.SetAge(18);
    auto query = api->QueryRealNameAuth();
    Settle(query);
    EXPECT_EQ(RejectionCode(query), 0) << "new accounts start authenticated";
    EXPECT_GE(session.Age(), 18);
    EXPECT_FALSE(session.IdCardNo().empty());

    auto listed = api->QueryAllMails(100);
    Settle(listed);
    MailList mails;
    listed.Then([&](const MailList& value) { mails = value; });
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0]->Rewards.size(), 1u);
    EXPECT_EQ(mails[0]->Rewards[0]->Num, 100) << "the welcome mail's coins";

    auto redeemed = api->ExchangeReward("PHONESTORY2026");
    Settle(redeemed);
    std::vector<TK::GameBase::ItemData> rewards;
    redeemed.Then([&](const std::vector<TK::GameBase::ItemData>& value) { rewards = value; });
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].ItemId, 108001002);
    EXPECT_EQ(rewards[1].ItemId, 129002004);
    auto again = api->ExchangeReward("PHONESTORY2026");
    Settle(again);
    EXPECT_EQ(RejectionCode(again), 40402);

    EXPECT_EQ(NoticeCount(), 1u);
    Restart();
    EXPECT_EQ(NoticeCount(), 1u) << "the seed read again replaces its notice";
}

// The channel's file and the common file come down as the play folder has them; the played
// configuration names no update, so the play command gets into the game.
TEST_F(PlayDataTest, TheFixtureConfigurationDownloads) {
    auto channelFile = api->DownloadConfiguration();
    Settle(channelFile);
    ASSERT_EQ(RejectionCode(channelFile), 0);
    auto commonFile = api->DownloadCommonConfiguration();
    Settle(commonFile);
    ASSERT_EQ(RejectionCode(commonFile), 0);
    const fs::path served = kContent / Local::OnlineServicesLauncher::kPlayConfigurationFolder / "RemoteConfigs";
    EXPECT_EQ(Engine::ReadWholeFile(folder.Path() / "data" / "RemoteConfig.json").Value(),
              Engine::ReadWholeFile(served / "TapTap" / "RemoteConfig.json").Value());
    EXPECT_EQ(Engine::ReadWholeFile(folder.Path() / "data" / "RemoteConfigCommon.json").Value(),
              Config::Testing::ReadRemoteFixture("RemoteConfigCommon.json"));
    ASSERT_NE(remote.GetSettingConfig(), nullptr);
    EXPECT_EQ(remote.GetAppUpdateConfig(), nullptr);
}

// The launcher hands the content folder's play data to the child service; without a content
// folder the service serves no configuration.
TEST(PlayDataLauncherTest, TheLocalServiceServesThePlayData) {
    for (const bool withContent : {true, false}) {
        Engine::Testing::TempFolder data;
        Install::OnlineEnvironment environment;
        Local::OnlineServicesLauncher launcher({"game"}, data.Path(), environment, withContent ? kContent : fs::path());
        ASSERT_NE(launcher.Service(), nullptr);
        httplib::SSLClient client("127.0.0.1", launcher.Service()->Port());
        client.set_ca_cert_path(environment.Settings.CaFile.string());
        auto reply = client.Get((std::string(Publisher::Layout::kConfigurationPrefix) +
                                 "/release/RemoteConfigs/RemoteConfigCommon.json").c_str());
        ASSERT_TRUE(reply);
        if (withContent) {
            EXPECT_EQ(reply->status, 200);
            EXPECT_EQ(reply->body, Config::Testing::ReadRemoteFixture("RemoteConfigCommon.json"));
        } else {
            EXPECT_EQ(reply->status, 404);
        }
    }
}

}  // namespace
}  // namespace Brevant::Support

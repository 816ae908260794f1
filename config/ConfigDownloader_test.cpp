/*
 * Exercises the downloader end to end against a local HTTPS server, a real temporary folder and a
 * real RemoteConfig with fake collaborators. Each test registers replies, starts a download and
 * calls Settle, which drains the main-thread queue so that the callbacks can run. The checks then
 * compare the promise's outcome, the file on disk, the parsed state and the requests the server
 * saw. Together they cover success, failing and damaged replies, refused paths and destruction
 * during a request.
 */
#include "config/ConfigDownloader.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/io/AtomicFile.h"
#include "platform/net/HttpClient.h"
#include "platform/net/testing/TestHttpsServer.h"
#include "platform/net/testing/TestPki.h"

namespace Brevant::Config {
namespace {

using namespace std::chrono_literals;
using Engine::TestReply;

// Owns a unique folder for one test and removes it with all its content at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // result is kept only when the folder was really created.
        std::string pattern = (std::filesystem::temp_directory_path() / "config-dl-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ConfigDownloaderTest : public ::testing::Test {
protected:
    ConfigDownloaderTest() {
        persistent = folder.Path() / "persistent";
        std::filesystem::create_directories(persistent);
    }

    Engine::HttpClientOptions Options() {
        Engine::HttpClientOptions options;
        options.CaFile = Engine::TrustedTestCaFile();
        return options;
    }

    // Runs the main-thread queue until the promise settles.
    template <class T>
    void Settle(const Engine::Promise<T>& promise) {
        // The sleep happens only when a drain finds nothing to run, so an idle wait gives up after
        // 20000 passes of at least 1 ms, about 20 seconds or more.
        for (int i = 0; i < 20000 && promise.IsPending(); ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(1ms);
        }
        // A fatal assertion leaves only this helper, not the calling test, so the tests still
        // check the outcome themselves.
        ASSERT_FALSE(promise.IsPending());
    }

    std::string Stored(const std::string& name) {
        auto text = Engine::ReadWholeFile(persistent / name);
        // Any read error gives this marker, which cannot be mistaken for the JSON texts the tests
        // expect.
        return text ? text.Value() : std::string("<missing>");
    }

    // Members are built in this order and destroyed in reverse: the queue must exist before the
    // client that takes it, the fakes before the RemoteConfig, and the folder goes last.
    TempFolder folder;
    std::filesystem::path persistent;
    Engine::TestHttpsServer server;
    Engine::MainThreadQueue queue;
    Engine::HttpClient http{queue, Options()};
    Testing::FakeChannelInfo channel;
    Testing::FakeConfigGetter configs;
    Testing::FakeGameVersion version;
    RemoteConfig remote{channel, configs, version};
    Engine::Testing::LogCapture log;

    ConfigDownloader Downloader(std::string channelName = "HuaWei") {
        // The empty last setting means no ReadBack, so downloads resolve with the stored text
        // itself. The object is built directly in the caller, which matters because the class
        // cannot be copied.
        return ConfigDownloader(http, remote,
                                {server.Url("/cdn"), server.Url("/cfg"), persistent, std::move(channelName), {}});
    }
};

TEST_F(ConfigDownloaderTest, StoresAndParsesBothFilesInOrder) {
    ASSERT_TRUE(server.IsRunning());
    const std::string channelText = Testing::ReadRemoteFixture("RemoteConfig.json");
    const std::string commonText = Testing::ReadRemoteFixture("RemoteConfigCommon.json");
    server.On("GET", "/cdn/RemoteConfigs/HuaWei/RemoteConfig.json", TestReply::Json(channelText));
    server.On("GET", "/cdn/RemoteConfigs/RemoteConfigCommon.json", TestReply::Json(commonText));
    ConfigDownloader downloader = Downloader();

    Engine::Promise<void> channelDone = downloader.DownloadConfiguration();
    Settle(channelDone);
    ASSERT_TRUE(channelDone.IsResolved());
    EXPECT_EQ(Stored("RemoteConfig.json"), channelText);
    EXPECT_TRUE(remote.HasInitialized());
    EXPECT_EQ(remote.GetAdsConfig()->AppId, "ch-app");

    Engine::Promise<void> commonDone = downloader.DownloadCommonConfiguration();
    Settle(commonDone);
    ASSERT_TRUE(commonDone.IsResolved());
    EXPECT_EQ(Stored("RemoteConfigCommon.json"), commonText);
    // The same getter gave "ch-app" before the common file was parsed, so this shows that the
    // second parse took effect.
    EXPECT_EQ(remote.GetAdsConfig()->AppId, "common-app");
    // The common download writes under its own name and leaves the channel's file as it was.
    EXPECT_EQ(downloader.ReadStored("RemoteConfig.json").ValueOr(""), channelText);
}

TEST_F(ConfigDownloaderTest, ChannelNameIsOneEncodedSegment) {
    server.On("GET", "/cdn/RemoteConfigs/..%2F..%2Fadmin/RemoteConfig.json",
              TestReply::Json(R"({"ExtendedCommodities":[]})"));
    // The slashes inside the name must become %2F; sent raw, the name would climb out of
    // RemoteConfigs on the server.
    ConfigDownloader downloader = Downloader("../../admin");
    Engine::Promise<void> done = downloader.DownloadConfiguration();
    Settle(done);
    EXPECT_TRUE(done.IsResolved());
    // Fatal on purpose, since the next check indexes the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/cdn/RemoteConfigs/..%2F..%2Fadmin/RemoteConfig.json");
    // The local name is a fixed constant, so the channel name has no influence on where the file
    // lands.
    EXPECT_TRUE(std::filesystem::exists(persistent / "RemoteConfig.json"));

    // An empty channel name would merge two segments: refused before any request.
    ConfigDownloader empty = Downloader("");
    Engine::Promise<void> refused = empty.DownloadConfiguration();
    Settle(refused);
    EXPECT_TRUE(refused.IsRejected());
    // The count is still 1 from the first download, which proves that the refusal came before
    // sending.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The stored copy and the parsed state stay in service whatever the server does.
TEST_F(ConfigDownloaderTest, FailingServerKeepsTheStoredCopyInService) {
    const std::string good = Testing::ReadRemoteFixture("RemoteConfig.json");
    const std::string path = "/cdn/RemoteConfigs/HuaWei/RemoteConfig.json";
    server.On("GET", path, TestReply::Json(good));
    ConfigDownloader downloader = Downloader();
    Engine::Promise<void> first = downloader.DownloadConfiguration();
    Settle(first);
    ASSERT_TRUE(first.IsResolved());

    // The body is complete, valid JSON with its own AppId, so if it were parsed despite the broken
    // connection, "cut" would show up in place of "ch-app".
    TestReply dropped = TestReply::Json(
        R"({"AdsConfigs":{"AppId":"cut","AppName":"x","UnitConfigs":[]},"ExtendedCommodities":[]})");
    dropped.DropConnection = true;
    const TestReply failures[] = {TestReply::Json(R"({"error":"busy"})", 500), TestReply::Json("", 404),
                                  dropped};
    for (const TestReply& failure : failures) {
        // Registers the failure on the path that succeeded before, so each round starts with a
        // good stored copy and a parsed state to lose.
        server.On("GET", path, failure);
        Engine::Promise<void> again = downloader.DownloadConfiguration();
        Settle(again);
        EXPECT_TRUE(again.IsRejected()) << failure.Status;
        EXPECT_EQ(Stored("RemoteConfig.json"), good);
        EXPECT_EQ(remote.GetAdsConfig()->AppId, "ch-app");
        EXPECT_TRUE(remote.HasInitialized());
    }
    // No temporary file of the atomic write may be left beside the target.
    EXPECT_FALSE(std::filesystem::exists(Engine::AtomicTempPath(persistent / "RemoteConfig.json")));
}

TEST_F(ConfigDownloaderTest, DamagedReplyIsStoredButNothingParsedIsLost) {
    const std::string path = "/cdn/RemoteConfigs/HuaWei/RemoteConfig.json";
    server.On("GET", path, TestReply::Json(Testing::ReadRemoteFixture("RemoteConfig.json")));
    ConfigDownloader downloader = Downloader();
    Engine::Promise<void> first = downloader.DownloadConfiguration();
    Settle(first);

    // The request itself succeeds here and only the JSON is cut short, so the failure appears in
    // the parse and not in the transfer.
    server.On("GET", path, TestReply::Json("{\"AdsConfigs\": {\"AppId\": \"half"));
    Engine::Promise<void> damaged = downloader.DownloadConfiguration();
    Settle(damaged);
    // The promise reports the download and the storing, not the parse: a text that RemoteConfig
    // cannot read is logged as a warning and the promise still resolves.
    EXPECT_TRUE(damaged.IsResolved());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "RemoteConfig initialize failed: "));
    EXPECT_EQ(remote.GetAdsConfig()->AppId, "ch-app");
}

TEST_F(ConfigDownloaderTest, EventSettingsAreStoredByTheirRelativePath) {
    server.On("GET", "/cfg/Chunjie.json", TestReply::Json(R"({"SignInDays":7})"));
    server.On("GET", "/cfg/events/139001001.json", TestReply::Json(R"({"Description":"活动"})"));
    ConfigDownloader downloader = Downloader();

    Engine::Promise<std::string> chunjie = downloader.DownloadConfig("Chunjie.json");
    // Both requests are started before either is settled; they share one queue, so waiting for the
    // first may also complete the second.
    Engine::Promise<std::string> page = downloader.DownloadConfig("events/139001001.json");
    Settle(chunjie);
    Settle(page);
    std::string chunjieText, pageText;
    // The checks below read the strings straight away, so they rely on Done running its callback
    // at once on a settled promise.
    chunjie.Done([&](const std::string& t) { chunjieText = t; });
    page.Done([&](const std::string& t) { pageText = t; });
    EXPECT_EQ(chunjieText, R"({"SignInDays":7})");
    EXPECT_EQ(pageText, R"({"Description":"活动"})");
    // The "events" folder did not exist beforehand, so this also covers creating it.
    EXPECT_EQ(Stored("events/139001001.json"), pageText);
}

TEST_F(ConfigDownloaderTest, UnsafeRelativePathsAreRefusedBeforeAnyRequest) {
    ConfigDownloader downloader = Downloader();
    // The cases are a climb out of the folder, an absolute path, an empty middle piece, a
    // backslash, an empty path, an empty last piece, a leading dot, and a climb hidden behind a
    // valid first piece.
    for (const char* path : {"../outside.json", "/etc/passwd", "a//b.json", "a\\b.json", "", "events/",
                             ".hidden", "events/../../x.json"}) {
        Engine::Promise<std::string> refused = downloader.DownloadConfig(path);
        Settle(refused);
        EXPECT_TRUE(refused.IsRejected()) << path;
        EXPECT_FALSE(downloader.ReadStored(path).Ok()) << path;
    }
    EXPECT_TRUE(server.Requests().empty());
    // Joined to the persistent folder, "../outside.json" would land exactly here, one level up.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "outside.json"));
}

TEST_F(ConfigDownloaderTest, ReplyAfterTheDownloaderIsGoneIsDropped) {
    TestReply slow = TestReply::Json(R"({"ExtendedCommodities":[]})");
    slow.Delay = 50ms;
    server.On("GET", "/cdn/RemoteConfigs/HuaWei/RemoteConfig.json", slow);
    // Declared outside the block so that the promise outlives the downloader.
    Engine::Promise<void> done;
    {
        ConfigDownloader downloader = Downloader();
        done = downloader.DownloadConfiguration();
    }
    // The reply is handled while this drains the queue, when the block has already destroyed the
    // downloader, so the callback's lock fails.
    Settle(done);
    EXPECT_TRUE(done.IsRejected());
    // The callback gives up before Store, so the late reply is neither parsed nor written.
    EXPECT_FALSE(remote.HasInitialized());
    EXPECT_FALSE(std::filesystem::exists(persistent / "RemoteConfig.json"));
}

}  // namespace
}  // namespace Brevant::Config

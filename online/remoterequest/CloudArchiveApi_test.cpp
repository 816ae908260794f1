/*
 * Checks archive transfer, configuration downloads and redeem codes end to end, from the client
 * through the service to the files on disk. The fixture installs the cipher settings, restarts the
 * service on a configuration folder, rebuilds the client and then registers an account; the tests
 * depend on that order. Tests compare what the caller receives with what the service or the data
 * folder holds. A scripted reply replaces the service's own on one route, and ClearFaults brings
 * the real answers back.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/AtomicFile.h"

#include <httplib.h>

namespace Brevant::Support {
namespace {

using Testing::RejectionCode;
using Testing::RejectionMessage;
namespace fs = std::filesystem;
using Business::Safety::EncryptUtility;

// Test values only; the game's come from its settings file.
const std::string kCipherJson = R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})";

class CloudArchiveApiTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        // The settings are installed through static functions and thus shared by the whole
        // process. They must be in place before anything is enciphered, and TearDown clears them
        // so that the next test does not inherit them.
        Business::Safety::CipherSettings::Install(*Business::Safety::CipherSettings::Parse(kCipherJson));
        RestartWithConfiguration();
        // Registered only after the restart, because the restart replaces both the service and the
        // client.
        platformId = RegisterAccount("13800000001");
        ASSERT_FALSE(platformId.empty());
    }
    void TearDown() override { Business::Safety::CipherSettings::Clear(); }

    // The service serves `configuration`; the client stores into `data`.
    void RestartWithConfiguration() {
        // The old service is stopped and destroyed first, since the new one opens the same
        // "service" folder.
        server->Stop();
        server.reset();
        fs::create_directories(configuration / "RemoteConfigs" / "HuaWei");
        fs::create_directories(configuration / "Configs");
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        options.ConfigurationFolder = configuration;
        auto started = Publisher::PublisherServer::Start(options);
        ASSERT_TRUE(started) << started.ErrorText();
        server = std::move(started).Value();
        // The client built for the old service is replaced here. ConnectChannel has to follow, as
        // it acts on the new api object.
        MakeClient();
        api->ConnectChannel(channel, remote, data);
    }
    void Script(const char* method, const std::string& route, int status, const std::string& body) {
        Publisher::Fault fault;
        fault.Status = status;
        fault.Body = body;
        server->SetFault(method, route, fault);
    }
    // gtest's fatal assertions can be used only in functions returning void. A failure leaves this
    // helper, not the calling test.
    static void Write(const fs::path& file, const std::string& text) { ASSERT_TRUE(Engine::WriteFileAtomically(file, text)); }

    fs::path configuration = folder.Path() / "configuration";
    fs::path data = folder.Path() / "data";
    Config::Testing::FakeChannelInfo channel;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeGameVersion version;
    // Members are built in declaration order, so the three fakes passed in here must stay above
    // this line.
    Config::RemoteConfig remote{channel, getter, version};
    std::string platformId;
};

// An archive goes up enciphered and comes back identical; nothing stored comes back as "".
TEST_F(CloudArchiveApiTest, ArchiveRoundTripAndDownloadBodies) {
    auto nothing = api->DownloadArchive();
    Settle(nothing);
    // A marker that differs from "": without it, a callback that never ran would look like an
    // empty archive.
    std::string text = "unset";
    nothing.Then([&](const std::string& value) { text = value; });
    EXPECT_EQ(text, "");

    const std::string archive = R"({"saveData":1,"keys":{"Version":{"type":"string","value":"1.0"},"名字":"张三"}})";
    auto up = api->UploadArchive(archive);
    Settle(up);
    ASSERT_EQ(RejectionCode(up), 0);
    const std::string stored = server->StoredArchive(platformId);
    EXPECT_EQ(stored.find("张三"), std::string::npos) << "the service keeps only the cipher text";
    // Deciphering the stored text with the same settings proves that it is the whole archive and
    // not merely something without the name.
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(stored), archive);
    auto down = api->DownloadArchive();
    Settle(down);
    down.Then([&](const std::string& value) { text = value; });
    EXPECT_EQ(text, archive);

    struct Case {
        std::string Reply;
        int Code;
        std::string Text;
    };
    // A "body" of the wrong type, such as 0 or an object, counts as no archive and resolves with
    // "". A null or missing "body", text that is not JSON, or an array at the root rejects with
    // -1. "plain text" is not cipher output, so it comes back unchanged.
    const std::vector<Case> cases = {
        {R"({"body":0})", 0, ""},
        {R"({"body":{"a":1}})", 0, ""},
        {R"({"body":"plain text"})", 0, "plain text"},
        {R"({"body":""})", 0, ""},
        {R"({"body":null})", -1, ""},
        {R"({"nobody":"x"})", -1, ""},
        {R"(not json)", -1, ""},
        {R"(["body"])", -1, ""},
    };
    for (const Case& c : cases) {
        Script("GET", "/api/v1/archives", 200, c.Reply);
        auto reply = api->DownloadArchive();
        Settle(reply);
        EXPECT_EQ(RejectionCode(reply), c.Code) << c.Reply;
        // Reset for each row, so a text left by the previous reply cannot pass for this one.
        text = "unset";
        reply.Then([&](const std::string& value) { text = value; });
        if (c.Code == 0) {
            EXPECT_EQ(text, c.Text) << c.Reply;
        }
    }
    server->ClearFaults();
    EXPECT_EQ(server->StoredArchive(platformId), stored) << "nothing of the faults reached the store";
}

// Faults on the way: a hang past the time-out and an expired star token leave the cloud copy
// as it was; after a new login the upload goes through.
TEST_F(CloudArchiveApiTest, TimeOutAndExpiredTokenLoseNothing) {
    auto first = api->UploadArchive("first");
    Settle(first);
    ASSERT_EQ(RejectionCode(first), 0);
    const std::string stored = server->StoredArchive(platformId);

    auto quick = Settings();
    // The client gives up after 300 ms while the service holds the reply for 2000 ms, so the
    // time-out always comes first. The exact code is left open; it just must not be 0.
    quick.RequestTimeout = std::chrono::milliseconds(300);
    RemoteRequest::ServerConfigProd quickConfig(quick);
    // A separate client with the same session: it uploads for the same account, and api keeps its
    // normal time-out.
    RemoteRequest::RequestApi quickApi(quickConfig, bus, session, queue, RemoteRequest::PublisherHttpOptions(quick));
    Publisher::Fault hang;
    hang.Delay = std::chrono::milliseconds(2000);
    server->SetFault("POST", "/api/v1/archives", hang);
    auto timedOut = quickApi.UploadArchive("second");
    Settle(timedOut);
    EXPECT_NE(RejectionCode(timedOut), 0);
    server->ClearFaults();

    server->SetClockOffset(std::chrono::hours(3));  // past the star token's two hours
    auto expired = api->UploadArchive("third");
    Settle(expired);
    EXPECT_EQ(RejectionCode(expired), 401);
    // One comparison covers both failures: neither "second" nor "third" may have replaced "first".
    EXPECT_EQ(server->StoredArchive(platformId), stored);

    // The service's clock is still three hours ahead, so the new token is issued on the shifted
    // time and is valid there. The session then carries it into the next upload.
    auto login = api->LoginByPhone("13800000001", "secret-pass-1");
    Settle(login);
    ASSERT_TRUE(login.IsResolved());
    auto again = api->UploadArchive("third");
    Settle(again);
    EXPECT_EQ(RejectionCode(again), 0);
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(server->StoredArchive(platformId)), "third");
}

// Both remote files are fetched, stored as received and parsed, one plain and one enciphered;
// a failed download keeps the old file and the old parse; a relative path cannot leave the data
// folder and the service serves plain segments only.
TEST_F(CloudArchiveApiTest, ConfigurationFilesPlainAndEnciphered) {
    // The channel file is written plain and the common file enciphered, so both ways of reading a
    // download are covered.
    Write(configuration / "RemoteConfigs" / "HuaWei" / "RemoteConfig.json", R"({"Settings":{"NoticeEnabled":false}})");
    const std::string common = R"({"ExtendedCommodities":[{"ItemId":116006009,"PurchasedItems":[]}]})";
    Write(configuration / "RemoteConfigs" / "RemoteConfigCommon.json", EncryptUtility::EncryptData(common));
    Write(configuration / "Configs" / "Qixi.json", EncryptUtility::EncryptData(R"({"七夕":1})"));

    Engine::Testing::LogCapture log;
    auto channelFile = api->DownloadConfiguration();
    Settle(channelFile);
    ASSERT_EQ(RejectionCode(channelFile), 0);
    // Looked up before the common file is fetched, so it speaks for the plain file alone.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "cannot decipher")) << "a plain file is read as it is";
    ASSERT_NE(remote.GetSettingConfig(), nullptr);
    EXPECT_FALSE(remote.GetSettingConfig()->NoticeEnabled);
    auto commonFile = api->DownloadCommonConfiguration();
    Settle(commonFile);
    ASSERT_EQ(RejectionCode(commonFile), 0);
    EXPECT_TRUE(fs::exists(data / "RemoteConfigCommon.json"));
    // The bytes on disk differ from the plain JSON because deciphering happens on reading, not
    // before storing.
    EXPECT_NE(Engine::ReadWholeFile(data / "RemoteConfigCommon.json").Value(), common) << "stored as received";
    // The name is relative to the service's "Configs" folder, and the copy lands under the same
    // name in the data folder.
    auto qixi = api->DownloadConfig("Qixi.json");
    Settle(qixi);
    std::string text;
    qixi.Then([&](const std::string& value) { text = value; });
    EXPECT_EQ(text, R"({"七夕":1})");
    EXPECT_TRUE(fs::exists(data / "Qixi.json"));

    // A failed download: the stored file and the parse stay.
    Script("GET", "/release/RemoteConfigs/HuaWei/RemoteConfig.json", 500, "<html>oops</html>");
    // TranslateException cannot read the HTML as an error object, so the code stays at its initial
    // -1 instead of becoming 500.
    auto failed = api->DownloadConfiguration();
    Settle(failed);
    EXPECT_EQ(RejectionCode(failed), -1) << "an error body that is not the service's JSON";
    ASSERT_NE(remote.GetSettingConfig(), nullptr);
    EXPECT_FALSE(remote.GetSettingConfig()->NoticeEnabled);
    EXPECT_EQ(Engine::ReadWholeFile(data / "RemoteConfig.json").Value(), R"({"Settings":{"NoticeEnabled":false}})");
    server->ClearFaults();

    // This file really exists one level above the data folder, giving the climbing paths below a
    // real target.
    Write(folder.Path() / "secret.json", "{}");
    // The paths climb directly, start at the root, climb after a harmless first piece, or name no
    // file at all.
    for (const char* path : {"../secret.json", "/etc/passwd", "a/../../secret.json", "..", ""}) {
        auto outside = api->DownloadConfig(path);
        Settle(outside);
        EXPECT_NE(RejectionCode(outside), 0) << path;
    }
    // The path resolves to secret.json.tmp beside the target, so a write begun outside the data
    // folder would also show.
    EXPECT_FALSE(fs::exists(folder.Path() / "data" / ".." / "secret.json.tmp"));
    for (const char* route : {"/release/..%2Fsettings.json", "/release/Configs/..%2F..%2Fservice%2Fsettings.json",
                              "/nothing/Configs/Qixi.json", "/release/Configs/.hidden"}) {
        // Requests go out through a bare HTTPS client, so the service's own path check is tested
        // without the client's check in front of it. %2F is an encoded slash: it hides a climb
        // inside what looks like one segment.
        httplib::SSLClient client("127.0.0.1", server->Port());
        client.set_ca_cert_path(server->CaFile().string());
        auto reply = client.Get((std::string(Publisher::Layout::kConfigurationPrefix) + route).c_str());
        // The result is empty when no reply arrived, so it must be tested before the status is
        // read.
        ASSERT_TRUE(reply) << route;
        EXPECT_EQ(reply->status, 404) << route;
    }
}

// First redeems a seeded code against the real store, then feeds scripted replies to the reader.
// The order matters, since the scripted route would hide the service's own answers.
TEST_F(CloudArchiveApiTest, RedeemCodesCountOncePerAccountAndAreNeverLogged) {
    Publisher::SeedRedeemCode code{"SPRING2026", {{"108001002", 5}, {"108001002", 3}, {"108002001", 1}}};
    ASSERT_TRUE(server->SeedRedeem(code));
    Engine::Testing::LogCapture log;
    auto first = api->ExchangeReward("SPRING2026");
    Settle(first);
    std::vector<TK::GameBase::ItemData> rewards;
    first.Then([&](const std::vector<TK::GameBase::ItemData>& value) { rewards = value; });
    // Fatal on purpose: the lines below index both entries. Three seeded rewards become two, in
    // the order in which their ids first appear.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].ItemId, 108001002);
    EXPECT_EQ(rewards[0].Num, 8) << "equal ids merge: 5 + 3";
    EXPECT_EQ(rewards[1].ItemId, 108002001);
    auto second = api->ExchangeReward("SPRING2026");
    Settle(second);
    EXPECT_EQ(RejectionCode(second), 40402);
    EXPECT_EQ(RejectionMessage(second), "兑换码已使用");
    auto unknown = api->ExchangeReward("NOSUCHCODE");
    Settle(unknown);
    EXPECT_EQ(RejectionCode(unknown), 40401);
    // The log keeps the first two letters and masks the rest, which still shows that the call was
    // logged.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "\"code\":\"SP***\""));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("SPRING2026"), std::string::npos) << line.message;
    // The service keeps only the code's hash: a copy of its store gives away no voucher.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "service")) {
        if (!entry.is_regular_file()) continue;
        const auto text = Engine::ReadWholeFile(entry.path());
        if (text) {
            EXPECT_EQ(text.Value().find("SPRING2026"), std::string::npos) << entry.path();
        }
    }

    struct Case {
        const char* Reply;
        int Code;
        std::size_t Count;
    };
    // The code must be a string holding a whole number: "12" and "-5" reject with 12 and -5, while
    // the number 0 and "1a" are malformed (-1). "message" and a non-null "body" are required even
    // on success. A "body" that is a string yields no rewards, but a list entry with a numeric
    // "propId" or a string "count" fails the whole reply.
    const Case cases[] = {
        {R"({"code":"0","message":"ok","body":"x"})", 0, 0},
        {R"({"code":"12","message":"过期","body":[]})", 12, 0},
        {R"({"code":"-5","message":"m","body":[]})", -5, 0},
        {R"({"code":0,"message":"ok","body":[]})", -1, 0},
        {R"({"code":"1a","message":"ok","body":[]})", -1, 0},
        {R"({"code":"0","message":"ok"})", -1, 0},
        {R"({"code":"0","message":"ok","body":null})", -1, 0},
        {R"({"code":"0","body":[]})", -1, 0},
        {R"({"code":"0","message":"ok","body":[{"propId":108001002,"count":1}]})", -1, 0},
        {R"({"code":"0","message":"ok","body":[{"propId":"108001002","count":"1"}]})", -1, 0},
        {R"({"code":"0","message":"ok","body":[{"propId":"108001002","count":2}]})", 0, 1},
    };
    for (const Case& c : cases) {
        // The HTTP status is 200 throughout, so each rejection comes from reading the body.
        Script("POST", "/api/v1/user/cdks", 200, c.Reply);
        auto reply = api->ExchangeReward("ANYCODE");
        Settle(reply);
        EXPECT_EQ(RejectionCode(reply), c.Code) << c.Reply;
        // 99 matches no expected size, so a callback that did not run cannot pass for an empty
        // list. The size counts entries, not items: the last row has "count" 2 but expects 1.
        std::size_t count = 99;
        reply.Then([&](const std::vector<TK::GameBase::ItemData>& value) { count = value.size(); });
        if (c.Code == 0) {
            EXPECT_EQ(count, c.Count) << c.Reply;
        }
    }
}

}  // namespace
}  // namespace Brevant::Support

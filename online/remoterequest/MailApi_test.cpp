#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/testing/RemoteConfigFakes.h"
#include "config/RemoteConfig.h"
#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Support {
namespace {

using Defined::Mail;
using MailList = Defined::Interfaces::IMailApi::MailList;
using Testing::RejectionCode;
using Testing::RejectionMessage;

class MailApiTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        api->ConnectChannel(channel, remote, folder.Path() / "data");
        api->ConnectMail(getter, clock);
        platformId = RegisterAccount("13900000001");
        ASSERT_FALSE(platformId.empty());
    }
    void Script(const char* method, const std::string& route, const std::string& body) {
        Publisher::Fault fault;
        fault.Status = 200;
        fault.Body = body;
        server->SetFault(method, route, fault);
    }
    MailList List() {
        auto listed = api->QueryAllMails(100);
        Settle(listed);
        MailList mails;
        listed.Then([&](const MailList& value) { mails = value; });
        return mails;
    }
    static std::shared_ptr<Mail> Local(std::int32_t id) {
        auto mail = std::make_shared<Mail>();
        mail->Id = id;
        return mail;
    }

    Config::Testing::FakeChannelInfo channel;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeGameVersion version;
    Config::RemoteConfig remote{channel, getter, version};
    std::string platformId;
};

TEST_F(MailApiTest, MailElementsAndReplies) {
    const std::string whole =
        R"("title":"t","content":"c","sender":"s","read":0,"award":0,"expiredTime":1767312000000,"startTime":1767225600000)";
    struct Case {
        std::string Element;
        bool Kept;
        std::size_t Rewards;
    };
    const std::vector<Case> cases = {
        {R"({"id":1,)" + whole + R"(,"props":"[{\"propId\":\"108001002\",\"count\":30}]"})", true, 1},
        {R"({"id":2,)" + whole + R"(,"props":[{"propId":"108001002","count":30}]})", true, 0},
        {R"({"id":3,)" + whole + R"(,"props":""})", true, 0},
        {R"({"id":4,)" + whole + R"(,"props":null})", false, 0},
        {R"({"id":5,)" + whole + R"(,"props":"[{"})", false, 0},
        {R"({"id":6,)" + whole + R"(,"props":"[{\"propId\":108001002,\"count\":1}]"})", false, 0},
        {R"({"id":7,"title":"t","content":"c","sender":"s","read":0,"award":0,"expiredTime":0,"props":""})", false, 0},
        {R"({"id":8,"content":"c","sender":"s","read":0,"award":0,"expiredTime":0,"startTime":0,"props":""})", false, 0},
        {R"({"id":"9",)" + whole + R"(,"props":""})", false, 0},
    };
    std::string mails;
    for (const Case& c : cases) mails += (mails.empty() ? "" : ",") + c.Element;
    Script("GET", "/api/v1/user/mails", R"({"code":0,"message":"ok","body":{"mails":[)" + mails + "]}}");
    const MailList listed = List();
    std::vector<std::int32_t> ids;
    for (const auto& mail : listed) ids.push_back(mail->Id);
    std::vector<std::int32_t> expected;
    for (const Case& c : cases) {
        if (c.Kept) expected.push_back(static_cast<std::int32_t>(&c - cases.data()) + 1);
    }
    EXPECT_EQ(ids, expected);
    for (const auto& mail : listed) {
        EXPECT_EQ(mail->Rewards.size(), cases[static_cast<std::size_t>(mail->Id - 1)].Rewards) << mail->Id;
    }

    // Dates not above 0: expiry tomorrow 00:00, start yesterday 00:00; "read" 2 is unread.
    Script("GET", "/api/v1/user/mails",
           R"({"code":0,"message":"ok","body":{"mails":[{"id":1,"title":"t","content":"c","sender":"s","read":2,)"
           R"("award":1,"expiredTime":0,"startTime":0,"props":""}]}})");
    const MailList dated = List();
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(dated[0]->ExpireDate, clock.Tomorrow());
    EXPECT_EQ(dated[0]->StartDate, clock.Today().AddDays(-1));
    EXPECT_FALSE(dated[0]->HasRead);
    EXPECT_TRUE(dated[0]->HasClaimed);

    struct Reply {
        const char* Body;
        int Code;
        std::size_t Count;
    };
    const Reply replies[] = {
        {R"({"code":401,"message":"登录失效","body":null})", 401, 0},
        {R"({"code":"0","message":"ok","body":{"mails":[]}})", -1, 0},
        {R"({"code":0,"message":"ok"})", -1, 0},
        {R"({"code":0,"message":"ok","body":{}})", -1, 0},
        {R"({"code":0,"message":"ok","body":{"mails":null}})", 0, 0},
        {R"({"code":0,"body":{"mails":[]}})", -1, 0},
    };
    for (const Reply& r : replies) {
        Script("GET", "/api/v1/user/mails", r.Body);
        auto listedAgain = api->QueryAllMails(100);
        Settle(listedAgain);
        EXPECT_EQ(RejectionCode(listedAgain), r.Code) << r.Body;
        if (r.Code == 401) {
            EXPECT_EQ(RejectionMessage(listedAgain), "登录失效");
        }
    }
}

// Three mails are marked through one path ending in their ids joined with "-"; a mark of a
// mail that already has the flag sends nothing; a 500 leaves the flags unchanged.
TEST_F(MailApiTest, MarksGoToTheIdPathAndSetFlagsOnlyWhenAccepted) {
    Engine::Testing::LogCapture log;
    Script("PUT", "/api/v1/user/mails/12-15-16", R"({"code":0,"message":"ok"})");
    const MailList three = {Local(12), Local(15), Local(16)};
    auto marked = api->MarkMailAsRead(three);
    Settle(marked);
    ASSERT_EQ(RejectionCode(marked), 0);
    for (const auto& mail : three) EXPECT_TRUE(mail->HasRead);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "/mail/api/v1/user/mails/12-15-16"));

    const auto requests = server->RequestCount();
    auto again = api->MarkMailAsRead(three[0]);
    Settle(again);
    EXPECT_EQ(RejectionCode(again), 0);
    EXPECT_EQ(server->RequestCount(), requests) << "already read: nothing sent";
    auto none = api->MarkMailAsClaimed(MailList{});
    Settle(none);
    EXPECT_EQ(server->RequestCount(), requests);

    Publisher::Fault failure;
    failure.Status = 500;
    failure.Body = R"({"code":500,"message":"busy"})";
    server->SetFault("PUT", "/api/v1/user/mails/12-15-16", failure);
    auto refused = api->MarkMailAsClaimed(three);
    Settle(refused);
    EXPECT_EQ(RejectionCode(refused), 500);
    for (const auto& mail : three) EXPECT_FALSE(mail->HasClaimed);
    Script("PUT", "/api/v1/user/mails/12-15-16", R"({"code":500,"message":"busy"})");
    auto refusedInBody = api->MarkMailAsClaimed(three);
    Settle(refusedInBody);
    EXPECT_EQ(RejectionCode(refusedInBody), 500);
    for (const auto& mail : three) EXPECT_FALSE(mail->HasClaimed);
}

// Over the service: mails are listed, marked, claimed and deleted, and a later list shows the
// flags; another account's mail ids are refused whole; ended notices are left out.
// Each call's info line is the one of the client's table: the file's own URL for the
// configuration downloads, the query values that go with the archive and notice calls, the
// mark calls as one "UpdateMailState" line with their kind and body.
TEST_F(MailApiTest, InfoLinesFollowTheTable) {
    auto sent = server->SendMail(platformId, Publisher::SeedMail{"通知", "维护", "运营", "[]", 3});
    ASSERT_TRUE(sent);
    MailList mails = List();
    ASSERT_EQ(mails.size(), 1u);
    const std::string origin = server->Origin();
    const std::string mail = origin + Publisher::Layout::kMailPrefix + "/api/v1/user/mails/" + std::to_string(*sent);
    const std::string files = origin + Publisher::Layout::kConfigurationPrefix + "/release";
    Engine::Testing::LogCapture log;
    const auto run = [&](auto promise) { Settle(promise); };
    run(api->MarkMailAsRead(mails));
    run(api->MarkMailAsClaimed(mails));
    run(api->QueryNotices());
    run(api->DownloadArchive());
    run(api->DownloadConfiguration());
    run(api->DownloadCommonConfiguration());
    run(api->DownloadConfig("Qixi.json"));
    const std::string lines[] = {
        "[RequestApi]UpdateMailState url=" + mail + R"(, type=MarkAsRead, body = {"gameId":"vosk","channel":"HuaWei","read":1})",
        "[RequestApi]UpdateMailState url=" + mail + R"(, type=MarkAsClaimed, body = {"gameId":"vosk","channel":"HuaWei","award":1})",
        "[RequestApi]QueryNotices url=" + origin + Publisher::Layout::kNoticePrefix +
            "/api/v1/notices, gameId=vosk, channel=HuaWei,version=1.0.0, userId=" + platformId,
        "[RequestApi]DownloadArchive url=" + origin + Publisher::Layout::kArchivePrefix +
            "/api/v1/archives, appName=vosk,platformId=" + platformId,
        "[RequestApi]DownloadConfiguration url=" + files + "/RemoteConfigs/HuaWei/RemoteConfig.json",
        "[RequestApi]DownloadConfiguration url=" + files + "/RemoteConfigs/RemoteConfigCommon.json",
        "[RequestApi]DownloadConfig url=" + files + "/Configs/Qixi.json",
    };
    std::vector<std::string> infos;
    for (const auto& line : log.Lines()) {
        // After the logger's time stamp.
        const std::size_t at = line.message.find("[RequestApi]");
        if (line.level == Engine::LogLevel::Info && at != std::string::npos) infos.push_back(line.message.substr(at));
    }
    ASSERT_EQ(infos.size(), std::size(lines));
    for (std::size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(infos[i], lines[i]);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(session.StarToken().substr(7)), std::string::npos) << line.message;
    }
}

TEST_F(MailApiTest, MailsAndNoticesOverTheService) {
    Publisher::SeedMail gift{"礼物", "送你金币", "运营", R"([{"propId":"108001002","count":100}])", 7};
    auto first = server->SendMail(platformId, gift);
    auto second = server->SendMail(platformId, Publisher::SeedMail{"通知", "维护", "运营", "[]", 3});
    ASSERT_TRUE(first && second);
    MailList mails = List();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0]->Rewards.size(), 1u);
    EXPECT_FALSE(mails[0]->HasRead);

    auto fresh = api->QueryNewMails();
    Settle(fresh);
    std::size_t newCount = 99;
    fresh.Then([&](const MailList& value) { newCount = value.size(); });
    EXPECT_EQ(newCount, 0u) << "both were fetched already";
    auto third = server->SendMail(platformId, Publisher::SeedMail{"新", "x", "运营", "[]", 3});
    fresh = api->QueryNewMails();
    Settle(fresh);
    fresh.Then([&](const MailList& value) { newCount = value.size(); });
    EXPECT_EQ(newCount, 1u);

    auto read = api->MarkMailAsRead(mails);
    Settle(read);
    auto claimed = api->MarkMailAsClaimed(mails[0]);
    Settle(claimed);
    ASSERT_EQ(RejectionCode(claimed), 0);
    EXPECT_EQ(server->MailFlags(*first), std::make_pair(1, 1));
    MailList later = List();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_TRUE(later[0]->HasRead && later[0]->HasClaimed);
    EXPECT_TRUE(later[1]->HasRead && !later[1]->HasClaimed);

    // Another account cannot touch these ids.
    const std::string mine = session.HalvoUserId();
    RegisterAccount("13900000002");
    auto foreign = api->MarkMailAsClaimed(later[1]);
    Settle(foreign);
    EXPECT_EQ(RejectionCode(foreign), 40301);
    auto foreignDelete = api->DeleteMail(later[1]);
    Settle(foreignDelete);
    EXPECT_EQ(RejectionCode(foreignDelete), 40301);
    EXPECT_EQ(server->MailFlags(*second), std::make_pair(1, 0));
    auto back = api->LoginByPhone("13900000001", "secret-pass-1");
    Settle(back);

    auto removed = api->DeleteMails(MailList{later[0], later[2]});
    Settle(removed);
    EXPECT_EQ(RejectionCode(removed), 0);
    EXPECT_EQ(List().size(), 1u);

    const std::int64_t now = server->NowMs();
    ASSERT_TRUE(server->AddNotice(Publisher::SeedNotice{"维护公告", 3, now - 86'400'000, now + 86'400'000}));
    ASSERT_TRUE(server->AddNotice(Publisher::SeedNotice{"旧公告", 9, now - 2 * 86'400'000, now - 86'400'000}));
    auto notices = api->QueryNotices();
    Settle(notices);
    std::vector<Defined::Notice> shown;
    notices.Then([&](const std::vector<Defined::Notice>& value) { shown = value; });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Content, "维护公告");
    EXPECT_EQ(shown[0].Order, 3);
    (void)mine;
}

TEST_F(MailApiTest, NoticeRepliesReadStrictly) {
    struct Case {
        const char* Body;
        int Code;
    };
    const Case cases[] = {
        {R"({"code":0,"message":"ok","body":{"notices":[{"notice":"a","orderId":1,"startTime":1767225600000,"endTime":1767312000000}]}})", 0},
        {R"({"code":0,"message":"ok","body":{"notices":[{"notice":"a","orderId":1,"startTime":1767225600000,"endTime":0}]}})", -1},
        {R"({"code":0,"message":"ok","body":{"notices":[{"notice":"a","orderId":1,"startTime":12,"endTime":1767312000000}]}})", -1},
        {R"({"code":0,"message":"ok","body":{"notices":[{"orderId":1,"startTime":1767225600000,"endTime":1767312000000}]}})", -1},
        {R"({"code":0,"message":"ok","body":{"notices":null}})", -1},
        {R"({"code":0,"message":"ok","body":{}})", -1},
        {R"({"code":7,"message":"停服","body":{"notices":[]}})", 7},
    };
    for (const Case& c : cases) {
        Script("GET", "/api/v1/notices", c.Body);
        auto notices = api->QueryNotices();
        Settle(notices);
        EXPECT_EQ(RejectionCode(notices), c.Code) << c.Body;
    }
}

}  // namespace
}  // namespace Brevant::Support

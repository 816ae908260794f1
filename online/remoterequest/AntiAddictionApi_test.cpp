/*
 * Runs the client's real-name and heartbeat calls against a running test service and checks the
 * rejection codes and, for the real-name calls, what the session then holds. Two tests put
 * scripted bodies on a route to pin down how replies are read; the third relies on the service's
 * own answers. A call is settled before its result is read. Before a query the age is set to 18, a
 * value no expected answer carries, so a stored result can be told from an untouched session.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/AtomicFile.h"

namespace Brevant::Support {
namespace {

using Testing::RejectionCode;
using Testing::RejectionMessage;

// Characters 7 to 14 are the birth date and the last one is the check character. Here the weighted
// sum of the first 17 digits is 99, and 99 mod 11 = 0 calls for 1; the next number gives 90,
// remainder 2, hence X. Birthdays on 1 January keep the ages steady through a calendar year: 20,
// 15 and 30 belong to a clock in 2026.
constexpr const char* kAdult20 = "110105200601011231";  // born 2006-01-01
constexpr const char* kMinor15 = "11010520110101123X";  // born 2011-01-01
constexpr const char* kAdult30 = "110105199601011236";  // born 1996-01-01

// Hears the client's real-name hooks, with the age the session holds at that moment.
class RecordingListener final : public RemoteRequest::IUserApiListener {
public:
    // Keeps a reference, so the session must outlive the listener. Reading the age inside the hook
    // shows whether it was stored before the hook ran.
    explicit RecordingListener(Channel::SessionData& session) : session_(session) {}
    void OnUserLogin(const std::string&) override { events.push_back("login"); }
    void OnRealNameAuth() override { events.push_back("realName age=" + std::to_string(session_.Age())); }
    void OnRealNameAuth3rdParty() override { events.push_back("partner age=" + std::to_string(session_.Age())); }
    std::vector<std::string> events;

private:
    Channel::SessionData& session_;
};

class AntiAddictionApiTest : public Testing::OnlineFixture {
protected:
    // Registration leaves a valid account token in the session, which the heartbeat call needs.
    void SetUp() override { platformId = RegisterAccount("13700000001"); }

    // The service answers `route` of `prefix` with this body (status 200).
    void Script(const char* method, const std::string& route, const std::string& body) {
        Publisher::Fault fault;
        fault.Status = 200;
        fault.Body = body;
        server->SetFault(method, route, fault);
    }

    std::string platformId;
};

// The anti-addiction query's status table, read from the JSON text held in "Msg".
TEST_F(AntiAddictionApiTest, QueryStatusesAndStrictReading) {
    struct Case {
        std::string Body;
        int Code;  // 0: resolves
        const char* Message;
    };
    // Builds a "Msg" member whose value is a string holding escaped JSON. The status is spliced in
    // raw: "1" gives the inner text {"data":{"result":{"status":1}}}, while an escaped quoted 0
    // makes the inner status a string.
    const auto msg = [](const std::string& status) {
        return std::string(R"("Msg":"{\"data\":{\"result\":{\"status\":)") + status + R"(}}}")";
    };
    // The last five rows break the shape rather than the status: no "Msg", "Msg" as an object
    // instead of a string, no "Name", a string status, and no "result". They end in -1 with the
    // unknown-error text, not in the -2 of an unconfirmed identity.
    const std::vector<Case> cases = {
        {"{" + msg("0") + R"(,"Name":"王小明","IdNum":")" + kAdult20 + R"("})", 0, ""},
        {"{" + msg("1") + R"(,"Name":"","IdNum":""})", -1, "认证中，请重试"},
        {"{" + msg("2") + R"(,"Name":"","IdNum":""})", -2, "未查到实名认证结果"},
        {"{" + msg("7") + R"(,"Name":"","IdNum":""})", -2, "未查到实名认证结果"},
        {R"({"Name":"","IdNum":""})", -1, "未知错误"},
        {R"({"Msg":{"data":{"result":{"status":0}}},"Name":"","IdNum":""})", -1, "未知错误"},
        {"{" + msg("0") + R"(,"IdNum":""})", -1, "未知错误"},
        {"{" + msg(R"(\"0\")") + R"(,"Name":"","IdNum":""})", -1, "未知错误"},
        {R"({"Msg":"{\"data\":{}}","Name":"","IdNum":""})", -1, "未知错误"},
    };
    for (const Case& c : cases) {
        Script("GET", "/api/v1/authentication", c.Body);
        session.SetAge(18);
        auto query = api->QueryRealNameAuth();
        Settle(query);
        EXPECT_EQ(RejectionCode(query), c.Code) << c.Body;
        if (c.Code != 0) {
            EXPECT_EQ(RejectionMessage(query), c.Message) << c.Body;
            // Only the age is compared here, because the first row has already left a name and ID
            // number in the session.
            EXPECT_EQ(session.Age(), 18) << "a failed query stores nothing: " << c.Body;
        } else {
            EXPECT_EQ(session.RealName(), "王小明");
            EXPECT_EQ(session.IdCardNo(), kAdult20);
            // The reply carries no age, so 20 has to come from the birth date in the ID number.
            EXPECT_EQ(session.Age(), 20);
        }
    }
}

// "code" is judged before "obj" is demanded: "5" without "obj" is a refusal (-3), but "0" without
// it is a malformed reply (-1). A null "obj" or an "authed" that is anything but true is also a
// refusal, even the string "true". A missing "authed", or an age that is absent or a string, is
// malformed.
TEST_F(AntiAddictionApiTest, PartnerStatusReplies) {
    struct Case {
        const char* Body;
        int Code;
    };
    const Case cases[] = {
        {R"({"code":"0","obj":{"authed":true,"age":21}})", 0},
        {R"({"code":"0","obj":null})", -3},
        {R"({"code":"0","obj":{"authed":false,"age":21}})", -3},
        {R"({"code":"0","obj":{"authed":"true","age":21}})", -3},
        {R"({"code":"1","obj":{"authed":true,"age":21}})", -3},
        {R"({"code":"5"})", -3},
        {R"({"code":0,"obj":{"authed":true,"age":21}})", -1},
        {R"({"code":"0"})", -1},
        {R"({"code":"0","obj":{"age":21}})", -1},
        {R"({"code":"0","obj":{"authed":true}})", -1},
        {R"({"code":"0","obj":{"authed":true,"age":"21"}})", -1},
    };
    for (const Case& c : cases) {
        Script("POST", "/tamber/notoken/realname/auth/status", c.Body);
        session.SetAge(18);
        auto status = api->QueryRealNameAuth3rdParty();
        Settle(status);
        EXPECT_EQ(RejectionCode(status), c.Code) << c.Body;
        if (c.Code == -3) {
            EXPECT_EQ(RejectionMessage(status), "第三方查询实名认证失败") << c.Body;
        }
        // Here the age is taken from the reply itself; any failure leaves the 18.
        EXPECT_EQ(session.Age(), c.Code == 0 ? 21 : 18) << c.Body;
    }
    // The service's 1002 is not passed on: the caller gets the fixed -3. The ID number is still
    // empty at the end because the resolved status query above stored only an age.
    Script("POST", "/tamber/notoken/realname/auth", R"({"code":"1002","message":"no"})");
    auto submit = api->RealNameAuth3rdParty("李四", kAdult30);
    Settle(submit);
    EXPECT_EQ(RejectionCode(submit), -3);
    EXPECT_EQ(RejectionMessage(submit), "第三方实名认证失败");
    EXPECT_TRUE(session.IdCardNo().empty()) << "a refused submission stores nothing";
}

// Over the real service: nothing stored yet gives -2; a confirmed submission stores the
// submitted identity before the listener's re-check, which so sees the new age; a number of the
// wrong form is not confirmed; identities are enciphered at rest and never logged.
TEST_F(AntiAddictionApiTest, SubmissionsOverTheServiceStoreBeforeTheListenerHears) {
    // Capturing starts before the first call so that the scan at the end covers the whole
    // exchange.
    Engine::Testing::LogCapture log;
    RecordingListener listener(session);
    api->AddListener(listener);

    auto none = api->QueryRealNameAuth();
    Settle(none);
    EXPECT_EQ(RejectionCode(none), -2);

    // This is kAdult20 with its last character changed from 1 to 2, so only the check character is
    // wrong.
    auto badForm = api->RealNameAuth("张三", "110105200601011232");
    Settle(badForm);
    EXPECT_EQ(RejectionCode(badForm), -2);
    EXPECT_TRUE(listener.events.empty()) << "a failed submission does not call the listener";

    std::string seenByCaller;
    auto minor = api->RealNameAuth("张三", kMinor15);
    // Attached before settling, so the callback runs as the promise resolves and records the age a
    // caller would see at that moment.
    minor.Then([&] { seenByCaller = "caller age=" + std::to_string(session.Age()); });
    Settle(minor);
    ASSERT_EQ(RejectionCode(minor), 0);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0], "realName age=15") << "the re-check reads the submitted age";
    EXPECT_EQ(seenByCaller, "caller age=15");
    EXPECT_EQ(session.RealName(), "张三");

    // Overwrites the stored 15, so finding 15 again proves that the query wrote it.
    session.SetAge(18);
    auto query = api->QueryRealNameAuth();
    Settle(query);
    EXPECT_EQ(RejectionCode(query), 0);
    EXPECT_EQ(session.IdCardNo(), kMinor15);
    EXPECT_EQ(session.Age(), 15);

    auto partner = api->RealNameAuth3rdParty("李四", kAdult30);
    Settle(partner);
    ASSERT_EQ(RejectionCode(partner), 0);
    EXPECT_EQ(listener.events.back(), "partner age=30");
    session.SetAge(18);
    auto partnerStatus = api->QueryRealNameAuth3rdParty();
    Settle(partnerStatus);
    EXPECT_EQ(RejectionCode(partnerStatus), 0);
    EXPECT_EQ(session.Age(), 30);

    auto beat = api->StartHeartBeat();
    Settle(beat);
    float minutes = 0;
    // Then on a settled promise runs its callback at once; the next line depends on that, and the
    // initial 0 exposes a callback that never ran.
    beat.Then([&](float value) { minutes = value; });
    EXPECT_EQ(minutes, 1.0f);

    // The service checks the client secret and the token.
    auto wrongSecretConfig = Settings();
    // The second client shares the bus, session and queue, leaving the secret as the difference
    // that causes the 401.
    wrongSecretConfig.ClientSecret = std::string(32, 'a');
    RemoteRequest::ServerConfigProd wrongConfig(wrongSecretConfig);
    RemoteRequest::RequestApi wrongApi(wrongConfig, bus, session, queue, RemoteRequest::PublisherHttpOptions(wrongSecretConfig));
    auto refused = wrongApi.QueryRealNameAuth3rdParty();
    Settle(refused);
    EXPECT_EQ(RejectionCode(refused), 401);
    // This replaces the token in the shared session, so it comes after the calls that need the
    // valid one.
    ASSERT_TRUE(session.SetAccountToken(std::string(64, 'b')));
    auto badBeat = api->StartHeartBeat();
    Settle(badBeat);
    EXPECT_EQ(RejectionCode(badBeat), 401);

    // Both submitted identities and both client secrets, the wrong one included, are searched for
    // in the service's files and in the log.
    const std::vector<std::string> identities = {"张三", "李四", kMinor15, kAdult30, wrongSecretConfig.ClientSecret,
                                                 server->Settings().ClientSecret};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "service")) {
        if (!entry.is_regular_file() || entry.path().filename() == "settings.json") continue;
        const auto text = Engine::ReadWholeFile(entry.path());
        if (!text) continue;
        for (const std::string& secret : identities) {
            EXPECT_EQ(text.Value().find(secret), std::string::npos) << entry.path() << " holds " << secret;
        }
    }
    for (const auto& line : log.Lines()) {
        for (const std::string& secret : identities) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace Brevant::Support

/*
 * Checks the client in two ways: the helpers (error translation, body writing, URLs, settings) on
 * their own, and the calls against the fixture's server. A test that needs a login first registers
 * an account, which fills the shared `session`. It then makes a call, waits with Settle and reads
 * the settled promise through Then or the Rejection helpers. Bad replies are planted with SetFault
 * and stay until they are replaced or cleared. The `order` list records who heard of a login, and
 * in which sequence.
 */
#include "online/remoterequest/RequestApi.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/remoterequest/HalvoRequestException.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/Json.h"
#include "platform/net/HttpRequestError.h"
#include "platform/net/UrlPath.h"

namespace Brevant::Support::RemoteRequest {
namespace {

using Engine::LogLevel;
using Support::Testing::OnlineFixture;
using Support::Testing::RejectionCode;
using Support::Testing::RejectionMessage;

// Packs the status and body the way a failed HTTP call carries them, as an exception pointer, so
// translation runs without a server. The fixed text "status" appears in none of the expected
// messages: those come from the body or from the client's own texts.
HalvoRequestException TranslateStatus(int status, std::string body) {
    Engine::HttpResponse response;
    response.Status = status;
    response.Body = std::move(body);
    return TranslateException(std::make_exception_ptr(
        Engine::HttpRequestError(Engine::HttpError{Engine::HttpErrorKind::Status, "status"}, response)));
}

// A code the client knows replaces the server's text: 10002 with "whatever" gives the
// wrong-password text. An unknown code such as 5 keeps the server's "x". In a JSON object a
// missing code reads as 0 and a missing message as empty. A body that is no such object, or whose
// code is the string "5", gives -1 whatever the HTTP status was.
TEST(TranslateExceptionTest, ErrorBodiesBecomeCodesAndTexts) {
    struct Case {
        int status;
        const char* body;
        int code;
        const char* message;
        // Expected number of warning lines: one when the body reads as an error object, two when
        // it does not.
        std::size_t warnings;
    } cases[] = {
        {400, R"({"code":10002,"message":"whatever"})", 10002, "手机号或密码错误", 1},
        {400, R"({"code":10001,"message":"x"})", 10001, "用户已存在", 1},
        {401, R"({"code":-1001,"message":"x"})", -1001, "RefreshToken不合法", 1},
        {400, R"({"code":5,"message":"x"})", 5, "x", 1},
        {400, R"({"message":"only a message"})", 0, "only a message", 1},
        {400, R"({})", 0, "", 1},
        {500, "<html><body>Internal Server Error</body></html>", -1, "未知错误", 2},
        {502, "", -1, "未知错误", 2},
        {400, R"({"code":"5","message":"x"})", -1, "未知错误", 2},
        {400, R"([1,2])", -1, "未知错误", 2},
    };
    for (const Case& c : cases) {
        // One capture per row, so the warnings of one case do not count towards the next.
        Engine::Testing::LogCapture log;
        const HalvoRequestException e = TranslateStatus(c.status, c.body);
        EXPECT_EQ(e.Code(), c.code) << c.body;
        EXPECT_STREQ(e.what(), c.message) << c.body;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.body;
        // The logged code is the translated one: the 500 page with HTML logs code=-1, not 500.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[RequestApi]请求失败:code=" + std::to_string(c.code) + ",msg="));
    }
    // An exception that is no HTTP error, here a plain runtime_error, also ends as -1.
    Engine::Testing::LogCapture log;
    EXPECT_EQ(TranslateException(std::make_exception_ptr(std::runtime_error("reader"))).Code(), -1);
    EXPECT_EQ(HalvoRequestException(3, "m").ToString(), "[HalvoRequestException 3 / m]");
    EXPECT_EQ((RequestError{7, "m"}).ToString(), "[code=7, message=m]");
}

TEST(RequestBodyTest, RawUnicodeKeepsUtf8AndEscapesQuotes) {
    Engine::Json body = Engine::Json::object();
    body["name"] = "张三";
    body["note"] = "say \"hi\"";
    EXPECT_EQ(WriteBody(body, BodyMode::RawUnicode).Value(), "{\"name\":\"张三\",\"note\":\"say \\\"hi\\\"\"}");
    EXPECT_EQ(WriteBody(body, BodyMode::Escaped).Value(), "{\"name\":\"\\u5f20\\u4e09\",\"note\":\"say \\\"hi\\\"\"}");
}

// One settings object feeds both sets, so a difference between their URLs can come from the set
// alone. Account and Configuration are the two services given a base here; the rest stay empty.
TEST(ServerConfigTest, UrlsFollowTheSettings) {
    OnlineSettings settings;
    settings.Account = "https://accounts.example/prefix";
    settings.Configuration = "https://cdn.example";
    const ServerConfigProd prod(settings);
    const ServerConfigDev dev(settings);
    EXPECT_EQ(prod.GetQueryTimeUrl(), "https://accounts.example/prefix/api/v1/time");
    // The placeholder is still in the URL at this stage; the call that uses it puts the id in.
    EXPECT_EQ(prod.GetQueryBlockStatusUrl(), "https://accounts.example/prefix/api/v1/app-users/[replace_userId]/block");
    EXPECT_EQ(prod.GetDownloadConfigurationUrl(), "https://cdn.example/release");
    EXPECT_EQ(prod.GetConfigBaseUrl(), "https://cdn.example/release/Configs");
    EXPECT_EQ(dev.GetDownloadConfigurationUrl(), "https://cdn.example/dev");
    EXPECT_EQ(dev.GetConfigBaseUrl(), "https://cdn.example/dev/Configs");
    EXPECT_EQ(prod.AppId(), "vosk");
    // A service the settings do not name has no URL: its calls reject unsent.
    EXPECT_EQ(prod.GetQueryNoticeUrl(), "");
    // A phone number is one path segment whatever it holds.
    EXPECT_EQ(Engine::ReplacePathPlaceholder(prod.GetResetPasswordUrl(), "[replace_phoneNo]", "../../admin").value(),
              "https://accounts.example/prefix/api/v1/halvo-users/..%2F..%2Fadmin/change-password");
}

TEST(OnlineSettingsTest, MalformedMembersAreNamedNotShown) {
    // The account URL loses its trailing slash, since the endpoint paths begin with one and
    // joining would otherwise give two. A relative caFile is resolved against the folder passed as
    // second argument: "ca.pem" with "/data" gives "/data/ca.pem".
    auto good = OnlineSettings::Parse(R"({"account":"https://127.0.0.1:4443/account/","caFile":"ca.pem",
        "clientSecret":"0123456789abcdef0123456789abcdef","requestTimeoutMs":500})", "/data");
    ASSERT_TRUE(good) << good.ErrorText();
    EXPECT_EQ(good->Account, "https://127.0.0.1:4443/account");
    EXPECT_EQ(good->CaFile, std::filesystem::path("/data/ca.pem"));
    EXPECT_EQ(good->RequestTimeout.count(), 500);
    EXPECT_FALSE(good->NamesNoServer());
    // An empty object is valid input: it parses, and the result names no server.
    EXPECT_TRUE(OnlineSettings::Parse("{}")->NamesNoServer());
    // One broken rule per row: no https, a user and password in the URL, a ".." segment, a query,
    // upper-case hex digits, a number given as a string, and an unknown member.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"account":"http://plain.example"})", "account"},
        {R"({"account":"https://user:pw@host"})", "account"},
        {R"({"mail":"https://host/a/../b"})", "mail"},
        {R"({"notice":"https://host?x=1"})", "notice"},
        {R"({"clientSecret":"ABCDEF0123456789abcdef0123456789"})", "clientSecret"},
        {R"({"requestTimeoutMs":"10"})", "requestTimeoutMs"},
        {R"({"bogus":1})", "bogus"},
    };
    for (const auto& [text, name] : bad) {
        auto parsed = OnlineSettings::Parse(text);
        ASSERT_FALSE(parsed) << text;
        // The error must name the member so that its reader can find it, but must not repeat the
        // value, which may be a secret.
        EXPECT_NE(parsed.ErrorText().find(name), std::string::npos) << parsed.ErrorText();
        EXPECT_EQ(parsed.ErrorText().find("ABCDEF"), std::string::npos);
    }
}

// Writes logins into the list it shares with the signal handler, so one vector shows their
// relative order. It keeps a reference, so the list has to outlive it. The real-name hooks record
// nothing.
class Listener final : public IUserApiListener {
public:
    explicit Listener(std::vector<std::string>& order) : order_(order) {}
    void OnUserLogin(const std::string& userId) override { order_.push_back("listener " + userId); }
    void OnRealNameAuth() override {}
    void OnRealNameAuth3rdParty() override {}

private:
    std::vector<std::string>& order_;
};

class RequestApiTest : public OnlineFixture {
protected:
    RequestApiTest() {
        // A failed login shows up as "signal false " with nothing after the space, because its
        // signal carries an empty user id.
        token = bus.Subscribe<Channel::Signals::OnHalvoLoginSignal>([this](const Channel::Signals::OnHalvoLoginSignal& s) {
            order.push_back(std::string("signal ") + (s.Success ? "true " : "false ") + s.UserId);
        });
    }
    // Declared before the token, so it is destroyed after it; the handler behind the token writes
    // here.
    std::vector<std::string> order;
    Engine::SignalToken token;
};

// One account from registration to removal. The steps build on each other: the later logins need
// the password set by the reset, and the last check needs the account to be gone.
TEST_F(RequestApiTest, AccountLifeOverHttps) {
    Listener listener(order);
    api->AddListener(listener);
    const std::string id = RegisterAccount("13800000001");
    // The server makes the id from 16 random bytes written in hex, hence 32 characters.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(order, (std::vector<std::string>{"listener " + id, "signal true " + id}));
    EXPECT_TRUE(session.IsLogin());
    EXPECT_EQ(session.HalvoUserId(), id);
    EXPECT_EQ(session.RefreshTokenRaw().size(), 64u);
    EXPECT_EQ(session.AccessToken().rfind("Bearer ", 0), 0u);

    // The caller's handler runs after the listener, before the signal.
    order.clear();
    // Copied before the call, because a successful login overwrites the session's token.
    const std::string oldRefresh = session.RefreshTokenRaw();
    // The handler is attached before Settle, so its place between listener and signal is the
    // client's doing. Attached afterwards it would come last.
    auto refreshed = api->LoginByRefreshToken();
    refreshed.Then([&](const std::string& value) { order.push_back("caller " + value); });
    Settle(refreshed);
    EXPECT_EQ(order, (std::vector<std::string>{"listener " + id, "caller " + id, "signal true " + id}));
    EXPECT_NE(session.RefreshTokenRaw(), oldRefresh) << "a refresh login rotates the refresh token";

    auto blocked = api->QueryBlockStatus();
    Settle(blocked);
    // Starts as the opposite of the expected answer, so a handler that does not run fails the
    // check too.
    bool isBlocked = true;
    blocked.Then([&](bool b) { isBlocked = b; });
    EXPECT_FALSE(isBlocked);
    // Blocking goes by the short decimal id, not by the 32-character one.
    ASSERT_TRUE(server->SetBlocked(session.HalvoUserIdShort(), true));
    auto blockedNow = api->QueryBlockStatus();
    Settle(blockedNow);
    blockedNow.Then([&](bool b) { isBlocked = b; });
    EXPECT_TRUE(isBlocked);

    // A wrong password, then a reset with a code, then the new password.
    auto wrong = api->LoginByPhone("13800000001", "not-the-password");
    // The number is registered, so it is the password that fails. The server sends 10002 with an
    // English message, and the client shows its own text for that code.
    Settle(wrong);
    EXPECT_EQ(RejectionCode(wrong), 10002);
    EXPECT_EQ(RejectionMessage(wrong), "手机号或密码错误");
    EXPECT_EQ(session.HalvoUserId(), id) << "a failed login leaves the session";
    Settle(api->PhoneVerify("13800000001"));
    // The code counts only after PhoneVerify has stored a request for this number, and using it
    // removes that request. That is why the registration further down asks again.
    auto reset = api->ResetPassword("13800000001", "brand-new-pass", server->Settings().DevelopmentCode);
    Settle(reset);
    EXPECT_TRUE(reset.IsResolved());
    auto again = api->LoginByPhone("13800000001", "brand-new-pass");
    Settle(again);
    EXPECT_TRUE(again.IsResolved());

    // Registering the same number again: 10001.
    Settle(api->PhoneVerify("13800000001"));
    // The server looks for the number before it checks the code, so a taken number gives 10001.
    auto twice = api->RegisterByPhone("13800000001", "another-pass", server->Settings().DevelopmentCode);
    Settle(twice);
    EXPECT_EQ(RejectionCode(twice), 10001);

    // Unregister empties the session's token. This copy is put back below to show that the server
    // has dropped it as well and answers -1001.
    const std::string lastRefresh = session.RefreshTokenRaw();
    auto gone = api->Unregister();
    Settle(gone);
    EXPECT_TRUE(gone.IsResolved());
    EXPECT_EQ(session.RefreshTokenRaw(), "");
    EXPECT_EQ(server->AccountCount(), 0);
    ASSERT_TRUE(session.SetRefreshToken(lastRefresh));
    auto afterwards = api->LoginByRefreshToken();
    Settle(afterwards);
    EXPECT_EQ(RejectionCode(afterwards), -1001);
}

// The first six replies each lack one of the six members. The next two have a member of the wrong
// JSON type. The one with a path as platformId has all six strings and is refused for its value;
// the last is no JSON at all.
TEST_F(RequestApiTest, MalformedLoginRepliesStoreNothing) {
    const std::string id = RegisterAccount("13800000002");
    const std::string refresh = session.RefreshTokenRaw();
    const std::string access = session.AccessToken();
    const char* replies[] = {
        R"({"refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":{"archive":"s","halvo-account":"t"}})",
        R"({"platformId":"p","accessToken":"a","userId":"1","serviceTokens":{"archive":"s","halvo-account":"t"}})",
        R"({"platformId":"p","refreshToken":"r","userId":"1","serviceTokens":{"archive":"s","halvo-account":"t"}})",
        R"({"platformId":"p","refreshToken":"r","accessToken":"a","serviceTokens":{"archive":"s","halvo-account":"t"}})",
        R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":{"halvo-account":"t"}})",
        R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":{"archive":"s"}})",
        R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":1,"serviceTokens":{"archive":"s","halvo-account":"t"}})",
        R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":null})",
        R"({"platformId":"../../etc/passwd","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":{"archive":"s","halvo-account":"t"}})",
        "not json",
    };
    for (const char* reply : replies) {
        // Status 200 makes the reading of the body the thing that fails, not the HTTP status.
        server->SetFault("POST", "/api/v1/refresh-tokens", Publisher::Fault{200, reply});
        order.clear();
        auto login = api->LoginByRefreshToken();
        Settle(login);
        EXPECT_EQ(RejectionCode(login), -1) << reply;
        EXPECT_EQ(RejectionMessage(login), "未知错误");
        // No listener is added in this test, so the failure signal is the single entry.
        EXPECT_EQ(order, (std::vector<std::string>{"signal false "})) << reply;
        // All three values are compared, since a reply stored in part would leave a mix of the old
        // and the new login.
        EXPECT_EQ(session.HalvoUserId(), id) << reply;
        EXPECT_EQ(session.RefreshTokenRaw(), refresh) << reply;
        EXPECT_EQ(session.AccessToken(), access) << reply;
    }
}

// A block member counts as blocked when it is the JSON value true; "true", 1 and null read as not
// blocked. Without the member the call rejects.
TEST_F(RequestApiTest, BlockValuesAndTimeReplies) {
    RegisterAccount("13800000003");
    const std::pair<const char*, int> blocks[] = {{R"({"block":true})", 1},   {R"({"block":false})", 0},
                                                  {R"({"block":"true"})", 0}, {R"({"block":null})", 0},
                                                  {R"({"block":1})", 0},      {R"({"other":true})", -1}};
    const std::string route = "/api/v1/app-users/" + session.HalvoUserIdShort() + "/block";
    for (const auto& [body, expected] : blocks) {
        server->SetFault("GET", route, Publisher::Fault{200, body});
        auto query = api->QueryBlockStatus();
        Settle(query);
        // Stays -1 when the call rejects, because the handler then does not run. This tells a
        // rejection from a "not blocked" answer.
        int got = -1;
        query.Then([&](bool b) { got = b ? 1 : 0; });
        EXPECT_EQ(got, expected) << body;
    }

    // The time travels as a string of decimal digits in milliseconds. The same value as a JSON
    // number is refused, and so is "12a", which is not taken as 12.
    const std::pair<const char*, long long> times[] = {{R"({"time":"1767225600000"})", 1767225600000LL},
                                                       {R"({"time":1767225600000})", -1},
                                                       {R"({"time":"12a"})", -1},
                                                       {R"({})", -1}};
    for (const auto& [body, expected] : times) {
        server->SetFault("GET", "/api/v1/time", Publisher::Fault{200, body});
        auto query = api->QueryTime();
        Settle(query);
        long long got = -1;
        query.Then([&](std::int64_t t) { got = t; });
        EXPECT_EQ(got, expected) << body;
    }
    server->ClearFaults();
    auto real = api->QueryTime();
    Settle(real);
    std::int64_t serverNow = 0;
    real.Then([&](std::int64_t t) { serverNow = t; });
    // The two clocks are read at different moments, so up to 5000 ms between them is accepted.
    EXPECT_NEAR(static_cast<double>(serverNow), static_cast<double>(server->NowMs()), 5000.0);
}

// Failures of the server or of the connection must not log the player out: after each one the
// session still holds the same id and refresh token. The 302 is not followed and counts as a
// failure.
TEST_F(RequestApiTest, FailingServerKeepsTheSession) {
    const std::string id = RegisterAccount("13800000004");
    const std::string refresh = session.RefreshTokenRaw();
    struct Case {
        Publisher::Fault fault;
        int code;
    } cases[] = {
        {Publisher::Fault{500, "<html>oops</html>"}, -1},
        {Publisher::Fault{503, ""}, -1},
        {Publisher::Fault{0, "", std::chrono::milliseconds(0), false, true}, -1},
        {Publisher::Fault{302, ""}, -1},
    };
    for (const Case& c : cases) {
        server->SetFault("POST", "/api/v1/refresh-tokens", c.fault);
        auto login = api->LoginByRefreshToken();
        Settle(login);
        EXPECT_EQ(RejectionCode(login), c.code);
        EXPECT_EQ(session.RefreshTokenRaw(), refresh);
        EXPECT_EQ(session.HalvoUserId(), id);
    }
    // A hung reply is cut by the client's time-out.
    server->SetFault("GET", "/api/v1/time", Publisher::Fault{0, "", std::chrono::milliseconds(0), true});
    auto settings = Settings();
    settings.RequestTimeout = std::chrono::milliseconds(300);
    // Declared before the client, which keeps a reference to it and must not outlive it.
    ServerConfigProd quick(settings);
    RequestApi impatient(quick, bus, session, queue, PublisherHttpOptions(settings));
    auto hung = impatient.QueryTime();
    Settle(hung);
    EXPECT_EQ(RejectionCode(hung), -1);
    EXPECT_EQ(RejectionMessage(hung), "未知错误");
    // Also removes the 302 still planted on the refresh route by the loop; with it the next login
    // would give -1 instead of -1001.
    server->ClearFaults();

    // An expired refresh token: -1001.
    server->SetClockOffset(std::chrono::hours(24 * 31));
    // The server's clock now runs 31 days ahead, past the lifetime of the token issued at
    // registration. The client keeps the refused token; it does not clear it by itself.
    auto expired = api->LoginByRefreshToken();
    Settle(expired);
    EXPECT_EQ(RejectionCode(expired), -1001);
    EXPECT_EQ(RejectionMessage(expired), "RefreshToken不合法");
    EXPECT_EQ(session.RefreshTokenRaw(), refresh);
}

TEST_F(RequestApiTest, UnsendableCallsRejectUnsent) {
    // No short id yet: the block query is not sent.
    const auto before = server->RequestCount();
    auto query = api->QueryBlockStatus();
    // Checked without Settle: a call that cannot be sent has already rejected when it returns.
    EXPECT_TRUE(query.IsRejected());
    EXPECT_EQ(RejectionCode(query), -1);
    OnlineSettings none;
    ServerConfigProd empty(none);
    RequestApi unconfigured(empty, bus, session, queue, PublisherHttpOptions(none));
    auto login = unconfigured.LoginByRefreshToken();
    EXPECT_TRUE(login.IsRejected());
    // The server's count has not moved, so neither call reached it.
    EXPECT_EQ(server->RequestCount(), before);
}

// The listener dies between request and reply. The login must still resolve and signal, and just
// the listener's entry is absent.
TEST_F(RequestApiTest, ListenerThatIsGoneIsNotCalled) {
    RegisterAccount("13800000005");
    Engine::Promise<std::string> login;
    {
        Listener shortLived(order);
        api->AddListener(shortLived);
        // The reply is handled on this thread, which gets to it in Settle, after the scope has
        // ended.
        login = api->LoginByRefreshToken();
    }
    Settle(login);
    EXPECT_TRUE(login.IsResolved());
    for (const std::string& line : order) EXPECT_EQ(line.rfind("listener", 0), std::string::npos) << line;
}

TEST_F(RequestApiTest, HolidaysComeAsAPlainList) {
    ASSERT_TRUE(server->SeedHoliday(R"({"year":2026,"month":10,"date":1,"yearweek":40,"yearday":274,"lunar_year":2026,
        "lunar_month":8,"lunar_date":21,"lunar_yearday":230,"week":4,"weekend":2,"workday":2,"holiday":11,
        "holiday_or":0,"holiday_overtime":0,"holiday_today":1,"holiday_legal":1,"holiday_recess":7})"));
    auto days = api->QueryHoliday();
    Settle(days);
    std::vector<Defined::HolidayInfo> got;
    days.Then([&](const std::vector<Defined::HolidayInfo>& list) { got = list; });
    // An assertion that stops the test, as the lines below index the first element.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].month, 10);
    EXPECT_TRUE(got[0].IsHoliday());
}

}  // namespace
}  // namespace Brevant::Support::RemoteRequest

/*
 * Runs HttpClient against TLS servers on loopback and checks both what the caller gets back and
 * what the server recorded. In the fixture a test registers replies on server_ and calls
 * SendAndWait; the client posts the result into TestMainQueue, and Drain runs the callback on the
 * test's own thread. Tests that need other options build a further client on the same queue, which
 * must outlive them all because a client still posts while it is being destroyed.
 * ScriptedTlsServer serves the one test that has to control when a connection closes.
 */
#include "platform/net/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/net/UrlPath.h"
#include "platform/net/testing/TestHttpsServer.h"
#include "platform/net/testing/TestPki.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Stand-in for the frame loop's queue: the worker posts, the test drains on its own thread.
class TestMainQueue {
public:
    // The returned function keeps a pointer to this queue, so the queue must outlive each client
    // that was given it, including the client's destructor.
    MainThreadPost Poster() {
        return [this](std::function<void()> task) {
            {
                // The lock ends before notify_all, so a woken waiter does not run straight into a
                // mutex that is still held.
                std::lock_guard lock(mutex_);
                tasks_.push_back(std::move(task));
            }
            posted_.notify_all();
        };
    }

    // Returns at once if a task is already queued, and false only when the limit passes with the
    // queue still empty. It takes nothing out; Drain does that.
    bool WaitForTask(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, limit, [this] { return !tasks_.empty(); });
    }

    // Swaps the whole queue out under the lock and runs the tasks after releasing it. A task may
    // therefore call Send, which can post again, without deadlocking on mutex_; what it posts
    // waits for the next Drain.
    void Drain() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) task();
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

// A directory of its own for one test, deleted with its contents when the test ends, so downloads
// of different tests never meet.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "net-test-dl-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // name afterwards. If it fails, path_ stays empty.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order; sorting lets a test compare the list with a fixed
        // vector.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which still fails a comparison with non-empty expected content.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Options for a client that accepts the test servers' certificates. Both time-outs are shorter
// than the 30 s that SendAndWait waits, so a stuck request ends with the client's own error
// instead of "no answer".
HttpClientOptions TrustingTestCa() {
    HttpClientOptions options;
    options.CaFile = TrustedTestCaFile();
    options.ConnectTimeout = 5s;
    options.RequestTimeout = 20s;
    return options;
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : client_(queue_.Poster(), TrustingTestCa()) {}

    // Sends and drains until the answer arrives (each wait bounded).
    HttpResult SendAndWait(HttpRequest request) { return SendAndWait(client_, std::move(request)); }

    // Sends on the given client but always drains the fixture's queue_, so that client must have
    // been built with queue_.Poster(). A drain may run tasks of other requests; the loop goes on
    // until this request's callback has filled result or a wait runs out.
    HttpResult SendAndWait(HttpClient& client, HttpRequest request) {
        std::optional<HttpResult> result;
        client.Send(std::move(request), [&result](HttpResult r) { result = std::move(r); });
        while (!result && queue_.WaitForTask(30s)) queue_.Drain();
        if (!result) {
            // ADD_FAILURE marks the test as failed and carries on. The fatal ASSERT macros return
            // void and cannot be used in a function that returns a value.
            ADD_FAILURE() << "no answer";
            return {};
        }
        return std::move(*result);
    }

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.Url = std::move(url);
        return request;
    }

    TestMainQueue queue_;  // before the client: the client posts while shutting down
    // Members are destroyed in reverse order: the client first, while the server is still up, then
    // the server, then the queue.
    TestHttpsServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, GetSendsOrderedQueryAndHeadersAndReadsTheReply) {
    TestReply reply = TestReply::Json(R"({"time":1})");
    reply.Headers.emplace_back("X-Reply", "yes");
    server_.On("GET", "/api/v1/time", reply);

    HttpRequest request = Get(server_.Url("/api/v1/time"));
    // The keys are deliberately not in alphabetical order, so a client that sorted them would
    // fail. The values need escaping: the space becomes %20, "?" %3F, the comma %2C, and the two
    // Chinese characters their six UTF-8 bytes.
    request.Query = {{"z", "last? no, first"}, {"appId", "vosk"}, {"name", "张三"}};
    request.Headers = {{"userId", "p1"}};
    const HttpResult result = SendAndWait(request);

    ASSERT_TRUE(result.Ok()) << result.Error.Message;
    EXPECT_EQ(result.Response.Status, 200);
    EXPECT_EQ(result.Response.Body, R"({"time":1})");
    // Looked up in lower case although the server sent "X-Reply": header names match without
    // regard to case. ASSERT is needed here because the next line dereferences the pointer.
    ASSERT_NE(result.Response.FindHeader("x-reply"), nullptr);
    EXPECT_EQ(*result.Response.FindHeader("x-reply"), "yes");

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target,
              "/api/v1/time?z=last%3F%20no%2C%20first&appId=vosk&name=%E5%BC%A0%E4%B8%89");
    ASSERT_NE(requests[0].FindHeader("userId"), nullptr);
    EXPECT_EQ(*requests[0].FindHeader("userId"), "p1");
}

// Checks method, body and content type as the server received them. Without a Content-Type from
// the caller, a body goes out as JSON and an empty body gets no such header; in the last row the
// caller's "text/plain" wins over the default.
TEST_F(HttpClientTest, MethodsCarryTheirBody) {
    struct Case {
        HttpMethod method;
        const char* name;
        std::string body;
        std::string contentType;  // empty: let the client choose
        std::string expectedContentType;
    } cases[] = {
        {HttpMethod::Post, "POST", R"({"phoneNumber":"1"})", "", "application/json; charset=utf-8"},
        {HttpMethod::Put, "PUT", R"({"ids":[1,2]})", "", "application/json; charset=utf-8"},
        {HttpMethod::Delete, "DELETE", "", "", ""},
        {HttpMethod::Post, "POST", "a=1", "text/plain", "text/plain"},
    };
    for (const auto& c : cases) {
        server_.On(c.name, "/api/v1/user/mails", TestReply::Json("{}"));
        HttpRequest request = Get(server_.Url("/api/v1/user/mails"));
        request.Method = c.method;
        request.Body = c.body;
        if (!c.contentType.empty()) request.Headers = {{"Content-Type", c.contentType}};
        const HttpResult result = SendAndWait(request);
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.Error.Message;

        // The server records requests across all rows, so the newest entry belongs to the row just
        // sent.
        const auto last = server_.Requests().back();
        EXPECT_EQ(last.Method, c.name);
        EXPECT_EQ(last.Body, c.body) << c.name;
        // The header is absent for the DELETE row; a null pointer is compared as an empty string.
        const std::string* type = last.FindHeader("Content-Type");
        EXPECT_EQ(type ? *type : "", c.expectedContentType) << c.name;
    }
}

// A status of 400 or above is an error, yet Response is still filled, so a caller can read the
// server's own error code from the body.
TEST_F(HttpClientTest, ErrorStatusFailsButKeepsTheServersReply) {
    for (int status : {400, 401, 404, 500, 503}) {
        const std::string body = R"({"code":10002,"message":"x"})";
        server_.On("POST", "/login", TestReply::Json(body, status));
        HttpRequest request = Get(server_.Url("/login"));
        request.Method = HttpMethod::Post;
        const HttpResult result = SendAndWait(request);
        EXPECT_EQ(result.Error.Kind, HttpErrorKind::Status) << status;
        EXPECT_EQ(result.Response.Status, status);
        EXPECT_EQ(result.Response.Body, body);
    }
    // An unknown route of the test server: 404 as well.
    EXPECT_EQ(SendAndWait(Get(server_.Url("/nowhere"))).Response.Status, 404);
}

TEST_F(HttpClientTest, FaultsOfTheServerGiveClearErrors) {
    TestReply slow = TestReply::Json("{}");
    slow.Delay = 20s;  // cut short when the server stops
    server_.On("GET", "/slow", slow);
    TestReply dropped = TestReply::Json(R"({"body":"a long enough body to be cut in half"})");
    dropped.DropConnection = true;
    server_.On("GET", "/dropped", dropped);

    HttpRequest slowRequest = Get(server_.Url("/slow"));
    // The request's own limit replaces the client's 20 s. Since the reply is held back for 20 s,
    // 300 ms ends the request long before any answer.
    slowRequest.Timeout = 300ms;
    const HttpResult timedOut = SendAndWait(slowRequest);
    EXPECT_EQ(timedOut.Error.Kind, HttpErrorKind::Timeout) << timedOut.Error.Message;

    // The reply breaks off inside its body; the caller must get an error, not a shortened body
    // that looks complete.
    const HttpResult lost = SendAndWait(Get(server_.Url("/dropped")));
    EXPECT_EQ(lost.Error.Kind, HttpErrorKind::ConnectionLost) << lost.Error.Message;
}

TEST_F(HttpClientTest, GarbageBodyArrivesByteForByte) {
    const TestReply garbage = TestReply::Garbage(4096);
    server_.On("GET", "/garbage", garbage);
    const HttpResult result = SendAndWait(Get(server_.Url("/garbage")));
    ASSERT_TRUE(result.Ok()) << result.Error.Message;
    EXPECT_EQ(result.Response.Body.size(), garbage.Body.size());
    // Compared as a bool, so a mismatch does not print 4096 raw bytes into the test output. The
    // size check above gives the readable hint.
    EXPECT_TRUE(result.Response.Body == garbage.Body);
}

// The limit is inclusive: with MaxBodyBytes at 1000, a body of exactly 1000 bytes passes and one
// of 5000 fails with TooLarge.
TEST_F(HttpClientTest, ReplyOverTheLimitIsRefused) {
    HttpClientOptions options = TrustingTestCa();
    options.MaxBodyBytes = 1000;
    HttpClient small(queue_.Poster(), options);
    server_.On("GET", "/fits", TestReply::Json(std::string(1000, 'x')));
    EXPECT_TRUE(SendAndWait(small, Get(server_.Url("/fits"))).Ok());
    for (bool chunked : {false, true}) {  // with and without an announced length
        TestReply big = TestReply::Json(std::string(5000, 'x'));
        // A chunked reply announces no total length, so the excess can only be noticed while the
        // body is arriving; the other round carries a Content-Length.
        big.Chunked = chunked;
        server_.On("GET", "/big", big);
        EXPECT_EQ(SendAndWait(small, Get(server_.Url("/big"))).Error.Kind, HttpErrorKind::TooLarge)
            << chunked;
    }
}

// Each row breaks one part of the proof: the issuer, the host name, or the set of trusted
// authorities. The third row uses a good certificate with a client that was not told about the
// test CA.
TEST_F(HttpClientTest, CertificatesThatDoNotProveTheServerAreRefused) {
    struct Case {
        TestCertificate certificate;
        bool trustTestCa;
        const char* why;
    } cases[] = {
        {TestCertificate::Untrusted, true, "issuer not trusted"},
        {TestCertificate::WrongHost, true, "certificate for another host name"},
        {TestCertificate::Trusted, false, "test CA not in the system store"},
    };
    for (const auto& c : cases) {
        TestHttpsServer server({.Certificate = c.certificate});
        server.On("GET", "/secret", TestReply::Json("{}"));
        // Default options leave CaFile empty, which makes the client use the system store.
        HttpClientOptions options = c.trustTestCa ? TrustingTestCa() : HttpClientOptions{};
        HttpClient client(queue_.Poster(), options);
        const HttpResult result = SendAndWait(client, Get(server.Url("/secret")));
        EXPECT_EQ(result.Error.Kind, HttpErrorKind::Tls) << c.why << ": " << result.Error.Message;
        // The handshake has to fail before the request is written. A recorded request would mean
        // that the path and headers had already been given to an unproven server.
        EXPECT_TRUE(server.Requests().empty()) << c.why;
    }
}

// Each row must end as InvalidRequest with nothing reaching the server. SendAndWait works for
// these too, because a refusal is delivered through the queue like any other result.
TEST_F(HttpClientTest, UnsafeRequestsAreRefusedBeforeSending) {
    // The route exists, so a request that slipped through would be answered with success and
    // recorded, and both checks below would notice it.
    server_.On("GET", "/x", TestReply::Json("{}"));
    TempFolder folder;
    struct Case {
        const char* why;
        HttpRequest request;
    } cases[] = {
        {"plain http", Get("http://127.0.0.1:" + std::to_string(server_.Port()) + "/x")},
        {"credentials in the URL", Get("https://u:p@127.0.0.1:" + std::to_string(server_.Port()) + "/x")},
        {"not a URL", Get("::nonsense")},
        {"header injection",
         [&] {
             HttpRequest r = Get(server_.Url("/x"));
             // The line break inside the value would start a second header line on the wire, here
             // an Authorization header the caller never set.
             r.Headers = {{"userId", "p1\r\nAuthorization: Bearer stolen"}};
             return r;
         }()},
        {"bad header name",
         [&] {
             HttpRequest r = Get(server_.Url("/x"));
             r.Headers = {{"user Id", "p1"}};
             return r;
         }()},
        {"download outside the folder",
         [&] {
             HttpRequest r = Get(server_.Url("/x"));
             // The name climbs out of the folder; if it were accepted, the file would appear
             // beside the temporary folder, which is where the last check looks.
             r.Download = HttpDownloadTarget{folder.Path(), "../escaped.json"};
             return r;
         }()},
        {"download to a missing folder",
         [&] {
             HttpRequest r = Get(server_.Url("/x"));
             // The subfolder is never created. The client has to refuse it rather than create it
             // or fail after the transfer.
             r.Download = HttpDownloadTarget{folder.Path() / "missing", "a.json"};
             return r;
         }()},
    };
    for (auto& c : cases) {
        EXPECT_EQ(SendAndWait(c.request).Error.Kind, HttpErrorKind::InvalidRequest) << c.why;
    }
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escaped.json"));
}

// UrlPath has to escape data so that it cannot add or remove path levels, and the client has to
// send that form unchanged. Slashes become %2F; a segment that is exactly ".." has its dots
// escaped as well, since a plain one would be dropped together with "halvo-users" when the URL is
// normalised.
TEST_F(HttpClientTest, DataInAPathStaysOneSegment) {
    struct Case {
        std::string segment;
        std::string sent;
    } cases[] = {
        {"../../admin", "/api/v1/halvo-users/..%2F..%2Fadmin/change-password"},
        {"..", "/api/v1/halvo-users/%2E%2E/change-password"},
        {"138 0000?x=1#y", "/api/v1/halvo-users/138%200000%3Fx%3D1%23y/change-password"},
    };
    for (const auto& c : cases) {
        // The route is registered in its escaped form, so the request finds it only if no step on
        // the way decoded or tidied the path.
        server_.On("POST", c.sent, TestReply::Json("{}"));
        HttpRequest request;
        request.Method = HttpMethod::Post;
        request.Url = *UrlPath(server_.Url("/api/v1/halvo-users"))
                           .Segment(c.segment)
                           .Segment("change-password")
                           .Build();
        const HttpResult result = SendAndWait(request);
        EXPECT_TRUE(result.Ok()) << c.segment << ": " << result.Error.Message;
        EXPECT_EQ(server_.Requests().back().Path, c.sent);
    }
}

TEST_F(HttpClientTest, CredentialsDoNotFollowARedirectToAnotherHost) {
    server_.On("GET", "/same", TestReply::Redirect("/landing"));
    // Both names lead to the same server and port. Only the host name differs, which is enough to
    // make it another origin.
    server_.On("GET", "/other", TestReply::Redirect(server_.Url("/landing", "localhost")));
    server_.On("GET", "/landing", TestReply::Json(R"({"ok":true})"));

    struct Case {
        const char* path;
        bool credentialsKept;
        const char* landingHost;
    } cases[] = {
        {"/same", true, "127.0.0.1"},
        {"/other", false, "localhost"},
    };
    for (const auto& c : cases) {
        HttpRequest request = Get(server_.Url(c.path));
        request.Headers = {{"Authorization", "Bearer star-token"}, {"Cookie", "s=1"}, {"userId", "p1"}};
        const HttpResult result = SendAndWait(request);
        ASSERT_TRUE(result.Ok()) << c.path << ": " << result.Error.Message;
        EXPECT_EQ(result.Response.Body, R"({"ok":true})");
        EXPECT_NE(result.Response.FinalUrl.find("/landing"), std::string::npos);

        const auto requests = server_.Requests();
        // Each row adds two records, the redirected request and the landing one: two after
        // "/same", four after "/other". Counting from the end picks the current row's pair, and
        // this check keeps size() - 2 from wrapping around.
        ASSERT_GE(requests.size(), 2u);
        const TestRecordedRequest& first = requests[requests.size() - 2];
        const TestRecordedRequest& landing = requests.back();
        // The first hop must have carried the credentials; otherwise their absence at the landing
        // page would prove nothing.
        ASSERT_NE(first.FindHeader("Authorization"), nullptr);
        EXPECT_EQ(landing.Path, "/landing");
        EXPECT_EQ(landing.Host, c.landingHost);
        EXPECT_EQ(landing.FindHeader("Authorization") != nullptr, c.credentialsKept) << c.path;
        EXPECT_EQ(landing.FindHeader("Cookie") != nullptr, c.credentialsKept) << c.path;
        EXPECT_NE(landing.FindHeader("userId"), nullptr) << "other headers follow";
    }
}

TEST_F(HttpClientTest, RedirectsAreBoundedAndStayOnHttps) {
    server_.On("GET", "/loop", TestReply::Redirect("/loop"));
    // Same host and port, but plain http as the scheme: the target alone has to make the client
    // stop.
    server_.On("GET", "/downgrade",
               TestReply::Redirect("http://127.0.0.1:" + std::to_string(server_.Port()) + "/x"));

    EXPECT_EQ(SendAndWait(Get(server_.Url("/loop"))).Error.Kind, HttpErrorKind::Redirect);
    // The first request plus one for each redirect followed: with the default MaxRedirects of 5
    // the server sees 6. This is checked before "/downgrade" adds its own record.
    EXPECT_EQ(server_.Requests().size(), static_cast<std::size_t>(client_.Options().MaxRedirects + 1));

    EXPECT_EQ(SendAndWait(Get(server_.Url("/downgrade"))).Error.Kind, HttpErrorKind::Redirect);
}

TEST_F(HttpClientTest, RedirectStatusDecidesWhetherThePostIsRepeated) {
    server_.On("POST", "/see-other", TestReply::Redirect("/result", 303));
    server_.On("POST", "/temporary", TestReply::Redirect("/result", 307));
    // "/result" answers both GET and POST, so the request succeeds either way and the recorded
    // method and body decide the test.
    server_.On("GET", "/result", TestReply::Json("{}"));
    server_.On("POST", "/result", TestReply::Json("{}"));

    struct Case {
        const char* path;
        const char* method;
        std::string body;
    } cases[] = {{"/see-other", "GET", ""}, {"/temporary", "POST", R"({"a":1})"}};
    for (const auto& c : cases) {
        HttpRequest request = Get(server_.Url(c.path));
        request.Method = HttpMethod::Post;
        request.Body = R"({"a":1})";
        ASSERT_TRUE(SendAndWait(request).Ok()) << c.path;
        EXPECT_EQ(server_.Requests().back().Method, c.method) << c.path;
        EXPECT_EQ(server_.Requests().back().Body, c.body) << c.path;
    }
}

// The first download puts RemoteConfig.json in place; the failing ones then aim at the same name
// and must leave its content as it was.
TEST_F(HttpClientTest, DownloadWritesTheWholeFileOrLeavesTheOldOne) {
    TempFolder folder;
    const std::string config = R"({"Settings":{"NoticeEnabled":true}})";
    server_.On("GET", "/release/RemoteConfig.json", TestReply::Json(config));
    TestReply cut = TestReply::Json(std::string(2000, 'y'));
    cut.DropConnection = true;
    server_.On("GET", "/cut", cut);
    server_.On("GET", "/error", TestReply::Json(R"({"code":5})", 500));

    HttpRequest request = Get(server_.Url("/release/RemoteConfig.json"));
    request.Download = HttpDownloadTarget{folder.Path(), "RemoteConfig.json"};
    const HttpResult result = SendAndWait(request);
    ASSERT_TRUE(result.Ok()) << result.Error.Message;
    EXPECT_EQ(result.Response.DownloadedFile, folder.Path() / "RemoteConfig.json");
    // A download goes to the file only, so Body stays empty on success.
    EXPECT_TRUE(result.Response.Body.empty());
    EXPECT_EQ(ReadFile(folder.Path() / "RemoteConfig.json"), config);

    struct Failure {
        const char* path;
        HttpErrorKind kind;
    } failures[] = {{"/cut", HttpErrorKind::ConnectionLost}, {"/error", HttpErrorKind::Status}};
    // "/cut" fails while data is arriving, "/error" after a complete reply whose status is 500. In
    // both cases the folder must hold just the old file afterwards.
    for (const auto& f : failures) {
        HttpRequest again = Get(server_.Url(f.path));
        again.Download = HttpDownloadTarget{folder.Path(), "RemoteConfig.json"};
        const HttpResult failed = SendAndWait(again);
        EXPECT_EQ(failed.Error.Kind, f.kind) << f.path;
        EXPECT_TRUE(failed.Response.DownloadedFile.empty());
        EXPECT_EQ(ReadFile(folder.Path() / "RemoteConfig.json"), config) << f.path;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"RemoteConfig.json"}) << "no temporary file left";
    }
    // With an error status the body is returned in memory even though a download was asked for, so
    // the caller can still read the server's code.
    EXPECT_EQ(SendAndWait([&] {
                  HttpRequest r = Get(server_.Url("/error"));
                  r.Download = HttpDownloadTarget{folder.Path(), "RemoteConfig.json"};
                  return r;
              }())
                  .Response.Body,
              R"({"code":5})")
        << "an error body is kept for the caller";
}

TEST_F(HttpClientTest, ResultArrivesOnTheMainThreadOnlyWhenDrained) {
    server_.On("GET", "/time", TestReply::Json("{}"));
    bool called = false;
    std::thread::id calledOn;
    // The callback notes the thread it runs on, to be compared after the drain with the test's
    // thread.
    client_.Send(Get(server_.Url("/time")), [&](HttpResult result) {
        called = true;
        calledOn = std::this_thread::get_id();
        EXPECT_TRUE(result.Ok());
    });
    // Once a task is queued, the worker has finished the exchange. That makes the next two checks
    // meaningful: the server has seen the request, but the callback has not run.
    ASSERT_TRUE(queue_.WaitForTask(30s));
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_FALSE(called) << "delivered before the main thread drained";
    queue_.Drain();
    EXPECT_TRUE(called);
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    // A refused request is posted too, never answered inside Send.
    bool refusedCalled = false;
    client_.Send(Get("http://127.0.0.1/"), [&](HttpResult) { refusedCalled = true; });
    // Checked directly after Send and before any drain: a callback run inside Send would re-enter
    // the caller's code while it is still sending.
    EXPECT_FALSE(refusedCalled);
    ASSERT_TRUE(queue_.WaitForTask(30s));
    queue_.Drain();
    EXPECT_TRUE(refusedCalled);
}

// Uses the real MainThreadQueue instead of TestMainQueue, and covers the promise form of Send. The
// queue is declared before the client because it must outlive it.
TEST_F(HttpClientTest, PromiseResolvesOrRejectsWhenTheMainThreadQueueDrains) {
    MainThreadQueue queue;
    HttpClient client(queue, TrustingTestCa());
    server_.On("GET", "/ok", TestReply::Json(R"({"a":1})"));
    server_.On("GET", "/bad", TestReply::Json(R"({"code":-1001,"message":"m"})", 401));

    std::optional<HttpResponse> ok;
    std::exception_ptr failure;
    client.Send(Get(server_.Url("/ok"))).Then([&](const HttpResponse& r) { ok = r; });
    client.Send(Get(server_.Url("/bad"))).Catch([&](const std::exception_ptr& e) { failure = e; });

    // Bounded: every request ends within the client's time-out.
    for (int i = 0; i < 30000 && (!ok || !failure); ++i) {
        // Sleeps only when the drain ran nothing, so a reply is picked up within about a
        // millisecond without spinning.
        if (queue.Drain() == 0) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->Body, R"({"a":1})");
    ASSERT_TRUE(failure);
    // ErrorCode gives the HTTP status, 401, not the -1001 found in the JSON body; that body is
    // read through Response() below.
    EXPECT_EQ(ErrorCode(failure), 401);
    try {
        // Rethrowing is the way to reach the typed error inside an exception_ptr. An exception of
        // another type would escape the catch and fail the test.
        std::rethrow_exception(failure);
    } catch (const HttpRequestError& error) {
        EXPECT_EQ(error.Kind(), HttpErrorKind::Status);
        EXPECT_EQ(error.Response().Body, R"({"code":-1001,"message":"m"})")
            << "the error body reaches the caller";
    }

    std::exception_ptr refused;
    client.Send(Get("http://127.0.0.1/")).Catch([&](const std::exception_ptr& e) { refused = e; });
    EXPECT_FALSE(refused) << "never settled inside Send";
    // One drain without waiting is enough: a refusal is posted from within Send, so it is already
    // queued here.
    queue.Drain();
    // No HTTP status exists for a refused request, so the code is the negated error kind, which
    // cannot be mistaken for a status.
    EXPECT_EQ(ErrorCode(refused), -static_cast<int>(HttpErrorKind::InvalidRequest));
}

TEST_F(HttpClientTest, LogsNeverShowQueryValuesOrHeaderValues) {
    Testing::LogCapture log;
    // Status 500 makes the request write both log lines, the Debug one when sent and the Warning
    // one on failure.
    server_.On("GET", "/api/v1/app-users/heartbeat", TestReply::Json("{}", 500));
    HttpRequest request = Get(server_.Url("/api/v1/app-users/heartbeat"));
    request.Query = {{"token", "account-token-123"}, {"userId", "p1"}};
    request.Headers = {{"Authorization", "Bearer star-token-456"}};
    request.Body = "password=hunter2";
    EXPECT_EQ(SendAndWait(request).Error.Kind, HttpErrorKind::Status);

    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Debug, "[Http]GET 127.0.0.1/api/v1/app-users/heartbeat?token=***&userId=***"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "failed (Status)"));
    for (const auto& line : log.Lines()) {
        // One value for each place that must stay out of the log: query, header and body. "p1" is
        // short, so the route above must not contain those two characters itself.
        for (const char* secret : {"account-token-123", "star-token-456", "p1", "hunter2"}) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }
}

// A request counts as in flight from Send until its result is handed to the main thread (a
// headless game waits on that instead of spending frames); a refused one counts in and out too.
TEST_F(HttpClientTest, RequestsInFlightAreCountedUntilTheirResultIsHanded) {
    TestReply slow = TestReply::Json("{}");
    slow.Delay = 500ms;  // still in flight when looked at just after Send
    server_.On("GET", "/slow", slow);
    // The counter is shared by all clients in the process, so the exact counts below hold only if
    // nothing is left over from an earlier test.
    ASSERT_EQ(HttpClient::RequestsInFlight(), 0u);
    bool called = false;
    client_.Send(Get(server_.Url("/slow")), [&](HttpResult result) {
        called = true;
        EXPECT_TRUE(result.Ok());
    });
    EXPECT_EQ(HttpClient::RequestsInFlight(), 1u);
    // Returns when the worker hands the result over, which is one step before the callback: the
    // count is back to 0 while called is still false.
    HttpClient::WaitForAResult(30s);
    EXPECT_EQ(HttpClient::RequestsInFlight(), 0u);
    EXPECT_FALSE(called) << "handed over, delivered only by the drain";
    ASSERT_TRUE(queue_.WaitForTask(30s));
    queue_.Drain();
    EXPECT_TRUE(called);

    client_.Send(Get("http://127.0.0.1/"), [](HttpResult) {});
    // If the refusal has already been handed over, nothing is in flight and the wait returns at
    // once.
    HttpClient::WaitForAResult(30s);
    EXPECT_EQ(HttpClient::RequestsInFlight(), 0u);
    ASSERT_TRUE(queue_.WaitForTask(30s));
    queue_.Drain();
}

TEST_F(HttpClientTest, ShuttingDownReleasesRequestsInFlight) {
    TestReply slow = TestReply::Json("{}");
    slow.Delay = 20s;
    server_.On("GET", "/slow", slow);
    // Declared outside the block because the callback writes to it after the client is gone.
    std::optional<HttpResult> result;
    {
        HttpClient client(queue_.Poster(), TrustingTestCa());
        client.Send(Get(server_.Url("/slow")), [&result](HttpResult r) { result = std::move(r); });
        // Bounded wait until the request is on the wire.
        for (int i = 0; i < 3000 && server_.Requests().empty(); ++i) std::this_thread::sleep_for(10ms);
    }
    // The destructor may only post the cancelled result. Running the callback there would deliver
    // it outside a drain.
    EXPECT_FALSE(result.has_value());
    queue_.Drain();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Error.Kind, HttpErrorKind::Cancelled);
}

// A server is started and stopped just to learn a port on which nothing listens any more, so the
// connection is refused.
TEST_F(HttpClientTest, NothingListeningIsUnreachable) {
    int port = 0;
    {
        TestHttpsServer gone;
        port = gone.Port();
    }
    const HttpResult result = SendAndWait(Get("https://127.0.0.1:" + std::to_string(port) + "/x"));
    EXPECT_EQ(result.Error.Kind, HttpErrorKind::Unreachable) << result.Error.Message;
}

// A TLS server on loopback that plays a script, one connection after the other: each request
// is answered or met by closing the connection, and a connection may be closed right after
// a reply.
class ScriptedTlsServer {
public:
    // One step is used up per request read. Close reads and records the request, then ends the
    // connection without a byte of reply. A connection whose steps have run out is closed as well.
    enum class Step { Answer, AnswerThenClose, Close };
    using Connection = std::vector<Step>;

    // Binds to port 0, so the system picks a free port, which getsockname then reads back. If any
    // of these calls fails, port_ stays 0 and no thread starts; the destructor copes with that
    // state.
    explicit ScriptedTlsServer(std::vector<Connection> script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        context_ = SSL_CTX_new(TLS_server_method());
        const TestServerIdentity identity = GetTestServerIdentity(TestCertificate::Trusted);
        SSL_CTX_use_certificate(context_, identity.Certificate);
        SSL_CTX_use_PrivateKey(context_, identity.PrivateKey);
        // Started last, once the listener and the TLS context that Serve uses are ready.
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedTlsServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Joined before the context is freed, because Serve creates its SSL objects from it. The
        // join also waits for a connection still being read, so a client should be gone before its
        // server.
        if (thread_.joinable()) thread_.join();
        SSL_CTX_free(context_);
    }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    // Paths of the requests read, in order, and the connections accepted.
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    int Connections() const { return connections_.load(); }

private:
    // Plays the script strictly in order. A new connection waits in the listen backlog until the
    // current one has ended, and a failed handshake still uses up its entry.
    void Serve() {
        for (const Connection& steps : script_) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            // accept fails once the destructor has shut the listener down, which ends the thread
            // even if the script was not played to its end.
            if (fd < 0) return;
            ++connections_;
            SSL* ssl = SSL_new(context_);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {
                for (Step step : steps) {
                    const std::optional<std::string> path = ReadRequest(ssl);
                    if (!path) break;
                    {
                        std::lock_guard lock(mutex_);
                        // Recorded before the step is acted on, so a request met by Close is
                        // counted too, and the record exists by the time the client sees the close
                        // or the answer.
                        paths_.push_back(*path);
                    }
                    if (step == Step::Close) break;
                    // The number counts requests over all connections: after "/one", "/two",
                    // "/two" the body is "answer 3". Reading paths_ without the lock works because
                    // only this thread changes it.
                    const std::string body = "answer " + std::to_string(paths_.size());
                    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                              std::to_string(body.size()) + "\r\n\r\n" + body;
                    SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
                    if (step == Step::AnswerThenClose) {
                        // Sends the TLS close notice, so the client sees an orderly end after a
                        // complete reply. The Close step skips this and just drops the connection.
                        SSL_shutdown(ssl);
                        break;
                    }
                }
            }
            SSL_free(ssl);
            ::close(fd);
        }
    }

    // The request's path; the head and a body of its Content-Length are read whole.
    static std::optional<std::string> ReadRequest(SSL* ssl) {
        std::string data;
        char buffer[4096];
        std::size_t end = std::string::npos;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            // The peer closed or the read failed before the head was complete: there is no request
            // to record.
            if (n <= 0) return std::nullopt;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        std::size_t length = 0;
        const std::size_t at = data.find("Content-Length: ");
        // "Content-Length: " is 16 characters long, so at + 16 is the first digit, and stoul stops
        // at the line end. The comparison with end ignores a match inside the body.
        if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
        // The 4 is the blank line that ends the head. The body is read to its end because closing
        // a socket with unread input can reset the connection and change the error the client
        // sees.
        while (data.size() < end + 4 + length) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t space = data.find(' ');
        // For "POST /two HTTP/1.1" the spaces are at 4 and 9, so this takes 4 characters from
        // position 5: "/two".
        return data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    }

    std::vector<Connection> script_;
    int listener_ = -1;
    int port_ = 0;
    SSL_CTX* context_ = nullptr;
    // Default-constructed here and assigned in the constructor body, so the members declared below
    // it already exist when Serve starts.
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    // Atomic because the test reads it while Serve may still be counting.
    std::atomic<int> connections_{0};
};

// A request whose kept-alive connection the server closed goes again on a new connection, once;
// a request that fails on a new connection is not sent again.
TEST_F(HttpClientTest, AStaleKeptAliveConnectionDoesNotLoseTheRequest) {
    using Step = ScriptedTlsServer::Step;
    // In the first row "/two" is read on the old connection, which closes unanswered, so it
    // appears twice. In the second the old connection is gone before "/two" is read, so it appears
    // once. In the third the repeat fails as well, and the list shows that no third attempt
    // follows.
    struct Case {
        const char* name;
        std::vector<ScriptedTlsServer::Connection> script;
        bool secondOk;
        std::vector<std::string> paths;
        int connections;
    } cases[] = {
        {"closed as the next request came", {{Step::Answer, Step::Close}, {Step::Answer}}, true,
         {"/one", "/two", "/two"}, 2},
        {"closed right after the reply", {{Step::AnswerThenClose}, {Step::Answer}}, true, {"/one", "/two"}, 2},
        {"a new connection that dies", {{Step::Answer, Step::Close}, {Step::Close}}, false,
         {"/one", "/two", "/two"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTlsServer server(c.script);
        HttpClientOptions options;
        options.CaFile = TrustedTestCaFile();
        options.RequestTimeout = 10s;
        // Declared after the server, so it is destroyed first and the server's thread is not left
        // reading from a live client.
        HttpClient client(queue_.Poster(), options);
        const HttpResult first = SendAndWait(client, Get(server.Url("/one")));
        ASSERT_TRUE(first.Ok()) << first.Error.Message;
        EXPECT_EQ(first.Response.Body, "answer 1");
        if (c.script[0][0] == Step::AnswerThenClose) {
            // Let the close reach the client before it reuses the connection.
            std::this_thread::sleep_for(100ms);
        }
        // A POST with a body, so the test also shows that the repeat is not limited to GET.
        HttpRequest post = Get(server.Url("/two"));
        post.Method = HttpMethod::Post;
        post.Body = R"({"n":2})";
        const HttpResult second = SendAndWait(client, post);
        EXPECT_EQ(second.Ok(), c.secondOk) << second.Error.Message;
        if (c.secondOk) {
            // The answer's number equals the count of requests the server read, so "answer 3" in
            // the first row proves that the reply belongs to the repeated request.
            EXPECT_EQ(second.Response.Body, "answer " + std::to_string(c.paths.size()));
        } else {
            EXPECT_EQ(second.Error.Kind, HttpErrorKind::ConnectionLost);
        }
        EXPECT_EQ(server.Paths(), c.paths);
        EXPECT_EQ(server.Connections(), c.connections);
    }
}

}  // namespace
}  // namespace Engine

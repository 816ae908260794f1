#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/testing/TestPki.h"

namespace httplib {
class SSLServer;
}

namespace Engine {

// What the test server received, as it arrived.
struct TestRecordedRequest {
    std::string Method;
    std::string Host;    // the Host header without the port
    std::string Target;  // raw request target: path and query, still percent-encoded
    std::string Path;    // Target without the query
    HttpHeaders Headers;
    std::string Body;

    const std::string* FindHeader(std::string_view name) const;
};

// How a route answers. The fault fields can be combined with any status.
struct TestReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    HttpHeaders Headers;
    // Wait this long before answering; cut short when the server stops.
    std::chrono::milliseconds Delay{0};
    // Announce the whole body, send half of it, then close the connection.
    bool DropConnection = false;
    // Send the body in chunks without a Content-Length.
    bool Chunked = false;

    static TestReply Json(std::string body, int status = 200);
    static TestReply Redirect(std::string location, int status = 302);
    // Bytes that are neither JSON nor text (NUL, invalid UTF-8), labelled as JSON; the same every run.
    static TestReply Garbage(std::size_t bytes = 256);
};

using TestHandler = std::function<TestReply(const TestRecordedRequest&)>;

struct TestHttpsServerOptions {
    TestCertificate Certificate = TestCertificate::Trusted;
    // The server stops by itself after this, whatever the test does.
    std::chrono::seconds Lifetime{60};
};

// HTTPS server on 127.0.0.1, on a port the system picks, for tests only. It also answers as
// "localhost" (same certificate), which gives tests a second host name for cross-host redirects.
// Routes can be added at any time; an unknown route answers 404.
class TestHttpsServer {
public:
    explicit TestHttpsServer(TestHttpsServerOptions options = {});
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    bool IsRunning() const { return port_ > 0; }
    int Port() const { return port_; }
    // "https://127.0.0.1:<port>" + path, or with host "localhost".
    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;

    // Method ("GET", "POST", "PUT", "DELETE") and the raw path as sent, query excluded.
    void On(std::string method, std::string path, TestReply reply);
    void On(std::string method, std::string path, TestHandler handler);

    std::vector<TestRecordedRequest> Requests() const;

    // Idempotent; also run by the destructor and by the lifetime watchdog.
    void Stop();

private:
    struct Exchange;
    void Handle(Exchange& exchange);
    void StopServing();

    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread listener_;
    std::thread watchdog_;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, TestHandler> routes_;
    std::vector<TestRecordedRequest> requests_;
    std::atomic<bool> stopCalled_{false};
};

}  // namespace Engine

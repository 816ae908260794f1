/*
 * Runs an HTTPS server inside the test process, records each request it handles and answers from a
 * table of routes. The constructor sets up TLS, binds a port and starts two threads: a listener
 * that serves and a watchdog that ends serving when the lifetime is over. Requests pass through
 * Handle on httplib's worker threads, so routes, recorded requests and the stopping flag share one
 * mutex. Stopping sets that flag, wakes the waiting threads and stops httplib once; Stop then
 * joins both threads.
 */
#include "platform/net/testing/TestHttpsServer.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <httplib.h>
#include <openssl/ssl.h>

namespace Engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Carries httplib's types into Handle while the header only forward-declares this struct. The
// references are valid only during the handler call.
struct TestHttpsServer::Exchange {
    const httplib::Request& Request;
    httplib::Response& Response;
};

const std::string* TestRecordedRequest::FindHeader(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (EqualsIgnoreCase(key, name)) return &value;
    }
    return nullptr;
}

TestReply TestReply::Json(std::string body, int status) {
    TestReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

TestReply TestReply::Redirect(std::string location, int status) {
    TestReply reply;
    reply.Status = status;
    reply.Headers.emplace_back("Location", std::move(location));
    return reply;
}

TestReply TestReply::Garbage(std::size_t bytes) {
    // A fixed seed makes the bytes the same in every run.
    std::mt19937 random(20240601u);
    TestReply reply;
    reply.Body.resize(bytes);
    for (auto& c : reply.Body) c = static_cast<char>(random() & 0xFF);
    if (bytes > 1) {
        reply.Body[0] = '\xFF';  // never valid UTF-8
        reply.Body[1] = '\0';
    }
    return reply;
}

TestHttpsServer::TestHttpsServer(TestHttpsServerOptions options) {
    const TestServerIdentity identity = GetTestServerIdentity(options.Certificate);
    // Runs while the SSL server is constructed; a false result makes is_valid fail below.
    server_ = std::make_unique<httplib::SSLServer>([identity](SSL_CTX& ctx) {
        return SSL_CTX_use_certificate(&ctx, identity.Certificate) == 1 &&
               SSL_CTX_use_PrivateKey(&ctx, identity.PrivateKey) == 1 &&
               SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) == 1;
    });
    // On this and the next early return port_ stays 0, so IsRunning is false and no thread has
    // been started.
    if (!server_->is_valid()) return;

    // httplib takes ownership of the pool. Four workers let other requests proceed while one sits
    // in a delayed reply.
    server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
    // One request per connection, so that stopping never waits on an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Exchange exchange{request, response};
        Handle(exchange);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);

    // Binding happens before the listener thread starts, so the port is already known when the
    // constructor returns.
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    port_ = port;
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib ignores a stop that comes before its accept loop runs; wait for it (bounded).
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watchdog_ = std::thread([this, lifetime = options.Lifetime] {
        std::unique_lock lock(mutex_);
        const bool stoppedByTest = stopped_.wait_for(lock, lifetime, [this] { return stopping_; });
        // StopServing locks the same mutex, so holding it here would deadlock.
        lock.unlock();
        // Calls StopServing and not Stop, because Stop would make this thread join itself.
        if (!stoppedByTest) StopServing();
    });
}

TestHttpsServer::~TestHttpsServer() {
    Stop();
}

void TestHttpsServer::StopServing() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // httplib must be stopped once only.
    if (port_ > 0 && !stopCalled_.exchange(true)) server_->stop();
}

void TestHttpsServer::Stop() {
    StopServing();
    // The joins come after the stop signal, which ends both threads' waits. joinable covers a
    // failed start and repeated calls.
    if (watchdog_.joinable()) watchdog_.join();
    if (listener_.joinable()) listener_.join();
}

std::string TestHttpsServer::Url(std::string_view path, std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

void TestHttpsServer::On(std::string method, std::string path, TestReply reply) {
    On(std::move(method), std::move(path),
       [reply = std::move(reply)](const TestRecordedRequest&) { return reply; });
}

void TestHttpsServer::On(std::string method, std::string path, TestHandler handler) {
    std::lock_guard lock(mutex_);
    // A second registration for the same method and path replaces the first.
    routes_[{std::move(method), std::move(path)}] = std::move(handler);
}

std::vector<TestRecordedRequest> TestHttpsServer::Requests() const {
    // Returns a copy made under the lock, so the caller can read it while new requests arrive.
    std::lock_guard lock(mutex_);
    return requests_;
}

void TestHttpsServer::Handle(Exchange& exchange) {
    const httplib::Request& request = exchange.Request;
    TestRecordedRequest recorded;
    recorded.Method = request.method;
    recorded.Target = request.target;
    // Routes match on the path alone: "/a?x=1" is looked up as "/a", still percent-encoded.
    recorded.Path = request.target.substr(0, request.target.find('?'));
    for (const auto& [name, value] : request.headers) recorded.Headers.emplace_back(name, value);
    recorded.Body = request.body;
    if (const std::string* host = recorded.FindHeader("Host")) {
        const auto colon = host->rfind(':');
        recorded.Host = colon == std::string::npos ? *host : host->substr(0, colon);
    }

    // The handler is copied out and called without the lock, so it may itself call On or Requests,
    // and a slow one does not block other requests.
    TestHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the route lookup, so requests that end in 404 are listed too.
        requests_.push_back(recorded);
        const auto route = routes_.find({recorded.Method, recorded.Path});
        if (route != routes_.end()) handler = route->second;
    }
    const TestReply reply = handler ? handler(recorded) : TestReply::Json(R"({"error":"no route"})", 404);

    if (reply.Delay.count() > 0) {
        std::unique_lock lock(mutex_);
        // Waits on the stop signal instead of sleeping, so a long delay does not hold up Stop.
        stopped_.wait_for(lock, reply.Delay, [this] { return stopping_; });
    }

    httplib::Response& response = exchange.Response;
    response.status = reply.Status;
    for (const auto& [name, value] : reply.Headers) response.set_header(name, value);
    if (reply.DropConnection) {
        // An empty body would leave nothing to cut, so a filler stands in: 29 bytes are announced
        // and 14 are sent.
        std::string body = reply.Body.empty() ? std::string(R"({"partial":"reply cut short"})") : reply.Body;
        const std::size_t length = body.size();
        response.set_content_provider(
            length, reply.ContentType.c_str(),
            [body = std::move(body)](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size() / 2);
                return false;  // httplib closes the connection mid-body
            });
    } else if (reply.Chunked) {
        // The provider runs after Handle has returned, so it holds its own copy of the body.
        response.set_chunked_content_provider(
            reply.ContentType.c_str(), [body = reply.Body](std::size_t offset, httplib::DataSink& sink) {
                constexpr std::size_t kChunk = 512;
                // A body of 1200 bytes goes out as 512, 512 and 176; the next call finds offset
                // 1200 and ends the reply.
                if (offset < body.size()) {
                    sink.write(body.data() + offset, std::min(kChunk, body.size() - offset));
                } else {
                    sink.done();
                }
                return true;
            });
    } else {
        response.set_content(reply.Body, reply.ContentType.c_str());
    }
}

}  // namespace Engine

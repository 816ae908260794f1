#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/di/MainThreadQueue.h"
#include "platform/di/Promise.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestError.h"
#include "platform/net/HttpResponse.h"

namespace Engine {

// Hands a task to the main thread (called from the client's worker thread and from Send).
using MainThreadPost = std::function<void(std::function<void()>)>;
using HttpCallback = std::function<void(HttpResult)>;

struct HttpClientOptions {
    // PEM file of the certificates to trust instead of the system store (tests use their own CA).
    std::filesystem::path CaFile;
    std::chrono::milliseconds ConnectTimeout{10'000};
    // Whole request, redirects included, unless the request sets its own.
    std::chrono::milliseconds RequestTimeout{30'000};
    int MaxRedirects = 5;
    // Larger replies (in memory or to a file) fail with TooLarge.
    std::size_t MaxBodyBytes = 32u * 1024u * 1024u;
    std::string UserAgent = "PhoneStory/0.1";
};

// HTTPS client over libcurl. Requests run on one worker thread; every result is delivered
// through the main-thread queue, never synchronously from Send. Only https URLs are accepted, the
// certificate and host name are always verified, redirects are followed by the client itself
// and credentials ("Authorization", "Proxy-Authorization", "Cookie") are dropped when a redirect
// leaves the request's origin.
//
// - TLS 1.2 or newer; redirect targets must be https too. 303 turns the request into a GET,
//   301/302 turn a POST into a GET, 307/308 repeat it with its body.
// - The time-outs cover the whole redirect chain and end with a Timeout error.
// - Refused before sending (InvalidRequest, still delivered through the queue): URLs with user
//   information, header names that are not tokens, header values with line breaks, bad download
//   names and download folders that do not exist.
// - A request that finds its kept-alive connection closed by the server (no byte of a reply
//   came back) is sent once more on a new connection; nothing else is ever sent twice.
// - A failed download leaves the old file and removes the temporary one before delivery.
// - Logging (main thread, Debug when sent, Warning on failure) names method, host and path with
//   every query value as "***" (RedactUrlForLog); header values and bodies are never logged and
//   libcurl's verbose output stays off.
class HttpClient {
public:
    // The queue must outlive the client.
    explicit HttpClient(MainThreadQueue& queue, HttpClientOptions options = {});
    explicit HttpClient(MainThreadPost post, HttpClientOptions options = {});
    // Stops the worker; requests still running are delivered as Cancelled (posted).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Resolves with the reply (status below 400) or rejects with an HttpRequestError, when the
    // main thread drains its queue. Main thread only.
    Promise<HttpResponse> Send(HttpRequest request);

    // The same with a plain callback, run on the main thread with the result either way.
    void Send(HttpRequest request, HttpCallback onDone);

    const HttpClientOptions& Options() const { return options_; }

    // Requests of every client that are sent and whose result is not yet handed to the main
    // thread. Thread-safe.
    static std::size_t RequestsInFlight();
    // Waits until some client hands a result to the main thread (or none is in flight), at most
    // `timeout`. A headless run waits here instead of spending frames while only a reply is
    // awaited. Any thread.
    static void WaitForAResult(std::chrono::milliseconds timeout);

private:
    class Worker;
    HttpClientOptions options_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace Engine

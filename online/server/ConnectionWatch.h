#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <openssl/ssl.h>

namespace httplib {
class TaskQueue;
}

namespace Publisher {

// Bounds what one connection can hold of the service's workers (each connection keeps one
// worker while it is open):
// - its request head must be whole within the head time-out, counted from the start of the
//   TLS handshake, or from the end of its previous reply plus the keep-alive wait;
// - a kept-alive connection that waits for its next request is closed as soon as a new
//   connection waits for a worker and none is free (the longest waiting first, one for each).
// A connection past its time is shut down (its worker then reads the end and lets it go).
// The watch sees connections through the TLS context (Install) and requests through the
// server's pre-routing handler (HeadRead) and logger (Replied); it must outlive the server.
class ConnectionWatch {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionWatch(std::chrono::milliseconds headTimeout, std::chrono::milliseconds keepAlive);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Follows every connection of `context` from its handshake to its end.
    void Install(SSL_CTX* context);
    // The worker pool of the server, `workers` threads, that tells the watch when a connection waits.
    httplib::TaskQueue* MakeQueue(std::size_t workers);

    // A request's head has been read (null: a request outside TLS, ignored). False when the
    // watch has already cut its connection: the request must not run, for the client sends
    // it again on a new connection.
    bool HeadRead(const SSL* ssl);
    // Its reply has gone out: the connection waits for its next request.
    void Replied(const SSL* ssl);

    // Connections shut down by the watch so far.
    std::size_t Cut() const { return cut_.load(); }

private:
    enum class State { Head, Busy, Idle, Cut };
    struct Entry {
        int Fd = -1;
        State Now = State::Head;
        Clock::time_point Deadline;
    };
    class Queue;

    // A connection's slot for its watch; freeing the connection (before its socket is closed)
    // tells the watch it is gone.
    static int ConnectionIndex();
    static void OnInfo(const SSL* ssl, int where, int ret);
    static void OnFree(void* parent, void* pointer, CRYPTO_EX_DATA* data, int index, long argl, void* argp);
    void Started(const SSL* ssl);
    void Forget(const SSL* ssl);
    void Queued();
    void Began();
    void Ended();
    void Run();
    // Under the lock: wakes the watch when `deadline` comes before its next look, or when a
    // connection waits and no worker is free. Waking it for every request would make each
    // reply wait on the watch's scan.
    void Nudge(Clock::time_point deadline);

    const std::chrono::milliseconds headTimeout_;
    const std::chrono::milliseconds keepAlive_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<const SSL*, Entry> entries_;
    std::ptrdiff_t queued_ = 0;   // connections accepted and not yet given a worker
    std::ptrdiff_t busy_ = 0;     // workers serving a connection
    std::ptrdiff_t workers_ = 0;
    bool stopping_ = false;
    Clock::time_point wakeAt_ = Clock::time_point::max();  // when Run looks next
    std::atomic<std::size_t> cut_{0};
    std::thread thread_;
};

}  // namespace Publisher

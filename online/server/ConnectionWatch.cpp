#include "online/server/ConnectionWatch.h"

#include <sys/socket.h>

#include <algorithm>
#include <utility>

#include <httplib.h>

#include "platform/core/EngineLog.h"

namespace Publisher {

namespace {

// Where a context keeps its watch.
int ContextIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

}  // namespace

class ConnectionWatch::Queue final : public httplib::TaskQueue {
public:
    Queue(ConnectionWatch& watch, std::size_t workers) : watch_(watch), pool_(workers) {}

    void enqueue(std::function<void()> task) override {
        watch_.Waiting(+1);
        pool_.enqueue([this, task = std::move(task)] {
            watch_.Waiting(-1);
            task();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    ConnectionWatch& watch_;
    httplib::ThreadPool pool_;
};

ConnectionWatch::ConnectionWatch(std::chrono::milliseconds headTimeout, std::chrono::milliseconds keepAlive)
    : headTimeout_(headTimeout), keepAlive_(keepAlive), thread_([this] { Run(); }) {}

ConnectionWatch::~ConnectionWatch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

int ConnectionWatch::ConnectionIndex() {
    // One index per process; each connection's slot holds the watch that follows it.
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionWatch::OnFree);
    return index;
}

void ConnectionWatch::Install(SSL_CTX* context) {
    SSL_CTX_set_ex_data(context, ContextIndex(), this);
    SSL_CTX_set_info_callback(context, &ConnectionWatch::OnInfo);
}

httplib::TaskQueue* ConnectionWatch::MakeQueue(std::size_t workers) {
    return new Queue(*this, workers);
}

void ConnectionWatch::OnInfo(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) == 0 || !SSL_is_server(const_cast<SSL*>(ssl))) return;
    auto* watch = static_cast<ConnectionWatch*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextIndex()));
    if (watch) watch->Started(ssl);
}

void ConnectionWatch::OnFree(void* parent, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
    if (pointer) static_cast<ConnectionWatch*>(pointer)->Forget(static_cast<const SSL*>(parent));
}

void ConnectionWatch::Started(const SSL* ssl) {
    std::lock_guard lock(mutex_);
    if (entries_.contains(ssl)) return;
    entries_[ssl] = Entry{SSL_get_fd(ssl), State::Head, Clock::now() + headTimeout_};
    SSL_set_ex_data(const_cast<SSL*>(ssl), ConnectionIndex(), this);
    changed_.notify_all();
}

void ConnectionWatch::Forget(const SSL* ssl) {
    std::lock_guard lock(mutex_);
    entries_.erase(ssl);
}

bool ConnectionWatch::HeadRead(const SSL* ssl) {
    if (!ssl) return true;
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(ssl);
    if (found == entries_.end()) return true;
    if (found->second.Now == State::Cut) return false;
    found->second.Now = State::Busy;
    return true;
}

void ConnectionWatch::Replied(const SSL* ssl) {
    if (!ssl) return;
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(ssl);
    if (found == entries_.end() || found->second.Now == State::Cut) return;
    found->second.Now = State::Idle;
    found->second.Deadline = Clock::now() + keepAlive_ + headTimeout_;
    changed_.notify_all();
}

void ConnectionWatch::Waiting(std::ptrdiff_t change) {
    std::lock_guard lock(mutex_);
    waiting_ += change;
    if (change > 0) changed_.notify_all();
}

void ConnectionWatch::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::milliseconds(200);
        std::size_t late = 0;
        for (auto& [ssl, entry] : entries_) {
            if (entry.Now == State::Busy || entry.Now == State::Cut) continue;
            const bool overdue = entry.Deadline <= now;
            // A worker is wanted: a connection that only waits gives its worker up.
            const bool wanted = waiting_ > 0 && entry.Now == State::Idle;
            if (overdue || wanted) {
                // The entry leaves before the socket closes (Forget runs first), so this fd is still its own.
                ::shutdown(entry.Fd, SHUT_RDWR);
                late += entry.Now == State::Head ? 1 : 0;
                entry.Now = State::Cut;
                ++cut_;
            } else {
                next = std::min(next, entry.Deadline);
            }
        }
        if (late > 0) {
            Engine::LogInfo("[PublisherService]closed " + std::to_string(late) +
                            " connection(s) whose request head did not arrive in time");
        }
        changed_.wait_until(lock, next);
    }
}

}  // namespace Publisher

#include "online/server/ConnectionWatch.h"

#include <sys/socket.h>

#include <algorithm>
#include <utility>
#include <vector>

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
        watch_.Queued();
        pool_.enqueue([this, task = std::move(task)] {
            watch_.Began();
            task();
            watch_.Ended();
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
    {
        std::lock_guard lock(mutex_);
        workers_ += static_cast<std::ptrdiff_t>(workers);
    }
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
    Nudge(entries_[ssl].Deadline);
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
    Nudge(found->second.Deadline);
}

void ConnectionWatch::Queued() {
    std::lock_guard lock(mutex_);
    ++queued_;
    Nudge(Clock::time_point::max());
}

void ConnectionWatch::Began() {
    std::lock_guard lock(mutex_);
    --queued_;
    ++busy_;
}

void ConnectionWatch::Ended() {
    std::lock_guard lock(mutex_);
    --busy_;
}

void ConnectionWatch::Nudge(Clock::time_point deadline) {
    if (deadline < wakeAt_ || queued_ > workers_ - busy_) changed_.notify_all();
}

void ConnectionWatch::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::milliseconds(200);
        std::size_t late = 0;
        // The entry leaves before the socket closes (Forget runs first), so this fd is still its own.
        const auto cut = [this](Entry& entry) {
            ::shutdown(entry.Fd, SHUT_RDWR);
            entry.Now = State::Cut;
            ++cut_;
        };
        std::vector<Entry*> idle;
        std::ptrdiff_t leaving = 0;  // cut, and their workers not yet free
        for (auto& [ssl, entry] : entries_) {
            if (entry.Now == State::Cut) ++leaving;
            if (entry.Now == State::Busy || entry.Now == State::Cut) continue;
            if (entry.Deadline <= now) {
                late += entry.Now == State::Head ? 1 : 0;
                cut(entry);
                continue;
            }
            if (entry.Now == State::Idle) idle.push_back(&entry);
            next = std::min(next, entry.Deadline);
        }
        // Connections wait and no worker is free: as many kept-alive ones give theirs up, the
        // longest waiting first.
        const std::ptrdiff_t wanted = queued_ - (workers_ - busy_) - leaving;
        if (wanted > 0 && !idle.empty()) {
            std::sort(idle.begin(), idle.end(), [](const Entry* a, const Entry* b) { return a->Deadline < b->Deadline; });
            const std::size_t count = std::min(idle.size(), static_cast<std::size_t>(wanted));
            for (std::size_t i = 0; i < count; ++i) cut(*idle[i]);
        }
        if (late > 0) {
            Engine::LogInfo("[PublisherService]closed " + std::to_string(late) +
                            " connection(s) whose request head did not arrive in time");
        }
        wakeAt_ = next;
        changed_.wait_until(lock, next);
        wakeAt_ = Clock::now();  // looking now: nothing needs to wake it
    }
}

}  // namespace Publisher

/*
 * Keeps a list of callbacks per key and calls them synchronously when the key is published. Both
 * Publish forms go through Deliver, which copies the list, claims one pooled record, has the
 * caller's lambda fill in the payload and then walks the copy. Subscribe and Unsubscribe edit the
 * table itself, so changes made by a running callback do not disturb that walk.
 */
#include "framework/notifications/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "framework/pools/Pools.h"

namespace TK::Notification {

NotificationCenter::NotificationCenter() {
    table_.reserve(50);
}

namespace {
// The pointer is a function-local static, so it is initialised before its first use even when
// another file's static initialiser asks for the centre.
NotificationCenter*& Installed() {
    static NotificationCenter* installed = nullptr;
    return installed;
}
}  // namespace

NotificationCenter& NotificationCenter::Instance() {
    if (NotificationCenter* installed = Installed()) return *installed;
    static NotificationCenter fallback;
    return fallback;
}

// Stores the bare pointer without taking ownership: the centre must outlive its time here, and a
// caller can pass the returned pointer back later to restore the earlier state.
NotificationCenter* NotificationCenter::SetInstance(NotificationCenter* centre) {
    return std::exchange(Installed(), centre);
}

template <class Fill>
void NotificationCenter::Deliver(std::int32_t key, Fill&& fill) {
    auto it = table_.find(key);
    // Both tests are needed, because Unsubscribe leaves an empty list behind rather than erasing
    // the key.
    if (it == table_.end() || it->second.empty()) return;

    // The list as it is now: callbacks may subscribe and unsubscribe while it is walked.
    GameBase::PooledList<NotificationCallback> snapshot =
        GameBase::ListPool<NotificationCallback>::Claim(static_cast<int>(it->second.size()));
    // From here on the table is not touched, so a callback may add keys and rehash it or change
    // this very list.
    snapshot->assign(it->second.begin(), it->second.end());

    struct Record {
        Notification* n = GameBase::ObjectPool<Notification>::Claim();
        ~Record() { GameBase::ObjectPool<Notification>::Release(n); }  // also when a callback throws
    } record;
    record.n->Key = key;
    fill(*record.n);

    for (const NotificationCallback& callback : *snapshot) {
        if (callback.IsAlive()) callback(*record.n);
    }
}

void NotificationCenter::Publish(std::int32_t key, NotificationData data, OnFinishCallback onFinish) {
    Deliver(key, [&](Notification& n) {
        n.Data = data;
        n.OnFinish = std::move(onFinish);
    });
}

void NotificationCenter::Publish(std::int32_t key, std::int64_t data, OnFinishCallback onFinish) {
    Deliver(key, [&](Notification& n) {
        n.LongValue = data;
        n.OnFinish = std::move(onFinish);
    });
}

void NotificationCenter::Subscribe(std::int32_t key, NotificationCallback callback, CallbackOccurrence mode) {
    if (!callback) return;
    if (mode == CallbackOccurrence::CE_UNIQUE_ONLY) Unsubscribe(key, callback);
    std::vector<NotificationCallback>& list = table_[key];
    // Listings of destroyed engine objects can never be called again.
    std::erase_if(list, [](const NotificationCallback& c) { return !c.IsAlive(); });
    list.push_back(std::move(callback));
}

void NotificationCenter::Unsubscribe(std::int32_t key, const NotificationCallback& callback) {
    if (!callback) return;
    auto it = table_.find(key);
    if (it == table_.end()) return;
    auto& list = it->second;
    auto found = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base() lies one element further on, hence the step first: for [b, a, b]
    // and b, found.base() is the end, while next(found).base() is index 2, the listing to erase.
    if (found != list.rend()) list.erase(std::next(found).base());
}

std::size_t NotificationCenter::SubscriberCount(std::int32_t key) const {
    auto it = table_.find(key);
    return it == table_.end() ? 0 : it->second.size();
}

}  // namespace TK::Notification

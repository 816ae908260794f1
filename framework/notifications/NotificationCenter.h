#pragma once

// Numbered notifications: a publisher names an integer key and one payload (an object or
// a 64-bit number); every callback subscribed to the key is called at once, on the
// publisher's stack, with a pooled record that goes back to its pool after the last call.
//
// Delivery rules (main thread only, no lock). They differ from the engine's one delivery
// contract (Engine::DeliveryList, platform/core/DeliveryList.h) in one point, as the game's
// design asks of this centre: an unsubscribed callback is still called by a running delivery.
// - A delivery walks the key's list as it stood when the publish began: a callback
//   subscribed meanwhile is first called by the next publish; one unsubscribed meanwhile is
//   still called by this delivery if not reached yet.
// - A receiver that is an engine object and has been destroyed is skipped, even within the
//   delivery that destroyed it. Other receivers unsubscribe before they go away.
// - Publishes nest; an inner publish runs to its end before the outer one goes on.
// - A callback that throws ends the delivery and the exception reaches the publisher; the
//   record goes back to its pool on every path.
// - A key without subscribers costs one lookup and allocates nothing; a delivery allocates
//   nothing once the pools are warm.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCallback.h"
#include "framework/notifications/NotificationData.h"
#include "platform/reflection/Type.h"

namespace TK::Notification {

using OnFinishCallback = std::function<void(bool)>;

class ISendNotification {
    ENGINE_TYPE(ISendNotification)
    virtual ~ISendNotification() = default;
    virtual void Publish(std::int32_t key, NotificationData data, OnFinishCallback onFinish = {}) = 0;
    virtual void Publish(std::int32_t key, std::int64_t data, OnFinishCallback onFinish = {}) = 0;
};

class IReceiveNotification {
    ENGINE_TYPE(IReceiveNotification)
    enum class CallbackOccurrence : std::int32_t {
        CE_ALLOW_MULTIPLE = 0,  // appended even when listed; then called once per listing
        CE_UNIQUE_ONLY = 1,     // one listing removed first, then appended
    };

    virtual ~IReceiveNotification() = default;
    virtual void Subscribe(std::int32_t key, NotificationCallback callback, CallbackOccurrence mode) = 0;
    virtual void Unsubscribe(std::int32_t key, const NotificationCallback& callback) = 0;
};

class NotificationCenter final : public ISendNotification, public IReceiveNotification {
    ENGINE_TYPE(NotificationCenter, ISendNotification, IReceiveNotification)
    using OnNotification = NotificationCallback;
    using CallbackOccurrence = IReceiveNotification::CallbackOccurrence;

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The centre of the running project container (its service statics set it, so code
    // that reaches it statically and services given it by injection share one table);
    // with none set, one process-wide centre made on first request.
    static NotificationCenter& Instance();
    // Sets what Instance answers (null: the process-wide one); returns what was set.
    static NotificationCenter* SetInstance(NotificationCenter* centre);

    void Publish(std::int32_t key, NotificationData data, OnFinishCallback onFinish = {}) override;
    void Publish(std::int32_t key, std::int64_t data, OnFinishCallback onFinish = {}) override;
    // A missing callback is ignored.
    void Subscribe(std::int32_t key, NotificationCallback callback, CallbackOccurrence mode) override;
    // Removes the most recent listing of the callback; an unlisted one changes nothing.
    void Unsubscribe(std::int32_t key, const NotificationCallback& callback) override;

    // Member-function forms.
    template <class R, class C>
    void Subscribe(std::int32_t key, R* receiver, void (C::*method)(const Notification&),
                   CallbackOccurrence mode = CallbackOccurrence::CE_UNIQUE_ONLY) {
        Subscribe(key, NotificationCallback(receiver, method), mode);
    }
    template <class R, class C>
    void Unsubscribe(std::int32_t key, R* receiver, void (C::*method)(const Notification&)) {
        Unsubscribe(key, NotificationCallback(receiver, method));
    }

    // Empties the subscription table.
    void Clear() { table_.clear(); }

    // Listings of the key (destroyed receivers included until they are pruned).
    std::size_t SubscriberCount(std::int32_t key) const;

private:
    template <class Fill>
    void Deliver(std::int32_t key, Fill&& fill);

    // Key to its callbacks in subscription order; an entry stays once made.
    std::unordered_map<std::int32_t, std::vector<NotificationCallback>> table_;
};

}  // namespace TK::Notification

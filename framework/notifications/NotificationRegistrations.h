#pragma once

// The one rule of a component's notification subscriptions: one callback per key (a new one
// replaces the earlier one of its key, which is unsubscribed first), subscribed at once in
// unique mode whatever the component's state; Pause takes every held one off the centre and
// keeps it, Resume puts each back (unique mode, so twice leaves one). MonoBehaviourEx and the
// notification agents keep their registrations in this table.

#include <cstdint>
#include <map>

#include "framework/notifications/NotificationCenter.h"

namespace TK::Notification {

class NotificationRegistrations {
public:
    void Register(IReceiveNotification& receiver, std::int32_t key, NotificationCallback callback);
    // An unknown key is ignored.
    void Unregister(IReceiveNotification& receiver, std::int32_t key);
    void Pause(IReceiveNotification& receiver) const;
    void Resume(IReceiveNotification& receiver) const;
    // Pause, then forget every registration.
    void Clear(IReceiveNotification& receiver);

    const std::map<std::int32_t, NotificationCallback>& Listeners() const { return listeners_; }

private:
    std::map<std::int32_t, NotificationCallback> listeners_;
};

}  // namespace TK::Notification

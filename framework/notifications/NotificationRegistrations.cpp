/*
 * Mirrors a component's subscriptions in a map of its own, so they can be taken off a centre and
 * put back without the component naming them again. Each call needs the same receiver that was
 * registered with, since the map does not record it.
 */
#include "framework/notifications/NotificationRegistrations.h"

namespace TK::Notification {

using Occurrence = IReceiveNotification::CallbackOccurrence;

void NotificationRegistrations::Register(IReceiveNotification& receiver, std::int32_t key,
                                         NotificationCallback callback) {
    // Unique mode removes a listing of the same callback, not a different one held for this key,
    // which would otherwise stay subscribed with nothing left here to remove it.
    Unregister(receiver, key);
    listeners_[key] = callback;
    receiver.Subscribe(key, callback, Occurrence::CE_UNIQUE_ONLY);
}

void NotificationRegistrations::Unregister(IReceiveNotification& receiver, std::int32_t key) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    receiver.Unsubscribe(key, it->second);
    listeners_.erase(it);
}

void NotificationRegistrations::Pause(IReceiveNotification& receiver) const {
    for (const auto& [key, callback] : listeners_) receiver.Unsubscribe(key, callback);
}

void NotificationRegistrations::Resume(IReceiveNotification& receiver) const {
    // Each callback is appended anew, so after a pause it comes behind subscribers that stayed on
    // the key.
    for (const auto& [key, callback] : listeners_) receiver.Subscribe(key, callback, Occurrence::CE_UNIQUE_ONLY);
}

void NotificationRegistrations::Clear(IReceiveNotification& receiver) {
    // Must come first, as the map holds the callbacks needed to unsubscribe.
    Pause(receiver);
    listeners_.clear();
}

}  // namespace TK::Notification

/*
 * Ties notification subscriptions to a component's lifecycle: enabling resumes them, disabling
 * pauses them and destruction clears them.
 */
#include "framework/notifications/MonoBehaviourEx.h"

namespace TK::GameBase {

// An override must keep returning the same centre, since registering, pausing and clearing each
// ask for it anew.
TK::Notification::IReceiveNotification& MonoBehaviourEx::Receiver() {
    return TK::Notification::NotificationCenter::Instance();
}

void MonoBehaviourEx::RegisterNotification(std::int32_t key, Callback callback) {
    if (!callback) callback = Callback(this, &MonoBehaviourEx::OnNotificationArrived);
    registrations_.Register(Receiver(), key, callback);
}

void MonoBehaviourEx::RemoveNotification(std::int32_t key) { registrations_.Unregister(Receiver(), key); }

void MonoBehaviourEx::OnEnable() { registrations_.Resume(Receiver()); }

void MonoBehaviourEx::OnDisable() { registrations_.Pause(Receiver()); }

void MonoBehaviourEx::OnDestroy() { registrations_.Clear(Receiver()); }

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::MonoBehaviourExtensions::MonoBehaviourEvents);

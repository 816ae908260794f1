#include "framework/notifications/MonoBehaviourEx.h"

namespace TK::GameBase {

using Occurrence = TK::Notification::IReceiveNotification::CallbackOccurrence;

TK::Notification::IReceiveNotification& MonoBehaviourEx::Receiver() {
    return TK::Notification::NotificationCenter::Instance();
}

void MonoBehaviourEx::RegisterNotification(std::int32_t key, Callback callback) {
    RemoveNotification(key);
    if (!callback) callback = Callback(this, &MonoBehaviourEx::OnNotificationArrived);
    registrations_[key] = callback;
    Receiver().Subscribe(key, callback, Occurrence::CE_UNIQUE_ONLY);
}

void MonoBehaviourEx::RemoveNotification(std::int32_t key) {
    auto it = registrations_.find(key);
    if (it == registrations_.end()) return;
    Receiver().Unsubscribe(key, it->second);
    registrations_.erase(it);
}

void MonoBehaviourEx::OnEnable() {
    for (const auto& [key, callback] : registrations_)
        Receiver().Subscribe(key, callback, Occurrence::CE_UNIQUE_ONLY);
}

void MonoBehaviourEx::OnDisable() {
    for (const auto& [key, callback] : registrations_) Receiver().Unsubscribe(key, callback);
}

void MonoBehaviourEx::OnDestroy() {
    for (const auto& [key, callback] : registrations_) Receiver().Unsubscribe(key, callback);
    registrations_.clear();
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::MonoBehaviourExtensions::MonoBehaviourEvents);

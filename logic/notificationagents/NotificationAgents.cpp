/*
 * Ties subscribing and publishing to the life of scene components. Each component looks up its
 * centre at the moment of use, so an injected one has to be in place before the first subscription
 * for the later removal to reach the same centre. NotificationAgent leaves the bookkeeping to a
 * registration table; the other two receivers subscribe directly and may do so repeatedly, relying
 * on the unique-only mode to keep one subscription. The end of the file registers the types and
 * makes the send methods callable by name.
 */
#include "logic/notificationagents/NotificationAgents.h"

#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"

namespace Brevant::Support::Notification {

using Occurrence = TK::Notification::IReceiveNotification::CallbackOccurrence;
using TK::Notification::NotificationCenter;

// ---- NotificationAgent ----------------------------------------------------------------------

TK::Notification::IReceiveNotification& NotificationAgent::Receiver() {
    return notificationReceiver ? *notificationReceiver : NotificationCenter::Instance();
}

void NotificationAgent::RegisterNotification(std::int32_t key, NotificationCallback callback) {
    listeners.Register(Receiver(), key, callback);
}

void NotificationAgent::UnregisterNotification(std::int32_t key) { listeners.Unregister(Receiver(), key); }

void NotificationAgent::Pause() { listeners.Pause(Receiver()); }

void NotificationAgent::Resume() { listeners.Resume(Receiver()); }

// ---- SingleNotificationAgent ----------------------------------------------------------------

TK::Notification::IReceiveNotification& SingleNotificationAgent::Receiver() {
    return notificationReceiver ? *notificationReceiver : NotificationCenter::Instance();
}

void SingleNotificationAgent::RegisterNotification(std::int32_t key, NotificationCallback callback_) {
    // Zero means that no key is held. After registering 20021, every further registration is
    // refused, even while the component is disabled or deregistered, until Dispose sets the key
    // back to 0.
    if (eventKey != 0) {
        TK::TKLog::LogWarning(
            "[SingleNotificationAgent][{0}]Already listening to event[{1}], you should deregister first.", GetName(),
            eventKey);
        return;
    }
    // Both are kept because Deregister and OnEnable need the same pair again.
    callback = callback_;
    eventKey = key;
    Receiver().Subscribe(eventKey, callback, Occurrence::CE_UNIQUE_ONLY);
}

void SingleNotificationAgent::Deregister() {
    // Leaves key and callback as they are, which is what lets OnEnable restore the subscription.
    // With nothing registered it does nothing.
    if (eventKey != 0 && callback) Receiver().Unsubscribe(eventKey, callback);
}

void SingleNotificationAgent::Dispose() {
    // Must come first, since it needs the key and callback that the next lines clear.
    Deregister();
    callback = {};
    eventKey = 0;
}

void SingleNotificationAgent::OnEnable() {
    // A subscription made at registration may still be in place here; the unique-only mode keeps
    // this from adding a second.
    if (eventKey != 0 && callback) Receiver().Subscribe(eventKey, callback, Occurrence::CE_UNIQUE_ONLY);
}

// ---- UIReceiveNotification ------------------------------------------------------------------

TK::Notification::IReceiveNotification& UIReceiveNotification::Receiver() {
    return notificationReceiver ? *notificationReceiver : NotificationCenter::Instance();
}

void UIReceiveNotification::Subscribe() {
    // Both Start and OnEnable lead here. The callback is built anew from the same object and
    // method each time, and OnDisable removes it with an equal one. The key is also read anew, so
    // the key fields should stay unchanged while subscribed.
    Receiver().Subscribe(NotifyKey(), NotificationCallback(this, &UIReceiveNotification::OnNotification),
                         Occurrence::CE_UNIQUE_ONLY);
}

void UIReceiveNotification::OnDisable() {
    Receiver().Unsubscribe(NotifyKey(), NotificationCallback(this, &UIReceiveNotification::OnNotification));
}

void UIReceiveNotification::OnNotification(const TK::Notification::Notification& notification) {
    onNotificationEvent.Invoke(notification);
}

// ---- UISendNotification ---------------------------------------------------------------------

TK::Notification::ISendNotification& UISendNotification::Sender() {
    return sendNotification ? *sendNotification : NotificationCenter::Instance();
}

void UISendNotification::SendNoParameter() { Sender().Publish(Key(), nullptr); }

// Widened to 64 bits; a listener reads it back with IntValue.
void UISendNotification::SendInt() { Sender().Publish(Key(), static_cast<std::int64_t>(intValue)); }

// Passes the address of the component's own string, so a listener that wants to keep the text has
// to copy it.
void UISendNotification::SendString() { Sender().Publish(Key(), &someString); }

void UISendNotification::SendObject() { Sender().Publish(Key(), someObject.Get()); }

}  // namespace Brevant::Support::Notification

ENGINE_REGISTER_TYPE(Brevant::Support::Notification::NotificationAgent);
ENGINE_INJECTABLE(Brevant::Support::Notification::NotificationAgent);
ENGINE_REGISTER_TYPE(Brevant::Support::Notification::LifetimeNotificationAgent);
ENGINE_INJECTABLE(Brevant::Support::Notification::LifetimeNotificationAgent);
ENGINE_REGISTER_TYPE(Brevant::Support::Notification::SingleNotificationAgent);
ENGINE_INJECTABLE(Brevant::Support::Notification::SingleNotificationAgent);
ENGINE_REGISTER_TYPE(Brevant::Support::Notification::UIReceiveNotification);
ENGINE_INJECTABLE(Brevant::Support::Notification::UIReceiveNotification);
ENGINE_REGISTER_TYPE(Brevant::Support::Notification::UISendNotification);
ENGINE_INJECTABLE(Brevant::Support::Notification::UISendNotification);

namespace {
using namespace Brevant::Support::Notification;
// The value itself is irrelevant: initialising it runs the registrations at program start.
// Authored calls find the methods by these strings, so the names must match those stored in the
// scenes.
const bool kInvokables = [] {
    Engine::RegisterInvokable<UISendNotification>("SendNoParameter", &UISendNotification::SendNoParameter);
    Engine::RegisterInvokable<UISendNotification>("SendInt", &UISendNotification::SendInt);
    Engine::RegisterInvokable<UISendNotification>("SendString", &UISendNotification::SendString);
    Engine::RegisterInvokable<UISendNotification>("SendObject", &UISendNotification::SendObject);
    return true;
}();
}  // namespace

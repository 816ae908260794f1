#pragma once

// Scene components through which screens listen to and publish numbered notifications, their
// subscriptions tied to the component's life:
// - NotificationAgent: any number of keys, one callback each (the registration table shared
//   with MonoBehaviourEx): subscribed at once, enabled or not; disabling and destruction take
//   them off the centre, enabling puts them back.
// - LifetimeNotificationAgent: the same, but enabling and disabling change nothing; only
//   destruction unsubscribes.
// - SingleNotificationAgent: one key until Dispose; a second registration is refused with a
//   warning; disabling and enabling move the held subscription off and on.
// - UIReceiveNotification: passes each notification of its key to its authored event.
// - UISendNotification: publishes its key from authored calls (buttons, animations).
// The key of the two UI components is notifyKeyByInput when inputKey is set, else
// notifyKeyBySystem. The centre is the injected receiver (or sender); without one, the
// process-wide centre.

#include <cstdint>
#include <string>

#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotificationRegistrations.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/AuthoredEvent.h"

namespace Brevant::Support::Notification {

using TK::Notification::NotificationCallback;

class NotificationAgent : public Engine::Component {
    ENGINE_TYPE(NotificationAgent, Engine::Component)
public:
    void Construct(TK::Notification::IReceiveNotification* receiver) { notificationReceiver = receiver; }

    const std::map<std::int32_t, NotificationCallback>& Listeners() const { return listeners.Listeners(); }
    void RegisterNotification(std::int32_t key, NotificationCallback callback);
    void UnregisterNotification(std::int32_t key);
    void Pause();
    void Resume();

protected:
    void OnEnable() override { OnAgentEnabled(); }
    void OnDisable() override { OnAgentDisabled(); }
    void OnDestroy() override { Pause(); }
    virtual void OnAgentEnabled() { Resume(); }
    virtual void OnAgentDisabled() { Pause(); }
    TK::Notification::IReceiveNotification& Receiver();

private:
    TK::Notification::IReceiveNotification* notificationReceiver = nullptr;
    TK::Notification::NotificationRegistrations listeners;
};

class LifetimeNotificationAgent final : public NotificationAgent {
    ENGINE_TYPE(LifetimeNotificationAgent, NotificationAgent)

protected:
    void OnAgentEnabled() override {}
    void OnAgentDisabled() override {}
};

class SingleNotificationAgent final : public Engine::Component {
    ENGINE_TYPE(SingleNotificationAgent, Engine::Component)
public:
    void Construct(TK::Notification::IReceiveNotification* receiver) { notificationReceiver = receiver; }

    void RegisterNotification(std::int32_t key, NotificationCallback callback);
    // Off the centre; key and callback stay held, so enabling subscribes them again.
    void Deregister();
    // Deregister, then forget: only now can another key be registered.
    void Dispose();
    std::int32_t EventKey() const { return eventKey; }

protected:
    void OnEnable() override;
    void OnDisable() override { Deregister(); }
    void OnDestroy() override { Deregister(); }

private:
    TK::Notification::IReceiveNotification& Receiver();
    TK::Notification::IReceiveNotification* notificationReceiver = nullptr;
    std::int32_t eventKey = 0;
    NotificationCallback callback;
};

// The receiver's authored event: its authored calls (no argument reaches them), then the code's
// listeners with the record.
class NotificationEvent : public Engine::AuthoredEvent {
    ENGINE_STRUCT(NotificationEvent, Engine::AuthoredEvent)
public:
    template <class F>
    Engine::EventHandlerId AddListener(F&& listener) {
        return event_.Add(std::forward<F>(listener));
    }
    void Invoke(const TK::Notification::Notification& notification) {
        if (!calls.empty()) Engine::InvokeAuthoredEvent(*this);
        event_.Invoke(notification);
    }

private:
    Engine::Event<const TK::Notification::Notification&> event_;
};

class UIReceiveNotification final : public Engine::Component {
    ENGINE_TYPE(UIReceiveNotification, Engine::Component)
public:
    void Construct(TK::Notification::IReceiveNotification* receiver) { notificationReceiver = receiver; }

    NotificationEvent onNotificationEvent;
    bool inputKey = false;
    std::int32_t notifyKeyByInput = 0;
    std::int32_t notifyKeyBySystem = 0;

    std::int32_t NotifyKey() const { return inputKey ? notifyKeyByInput : notifyKeyBySystem; }
    // The record is valid only during the call.
    void OnNotification(const TK::Notification::Notification& notification);

    static void DescribeType(Engine::TypeBuilder<UIReceiveNotification>& t) {
        t.Field("onNotificationEvent", &UIReceiveNotification::onNotificationEvent)
            .Field("inputKey", &UIReceiveNotification::inputKey)
            .Field("notifyKeyByInput", &UIReceiveNotification::notifyKeyByInput)
            .Field("notifyKeyBySystem", &UIReceiveNotification::notifyKeyBySystem);
    }

protected:
    void Start() override { Subscribe(); }
    void OnEnable() override { Subscribe(); }
    void OnDisable() override;

private:
    void Subscribe();
    TK::Notification::IReceiveNotification& Receiver();
    TK::Notification::IReceiveNotification* notificationReceiver = nullptr;
};

class UISendNotification final : public Engine::Component {
    ENGINE_TYPE(UISendNotification, Engine::Component)
public:
    void Construct(TK::Notification::ISendNotification* sender) { sendNotification = sender; }

    bool inputKey = false;
    std::int32_t notifyKeyByInput = 0;
    std::int32_t notifyKeyBySystem = 0;
    std::int32_t intValue = 0;
    std::string someString;
    Engine::Ref<Engine::Object> someObject;

    void SendNoParameter();
    void SendInt();
    void SendString();
    void SendObject();
    bool GetNotifyKey(std::int32_t& key) const {
        key = inputKey ? notifyKeyByInput : notifyKeyBySystem;
        return true;
    }
    void OnNotificationFinish(std::int32_t /*key*/, bool /*success*/) {}

    static void DescribeType(Engine::TypeBuilder<UISendNotification>& t) {
        t.Field("inputKey", &UISendNotification::inputKey)
            .Field("notifyKeyByInput", &UISendNotification::notifyKeyByInput)
            .Field("notifyKeyBySystem", &UISendNotification::notifyKeyBySystem)
            .Field("intValue", &UISendNotification::intValue)
            .Field("someString", &UISendNotification::someString)
            .Field("someObject", &UISendNotification::someObject);
    }

private:
    std::int32_t Key() const {
        std::int32_t key = 0;
        GetNotifyKey(key);
        return key;
    }
    TK::Notification::ISendNotification& Sender();
    TK::Notification::ISendNotification* sendNotification = nullptr;
};

}  // namespace Brevant::Support::Notification

#pragma once

// Scene components whose notification subscriptions follow their enabled state, and a
// component that relays its lifecycle moments to editor-wired actions.

#include <cstdint>

#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotificationRegistrations.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace TK::GameBase {

class MonoBehaviourEx : public Engine::Component {
    ENGINE_TYPE(MonoBehaviourEx, Engine::Component)

protected:
    using Notification = TK::Notification::Notification;
    using Callback = TK::Notification::NotificationCallback;

    MonoBehaviourEx() = default;

    // One callback per key: an earlier one of the key is removed first; a missing callback
    // stands for OnNotificationArrived. Subscribed at once (unique mode), enabled or not.
    void RegisterNotification(std::int32_t key, Callback callback = {});
    template <class R, class C>
    void RegisterNotification(std::int32_t key, R* receiver, void (C::*method)(const Notification&)) {
        RegisterNotification(key, Callback(receiver, method));
    }
    void RemoveNotification(std::int32_t key);
    virtual void OnNotificationArrived(const Notification& /*notification*/) {}

    // Overrides call the base hooks.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The centre the registrations go to (the process-wide one).
    virtual TK::Notification::IReceiveNotification& Receiver();

private:
    TK::Notification::NotificationRegistrations registrations_;
};

}  // namespace TK::GameBase

namespace TK::MonoBehaviourExtensions {

// Relays its own lifecycle to the actions wired on it; an action list left unset is skipped.
class MonoBehaviourEvents final : public Engine::Component {
    ENGINE_TYPE(MonoBehaviourEvents, Engine::Component)
    Engine::Event<> onAwake;
    Engine::Event<> onStart;
    Engine::Event<> onEnable;
    Engine::Event<> onDisable;

protected:
    void Awake() override { onAwake.Invoke(); }
    void Start() override { onStart.Invoke(); }
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace TK::MonoBehaviourExtensions

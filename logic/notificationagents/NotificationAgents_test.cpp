// The notification agents on live scene objects over their own notification centre: what a
// publish reaches as components are registered, disabled, enabled and destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/notifications/Notification.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"

namespace Brevant::Support::Notification {
namespace {

using TK::Notification::NotificationCenter;
using Note = TK::Notification::Notification;
// Two different keys, so a test can tell a missed notification from one that went to the wrong
// key.
constexpr std::int32_t kKey = 20021;
constexpr std::int32_t kOther = 20024;

// Each entry names the callback that ran and the key it got, so "second 20024" shows both at once.
struct Heard {
    std::vector<std::string> calls;
    void First(const Note& n) { calls.push_back("first " + std::to_string(n.Key)); }
    void Second(const Note& n) { calls.push_back("second " + std::to_string(n.Key)); }
};

class NotificationAgentsTest : public Engine::Testing::EngineTest {
protected:
    template <class T>
    T& Add(const char* name) {
        // Every component gets a game object of its own, named so that log texts can be checked,
        // and is given the fixture's centre before a test registers anything on it.
        Engine::GameObject& go = Engine::GameObject::Create(name);
        T& component = go.AddComponent<T>();
        component.Construct(&center);
        return component;
    }
    void Publish(std::int32_t key = kKey) { center.Publish(key, nullptr); }

    NotificationCenter center;
    Heard heard;
};

TEST_F(NotificationAgentsTest, AnAgentHoldsOneCallbackPerKeyAndFollowsItsEnabledState) {
    auto& agent = Add<NotificationAgent>("Screen");
    agent.SetEnabled(false);
    // Registered while disabled: subscribed at once.
    agent.RegisterNotification(kKey, NotificationCallback(&heard, &Heard::First));
    // Reaches the callback although the component is disabled, because registering subscribes
    // without looking at the enabled state.
    Publish();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"first 20021"}));
    // The same key again: only the second callback, also after disable and enable.
    agent.RegisterNotification(kKey, NotificationCallback(&heard, &Heard::Second));
    // Enabling and then disabling runs the table through one full round before the publish, which
    // must reach neither callback.
    agent.SetEnabled(true);
    agent.SetEnabled(false);
    Publish();
    EXPECT_EQ(heard.calls.size(), 1u) << "disabled: nothing";
    agent.SetEnabled(true);
    // Enabling an agent that is already enabled must not add a subscription; the next publish is
    // expected to give exactly one new entry.
    agent.SetEnabled(true);
    Publish();
    // Only the second callback was added, so replacing it held through the round of enabling and
    // disabling.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"first 20021", "second 20021"}));
    EXPECT_EQ(agent.Listeners().size(), 1u);
    agent.UnregisterNotification(kOther);  // not held: nothing
    agent.UnregisterNotification(kKey);
    Publish();
    EXPECT_EQ(heard.calls.size(), 2u);

    // Registered on an enabled agent this time, so that destruction alone has to take the
    // subscription away.
    agent.RegisterNotification(kOther, NotificationCallback(&heard, &Heard::First));
    Engine::DestroyImmediate(agent.GetGameObject());
    Publish(kOther);
    EXPECT_EQ(heard.calls.size(), 2u) << "destroyed: nothing";
}

TEST_F(NotificationAgentsTest, ALifetimeAgentListensWhileDisabledUntilDestroyed) {
    auto& agent = Add<LifetimeNotificationAgent>("Widget");
    agent.RegisterNotification(kKey, NotificationCallback(&heard, &Heard::First));
    agent.SetEnabled(false);
    // The first of two publishes arrives while the agent is disabled and the second after
    // enabling. A total of 2 shows that none was lost and that enabling did not subscribe again.
    Publish();
    agent.SetEnabled(true);
    Publish();
    EXPECT_EQ(heard.calls.size(), 2u) << "one call each, enabled or not";
    Engine::DestroyImmediate(agent.GetGameObject());
    Publish();
    EXPECT_EQ(heard.calls.size(), 2u);
}

TEST_F(NotificationAgentsTest, ASingleAgentRefusesASecondKeyUntilDisposed) {
    auto& agent = Add<SingleNotificationAgent>("Tip");
    agent.RegisterNotification(kKey, NotificationCallback(&heard, &Heard::First));
    // Unlike the lifetime agent, this one goes off the centre when disabled, so the publish below
    // is not heard.
    agent.SetEnabled(false);
    Publish();
    EXPECT_TRUE(heard.calls.empty());
    agent.SetEnabled(true);
    // Refused because 20021 is held: the warning carries the object's name, and publishing the
    // other key afterwards adds nothing.
    agent.RegisterNotification(kOther, NotificationCallback(&heard, &Heard::Second));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "[SingleNotificationAgent][Tip]Already listening to event[20021], you should deregister first."));
    Publish();
    Publish(kOther);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"first 20021"}));
    agent.Deregister();
    // Refused as well, since Deregister only leaves the centre and does not free the slot.
    agent.RegisterNotification(kOther, NotificationCallback(&heard, &Heard::Second));
    EXPECT_EQ(agent.EventKey(), kKey) << "deregistered, still held";
    // Frees the slot, so the following registration is accepted; of the two publishes after it,
    // only 20024 is heard.
    agent.Dispose();
    agent.RegisterNotification(kOther, NotificationCallback(&heard, &Heard::Second));
    Publish();
    Publish(kOther);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"first 20021", "second 20024"}));
}

TEST_F(NotificationAgentsTest, TheUiComponentsPassTheirChosenKeyOnceEach) {
    auto& receive = Add<UIReceiveNotification>("Badge");
    // The receiver takes its key from the input field and the sender below takes its key from the
    // system field. Both come to 20024, so the two meet only if each reads the field its flag
    // selects.
    receive.inputKey = true;
    receive.notifyKeyByInput = kOther;
    receive.notifyKeyBySystem = kKey;
    std::vector<std::int64_t> values;
    receive.onNotificationEvent.AddListener([&](const Note& n) { values.push_back(n.IntValue()); });
    Frame();  // started in the same frame it was enabled: one subscription
    auto& send = Engine::GameObject::Create("Button").AddComponent<UISendNotification>();
    send.Construct(&center);
    send.inputKey = false;
    send.notifyKeyBySystem = kOther;
    send.intValue = 7;
    send.SendInt();
    EXPECT_EQ(values, (std::vector<std::int64_t>{7}));
    // The send that follows falls while the receiver is disabled, so its value never reaches
    // values.
    receive.SetEnabled(false);
    send.SendInt();
    receive.SetEnabled(true);
    std::int32_t key = 0;
    EXPECT_TRUE(send.GetNotifyKey(key));
    EXPECT_EQ(key, kOther);

    // String and object payloads, reached through the authored calls' names.
    std::string text;
    send.someString = "你好";
    // The first listener stays attached, so the string notification also adds an entry to values;
    // this one reads only payloads that are strings.
    receive.onNotificationEvent.AddListener([&](const Note& n) {
        if (auto* s = n.Data.As<std::string>()) text = *s;
    });
    // Looks the method up by its registered name, the way an authored call reaches it, and then
    // calls it with no arguments.
    const auto* member = Engine::InvokableRegistry::Find(send, "SendString");
    ASSERT_NE(member, nullptr);
    member->call(member->cast(send), {});
    EXPECT_EQ(text, "你好");
    // Three sends were made: the first integer and the string each added one entry, and the
    // integer sent in between added none.
    EXPECT_EQ(values.size(), 2u) << "the disabled receiver missed one";
}

}  // namespace
}  // namespace Brevant::Support::Notification

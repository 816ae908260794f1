/*
 * Tests scene-bound components on a live test engine: singleton lookup, the one object kept across
 * scene loads, notification subscriptions tied to the enabled state, and relayed lifecycle events.
 * The fixture supplies the scenes, the captured log and Frame(), which advances the engine.
 * DestroyImmediate takes effect within the call, while destruction that a component requests for
 * itself needs a Frame() before it can be observed.
 */
#include "framework/collections/SingletonMono.h"

#include <gtest/gtest.h>

#include "framework/notifications/MonoBehaviourEx.h"
#include "platform/app/testing/EngineTest.h"

namespace TK::GameBase {
namespace {

class AudioRoot : public SingletonMono<AudioRoot> {
public:
    ENGINE_TYPE(AudioRoot, Engine::Component)
};

class SceneComponentsTest : public Engine::Testing::EngineTest {};

TEST_F(SceneComponentsTest, SingletonMonoFindsOrMakesTheOneInstance) {
    AudioRoot& made = AudioRoot::Instance();
    EXPECT_EQ(&AudioRoot::Instance(), &made);
    EXPECT_EQ(made.GetGameObject().GetName(), "(singleton) TK::GameBase::(anonymous namespace)::AudioRoot");
    // A made instance is moved to the survivor scene, so a scene load does not take it away; one
    // that was merely found stays where it is.
    EXPECT_EQ(&made.GetGameObject().GetScene(), &Scenes().GetSurvivorScene());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[Singleton] An instance of TK::GameBase::"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "was created with DontDestroyOnLoad."));

    // Gone: the next read takes one of the loaded objects, and says so when there are two.
    Scenes().DestroyImmediate(made.GetGameObject());
    auto& a = Engine::GameObject::Create("a").AddComponent<AudioRoot>();
    Engine::GameObject::Create("b").AddComponent<AudioRoot>();
    // Drops the creation messages, so the error checked below can only come from the next
    // Instance() call.
    log_.Clear();
    // With the held reference dead, Instance() searches again and takes the front of the result,
    // here the object created first.
    EXPECT_EQ(&AudioRoot::Instance(), &a);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "there should never be more than 1 singleton"));
}

TEST_F(SceneComponentsTest, OnlyTheFirstDontDestroyOnLoadObjectSurvives) {
    Engine::GameObject& first = Engine::GameObject::Create("first");
    first.AddComponent<DontDestroyOnLoad>();
    EXPECT_EQ(&first.GetScene(), &Scenes().GetSurvivorScene());
    Engine::GameObject& second = Engine::GameObject::Create("second");
    second.AddComponent<DontDestroyOnLoad>();
    Frame();  // destroyed at the end of the frame it was created in
    EXPECT_EQ(Scenes().Find("second"), nullptr);
    EXPECT_NE(Scenes().Find("first"), nullptr);
    Scenes().DestroyImmediate(first);
    // The kept one is gone: this one is kept.
    Engine::GameObject& third = Engine::GameObject::Create("third");
    third.AddComponent<DontDestroyOnLoad>();
    // Holds without a Frame() because a duplicate is marked for destruction as soon as the
    // component is added.
    EXPECT_FALSE(third.IsDestroying());
}

class ClueView : public MonoBehaviourEx {
public:
    ENGINE_TYPE(ClueView, MonoBehaviourEx)
    int arrived = 0, custom = 0;
    void Listen(std::int32_t key) { RegisterNotification(key); }
    void ListenCustom(std::int32_t key) { RegisterNotification(key, this, &ClueView::OnCustom); }
    void Forget(std::int32_t key) { RemoveNotification(key); }

protected:
    void OnNotificationArrived(const Notification&) override { ++arrived; }

private:
    void OnCustom(const Notification&) { ++custom; }
};

TEST_F(SceneComponentsTest, MonoBehaviourExSubscriptionsFollowTheEnabledState) {
    auto& center = TK::Notification::NotificationCenter::Instance();
    constexpr std::int32_t kKey = 20031;
    Engine::GameObject& go = Engine::GameObject::Create("clue");
    ClueView& view = go.AddComponent<ClueView>();
    view.Listen(kKey);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(view.arrived, 1);

    view.SetEnabled(false);
    center.Publish(kKey, nullptr);
    view.SetEnabled(true);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(view.arrived, 2);  // once per publish after re-enabling, none while disabled

    view.ListenCustom(kKey);  // replaces the first callback of the key
    center.Publish(kKey, nullptr);
    // An unchanged count shows that the custom callback took the key over; had both stayed
    // subscribed, this would be 3.
    EXPECT_EQ(view.arrived, 2);
    EXPECT_EQ(view.custom, 1);
    view.Forget(kKey);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(view.custom, 1);

    // Subscribes again because Forget has already removed the key; otherwise the zero count below
    // would hold without destruction doing anything.
    view.Listen(kKey);
    Scenes().DestroyImmediate(go);
    center.Publish(kKey, nullptr);  // nothing reaches it after destruction
    EXPECT_EQ(center.SubscriberCount(kKey), 0u);
}

TEST_F(SceneComponentsTest, MonoBehaviourEventsRelayTheLifecycle) {
    Engine::GameObject& go = Engine::GameObject::Create("events");
    // Must precede AddComponent: on an active object Awake would run inside that call, before a
    // handler could be attached.
    go.SetActive(false);
    auto& events = go.AddComponent<TK::MonoBehaviourExtensions::MonoBehaviourEvents>();
    std::vector<std::string> seen;
    events.onAwake.Add([&] { seen.push_back("awake"); });
    events.onEnable.Add([&] { seen.push_back("enable"); });
    events.onStart.Add([&] { seen.push_back("start"); });
    go.SetActive(true);
    // Awake and enable have fired by the end of SetActive(true), but start waits for the next
    // frame.
    Frame();
    events.SetEnabled(false);  // no disable actions wired: skipped
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "enable", "start"}));
}

}  // namespace
}  // namespace TK::GameBase

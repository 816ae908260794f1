/*
 * Drives the watchers through real scene objects and checks what they raise or show. The red-dot
 * and flag tests run on a small fake tree and a KeyValueMap bound in a local container, and record
 * each raised value in a vector, so both order and count are checked. The item tests run against
 * the rules project, where unlocking an item sends the notification the component waits for. In
 * both fixtures objects are built inactive, injected and only then activated, so that the
 * components wake with their services in place.
 */
#include "ui/shell/StateWatchers.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/reddot/IQueryRedDot.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/di/Container.h"

namespace Brevant::UI {
namespace {

// A red-dot tree of a few nodes; Set changes one and tells every subscriber.
class FakeRedDots final : public BusinessLogic::RedDot::IQueryRedDot {
public:
    // Existence is having an entry, not being lit: 902001001 starts as false and still exists.
    bool NodeExists(std::int32_t id) const override { return lit.count(id) != 0; }
    // Throws for an unknown id, so a watcher that skips the NodeExists check fails the test.
    bool Get(std::int32_t id) const override { return lit.at(id); }
    Engine::EventHandlerId Subscribe(Callback callback) override { return changed.Add(std::move(callback)); }
    bool Unsubscribe(Engine::EventHandlerId id) override { return changed.Remove(id); }
    void Set(std::int32_t id, bool value) {
        // Stored before the event goes out, so a subscriber calling Get from its callback reads
        // the new value. An unknown id becomes a node here.
        lit[id] = value;
        changed.Invoke(id, value);
    }
    std::size_t Subscribers() const { return changed.Count(); }

    std::map<std::int32_t, bool> lit{{902001023, true}, {902001001, false}};
    Engine::Event<std::int32_t, bool> changed;
};

class WatcherTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        container.Bind<BusinessLogic::RedDot::IQueryRedDot>().FromInstance(&redDots);
        container.Bind<BusinessLogic::Storage::IKeyValueGetter<std::int32_t, bool>>().FromInstance(&flags);
        container.Start();
    }
    void TearDown() override {
        // The watchers unsubscribe through plain pointers to redDots and flags, so they are
        // destroyed while those members still exist.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        EngineTest::TearDown();
    }
    // An inactive object with the watcher, injected, that records what it raises.
    template <class W>
    W& MakeWatcher(std::vector<bool>& raised) {
        Engine::GameObject& go = Engine::GameObject::Create("Watcher");
        made.push_back(&go);
        // Deactivated before the component is added; otherwise Awake would raise its false before
        // the listener is attached.
        go.SetActive(false);
        W& watcher = go.AddComponent<W>();
        // Holds the caller's vector by reference, so nothing may be raised after that vector has
        // gone.
        watcher.onValueChanged.AddListener([&raised](bool v) { raised.push_back(v); });
        container.InjectGameObject(go);
        return watcher;
    }

    FakeRedDots redDots;
    BusinessLogic::Storage::KeyValueMap<std::int32_t, bool> flags;
    Engine::Container container;
    std::vector<Engine::GameObject*> made;
};

TEST_F(WatcherTest, RedDotWatcherRaisesFalseWhenCreatedThenItsNodesValue) {
    struct Case {
        std::int32_t id;
        std::vector<bool> shown;  // after creation and enabling
    };
    const Case cases[] = {
        {902001023, {false, true}},
        {0, {false}},  // none: nothing raised when enabled
    };
    for (const Case& c : cases) {
        std::vector<bool> raised;
        UIRedDotWatcher& watcher = MakeWatcher<UIRedDotWatcher>(raised);
        // Written directly rather than through SetRedDotId, as a value loaded with the scene would
        // be; OnEnable then picks it up.
        watcher.redDotId = c.id;
        watcher.GetGameObject().SetActive(true);
        EXPECT_EQ(raised, c.shown) << c.id;
    }
}

TEST_F(WatcherTest, RedDotWatcherFollowsOnlyItsNodeWhileEnabledAndKeepsItForAMissingOne) {
    std::vector<bool> raised;
    UIRedDotWatcher& watcher = MakeWatcher<UIRedDotWatcher>(raised);
    watcher.redDotId = 902001023;
    watcher.GetGameObject().SetActive(true);
    // Drops the false and true raised by creation and enabling, so that only changes are counted
    // below.
    raised.clear();
    redDots.Set(902001001, true);  // another node
    redDots.Set(902001023, false);
    EXPECT_EQ(raised, (std::vector<bool>{false}));

    watcher.SetRedDotId(902009999);  // no such node: warned, the old one is kept
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "[UIRedDotWatcher]未能找到红点节点:902009999，对于客人/店员已经解锁了全部故事或无故事配置是正常的"));
    EXPECT_EQ(watcher.redDotId, 902001023);
    redDots.Set(902001023, true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    // The node was lit by the earlier Set, which raised nothing at the time; its true is raised
    // now, as the third value.
    watcher.SetRedDotId(902001001);  // shown at once
    EXPECT_EQ(raised, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(redDots.Subscribers(), 1u) << "one subscription for all nodes";

    watcher.GetGameObject().SetActive(false);
    // Disabling ends the subscription, so the next Set reaches nobody and the count stays at
    // three.
    EXPECT_EQ(redDots.Subscribers(), 0u);
    redDots.Set(902001001, false);
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(WatcherTest, KeyValueWatcherRaisesTwiceWhenFirstShownThenEveryChange) {
    flags.Set(902000007, true);
    std::vector<bool> raised;
    KeyValueWatcher& watcher = MakeWatcher<KeyValueWatcher>(raised);
    watcher.SetStoreKey(902000007);
    EXPECT_TRUE(raised.empty()) << "inactive: the key is only stored";
    watcher.GetGameObject().SetActive(true);
    // Start runs with the frame, not with SetActive, and adds the second true.
    Frame();
    EXPECT_EQ(raised, (std::vector<bool>{true, true})) << "enabled, then first started";
    flags.Set(902000007, false);
    flags.Set(902000009, true);  // another key
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));

    // Its value was stored while the other key was followed, so the switch raises true at once, as
    // the fourth value.
    watcher.SetStoreKey(902000009);
    EXPECT_EQ(raised.back(), true);
    flags.Set(902000007, true);
    EXPECT_EQ(raised.size(), 4u) << "the old key is no longer followed";
    watcher.GetGameObject().SetActive(false);
    // Changed while disabled: nothing is raised now, but enabling reads the stored false and adds
    // it as the fifth value.
    flags.Set(902000009, false);
    EXPECT_EQ(raised.size(), 4u);
    watcher.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false, true, false})) << "shown again: once, no second start";
}

// Over the rules' own inventory and notifications.
class ItemPickedTest : public Engine::Testing::EngineTest {
protected:
    static constexpr std::int32_t kMail = 101001017;
    void SetUp() override {
        EngineTest::SetUp();
        run = std::make_unique<BusinessLogic::Testing::RulesProject>(
            prefs, nullptr, std::vector<std::string>{},
            [](BusinessLogic::Testing::RulesProject& r) { r.AddRecord<Config::AppConfig>(kMail, "邮件"); });
        run->LoginOnGameScene("picker");
    }
    void TearDown() override {
        // Goes before run is reset, because a component still waiting unsubscribes from a service
        // that run owns.
        if (root) Engine::DestroyImmediate(*root);
        run.reset();
        EngineTest::TearDown();
    }
    SetGameObjectActiveIfItemPicked& Make() {
        root = &Engine::GameObject::Create("Icon");
        root->SetActive(false);
        // The target is a child of the watcher's object, so hiding it does not deactivate the
        // watcher itself.
        target = &Engine::GameObject::Create("Badge", *root);
        auto& watcher = root->AddComponent<SetGameObjectActiveIfItemPicked>();
        watcher.targetItem.SetTarget(run->configs.GetConfig<Config::AppConfig>(kMail));
        watcher.targetGo = Engine::Ref<Engine::GameObject>(target);
        run->container.InjectGameObject(*root);
        root->SetActive(true);
        // The component acts in Start, so a frame has to pass before the target's state means
        // anything.
        Frame();
        return watcher;
    }
    // Declared before run, which is built on it, so it is destroyed after it.
    Engine::Prefs prefs{BusinessLogic::Testing::UnwrittenPrefsFile()};
    std::unique_ptr<BusinessLogic::Testing::RulesProject> run;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST_F(ItemPickedTest, ShowsTheObjectOnceTheItemIsPickedAndNeverWaitsForOneOwned) {
    auto& watcher = Make();
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_TRUE(watcher.IsWaiting());
    // The checks follow without a frame in between: the target has to be shown within the unlock
    // call itself.
    run->Resolve<TK::GameBase::IItemUpdater>().UnlockItem(kMail);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(watcher.IsWaiting());

    // Make overwrites root and target, and TearDown destroys only the last root, so the first one
    // is removed here. The watcher reference is dead from this point.
    Engine::DestroyImmediate(*root);
    auto& again = Make();  // owned already
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(again.IsWaiting());
}

}  // namespace
}  // namespace Brevant::UI

#include "framework/widgets/ToggleBase.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ToggleBaseGroup.h"
#include "framework/widgets/ToggleCallback.h"
#include "framework/widgets/ToggleImage.h"
#include "framework/widgets/TogglePrefab.h"
#include "framework/widgets/ToggleStringTab.h"
#include "framework/widgets/ToggleText.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::UI::Toggle {
namespace {

std::vector<std::string>* g_log = nullptr;

// Records every OnToggleChanged as "name:changed".
class RecordingToggle : public ToggleBase {
    ENGINE_TYPE(RecordingToggle, ToggleBase)

protected:
    void OnToggleChanged() override {
        ToggleBase::OnToggleChanged();
        if (g_log) g_log->push_back(GetGameObject().GetName() + ":changed");
    }
};

using Log = std::vector<std::string>;

class ToggleBaseTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        UiTest::TearDown();
    }

    template <class T = RecordingToggle>
    T& MakeToggle(const std::string& name, bool on, ToggleBaseGroup* group = nullptr, float x = 0,
                  bool active = true) {
        Engine::RectTransform& rt = Make(name, {100, 100});
        rt.SetAnchoredPosition({x, 0});
        Engine::GameObject& go = rt.GetGameObject();
        go.SetActive(false);
        go.AddComponent<Engine::Image>();  // takes the pointer
        T& t = go.AddComponent<T>();
        t.m_isOn = on;
        t.SetGroup(group);
        (void)t.onValueChanged.AddListener(
            [this, name](bool v) { log.push_back(name + (v ? ":true" : ":false")); });
        go.SetActive(active);
        return t;
    }
    ToggleBaseGroup& MakeGroup(bool allowSwitchOff) {
        ToggleBaseGroup& g = Make("Group").GetGameObject().AddComponent<ToggleBaseGroup>();
        g.SetAllowSwitchOff(allowSwitchOff);
        return g;
    }
    // Lets pending starts run, then forgets what they logged.
    void Settle() {
        Frame();
        UpdateUi();
        log.clear();
    }

    Log log;
    Engine::Testing::PointerDriver pointer;
};

TEST_F(ToggleBaseTest, SettingTheSameValueIsSilentButForceRunsTheChangePathOnce) {
    ToggleBase& t = MakeToggle("T", true);
    Settle();
    t.SetIsOn(true);
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    t.ForceSetIsOn(true);
    EXPECT_EQ(log, (Log{"T:changed", "T:true"}));
    EXPECT_TRUE(t.IsOn());
}

TEST_F(ToggleBaseTest, StartShowsTheStateOnceWithoutReportingIt) {
    MakeToggle("T", true);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Log{"T:changed"}));
}

TEST_F(ToggleBaseTest, GroupWithoutSwitchOffRefusesOffAndSwitchesByClick) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();

    a.SetIsOn(false);  // refused: the last one on reports that it stays on
    EXPECT_TRUE(a.IsOn());
    EXPECT_EQ(log, (Log{"A:changed", "A:true"}));
    log.clear();

    pointer.Tap(a.GetGameObject());
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(log.empty());

    pointer.Tap(b.GetGameObject());
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(log, (Log{"A:changed", "A:false", "B:changed", "B:true"}));
}

TEST_F(ToggleBaseTest, GroupAllowingSwitchOffLetsTheOnMemberGoOff) {
    ToggleBaseGroup& group = MakeGroup(true);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();
    pointer.Tap(a.GetGameObject());
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (Log{"A:changed", "A:false"}));
}

TEST_F(ToggleBaseTest, ClicksNeedInteractableAndTheLeftButtonSubmitDoesNot) {
    ToggleBase& t = MakeToggle("T", false);
    Settle();
    t.SetInteractable(false);
    pointer.Tap(t.GetGameObject());
    EXPECT_FALSE(t.IsOn());
    Engine::BaseEventData submit;
    t.OnSubmit(submit);
    EXPECT_TRUE(t.IsOn());
}

TEST_F(ToggleBaseTest, WithoutNotifySwitchesTheOthersOffSilentlyButStillShowsEveryChange) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();
    b.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(log, (Log{"A:changed", "B:changed"}));
}

TEST_F(ToggleBaseTest, SetAllTogglesOffWorksWithoutSwitchOffAndKeepsTheSetting) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(group.AllowSwitchOff());
    EXPECT_EQ(log, (Log{"A:changed"}));
}

TEST_F(ToggleBaseTest, GroupStartRepairsItsMembers) {
    struct Case {
        const char* name;
        bool aOn, bOn;
        Log expected;  // the toggles' own starts, then the group's
        bool aAfter, bAfter;
    };
    const Case cases[] = {
        // None on: the first registered goes on, with callbacks.
        {"none on", false, false, {"A:changed", "B:changed", "A:changed", "A:true"}, true, false},
        // Both on as they join: B (later) switched A off then; at start B is announced once more.
        {"both on", true, true, {"A:changed", "B:changed", "B:changed", "B:true"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& root = Make("Root").GetGameObject();
        root.SetActive(false);
        ToggleBaseGroup& group = root.AddComponent<ToggleBaseGroup>();
        ToggleBase& a = MakeToggle("A", c.aOn, &group, -200);
        ToggleBase& b = MakeToggle("B", c.bOn, &group, 200);
        EXPECT_EQ(a.IsOn(), c.aOn && !c.bOn);  // joining on switched the other off already
        root.SetActive(true);
        log.clear();
        Frame();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(a.IsOn(), c.aAfter);
        EXPECT_EQ(b.IsOn(), c.bAfter);
        Engine::DestroyImmediate(root);
        Engine::DestroyImmediate(a.GetGameObject());
        Engine::DestroyImmediate(b.GetGameObject());
        log.clear();
    }
}

TEST_F(ToggleBaseTest, ADisabledToggleLeavesItsGroupAndRejoinsWhenEnabled) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();
    b.SetEnabled(false);
    EXPECT_FALSE(group.IsMember(b));
    EXPECT_EQ(b.Group(), &group);  // kept for the next enable
    b.SetIsOn(true);
    EXPECT_TRUE(a.IsOn());
    log.clear();
    b.SetEnabled(true);
    EXPECT_TRUE(group.IsMember(b));
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(log, (Log{"A:changed", "A:false"}));
}

TEST_F(ToggleBaseTest, TriggerOnEnableReportsOnEveryReEnableButNotTheFirst) {
    Engine::RectTransform& rt = Make("T");
    rt.GetGameObject().SetActive(false);
    ToggleBase& t = rt.GetGameObject().AddComponent<ToggleBase>();
    t.m_triggerOnEnable = true;
    t.m_isOn = true;
    (void)t.onValueChanged.AddListener([this](bool v) { log.push_back(v ? "true" : "false"); });
    rt.GetGameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 2; ++i) {
        t.SetEnabled(false);
        t.SetEnabled(true);
    }
    EXPECT_EQ(log, (Log{"true", "true"}));
}

TEST_F(ToggleBaseTest, ChildTogglesFollowAndAChangedChildShowsTwice) {
    RecordingToggle& parent = MakeToggle("P", false);
    RecordingToggle& changed = MakeToggle("C1", true);
    RecordingToggle& same = MakeToggle("C2", false);
    parent.AddToggle(changed);
    parent.AddToggle(same);
    parent.AddToggle(changed);  // no duplicate: moves to the end
    ASSERT_EQ(parent.Toggles().size(), 2u);
    EXPECT_EQ(parent.Toggles()[1].Get(), &changed);
    Settle();  // the parent's start already set both children off
    EXPECT_FALSE(changed.IsOn());
    changed.SetIsOnWithoutNotify(true);
    log.clear();

    parent.ForceSetIsOn(false);
    EXPECT_FALSE(changed.IsOn());
    EXPECT_EQ(log, (Log{"C2:changed", "C1:changed", "C1:false", "C1:changed", "P:changed", "P:false"}));
}

TEST_F(ToggleBaseTest, TogglesListingEachOtherDoNotRecurseForever) {
    RecordingToggle& a = MakeToggle("A", false);
    RecordingToggle& b = MakeToggle("B", false);
    a.AddToggle(b);
    b.AddToggle(a);
    a.AddToggle(a);
    Settle();
    a.SetIsOn(true);
    EXPECT_TRUE(b.IsOn());
}

TEST_F(ToggleBaseTest, NotifyingANonMemberIsAnArgumentError) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& stranger = MakeToggle("S", false);
    EXPECT_THROW(group.NotifyToggleOn(&stranger), std::invalid_argument);
    try {
        group.NotifyToggleOn(nullptr);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("is not part of ToggleGroup"), std::string::npos);
    }
}

TEST_F(ToggleBaseTest, DestroyingTheOnMemberSwitchesAnotherOn) {
    ToggleBaseGroup& group = MakeGroup(false);
    ToggleBase& a = MakeToggle("A", true, &group, -200);
    ToggleBase& b = MakeToggle("B", false, &group, 200);
    Settle();
    Engine::Destroy(a.GetGameObject());
    Frame();
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(log, (Log{"B:changed", "B:true"}));
}

// ---- the ready-made derived toggles ----

std::shared_ptr<Engine::Sprite> Picture(int w, int h) {
    return Engine::Sprite::FromTexture(Engine::Texture2D::Create(w, h), 100);
}

TEST_F(ToggleBaseTest, DerivedTogglesShowTheirStateAtStartAndOnEveryChange) {
    Engine::Image& target = Make("Target", {10, 10}).GetGameObject().AddComponent<Engine::Image>();
    auto on = Picture(40, 20), off = Picture(30, 30);
    ToggleImage& image = MakeToggle<ToggleImage>("Image", false);
    image.targetImage = &target;
    image.spOn = on;
    image.spOff = off;

    Engine::GameObject& shownOn = Make("On").GetGameObject();
    Engine::GameObject& shownOff = Make("Off").GetGameObject();
    TogglePrefab& prefab = MakeToggle<TogglePrefab>("Prefab", false);
    prefab.pfbOn = &shownOn;
    prefab.pfbOff = &shownOff;

    Engine::Text& label = Make("Label").GetGameObject().AddComponent<Engine::Text>();
    ToggleText& text = MakeToggle<ToggleText>("Text", false);
    text.text = &label;
    text.styleOn.textColor = Engine::Color(1, 0, 0);
    text.styleOff.textColor = Engine::Color(0, 0, 1);

    ToggleCallback& callback = MakeToggle<ToggleCallback>("Callback", false);
    (void)callback.actionOn.AddListener([this] { log.push_back("actionOn"); });
    (void)callback.actionOff.AddListener([this] { log.push_back("actionOff"); });

    Frame();  // start: every toggle shows "off"
    EXPECT_EQ(target.GetSprite(), off);
    EXPECT_EQ(target.GetRectTransform().SizeDelta(), (Engine::Vector2{30, 30}));
    EXPECT_FALSE(shownOn.ActiveSelf());
    EXPECT_TRUE(shownOff.ActiveSelf());
    EXPECT_EQ(label.GetColor(), Engine::Color(0, 0, 1));
    EXPECT_EQ(log, (Log{"actionOff"}));
    log.clear();

    image.SetIsOn(true);
    EXPECT_EQ(target.GetSprite(), on);
    EXPECT_EQ(target.GetRectTransform().SizeDelta(), (Engine::Vector2{40, 20}));  // fitted on every change
    prefab.SetIsOn(true);
    EXPECT_TRUE(shownOn.ActiveSelf());
    EXPECT_FALSE(shownOff.ActiveSelf());
    text.SetIsOn(true);
    EXPECT_EQ(label.GetColor(), Engine::Color(1, 0, 0));
    callback.SetIsOn(true);
    EXPECT_EQ(log, (Log{"Image:true", "Prefab:true", "Text:true", "actionOn", "Callback:true"}));
}

TEST_F(ToggleBaseTest, StringTabRaisesItsEventsThenTheSelectCallbackWithItsKey) {
    Engine::GameObject& shownOn = Make("On").GetGameObject();
    ToggleStringTab& tab = MakeToggle<ToggleStringTab>("Tab", false);
    tab.strTab = "season2";
    tab.pfbOn = &shownOn;
    (void)tab.EvtTrue.AddListener([this] { log.push_back("EvtTrue"); });
    (void)tab.EvtFalse.AddListener([this] { log.push_back("EvtFalse"); });
    (void)tab.ActOnSelect.Add([this](const std::string& key) { log.push_back("select " + key); });
    Settle();
    tab.SetIsOn(true);
    EXPECT_TRUE(shownOn.ActiveSelf());
    tab.SetIsOn(false);
    EXPECT_EQ(log, (Log{"EvtTrue", "select season2", "Tab:true", "EvtFalse", "Tab:false"}));
}

}  // namespace
}  // namespace TK::UI::Toggle

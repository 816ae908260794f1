/*
 * Checks when a Toggle reports changes, how its graphic follows the value, and how a ToggleGroup
 * keeps its members consistent. The fixture builds each toggle with a listener that writes to one
 * shared log, so a test can compare the events of several toggles and their order. Taps go through
 * the pointer driver; other changes call the setters directly.
 */
#include "platform/ui/widgets/Toggle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace Engine {
namespace {

class ToggleTest : public Testing::UiTest {
protected:
    Toggle& MakeToggle(const std::string& name, bool on, ToggleGroup* group = nullptr, float x = 0) {
        RectTransform& rt = Make(name, {100, 100});
        rt.SetAnchoredPosition({x, 0});
        // Built while inactive, so that the value and the group are in place before OnEnable
        // registers the toggle. Joining the group therefore happens at SetActive(true) below, with
        // the listener already attached.
        rt.GetGameObject().SetActive(false);
        rt.GetGameObject().AddComponent<Image>();
        Toggle& t = rt.GetGameObject().AddComponent<Toggle>();
        t.SetIsOnWithoutNotify(on);
        t.SetGroup(group);
        const std::string n = name;
        (void)t.onValueChanged.AddListener([this, n](bool v) { log.push_back(n + (v ? ":on" : ":off")); });
        rt.GetGameObject().SetActive(true);
        return t;
    }
    ToggleGroup& MakeGroup(bool allowSwitchOff) {
        ToggleGroup& g = Make("Group").GetGameObject().AddComponent<ToggleGroup>();
        g.SetAllowSwitchOff(allowSwitchOff);
        return g;
    }
    // Entries such as "A:off", in the order the events were delivered across all toggles.
    std::vector<std::string> log;
    Testing::PointerDriver pointer;
};

TEST_F(ToggleTest, ValueChangesNotifyOnlyWhenTheyChange) {
    Toggle& t = MakeToggle("T", false);
    t.SetIsOn(false);
    t.SetIsOn(true);
    t.SetIsOn(true);
    // Leaves no log entry, but puts the toggle off so that the tap further down turns it on.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t.IsOn());
    UpdateUi();
    pointer.Tap(t.GetGameObject());
    EXPECT_TRUE(t.IsOn());
    // One entry from the first SetIsOn(true) and one from the tap; the repeated values and the
    // silent change add none.
    EXPECT_EQ(log, (std::vector<std::string>{"T:on", "T:on"}));
}

TEST_F(ToggleTest, CheckGraphicShowsTheValue) {
    Toggle& t = MakeToggle("T", false);
    RectTransform& mark = Make("Mark", {50, 50}, t.GetGameObject().GetRectTransform());
    t.graphic = &mark.GetGameObject().AddComponent<Image>();
    // With None the fade lasts 0 seconds, so the alpha can be read right after the change.
    t.toggleTransition = Toggle::ToggleTransition::None;
    t.SetIsOn(true);
    EXPECT_FLOAT_EQ(t.graphic.Get()->RendererColor().a, 1);
    t.SetIsOn(false);
    EXPECT_FLOAT_EQ(t.graphic.Get()->RendererColor().a, 0);
}

TEST_F(ToggleTest, GroupWithoutSwitchOffKeepsExactlyOneOn) {
    ToggleGroup& group = MakeGroup(false);
    Toggle& a = MakeToggle("A", true, &group, -200);
    Toggle& b = MakeToggle("B", false, &group, 200);
    Frame();  // the group starts: already valid
    log.clear();

    a.SetIsOn(false);  // the last one on cannot go off
    EXPECT_TRUE(a.IsOn());
    UpdateUi();
    pointer.Tap(a.GetGameObject());
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(log.empty());

    pointer.Tap(b.GetGameObject());
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    // A comes first: Set has the group switch the others off before it raises its own event.
    EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:on"}));

    log.clear();
    // The missing notification is passed on through the group, so B goes off without an event too.
    a.SetIsOnWithoutNotify(true);  // others still go off, silently
    EXPECT_FALSE(b.IsOn());
    EXPECT_TRUE(log.empty());

    // Works although the group forbids switching off, and the checks below show that its setting
    // is restored afterwards.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.AllowSwitchOff());
}

TEST_F(ToggleTest, GroupRepairsItsStateWhenItStartsAndWhenMembersLeave) {
    struct Case {
        bool aOn, bOn;
        bool expectA, expectB;
    };
    // All off: the first goes on at start. Both on: the later joiner switched the other off.
    for (const Case c :
         {Case{false, false, true, false}, Case{true, true, false, true}, Case{false, true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.aOn) + std::to_string(c.bOn));
        ToggleGroup& group = MakeGroup(false);
        Toggle& a = MakeToggle("A", c.aOn, &group, -200);
        Toggle& b = MakeToggle("B", c.bOn, &group, 200);
        Frame();
        // With both on, B registers after A and its arrival switches A off, before the group
        // starts. With only B on there is nothing to repair.
        EXPECT_EQ(a.IsOn(), c.expectA);
        EXPECT_EQ(b.IsOn(), c.expectB);
        // Destroys the member that is on, whose OnDestroy asks the group to choose again.
        Engine::DestroyImmediate((c.expectA ? a : b).GetGameObject());
        Toggle& left = c.expectA ? b : a;
        EXPECT_TRUE(left.IsOn());  // the one left is switched on
        // Removes what this case created, so that the next one starts with its own toggles and
        // group.
        Engine::DestroyImmediate(left.GetGameObject());
        Engine::DestroyImmediate(group.GetGameObject());
    }
}

TEST_F(ToggleTest, GroupAllowingSwitchOffLetsTheLastOneGoOff) {
    // The group's permission makes Set skip its search for another member that is on.
    ToggleGroup& group = MakeGroup(true);
    Toggle& a = MakeToggle("A", true, &group);
    Frame();
    UpdateUi();
    pointer.Tap(a.GetGameObject());
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, DisabledMemberLeavesTheGroupAndRejoinsWhenEnabled) {
    ToggleGroup& group = MakeGroup(true);
    Toggle& a = MakeToggle("A", true, &group);
    Toggle& b = MakeToggle("B", false, &group);
    b.GetGameObject().SetActive(false);
    // Disabling b has unregistered it, leaving only a.
    EXPECT_EQ(group.Toggles().size(), 1u);
    // b still remembers its group but is not registered, so going on does not reach a.
    b.SetIsOn(true);
    EXPECT_TRUE(a.IsOn());
    b.GetGameObject().SetActive(true);  // rejoins on: the other goes off
    EXPECT_FALSE(a.IsOn());
}

}  // namespace
}  // namespace Engine

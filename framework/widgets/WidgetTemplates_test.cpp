// Authored screens configure these widgets: a template carries every editor-set field and a
// copy behaves as authored.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/AutoCamera.h"
#include "framework/widgets/ToggleBaseGroup.h"
#include "framework/widgets/TogglePrefab.h"
#include "framework/widgets/UIRichButtonMaster.h"
#include "framework/widgets/UIRichButtonSlaveGraphic.h"
#include "framework/widgets/UIToggleSwitch.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateLoader.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::UI::Toggle {
namespace {

using WidgetTemplateTest = Engine::Testing::UiTest;

// References are written as "path:Component", with the path starting below the root. An empty path
// means the root itself, so ":ToggleBaseGroup" is the group on Tabs, and a path without a colon,
// such as "Chat/On", names the object. Chat is authored off in a group that does not allow
// switching off, so it can only end up on through the group.
constexpr const char* kTabs = R"({"template": 1, "root": {"name": "Tabs",
  "components": [{"$type": "ToggleBaseGroup", "fields": {"m_AllowSwitchOff": false}}],
  "children": [
    {"name": "Chat", "components": [{"$type": "Image"}, {"$type": "TogglePrefab", "fields": {
       "m_group": ":ToggleBaseGroup", "m_isOn": false, "m_triggerOnEnable": true, "m_interactable": true,
       "pfbOn": "Chat/On", "m_toggles": ["Follower:ToggleBase"]}}],
     "children": [{"name": "On"}]},
    {"name": "Follower", "components": [{"$type": "ToggleBase"}]},
    {"name": "Button", "components": [{"$type": "Image"}, {"$type": "UIRichButtonMaster", "fields": {
       "slaveList": ["Button/Label:UIRichButtonSlaveGraphic"], "interactable": false}}],
     "children": [{"name": "Label", "components": [{"$type": "Image"}, {"$type": "UIRichButtonSlaveGraphic", "fields": {
       "txt": "Button/Label:Image", "customPressPos": true, "posPressed": [1, 2],
       "colorPressed": "#FF0000", "sameAsPressed": true}}]}]},
    {"name": "Switch", "components": [{"$type": "Toggle"}, {"$type": "UIToggleSwitch", "fields": {"goOn": "Switch/Shown"}}],
     "children": [{"name": "Shown"}]},
    {"name": "Camera", "components": [{"$type": "AutoCamera", "fields": {"pixelsPerUnit": 64}}]}]}})";

TEST_F(WidgetTemplateTest, AuthoredFieldsReachTheCopies) {
    std::vector<Engine::ContentError> errors;
    auto built = Engine::TemplateLoader::Build(kTabs, "templates/Tabs.json", nullptr, &errors);
    ASSERT_TRUE(built.Ok());
    // Content errors are reported one by one without stopping the test, so a single run shows
    // every bad field.
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    Engine::GameObject* prototype = dynamic_cast<Engine::GameObject*>(built->Get());
    ASSERT_NE(prototype, nullptr);
    // The checks below run on this copy and not on the prototype, because a reference that still
    // led back to the prototype would be a different pointer.
    Engine::GameObject* copy = Engine::InstantiateTemplate(*prototype, &CanvasRect().GetGameObject());
    ASSERT_NE(copy, nullptr);
    Frame();  // starts: the group turns its only member on

    auto* group = copy->GetComponent<ToggleBaseGroup>();
    auto* chat = copy->FindByPath("Chat")->GetComponent<TogglePrefab>();
    auto* follower = copy->FindByPath("Follower")->GetComponent<ToggleBase>();
    // Stops here if a component is missing, since the lines below dereference all three.
    ASSERT_TRUE(group && chat && follower);
    // Compared with the group found on the copy, which shows that the authored reference was
    // redirected during copying.
    EXPECT_EQ(chat->Group(), group);
    EXPECT_TRUE(chat->IsOn());
    // The On child follows the value the group forced, not the authored m_isOn of false.
    EXPECT_TRUE(chat->pfbOn.Get()->ActiveSelf());
    EXPECT_TRUE(follower->IsOn());  // the child list points into the copy
    EXPECT_TRUE(chat->m_triggerOnEnable);

    auto* master = copy->FindByPath("Button")->GetComponent<TK::UIRichButton::UIRichButtonMaster>();
    auto* slave = copy->FindByPath("Button/Label")->GetComponent<TK::UIRichButton::UIRichButtonSlaveGraphic>();
    ASSERT_TRUE(master && slave);
    ASSERT_EQ(master->slaveList.size(), 1u);
    // The slave was looked up by path in the copy, so equal pointers mean the list entry was
    // redirected too.
    EXPECT_EQ(master->slaveList[0].Get(), slave);
    EXPECT_FALSE(master->Interactable());
    // Disabled, shown as Pressed: the custom position stays, the colour is authored.
    EXPECT_EQ(slave->txt.Get()->GetColor(), Engine::Color(1, 0, 0));

    auto* toggleSwitch = copy->FindByPath("Switch")->GetComponent<TK::UI::UIToggleSwitch>();
    ASSERT_NE(toggleSwitch, nullptr);
    // The Toggle has no authored fields and starts off, so the switch has hidden the object it
    // shows when on.
    EXPECT_FALSE(toggleSwitch->goOn.Get()->ActiveSelf());
    EXPECT_EQ(copy->FindByPath("Camera")->GetComponent<TK::UI::AutoCamera>()->pixelsPerUnit, 64);

    // The copy and the prototype are separate objects, and each is destroyed here by its own call.
    Engine::DestroyImmediate(*copy);
    built->destroy();
}

}  // namespace
}  // namespace TK::UI::Toggle

/*
 * Checks the two kinds of receivers a widget event has: calls authored as data and listeners added
 * at run time. The single test invokes the events of a Button and a Toggle directly and watches
 * the active state of two objects. It ends by looking up the event types by name through
 * reflection.
 */
#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace Engine {
namespace {

class UIEventCallsTest : public Testing::EngineTest {};

TEST_F(UIEventCallsTest, AuthoredCallsRunBeforeRuntimeListenersAndTakeTheDynamicValue) {
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", root);
    GameObject& badge = GameObject::Create("Badge", root);
    Button& button = GameObject::Create("Button", root).AddComponent<Button>();

    AuthoredCall hide;
    hide.target = &panel;
    hide.method = "SetActive";
    // A fixed argument: the call passes boolValue whatever the event carries.
    hide.argument.mode = AuthoredArgumentMode::Bool;
    hide.argument.boolValue = false;
    button.onClick.calls.push_back(hide);
    bool panelWasHiddenFirst = false;
    // Records the panel's state at the moment the listener runs, so true proves that the authored
    // call came before it.
    button.onClick.AddListener([&] { panelWasHiddenFirst = !panel.ActiveSelf(); });
    button.onClick.Invoke();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(panelWasHiddenFirst);

    // A toggle hands its value to a Dynamic call: the badge follows the toggle.
    Toggle& toggle = GameObject::Create("Toggle", root).AddComponent<Toggle>();
    AuthoredCall follow;
    follow.target = &badge;
    follow.method = "SetActive";
    // No boolValue is set, as the argument comes from Invoke.
    follow.argument.mode = AuthoredArgumentMode::Dynamic;
    toggle.onValueChanged.calls.push_back(follow);
    // Raises the event alone; the toggle's own value does not change.
    toggle.onValueChanged.Invoke(false);
    EXPECT_FALSE(badge.ActiveSelf());
    toggle.onValueChanged.Invoke(true);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(TypeOf<UIEvent<bool>>().Name(), "UIEvent<bool>");
    EXPECT_NE(TypeOf<Button>().FindField("onClick"), nullptr);
}

}  // namespace
}  // namespace Engine

/*
 * Runs one editing session from start to end on a field with a child text: a tap focuses it,
 * injected text and keys edit it, and a tap on empty space ends it and reports the final text.
 */
#include "platform/ui/widgets/InputFieldInput.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"

namespace Engine {
namespace {

class InputFieldInputTest : public Testing::UiTest {};

TEST_F(InputFieldInputTest, TapFocusesTypingAndKeysEditAndTappingElsewhereEnds) {
    RectTransform& root = Make("Input", {300, 40});
    root.GetGameObject().AddComponent<Image>();
    InputField& field = root.GetGameObject().AddComponent<InputField>();
    Text& text = Make("Text", {300, 40}, &root).GetGameObject().AddComponent<Text>();
    text.SetFont(Font::CreateFixedMetric());
    // The text covers the whole field; as a raycast target it could take the tap meant for the
    // root.
    text.SetRaycastTarget(false);
    field.SetTextComponent(&text);
    root.GetGameObject().AddComponent<InputFieldInput>();
    std::string ended;
    (void)field.onEndEdit.Add([&ended](const std::string& t) { ended = t; });
    UpdateUi();
    Testing::PointerDriver pointer;

    pointer.Tap(root.GetGameObject());
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), &root.GetGameObject());
    Input::InjectText("你好");
    Frame();
    // The key is injected before the text on purpose: the text still goes in first, giving "你好!",
    // and Backspace then removes the "!".
    Input::InjectKeyDown(KeyCode::Backspace);
    Input::InjectText("!");
    Frame();
    EXPECT_EQ(field.GetText(), "你好");  // a frame's text goes in before its keys act

    // The key is still held from the frame before, so it is released first to make the next down
    // count as a new press.
    Input::InjectKeyUp(KeyCode::Backspace);
    Input::InjectKeyDown(KeyCode::Backspace);
    Frame();
    // One Backspace removes a whole character, though "好" takes three bytes in UTF-8.
    EXPECT_EQ(field.GetText(), "你");

    pointer.TapAt({5, 5});  // nothing there: selection and editing end
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, "你");
}

}  // namespace
}  // namespace Engine

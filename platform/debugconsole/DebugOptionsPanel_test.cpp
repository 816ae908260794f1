/*
 * Drives the options panel as a player would, with injected taps, keys and text, and checks what
 * it shows against the fixture's own variables. SetUp registers one option of each kind, whose
 * getters and setters read and write those variables, then opens the panel over the registry. A
 * tap or a typed edit thus travels from the pointer through a widget and the registry into a field
 * the test can read. Rows are built in the panel's Update, so a change in the set of options needs
 * a Settle before it can be looked up.
 */
#include "platform/debugconsole/DebugOptionsPanel.h"

#if GAME_DEVELOPER_BUILD

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace Engine {
namespace {

class DebugOptionsPanelTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The callbacks capture the fixture, so the options are live views of its fields. Game is
        // named twice, with other categories between, and still forms one category.
        game_ = registry_->Add([this](DebugOptionsRegistry::Builder& b) {
            b.Action("Game", "10倍速", [this] { ++pressed_; })
                .Number(
                    "Inventory", "物品Id", [this] { return double(itemId_); },
                    [this](double v) { itemId_ = int(v); })
                .Toggle(
                    "Mode", "退出可以保存", [this] { return canSave_; }, [this](bool v) { canSave_ = v; })
                .Text(
                    "Game", "备注", [this] { return note_; }, [this](const std::string& v) { note_ = v; })
                .Enumeration(
                    "属性", "联系人", {"None", "周明轩", "孙若岚"}, [this] { return nick_; },
                    [this](int v) { nick_ = v; });
        });
        panel_ = &DebugOptionsPanel::Create(CanvasRect(), *registry_, Font::CreateFixedMetric());
        panel_->Open();
        Settle();
    }
    // The frame comes first because the panel rebuilds its rows in Update; the UI pass then works
    // on the new rows.
    void Settle() {
        Frame();
        UpdateUi();
    }
    // A reference has to be returned even when the lookup finds nothing, so after recording the
    // failure it falls back on the 10倍速 button, which has to be on screen for that.
    GameObject& Control(const std::string& category, const std::string& label) {
        GameObject* go = panel_->ControlOf(category, label);
        EXPECT_NE(go, nullptr) << category << " / " << label;
        return go ? *go : *panel_->ControlOf("Game", "10倍速");
    }
    void Tap(const std::string& category, const std::string& label) {
        pointer_.Tap(Control(category, label));
        UpdateUi();
    }
    // Press and release get a frame each, so repeated calls, like the Backspaces in Type, count as
    // separate presses.
    void Key(KeyCode key) {
        Input::InjectKeyDown(key);
        Frame();
        Input::InjectKeyUp(key);
        Frame();
    }
    // Taps the field, erases what it holds and types `text`; ends with Enter unless `key` says otherwise.
    void Type(const std::string& category, const std::string& label, const std::string& text,
              KeyCode key = KeyCode::Return) {
        // The tap gives the field the focus and End puts the caret behind the last character, so
        // that Backspace can erase the whole text.
        Tap(category, label);
        Key(KeyCode::End);
        const auto* field = Control(category, label).GetComponent<InputField>();
        // The length is read once, before the first Backspace shortens the text: a field holding
        // 108002001 gets nine presses.
        for (std::size_t i = field ? field->GetText().size() : 0; i > 0; --i) Key(KeyCode::Backspace);
        // The text has a frame of its own before the closing key, so Enter finds it already in the
        // field.
        Input::InjectText(text);
        Frame();
        Key(key);
        UpdateUi();
    }

    // Declared before game_ and so destroyed after it. It is held by pointer so that a test can
    // end its life while the panel still exists.
    std::unique_ptr<DebugOptionsRegistry> registry_ = std::make_unique<DebugOptionsRegistry>();
    DebugOptionsRegistration game_;
    DebugOptionsPanel* panel_ = nullptr;
    Testing::PointerDriver pointer_;
    int pressed_ = 0, itemId_ = 0, nick_ = 0;
    bool canSave_ = true;
    std::string note_;
};

TEST_F(DebugOptionsPanelTest, ShowsEachKindAsItsWidgetAndTapsDriveTheOptions) {
    EXPECT_EQ(panel_->ShownCategories(), registry_->Categories());
    struct Widget {
        const char* category;
        const char* label;
        bool button, field, toggle;
        const char* shown;
    };
    // One of the three flags is set in each row, so a control with the wrong widget, or with two
    // of them, fails. The enumeration is a button like the action, but it also shows a value:
    // nick_ is 0, which is the member None.
    const Widget widgets[] = {
        {"Game", "10倍速", true, false, false, ""},
        {"Game", "备注", false, true, false, ""},
        {"Inventory", "物品Id", false, true, false, "0"},
        {"Mode", "退出可以保存", false, false, true, "True"},
        {"属性", "联系人", true, false, false, "None"},
    };
    for (const Widget& w : widgets) {
        GameObject& control = Control(w.category, w.label);
        EXPECT_EQ(control.GetComponent<Button>() != nullptr, w.button) << w.label;
        EXPECT_EQ(control.GetComponent<InputField>() != nullptr, w.field) << w.label;
        EXPECT_EQ(control.GetComponent<Toggle>() != nullptr, w.toggle) << w.label;
        EXPECT_EQ(panel_->ShownValueOf(w.category, w.label), w.shown) << w.label;
    }

    Tap("Game", "10倍速");
    EXPECT_EQ(pressed_, 1);
    Tap("Mode", "退出可以保存");
    EXPECT_FALSE(canSave_);
    EXPECT_EQ(panel_->ShownValueOf("Mode", "退出可以保存"), "False");
    // The enumeration steps through its members and round again.
    const char* members[] = {"周明轩", "孙若岚", "None"};
    // The taps give nick_ the values 1, 2 and 0, so the expected names start with the second
    // member and end with None.
    for (int i = 0; i < 3; ++i) {
        Tap("属性", "联系人");
        EXPECT_EQ(nick_, (i + 1) % 3);
        EXPECT_EQ(panel_->ShownValueOf("属性", "联系人"), members[i]);
    }
    // A value changed elsewhere shows when the panel reads again (after any press, or on opening).
    canSave_ = true;
    Tap("Game", "10倍速");
    EXPECT_EQ(panel_->ShownValueOf("Mode", "退出可以保存"), "True");
}

TEST_F(DebugOptionsPanelTest, EditedFieldsApplyValidTextAndShowTheValueOtherwise) {
    struct Edit {
        const char* typed;
        KeyCode key;
        int itemId;  // after the edit
        const char* shown;
    };
    // The rows run in order and each starts from the value the one before it left: the two refused
    // texts still show 108002001, and the dropped 55 leaves the 7 that came from 7.9, which the
    // setter cuts to an int. For 12abc the field itself drops the letters, so the option receives
    // 12; the registry given the whole text would refuse it.
    const Edit edits[] = {
        {"108002001", KeyCode::Return, 108002001, "108002001"},
        {"-", KeyCode::Return, 108002001, "108002001"},  // not a number: refused
        {"", KeyCode::Return, 108002001, "108002001"},   // nor is nothing
        {"12abc", KeyCode::Return, 12, "12"},            // the field takes digits only
        {"7.9", KeyCode::Return, 7, "7"},                // shown as the option holds it
        {"55", KeyCode::Escape, 7, "7"},                 // left without Enter: dropped
    };
    for (const Edit& e : edits) {
        Type("Inventory", "物品Id", e.typed, e.key);
        EXPECT_EQ(itemId_, e.itemId) << "typed " << e.typed;
        EXPECT_EQ(panel_->ShownValueOf("Inventory", "物品Id"), e.shown) << "typed " << e.typed;
    }
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"-\" is not a valid value"));

    Type("Game", "备注", "你好");
    EXPECT_EQ(note_, "你好");
}

TEST_F(DebugOptionsPanelTest, FollowsOptionsAddedAndRemovedAndOutlivesTheRegistry) {
    // The Add action assigns to this variable when it is tapped, so it is declared outside the
    // callback and before the registration whose option refers to it.
    DebugOptionsRegistration extra;
    // An action that adds options, and one that removes its own.
    auto tools = registry_->Add([&](DebugOptionsRegistry::Builder& b) {
        b.Action("Tools", "Add", [&] {
            extra = registry_->Add(
                [](DebugOptionsRegistry::Builder& x) { x.Action("邮件", "查询新邮件", [] {}); });
        });
        // Releases the fixture's options and not those of Tools, so the Tools buttons remain after
        // the tap.
        b.Action("Tools", "Remove game", [&] { game_.Release(); });
    });
    Settle();
    EXPECT_EQ(panel_->ShownCategories(),
              (std::vector<std::string>{"Game", "Inventory", "Mode", "属性", "Tools"}));

    Tap("Tools", "Add");
    Settle();
    EXPECT_NE(panel_->ControlOf("邮件", "查询新邮件"), nullptr);
    Tap("Tools", "Remove game");
    Settle();
    EXPECT_EQ(panel_->ShownCategories(), (std::vector<std::string>{"Tools", "邮件"}));
    EXPECT_EQ(panel_->ControlOf("Game", "10倍速"), nullptr);

    // Closed, it takes no taps; opened again, it shows what is there.
    GameObject& add = Control("Tools", "Add");
    // Taken while the panel is open, because the later tap goes to a place on the screen and not
    // to a widget.
    const Vector2 where = Testing::PointerDriver::ScreenCenterOf(add);
    panel_->Close();
    // With the mail option gone, a tap that got through to the closed panel would show up as 邮件
    // coming back.
    extra.Release();
    Settle();
    pointer_.TapAt(where);  // would add the mail options again
    panel_->Open();
    Settle();
    EXPECT_EQ(panel_->ShownCategories(), (std::vector<std::string>{"Tools"}));

    // The window build's key toggles it.
    Key(panel_->toggleKey);
    EXPECT_FALSE(panel_->IsOpen());
    Key(panel_->toggleKey);
    EXPECT_TRUE(panel_->IsOpen());

    // The registrations are emptied before the registry is destroyed, while the panel stays in the
    // scene. The Settle that follows runs its Update with a handle that has expired.
    tools = {};
    game_ = {};
    registry_.reset();
    Settle();
    EXPECT_TRUE(panel_->ShownCategories().empty());
}

}  // namespace
}  // namespace Engine

#endif  // GAME_DEVELOPER_BUILD

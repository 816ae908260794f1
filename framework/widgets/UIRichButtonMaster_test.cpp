/*
 * Drives a rich button with pointer input and checks which events it fires and what its slaves
 * then show. A recording slave first checks how state names are dispatched, with no button
 * involved. The fixture then builds a button with a label slave and an icon slave below it and
 * logs the button's events by name. The tests read positions, colours, sprites and materials after
 * a step, so they follow a state change from the input down to the graphics.
 */
#include "framework/widgets/UIRichButtonMaster.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/UIRichButtonSlaveGraphic.h"
#include "framework/widgets/UIRichButtonSlaveImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::UIRichButton {
namespace {

using Log = std::vector<std::string>;

// Records which state operation ran.
class RecordingSlave : public UIRichButtonSlave {
    ENGINE_TYPE(RecordingSlave, UIRichButtonSlave)

public:
    // These override base operations that do nothing, while ChangeToState stays as inherited, so
    // the log shows the base's own dispatch.
    void ChangeToNormal() override { log.push_back("Normal"); }
    void ChangeToPressed() override { log.push_back("Pressed"); }
    void ChangeToHighlighted() override { log.push_back("Highlighted"); }
    void ChangeToDisabled() override { log.push_back("Disabled"); }
    Log log;
};

using RichButtonSlaveTest = Engine::Testing::EngineTest;

// The whole log is compared, so a name that ran two operations would fail just like one that ran
// the wrong one.
TEST_F(RichButtonSlaveTest, StateNamesPickTheirOperationAndAnythingElseShowsNormal) {
    struct Case {
        const char* state;
        const char* shown;
    };
    // Matching is exact and case-sensitive: "pressed" fits no branch and ends in Normal, as
    // "Selected" does.
    const Case cases[] = {{"Normal", "Normal"},   {"", "Normal"},           {"Pressed", "Pressed"},
                          {"Selected", "Normal"}, {"Highlighted", "Highlighted"}, {"Disabled", "Disabled"},
                          {"pressed", "Normal"}};
    Engine::GameObject& go = Engine::GameObject::Create("Slave");
    RecordingSlave& slave = go.AddComponent<RecordingSlave>();
    for (const Case& c : cases) {
        // One slave serves all the cases, so entries left from the case before would fail the
        // comparison.
        slave.log.clear();
        slave.ChangeToState(c.state);
        EXPECT_EQ(slave.log, (Log{c.shown})) << c.state;
    }
}

class RichButtonTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::RectTransform& rt = Make("Button", {200, 100});
        Engine::GameObject& go = rt.GetGameObject();
        button = &go.AddComponent<Engine::Image>();
        button->SetColor(Engine::Color::White());

        Engine::RectTransform& label = Make("Label", {100, 40}, &rt);
        labelText = &label.GetGameObject().AddComponent<Engine::Image>();
        graphicSlave = &label.GetGameObject().AddComponent<UIRichButtonSlaveGraphic>();
        graphicSlave->txt = labelText;
        // Only Normal and Pressed are filled in. sameAsNormal and sameAsPressed keep their default
        // of true, so Highlighted and Disabled reuse these values.
        graphicSlave->posNormal = {0, 0};
        graphicSlave->colorNormal = Engine::Color(1, 1, 1);
        graphicSlave->posPressed = {0, -4};
        graphicSlave->colorPressed = Engine::Color(0.5f, 0.5f, 0.5f);

        Engine::RectTransform& icon = Make("Icon", {30, 30}, &rt);
        iconImage = &icon.GetGameObject().AddComponent<Engine::Image>();
        imageSlave = &icon.GetGameObject().AddComponent<UIRichButtonSlaveImage>();
        imageSlave->img = iconImage;
        // With fitting on, showing Normal resizes the 30 by 30 icon to its 20 by 20 sprite, which
        // lets a test tell from the size which sprite was applied.
        imageSlave->fitImage = true;
        imageSlave->posNormal = {10, 0};
        imageSlave->spNormal = Engine::Sprite::FromTexture(Engine::Texture2D::Create(20, 20), 100);
        imageSlave->posPressed = {10, -4};
        // Pressed goes by material, and the 50 by 50 sprite set below for the same state must be
        // ignored. An icon of that size would show that it was used.
        imageSlave->itPressed = ImageTransition::Material;
        imageSlave->mtPressed = std::make_shared<Engine::Material>("UI/Default", "pressed");
        imageSlave->spPressed = Engine::Sprite::FromTexture(Engine::Texture2D::Create(50, 50), 100);

        master = &go.AddComponent<UIRichButtonMaster>();  // last: shows Normal as it is enabled
        // The listeners are attached after the master is added, so events fired while it is being
        // enabled do not reach the log.
        for (auto [event, name] : {std::pair{&master->evtOnNormal, "normal"}, {&master->evtOnHighlighted, "highlighted"},
                                   {&master->evtOnPressed, "pressed"}, {&master->evtOnSelected, "selected"},
                                   {&master->evtOnDisabled, "disabled"}}) {
            // The listener outlives this iteration, so it captures its own copy of the name; C++17
            // does not let a lambda capture a structured binding.
            const std::string n = name;
            (void)event->AddListener([this, n] { log.push_back(n); });
        }
        UpdateUi();
    }

    // Drops z, so that a position compares directly with the two-component values given to the
    // slaves.
    Engine::Vector2 LocalXY(const Engine::Component& c) const {
        const Engine::Vector3 p = c.GetGameObject().GetTransform().LocalPosition();
        return {p.x, p.y};
    }

    // These pointers do not own anything; they refer to components that SetUp adds to the scene's
    // objects.
    Engine::Image* button = nullptr;
    Engine::Image* labelText = nullptr;
    Engine::Image* iconImage = nullptr;
    UIRichButtonSlaveGraphic* graphicSlave = nullptr;
    UIRichButtonSlaveImage* imageSlave = nullptr;
    UIRichButtonMaster* master = nullptr;
    Log log;
    Engine::Testing::PointerDriver pointer;
};

TEST_F(RichButtonTest, EachStateFiresItsEventAndDrivesTheSlavesInsteadOfTheTint) {
    EXPECT_EQ(master->slaveList.size(), 2u);  // found on first use
    EXPECT_EQ(iconImage->GetSprite(), imageSlave->spNormal);
    EXPECT_EQ(iconImage->GetRectTransform().SizeDelta(), (Engine::Vector2{20, 20}));
    // Drops whatever SetUp logged after attaching the listeners, so the lists below begin with the
    // pointer's arrival.
    log.clear();

    const Engine::Vector2 at = Engine::Testing::PointerDriver::ScreenCenterOf(master->GetGameObject());
    Engine::Input::InjectPointerDown(0, at);
    Frame();
    // The pointer enters, the button selects itself, then the press.
    EXPECT_EQ(log, (Log{"highlighted", "selected", "pressed"}));
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{0, -4}));
    EXPECT_EQ(labelText->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f));
    // A material state changes position and material only, not the sprite, even when fitting.
    EXPECT_EQ(LocalXY(*imageSlave), (Engine::Vector2{10, -4}));
    EXPECT_EQ(iconImage->GetMaterial(), imageSlave->mtPressed);
    EXPECT_EQ(iconImage->GetSprite(), imageSlave->spNormal);
    EXPECT_EQ(iconImage->GetRectTransform().SizeDelta(), (Engine::Vector2{20, 20}));
    EXPECT_EQ(button->RendererColor(), Engine::Color::White());  // no tint of its own

    Engine::Input::InjectPointerUp(0, at);
    Frame();
    EXPECT_EQ(log, (Log{"highlighted", "selected", "pressed", "selected"}));  // it stays selected
    // Slaves have no Selected operation, so the name falls through to Normal: the label returns
    // from {0, -4} to {0, 0} and from grey to white.
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{0, 0}));
    EXPECT_EQ(labelText->GetColor(), Engine::Color(1, 1, 1));
    log.clear();

    master->SetInteractable(false);  // Disabled shows Pressed (sameAsPressed)
    // No frame runs before these checks, so the change must reach both the event and the slaves
    // within the SetInteractable call.
    EXPECT_EQ(log, (Log{"disabled"}));
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{0, -4}));
    EXPECT_EQ(labelText->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f));
}

// The flag holds back the position alone. posNormal is still {0, 0}, so an unwanted move would
// show as a change from {7, 7}.
TEST_F(RichButtonTest, CustomPositionKeepsWherePlacedAndOnlyColours) {
    graphicSlave->customNormalPos = true;
    graphicSlave->GetGameObject().GetTransform().SetLocalPosition({7, 7, 0});
    graphicSlave->colorNormal = Engine::Color(0, 1, 0);
    // Setting a slave's fields shows nothing by itself, so the state has to be applied again.
    master->ChangeSlavesToState("Normal");
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{7, 7}));
    EXPECT_EQ(labelText->GetColor(), Engine::Color(0, 1, 0));
}

TEST_F(RichButtonTest, FallbacksShowTheOtherStateUnlessTurnedOff) {
    graphicSlave->posHighlighted = {3, 3};
    graphicSlave->colorHighlighted = Engine::Color(1, 0, 0);
    // {3, 3} and red are already set but not read here: the fallback runs ChangeToNormal, which
    // puts the label at {0, 0}.
    graphicSlave->ChangeToHighlighted();  // sameAsNormal
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{0, 0}));
    graphicSlave->sameAsNormal = false;
    graphicSlave->ChangeToHighlighted();
    EXPECT_EQ(LocalXY(*graphicSlave), (Engine::Vector2{3, 3}));
    EXPECT_EQ(labelText->GetColor(), Engine::Color(1, 0, 0));

    imageSlave->posDisabled = {1, 1};
    imageSlave->spDisabled = Engine::Sprite::FromTexture(Engine::Texture2D::Create(8, 8), 100);
    // itDisabled keeps its default, Sprite, so Disabled now sets the sprite and fits the icon to 8
    // by 8. With the fallback left on, the pressed material would be set instead and the size
    // would stay 20 by 20.
    imageSlave->sameAsPressed = false;
    imageSlave->ChangeToDisabled();
    EXPECT_EQ(iconImage->GetSprite(), imageSlave->spDisabled);
    EXPECT_EQ(iconImage->GetRectTransform().SizeDelta(), (Engine::Vector2{8, 8}));
}

// The slave list was already filled during SetUp, so a slave added afterwards gets no state
// changes until the list is rebuilt.
TEST_F(RichButtonTest, SlavesFoundOnceFollowUntilRefreshed) {
    Engine::RectTransform& late = Make("Late", {10, 10}, master->GetGameObject().GetRectTransform());
    RecordingSlave& added = late.GetGameObject().AddComponent<RecordingSlave>();
    master->ChangeSlavesToState("Pressed");
    EXPECT_TRUE(added.log.empty());
    master->ForceRefreshSlaves();
    master->ChangeSlavesToState("Pressed");
    // One entry proves two things: the first change passed the new slave by, and the refresh
    // itself applies no state.
    EXPECT_EQ(added.log, (Log{"Pressed"}));
}

// Guards the base button's click handling, which has to keep working beside the replaced state
// transition.
TEST_F(RichButtonTest, TapStillClicks) {
    int clicks = 0;
    (void)master->onClick.AddListener([&clicks] { ++clicks; });
    pointer.Tap(master->GetGameObject());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace TK::UIRichButton

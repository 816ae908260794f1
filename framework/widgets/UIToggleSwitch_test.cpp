/*
 * Steps toggle-following widgets and an orthographic camera sizer through a test scene one frame
 * at a time. The toggle cases separate two ways a look gets applied: at once when the toggle
 * changes, and one frame after the widget is enabled. Where timing matters, assertions therefore
 * stand on both sides of a Frame() call. Targets start with a look the widget would not give them,
 * so a passing check shows that the widget acted. The camera case is table-driven and builds a new
 * object for each row.
 */
#include "framework/widgets/UIToggleSwitch.h"

#include <gtest/gtest.h>

#include "framework/widgets/AutoCamera.h"
#include "framework/widgets/UIToggleColorSwitch.h"
#include "framework/widgets/UIToggleImageSwitch.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/Toggle.h"

namespace TK::UI {
namespace {

// Neither of the two switch colours, so a target that is still grey has not been painted yet.
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Engine::Color kOn{1, 0, 0, 1};
const Engine::Color kOff{0, 0, 1, 1};

class ToggleSwitchTest : public Engine::Testing::UiTest {
protected:
    // A platform toggle with a colour switch on the same object (its toggle found there).
    UIToggleColorSwitch& MakeColorSwitch(bool on, Engine::Image*& target) {
        Engine::GameObject& go = Make("Switch").GetGameObject();
        // The object stays inactive while it is put together, so enabling happens once, at
        // SetActive(true), with both colours and the target already set.
        go.SetActive(false);
        Engine::Toggle& toggle = go.AddComponent<Engine::Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        target = &Make("Target").GetGameObject().AddComponent<Engine::Image>();
        target->SetColor(kGrey);
        UIToggleColorSwitch& s = go.AddComponent<UIToggleColorSwitch>();
        s.selected = kOn;
        s.unselected = kOff;
        s.target = target;
        go.SetActive(true);
        return s;
    }
};

TEST_F(ToggleSwitchTest, ColourSwitchAppliesAFrameAfterEnablingAndFollowsChangesAtOnce) {
    Engine::Image* target = nullptr;
    UIToggleColorSwitch& s = MakeColorSwitch(true, target);
    EXPECT_EQ(s.toggle.Get(), s.GetComponent<Engine::Toggle>());
    EXPECT_EQ(target->GetColor(), kGrey);  // the enabling frame keeps the old colour
    Frame();
    EXPECT_EQ(target->GetColor(), kOn);

    // No Frame() follows this change: the next check needs the toggle's notification to repaint
    // the target by itself.
    s.toggle.Get()->SetIsOn(false);
    EXPECT_EQ(target->GetColor(), kOff);
}

TEST_F(ToggleSwitchTest, AChangeInTheEnablingFrameIsAppliedAtOnceAndAgainByTheDelayedStep) {
    Engine::Image* target = nullptr;
    UIToggleColorSwitch& s = MakeColorSwitch(true, target);
    s.toggle.Get()->SetIsOn(false);
    EXPECT_EQ(target->GetColor(), kOff);
    // Painting over the result makes a second application visible. Without this the target would
    // already be kOff, and the last check would pass even if the delayed step did nothing.
    target->SetColor(kGrey);
    Frame();
    EXPECT_EQ(target->GetColor(), kOff);  // the delayed step reads the toggle's value then
}

TEST_F(ToggleSwitchTest, DisabledSwitchStopsFollowingAndKeepsItsLook) {
    Engine::Image* target = nullptr;
    UIToggleColorSwitch& s = MakeColorSwitch(false, target);
    // Lets the delayed step paint kOff first, so the look to be kept while disabled is a known
    // one.
    Frame();
    s.SetEnabled(false);
    s.toggle.Get()->SetIsOn(true);
    Frame();
    EXPECT_EQ(target->GetColor(), kOff);
    s.SetEnabled(true);
    // Enabling again waits a frame just like the first time, although the toggle has been on for a
    // while.
    EXPECT_EQ(target->GetColor(), kOff);
    Frame();
    EXPECT_EQ(target->GetColor(), kOn);
}

TEST_F(ToggleSwitchTest, ObjectSwitchWithOnlyGoOnTouchesNothingElse) {
    Engine::GameObject& go = Make("Switch").GetGameObject();
    Engine::Toggle& toggle = go.AddComponent<Engine::Toggle>();
    Engine::GameObject& shown = Make("Shown").GetGameObject();
    UIToggleSwitch& s = go.AddComponent<UIToggleSwitch>();
    s.goOn = &shown;
    Frame();
    EXPECT_FALSE(shown.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_TRUE(go.ActiveSelf());
}

TEST_F(ToggleSwitchTest, ImageSwitchShowsTheSpriteAtItsNativeSize) {
    Engine::GameObject& go = Make("Switch").GetGameObject();
    Engine::Toggle& toggle = go.AddComponent<Engine::Toggle>();
    // The 5 by 5 start size differs from both sprites, so 64 by 32 can only come from the selected
    // one.
    Engine::Image& target = Make("Target", {5, 5}).GetGameObject().AddComponent<Engine::Image>();
    UIToggleImageSwitch& s = go.AddComponent<UIToggleImageSwitch>();
    s.selected = Engine::Sprite::FromTexture(Engine::Texture2D::Create(64, 32), 100);
    s.unselected = Engine::Sprite::FromTexture(Engine::Texture2D::Create(16, 16), 100);
    s.target = &target;
    Frame();
    EXPECT_EQ(target.GetSprite(), s.unselected);
    toggle.SetIsOn(true);
    EXPECT_EQ(target.GetSprite(), s.selected);
    EXPECT_EQ(target.GetRectTransform().SizeDelta(), (Engine::Vector2{64, 32}));
}

class AutoCameraTest : public Engine::Testing::EngineTest {};

TEST_F(AutoCameraTest, SizesTheCameraByScreenHeightAndPixelsPerUnit) {
    struct Case {
        int screenHeight;
        std::int32_t pixelsPerUnit;
        float expected;
    };
    // Expected size is half the screen height in world units: 2340 / 128 / 2 = 9.140625 and 1280 /
    // 64 / 2 = 10.
    const Case cases[] = {
        {2340, 128, 9.140625f},
        {1280, 64, 10.0f},
        {2340, 0, 5.0f},  // refused (logged): the camera keeps its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        App().GetScreen().SetSize(1080, c.screenHeight);
        Engine::GameObject& go = Engine::GameObject::Create("Camera");
        Engine::Camera& camera = go.AddComponent<Engine::Camera>();
        go.AddComponent<AutoCamera>().pixelsPerUnit = c.pixelsPerUnit;
        Frame();
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.expected);
        // Removes this row's camera before the next row creates its own.
        Engine::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace TK::UI

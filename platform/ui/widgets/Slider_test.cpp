/*
 * Presses and drags a Slider through injected pointer input and compares its value, events and
 * anchors with positions worked out by hand. The slider is 400 units wide and starts with the
 * range 0..1; a table of presses then repeats the check on 0..10 with other directions and
 * rounding. A second test covers the steps and handle placement of Scrollbar.
 */
#include "platform/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/Scrollbar.h"

namespace Engine {
namespace {

class SliderTest : public Testing::UiTest {
protected:
    // With the anchors in opposite corners, sizeDelta is the size added to the parent's; zero
    // fills it exactly.
    RectTransform& Stretch(const std::string& name, Transform& parent, Vector2 sizeDelta = {}) {
        RectTransform& rt = Make(name, sizeDelta, &parent);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }
    Testing::PointerDriver pointer;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
    RectTransform& root = Make("Slider", {400, 40});
    root.GetGameObject().AddComponent<Image>();
    RectTransform& area = Stretch("Handle Slide Area", root);
    RectTransform& handle = Stretch("Handle", area, {20, 0});
    RectTransform& fill = Stretch("Fill", Stretch("Fill Area", root));
    Slider& slider = root.GetGameObject().AddComponent<Slider>();
    slider.handleRect = &handle;
    slider.fillRect = &fill;
    std::vector<float> reported;
    (void)slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });
    UpdateUi();

    // Canvas units are 1.5 screen pixels: 150 px right of the centre is three quarters along.
    pointer.Drag(root.GetGameObject(), {150, 0}, {-150, 0}, 2, 0, false);
    // The drag ends 150 px, or 100 units, left of the centre: (200 - 100) / 400 = 0.25.
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    ASSERT_GE(reported.size(), 2u);
    // The first report comes from the press, which lands on the track because the handle still
    // waits at the left end.
    EXPECT_NEAR(reported.front(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill.AnchorMax().x, 0.25f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMin().x, 0.25f, 1e-4f);
    Input::InjectPointerUp(0,
                           Testing::PointerDriver::ScreenCenterOf(root.GetGameObject()) + Vector2{-150, 0});
    Frame();

    struct Case {
        SliderDirection direction;
        bool whole;
        float pressX;
        float expected;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, true, 150, 8},  // 7.5 of 0..10 rounds up
        {SliderDirection::RightToLeft, false, 150, 2.5f},
        {SliderDirection::LeftToRight, true, 299, 10},  // 9.975 rounds to the end
    };
    slider.SetMaxValue(10);
    for (const Case& c : cases) {
        slider.SetDirection(c.direction);
        slider.SetWholeNumbers(c.whole);
        // Puts the handle in the middle, 10 units to either side of the centre, so that each press
        // below hits the track and jumps instead of grabbing the handle.
        slider.SetValue(5);
        const Vector2 at =
            Testing::PointerDriver::ScreenCenterOf(root.GetGameObject()) + Vector2{c.pressX, 0};
        Input::InjectPointerDown(0, at);
        Frame();
        Input::InjectPointerUp(0, at);
        Frame();
        // For RightToLeft the press at 0.75 of the width counts from the other end: (1 - 0.75) *
        // 10 = 2.5.
        EXPECT_NEAR(slider.Value(), c.expected, 1e-4f);
    }
    // Only pointer input is refused; SetValue still works.
    slider.SetInteractable(false);
    slider.SetValue(1);
    pointer.Tap(root.GetGameObject());
    EXPECT_EQ(slider.Value(), 1);
}

TEST_F(SliderTest, ScrollbarValueSnapsToStepsAndPlacesTheHandle) {
    RectTransform& root = Make("Scrollbar", {40, 400});
    RectTransform& area = Stretch("Sliding Area", root);
    RectTransform& handle = Stretch("Handle", area);
    Scrollbar& bar = root.GetGameObject().AddComponent<Scrollbar>();
    bar.handleRect = &handle;
    bar.SetDirection(ScrollbarDirection::BottomToTop);
    bar.SetSize(0.25f);
    bar.SetValue(0.5f);
    // A handle of size 0.25 leaves 0.75 to travel, so value 0.5 starts it at 0.375 and ends it at
    // 0.625.
    EXPECT_NEAR(handle.AnchorMin().y, 0.375f, 1e-5f);
    EXPECT_NEAR(handle.AnchorMax().y, 0.625f, 1e-5f);
    // Three steps are 0, 0.5 and 1: 0.7 is nearest to 0.5, 0.8 to 1.
    bar.SetNumberOfSteps(3);
    bar.SetValue(0.7f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    bar.SetValue(0.8f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
}

}  // namespace
}  // namespace Engine

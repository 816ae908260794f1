/*
 * Steps a ScrollRect through frames with an injected pointer and checks where its content ends up.
 * The fixture builds one view and list; the tests then cover normalised positions, inertia with
 * spring-back, the movement types at an edge, and a linked scrollbar. Expected values share one
 * geometry: 1200 units of content less 400 of view leave 800 units of travel.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/Scrollbar.h"

namespace Engine {
namespace {

// A 400 x 400 view over a 400 x 1200 list pinned to its top; vertical only.
class ScrollRectTest : public Testing::UiTest {
protected:
    // Top anchors and a top pivot make the anchored y the distance scrolled down the list: 0 shows
    // its top, 800 its bottom.
    void SetUp() override {
        UiTest::SetUp();
        view = &Make("View", {400, 400});
        view->GetGameObject().AddComponent<Image>();
        view->GetGameObject().AddComponent<RectMask2D>();
        content = &Make("Content", {400, 1200}, view);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = &view->GetGameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        (void)scroll->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p); });
        UpdateUi();
        Frame();
    }
    float Y() const { return content->AnchoredPosition().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> reported;
    Testing::PointerDriver pointer;
};

TEST_F(ScrollRectTest, NormalisedPositionRoundTrips) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // top shown
    EXPECT_EQ(scroll->ContentSize(), (Vector2{400, 1200}));
    EXPECT_EQ(scroll->ViewportSize(), (Vector2{400, 400}));
    for (float v : {0.0f, 0.25f, 0.5f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), v, 1e-4f);
        // Normalised 1 is the top, so y runs the other way: 0.25 gives 0.75 * 800 = 600.
        EXPECT_NEAR(Y(), (1 - v) * 800, 1e-2f);
    }
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);  // not wider than the view
}

TEST_F(ScrollRectTest, DragThenInertiaOvershootsAndSpringsBackToTheEdge) {
    // 300 px up in 5 frames is 200 canvas units at 2400 units per second.
    pointer.Drag(view->GetGameObject(), {0, -150}, {0, 150}, 5, 0, false);
    EXPECT_NEAR(Y(), 200, 0.01f);  // follows the finger from where it went down
    // Velocity is smoothed, not copied: at 60 frames per second each frame closes dt * 10 = 1/6 of
    // the gap to 2400, about 1435 after five. Decaying at 0.135 per second that coasts some 717
    // units, enough to pass 800 from 200.
    EXPECT_GT(scroll->Velocity().y, 1000);
    Input::InjectPointerUp(0,
                           Testing::PointerDriver::ScreenCenterOf(view->GetGameObject()) + Vector2{0, 150});
    Frame();
    const float released = Y();
    EXPECT_GT(released, 200);  // already carried on in the frame of the release
    float highest = released;
    for (int i = 0; i < 180; ++i) {
        Frame();
        highest = std::max(highest, Y());
    }
    EXPECT_GT(highest, 800.5f);   // carried past the end ...
    EXPECT_NEAR(Y(), 800, 0.5f);  // ... and pulled back
    // Exact zero: exponential decay alone would only approach it, so this also checks the cut-off.
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, scroll->VerticalNormalizedPosition(), 1e-5f);
}

TEST_F(ScrollRectTest, PullingPastTheEdgeStretchesElasticallyOrStopsWhenClamped) {
    struct Case {
        ScrollRect::MovementType type;
        float whileHeld;
    };
    const Case cases[] = {
        {ScrollRect::MovementType::Elastic, -ScrollRect::RubberDelta(150, 400)},
        {ScrollRect::MovementType::Clamped, 0},
        {ScrollRect::MovementType::Unrestricted, -150},
    };
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        scroll->inertia = false;
        // Each case starts from the top edge again, whatever the one before left behind. With
        // inertia off, only the spring can move the content after release. The elastic case
        // expects (1 - 1 / (150 * 0.55 / 400 + 1)) * 400, about 68.4 units of stretch.
        content->SetAnchoredPosition({0, 0});
        pointer.Drag(view->GetGameObject(), {0, 75}, {0, -150}, 4, 0, false);  // 225 px = 150 units down
        EXPECT_NEAR(Y(), c.whileHeld, 0.05f);
        Input::InjectPointerUp(
            0, Testing::PointerDriver::ScreenCenterOf(view->GetGameObject()) + Vector2{0, -150});
        Frames(60);
        EXPECT_NEAR(Y(), c.type == ScrollRect::MovementType::Unrestricted ? -150.0f : 0.0f, 0.5f);
    }
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesThePosition) {
    RectTransform& barRect = Make("Bar", {20, 400});
    RectTransform& handle = Make("Handle", {0, 0}, &barRect);
    handle.SetAnchors({0, 0}, {1, 1});
    Scrollbar& bar = barRect.GetGameObject().AddComponent<Scrollbar>();
    bar.handleRect = &handle;
    bar.SetDirection(ScrollbarDirection::BottomToTop);
    scroll->verticalScrollbar = &bar;
    // The bar was assigned after the scroll rect was enabled; switching it off and on links the
    // new bar.
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);
    Frame();
    EXPECT_NEAR(bar.Size(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(bar.Value(), 1, 1e-4f);
    // No frame runs before the check: the bar's callback has to move the content at once, to (1 -
    // 0.5) * 800.
    bar.SetValue(0.5f);
    EXPECT_NEAR(Y(), 400, 0.01f);
    scroll->StopMovement();
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
}

}  // namespace
}  // namespace Engine

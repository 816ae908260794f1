/*
 * Checks the dialog animations by playing them on panels in a test scene and stepping time with
 * Run. The slide tests compare position and alpha at the start, midway and after the end, for the
 * four sides and two time scales. The later tests cover a restart, a fade cut off by disabling,
 * and a dialog whose show and hide wait for their fades. Run times are chosen clearly before or
 * clearly after a duration, so no check depends on the exact last frame.
 */
#include "ui/animation/DialogAnimation.h"

#include <gtest/gtest.h>

#include "framework/testing/DialogTestScene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/animation/UiDialogWithCustomAnimation.h"

namespace Brevant::UI::Animation {
namespace {

using Direction = SlideDialogAnimation::AlignDirection;
using Slide = SlideDialogAnimation::SlideType;

// Builds the panels and reads back position and alpha through the game object, so the tests see
// what the tweens really wrote and not the animation's own fields.
class DialogAnimationTest : public TK::GameBase::Testing::DialogTest {
protected:
    // A 400 x 300 panel resting at (10, 20).
    SlideDialogAnimation& MakeSlide(Direction direction, Slide type) {
        Engine::RectTransform& rect = Make("Panel", {400, 300});
        // Set before the component is added, so that Awake finds (10, 20) as the resting position.
        rect.SetAnchoredPosition({10, 20});
        SlideDialogAnimation& slide = rect.GetGameObject().AddComponent<SlideDialogAnimation>();
        slide.setting.AlignDirection = direction;
        slide.setting.SlideType = type;
        slide.setting.Duration = 0.2f;
        return slide;
    }
    static Engine::Vector2 At(const Engine::Component& c) { return c.GetGameObject().GetRectTransform()->AnchoredPosition(); }
    // Needs a canvas group on the object, so call it after Play, which adds one when it is
    // missing.
    static float Alpha(const Engine::Component& c) { return c.GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(); }
};

// In: from the side by the panel's own size back to rest, fading in; out: from rest to the
// side, fading out. Both in game time, at time scale 1 and 10.
TEST_F(DialogAnimationTest, SlidesMoveByTheOwnSizeTowardsTheirSide) {
    struct Case {
        Direction direction;
        Engine::Vector2 offset;
    };
    const Case cases[] = {{Direction::Right, {400, 0}}, {Direction::Top, {0, 300}}, {Direction::Left, {-400, 0}},
                          {Direction::Bottom, {0, -300}}};
    // At scale 10 a run of 0.01 s is 0.1 s of game time. Dividing the run times by the scale
    // therefore reaches the same point of the slide in both passes.
    for (float scale : {1.0f, 10.0f}) {
        Engine::Time::Current().SetTimeScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " direction " << static_cast<int>(c.direction));
            SlideDialogAnimation& in = MakeSlide(c.direction, Slide::In);
            EXPECT_EQ(in.Offset(), c.offset);
            bool done = false;
            in.Play([&] { done = true; });
            // The jump to the side happens inside Play, before a frame has run. For Right the
            // panel stands at (410, 20).
            EXPECT_EQ(At(in), Engine::Vector2(10, 20) + c.offset);
            EXPECT_FLOAT_EQ(Alpha(in), 0);
            Run(0.1 / scale);
            EXPECT_FALSE(done);
            // Together with the first run this makes 0.25 s of game time, past the 0.2 s duration.
            Run(0.15 / scale);
            EXPECT_TRUE(done);
            EXPECT_EQ(At(in), Engine::Vector2(10, 20));
            EXPECT_FLOAT_EQ(Alpha(in), 1);

            // The same component now plays the way out, starting from the rest position and full
            // alpha that the way in left behind.
            in.setting.SlideType = Slide::Out;
            done = false;
            in.Play([&] { done = true; });
            Run(0.25 / scale);
            EXPECT_TRUE(done);
            EXPECT_EQ(At(in), Engine::Vector2(10, 20) + c.offset);
            EXPECT_FLOAT_EQ(Alpha(in), 0);
            Engine::DestroyImmediate(in.GetGameObject());
        }
    }
    // The scale belongs to the current clock and not to this test's panel, so it is put back for
    // whatever runs next.
    Engine::Time::Current().SetTimeScale(1);
}

// A slide started half-way through another starts from rest again, and only the last one
// reports its end.
TEST_F(DialogAnimationTest, ASecondSlideStartsFromRest) {
    SlideDialogAnimation& in = MakeSlide(Direction::Right, Slide::In);
    int first = 0, second = 0;
    in.Play([&] { ++first; });
    // Half of the 0.2 s slide, so the panel is on its way when the second Play comes.
    Run(0.1);
    EXPECT_NE(At(in), Engine::Vector2(410, 20));
    in.Play([&] { ++second; });
    EXPECT_EQ(At(in), Engine::Vector2(410, 20));
    Run(0.3);
    // Killing the first move drops its callback, so its count stays at zero even after the second
    // slide has ended.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(At(in), Engine::Vector2(10, 20));
}

// A fade disabled midway stops where it is and never reports.
TEST_F(DialogAnimationTest, AFadeDisabledMidwayNeverCompletes) {
    Engine::RectTransform& rect = Make("Panel");
    FadeAnimation& fade = rect.GetGameObject().AddComponent<FadeAnimation>();
    fade.useCustomFromAlpha = true;
    fade.fromAlpha = 0;
    fade.toAlpha = 1;
    fade.duration = 1;
    bool done = false;
    fade.Play([&] { done = true; });
    Run(0.5);
    const float midway = Alpha(fade);
    // The bounds are wide because the alpha at half time depends on the ease and on the frame
    // steps.
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    fade.SetEnabled(false);
    // Long enough for the remaining half second, had the fade still been running.
    Run(1);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(Alpha(fade), midway);
}

// A dialog with its own animations: did-show waits for the entrance, the hide for the exit.
TEST_F(DialogAnimationTest, ADialogWithCustomAnimationShowsAndHidesThroughThem) {
    Engine::GameObject& prefab = MakeTemplate<UiDialogWithCustomAnimation>("Animated");
    auto& dialog = *prefab.GetComponent<UiDialogWithCustomAnimation>();
    auto& show = prefab.AddComponent<FadeAnimation>();
    show.useCustomFromAlpha = true;
    show.fromAlpha = 0;
    show.duration = 0.5f;
    auto& hide = prefab.AddComponent<FadeAnimation>();
    // No start alpha is set here, so the exit fades from the alpha the entrance reached.
    hide.toAlpha = 0;
    hide.duration = 0.5f;
    dialog.aniShow = &show;
    dialog.aniHide = &hide;
    bool didShow = false;
    auto handle = Manager().ShowModalPrefab(prefab, true, {}, Option::Invisible);
    ASSERT_TRUE(handle);
    (void)handle->Dialog.Get()->OnDidShowEvent.Add([&](const std::any&) { didShow = true; });
    // 0.3 s lies inside the 0.5 s fade and the next 0.3 s passes its end. The hide below is timed
    // in the same way.
    Run(0.3);
    EXPECT_FALSE(didShow);
    Run(0.3);
    EXPECT_TRUE(didShow);
    handle->Dialog.Get()->Hide();
    Run(0.3);
    // The dialog still counts as visible while its exit fade is running.
    EXPECT_TRUE(handle->Visible);
    Run(0.3);
    EXPECT_FALSE(handle->Visible);
}

}  // namespace
}  // namespace Brevant::UI::Animation

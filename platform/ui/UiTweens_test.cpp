/*
 * Checks the tween helpers on real UI components, stepping a manager that belongs to the fixture,
 * so its tweens advance only through Run. One test takes many helpers to their end values side by
 * side. The other destroys an object in mid-tween, then kills a custom property tween through its
 * object.
 */
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class UiTweenTest : public Testing::UiTest {
protected:
    // Ten equal steps make tweens pass through values in between: Run(0.5f) is ten updates of 0.05
    // s.
    void Run(float seconds) {
        for (int i = 0; i < 10; ++i) tweens_.Update(UpdateType::Normal, seconds / 10);
    }
    TweenManager tweens_;
};

TEST_F(UiTweenTest, EveryHelperReachesItsEndValue) {
    RectTransform& rt = Make("Box");
    Image& img = rt.GetGameObject().AddComponent<Image>();
    CanvasGroup& group = CanvasGroup::GetOrAdd(rt.GetGameObject());
    UiTween::Fade(group, 0.25f, 1, tweens_);
    UiTween::ColorTo(img, {1, 0, 0, 1}, 1, tweens_);
    UiTween::FillAmountTo(img, 0.5f, 1, tweens_);
    UiTween::AnchorPosTo(rt, {10, 20}, 1, tweens_);
    UiTween::SizeDeltaTo(rt, {30, 40}, 1, tweens_);
    UiTween::ScaleTo(rt, 2.0f, 1, tweens_);
    UiTween::LocalRotateTo(rt, {0, 0, 90}, 1, tweens_);
    RectTransform& stretched = Make("Stretched");
    UiTween::AnchorMinTo(stretched, {0, 0}, 1, tweens_);
    UiTween::AnchorMaxTo(stretched, {1, 1}, 1, tweens_);
    RectTransform& inset = Make("Inset");
    // The anchors are set before any update, so both offset tweens work against the stretched
    // anchors.
    inset.SetAnchors({0, 0}, {1, 1});
    UiTween::OffsetMinTo(inset, {5, 6}, 1, tweens_);
    UiTween::OffsetMaxTo(inset, {-7, -8}, 1, tweens_);
    RectTransform& mover = Make("Mover");
    UiTween::MoveTo(mover, {100, 200, 0}, 1, tweens_);

    Run(0.5f);
    EXPECT_GT(group.Alpha(), 0.25f);  // on the way
    // 0.5 + 0.6 = 1.1 s, past the 1 s duration, so rounding over twenty steps cannot leave a tween
    // just short of its end.
    Run(0.6f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(img.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(img.FillAmount(), 0.5f);
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(rt.SizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(rt.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(rt.LocalEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(stretched.AnchorMax(), (Vector2{1, 1}));
    EXPECT_TRUE(Approximately(inset.OffsetMin(), {5, 6}, 1e-4f));
    EXPECT_TRUE(Approximately(inset.OffsetMax(), {-7, -8}, 1e-4f));
    EXPECT_TRUE(Approximately(mover.Position(), {100, 200, 0}, 1e-4f));
}

TEST_F(UiTweenTest, TweensDieWithTheObjectTheyAnimate) {
    RectTransform& rt = Make("Box");
    bool completed = false, killed = false;
    TweenHandle h = UiTween::AnchorPosTo(rt, {100, 0}, 1, tweens_)
                        .OnComplete([&] { completed = true; })
                        .OnKill([&] { killed = true; });
    Run(0.5f);
    DestroyImmediate(rt.GetGameObject());
    // Enough time for the tween to have completed had the object lived; its end counts as a kill,
    // not a completion.
    Run(1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);

    // Generic properties work the same way; killing by the object reaches them.
    Image& img = Make("Img").GetGameObject().AddComponent<Image>();
    UiTween::Property(
        img, [](Image& i) { return i.GetColor32(); }, [](Image& i, Color32 c) { i.SetColor32(c); },
        Color32{0, 0, 0, 255}, 1, tweens_);
    Run(0.5f);
    // Kill returns the number of tweens ended. This one is only halfway, so it is still there to
    // be counted.
    EXPECT_EQ(tweens_.Kill(&img), 1);
}

}  // namespace
}  // namespace Engine

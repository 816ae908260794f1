/*
 * Checks the gradient, the sprite blur and the feedback player on components in a test scene. The
 * gradient test changes settings, calls UpdateUi and reads the colours of the rebuilt mesh. The
 * blur tests read pixels and compare sprite pointers to tell a new copy from a kept one. The
 * feedback tests step time with Frames and watch which players are enabled.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/effects/FeedbackPlayer.h"
#include "platform/ui/effects/SpriteBlur.h"
#include "platform/ui/effects/UIGradient.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class UiEffectsTest : public Testing::UiTest {};

TEST_F(UiEffectsTest, GradientRampsFromTheFirstColourToTheSecondAcrossTheMesh) {
    Image& image = Make("Bar", {100, 40}).GetGameObject().AddComponent<Image>();
    // Half opacity is 0.5 * 255 = 127.5, seen below as 128. Both gradient colours are opaque, so
    // that alpha has to come from the graphic.
    image.SetColor({1, 1, 1, 0.5f});
    UIGradient& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.SetColor1({1, 0, 0, 1});
    gradient.SetColor2({0, 0, 1, 1});
    UpdateUi();
    const Mesh& mesh = image.GetMesh();
    ASSERT_EQ(mesh.positions.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool top = mesh.positions[i].y > 0;
        EXPECT_EQ(mesh.colors[i], top ? (Color32{255, 0, 0, 128}) : (Color32{0, 0, 255, 128}))
            << "the graphic's own colour is kept underneath, vertex " << i;
    }

    // A new first colour (what a gradient animation tweens) redraws; so does a new direction.
    gradient.SetColor1({0, 1, 0, 1});
    gradient.SetDirection(UIGradient::Direction::Horizontal);
    // Asked before UpdateUi, since that call rebuilds the mesh.
    EXPECT_TRUE(image.IsVerticesDirty());
    UpdateUi();
    for (std::size_t i = 0; i < 4; ++i) {
        const bool left = mesh.positions[i].x < 0;
        EXPECT_EQ(image.GetMesh().colors[i], left ? (Color32{0, 255, 0, 128}) : (Color32{0, 0, 255, 128})) << i;
    }
    gradient.SetEnabled(false);
    UpdateUi();
    // The gradient leaves nothing behind when disabled: the plain white returns with the graphic's
    // alpha of 128.
    EXPECT_EQ(image.GetMesh().colors[0], (Color32{255, 255, 255, 128}));
}

std::shared_ptr<Sprite> Dot(int width) {
    // One white pixel in the middle of a black row.
    auto texture = Texture2D::Create(width, 1, {0, 0, 0, 255});
    // For a width of 11 this is x = 5, with five black pixels on each side, so blurs of radius 1
    // and 2 spread without reaching the edges.
    texture->SetPixel(width / 2, 0, {255, 255, 255, 255});
    return Sprite::FromTexture(texture);
}

TEST_F(UiEffectsTest, BlurSpreadsAPixelOverTwiceTheRadiusOnEachSide) {
    const auto sharp = Dot(11);
    const auto blurred = SpriteBlur::Blur(*sharp, 1);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->PixelRect(), sharp->PixelRect());
    const Texture2D& t = *blurred->Texture();
    // Two box passes of radius 1: weights 1, 2, 3, 2, 1 over 9.
    const int expected[11] = {0, 0, 0, 28, 56, 85, 56, 28, 0, 0, 0};
    // The blur divides whole numbers: the first pass gives 85 on three pixels, the second 28, 56,
    // 85, 56, 28. The tolerance leaves room for other rounding. The column passes change nothing
    // in a texture one row high.
    for (int x = 0; x < 11; ++x) EXPECT_NEAR(t.GetPixel(x, 0).r, expected[x], 2) << x;
    EXPECT_EQ(SpriteBlur::Blur(*sharp, 0)->Texture()->GetPixel(5, 0).r, 255) << "radius 0 is a plain copy";
}

TEST_F(UiEffectsTest, BlurComponentShowsABlurredCopyWhileEnabled) {
    Image& image = Make("Background", {110, 10}).GetGameObject().AddComponent<Image>();
    image.SetSprite(Dot(11));
    SpriteBlur& blur = image.GetGameObject().AddComponent<SpriteBlur>();
    EXPECT_EQ(image.OverrideSprite(), nullptr) << "amount 0 keeps the sprite sharp";
    blur.SetBlurAmount(2);
    ASSERT_TRUE(blur.BlurredSprite());
    EXPECT_EQ(image.ActiveSprite(), blur.BlurredSprite());
    // Radius 2 averages five pixels: 255 / 5 = 51, and the second pass keeps 51 in the middle.
    EXPECT_LT(image.ActiveSprite()->Texture()->GetPixel(5, 0).r, 100);

    // Holding the first copy keeps its address in use, so a newly made sprite cannot land there
    // and compare as equal.
    const auto copy = blur.BlurredSprite();
    blur.SetBlurAmount(2.3f);  // the same whole radius: no new blur
    EXPECT_EQ(blur.BlurredSprite(), copy);
    blur.SetBlurAmount(3);
    EXPECT_NE(blur.BlurredSprite(), copy);

    blur.SetEnabled(false);
    EXPECT_EQ(image.ActiveSprite(), image.GetSprite()) << "disabled: sharp again";
    blur.SetEnabled(true);
    EXPECT_NE(image.ActiveSprite(), image.GetSprite()) << "enabled again at the amount it holds";
    // A negative amount is stored as 0, which takes the override away while the component stays
    // enabled.
    blur.SetBlurAmount(-4);
    EXPECT_FLOAT_EQ(blur.BlurAmount(), 0);
    EXPECT_EQ(image.ActiveSprite(), image.GetSprite());
}

class FeedbackPlayerTest : public Testing::UiTest {
protected:
    void SetUp() override {
        // The base set-up runs first because Make is called right after it.
        UiTest::SetUp();
        feedbacks = &Make("Feedbacks").GetGameObject().AddComponent<FeedbackPlayer>();
    }
    // Adds a player in the state a finished play leaves: disabled and at time 1. A test that then
    // finds it enabled or at 0 knows that PlayFeedbacks did it.
    TweenPlayer& Feedback(float duration) {
        TweenPlayer& player = Make("Feedback").GetGameObject().AddComponent<TweenPlayer>();
        player.SetEnabled(false);
        player.SetDuration(duration);
        player.SetNormalizedTime(1);  // left at its end by an earlier play
        feedbacks->feedbacks.emplace_back(&player);
        return player;
    }
    FeedbackPlayer* feedbacks = nullptr;
};

TEST_F(FeedbackPlayerTest, PlaysEveryFeedbackFromItsStartUntilTheLongestEnds) {
    TweenPlayer& shortOne = Feedback(0.2f);
    TweenPlayer& longOne = Feedback(0.4f);
    EXPECT_FALSE(feedbacks->IsPlaying());
    feedbacks->PlayFeedbacks();
    EXPECT_FLOAT_EQ(shortOne.NormalizedTime(), 0) << "replayed from the start";
    EXPECT_TRUE(feedbacks->IsPlaying());
    // 0.3 s in all: past the short player's 0.2 s but within the long one's 0.4 s.
    Frames(3, 0.1);
    EXPECT_FALSE(shortOne.IsEnabled());
    EXPECT_TRUE(feedbacks->IsPlaying());
    // Now 0.5 s, so the long player has ended too.
    Frames(2, 0.1);
    EXPECT_FALSE(longOne.IsEnabled());
    EXPECT_FALSE(feedbacks->IsPlaying());
}

TEST_F(FeedbackPlayerTest, StopEndsADelayedStartAndHoldsThePlayersWhereTheyAre) {
    TweenPlayer& player = Feedback(1);
    feedbacks->initialDelay = 0.5f;
    feedbacks->PlayFeedbacks();
    EXPECT_TRUE(feedbacks->IsPlaying()) << "waiting counts as playing";
    // 0.3 s of the 0.5 s delay, so the player must not have started yet.
    Frames(3, 0.1);
    EXPECT_FALSE(player.IsEnabled());
    feedbacks->StopFeedbacks();
    EXPECT_FALSE(feedbacks->IsPlaying());
    // One more second goes well past the moment when the delayed start was due.
    Frames(10, 0.1);
    EXPECT_FALSE(player.IsEnabled()) << "the delayed start was cancelled";

    feedbacks->initialDelay = 0;
    feedbacks->PlayFeedbacks();
    Frames(3, 0.1);
    feedbacks->StopFeedbacks();
    EXPECT_FALSE(player.IsEnabled());
    // Three frames of 0.1 s out of a duration of 1 s give 0.3; stopping does not rewind.
    EXPECT_NEAR(player.NormalizedTime(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace Engine

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Text.h"
#include "ui/animation/UIAnimationMoveAndFadeImages.h"
#include "ui/effects/RollingNumbers.h"
#include "ui/effects/UIGifPlayer.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI {
namespace {

using Common::TwoNumText;
using Common::UIUpDownScrollText;

class RollingTest : public Testing::MotionTest {
protected:
    UIUpDownScrollText& Digit(const std::string& name, Engine::Transform& parent) {
        Engine::GameObject& go = Object(name, {60, 80}, &parent);
        UIUpDownScrollText& digit = go.AddComponent<UIUpDownScrollText>();
        digit.txtVisible = &Object(name + "A", {60, 80}, &go.GetTransform()).AddComponent<Engine::Text>();
        digit.txtInvisible = &Object(name + "B", {60, 80}, &go.GetTransform()).AddComponent<Engine::Text>();
        return digit;
    }
    TwoNumText& Counter() {
        Engine::GameObject& go = Object("Likes", {200, 80});
        TwoNumText& counter = go.AddComponent<TwoNumText>();
        counter.upDownTextOne = &Digit("Left", go.GetTransform());
        counter.upDownTextTwo = &Digit("Right", go.GetTransform());
        counter.goPlus = &Object("Plus", {30, 30}, &go.GetTransform());
        counter.duration = 0.3f;
        return counter;
    }
    static std::string Shown(const TwoNumText& c) {
        return c.upDownTextOne.Get()->Value() + "|" + c.upDownTextTwo.Get()->Value() +
               (c.goPlus.Get()->ActiveSelf() ? "+" : "");
    }
};

// From `from` to each next number: which digits move (l, r) and what shows after.
TEST_F(RollingTest, DigitsRollAsTheCounterChanges) {
    struct Case {
        std::vector<int> numbers;  // the first by Setup, then ChangeNumber
        std::string moved;         // per change: "lr", "l", "r" or "-"
        std::string shown;         // after the last change
    };
    const Case cases[] = {
        {{37, 42}, "lr", "4|2"},
        {{42, 47}, "r", "4|7"},
        {{12, 7}, "lr", "7|"},
        {{98, 150}, "r", "9|9+"},
        {{150, 170, 120}, "--", "9|9+"},
        {{9, 100}, "r", "9|9+"},
        {{100, 5}, "lr", "5|"},
        {{3, 8}, "l", "8|"},
        {{5, 23}, "lr", "2|3"},
        {{8, 3}, "l", "3|"},
        {{160, 95}, "r", "9|5"},
        {{42, 42}, "-", "4|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numbers.front() << " -> " << c.numbers.back());
        TwoNumText& counter = Counter();
        counter.Setup(c.numbers.front());
        std::string moved;
        for (std::size_t i = 1; i < c.numbers.size(); ++i) {
            const int left = counter.upDownTextOne.Get()->Moves(), right = counter.upDownTextTwo.Get()->Moves();
            counter.ChangeNumber(c.numbers[i]);
            std::string step;
            if (counter.upDownTextOne.Get()->Moves() > left) step += "l";
            if (counter.upDownTextTwo.Get()->Moves() > right) step += "r";
            moved += step.empty() ? "-" : step;
            EXPECT_EQ(counter.curNum, c.numbers[i]);
            Run(0.4);
        }
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(Shown(counter), c.shown);
        Engine::DestroyImmediate(counter.GetGameObject());
    }
}

// Half-way through a roll both texts are on their way; the new value comes in from below when
// rolling up; a negative number is refused and changes nothing.
TEST_F(RollingTest, ARollMovesBothTextsAndANegativeNumberIsRefused) {
    TwoNumText& counter = Counter();
    counter.Setup(37);
    EXPECT_EQ(Shown(counter), "3|7");
    UIUpDownScrollText& right = *counter.upDownTextTwo.Get();
    Engine::Text* leaving = right.txtVisible.Get();
    Engine::Text* coming = right.txtInvisible.Get();
    counter.ChangeNumber(42);
    Run(0.15);
    EXPECT_TRUE(right.IsMoving());
    EXPECT_GT(leaving->GetRectTransform().AnchorMin().y, right.anchorMiddle.y);
    EXPECT_LT(coming->GetRectTransform().AnchorMin().y, right.anchorMiddle.y);
    Run(0.2);
    EXPECT_EQ(right.txtVisible.Get(), coming);
    EXPECT_EQ(coming->GetRectTransform().AnchorMin(), right.anchorMiddle);

    counter.ChangeNumber(-1);
    counter.Setup(-1);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[IncreasingNumText] 仅支持大于0的数字"));
    EXPECT_EQ(counter.curNum, 42);
    EXPECT_EQ(Shown(counter), "4|2");

    // A roll started while the digit still moves finishes the running one first.
    counter.ChangeNumber(43);
    Run(0.1);
    counter.ChangeNumber(44);
    Run(0.4);
    EXPECT_EQ(Shown(counter), "4|4");

    TwoNumText::GetTens(150);
    TwoNumText::GetOnes(-3);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[IncreasingNumText] 仅支持获取0-99的数的十位数"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[IncreasingNumText] 仅支持获取0-99的数的个位数"));
}

// ---- the frame player ----

class FramesTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        Engine::GameObject& go = Object("Gif", {200, 200});
        image = &go.AddComponent<Engine::Image>();
        player = &go.AddComponent<UIGifPlayerV2>();
        player->imgTarget = image;
        auto texture = std::make_shared<Engine::Texture2D>(4, 4);
        for (int i = 0; i < 3; ++i) frames.push_back(Engine::Sprite::FromTexture(texture));
        player->sprites = frames;
        go.SetActive(false);
        go.SetActive(true);
    }
    Engine::Image* image = nullptr;
    UIGifPlayerV2* player = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
};

// Three frames at 24 fps with a 0.5 s fade: a pass lasts 0.5 + 3/24 s, reports 0, 1, 2 (2, 1, 0
// reversed), catches taps only while it plays and hides the image after the last frame.
TEST_F(FramesTest, APassFadesInHoldsEachFrameAndHides) {
    const Testing::LinearDefaultEase linear;
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
    EXPECT_TRUE(player->Load(false).IsResolved());
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        std::vector<int> shown;
        auto onUpdate = [&](int i) { shown.push_back(i); };
        Engine::Promise<void> done = reverse ? player->PlayReverse(onUpdate, 1) : player->Play(onUpdate, 1);
        EXPECT_TRUE(image->RaycastTarget());
        EXPECT_EQ(image->GetSprite(), frames[reverse ? 2 : 0]);
        Run(0.25);
        EXPECT_NEAR(image->GetAlpha(), 0.5f, 0.05f);
        Run(0.5 + 3.0 / 24 - 0.25 - 2.0 / 60);
        EXPECT_TRUE(done.IsPending());
        Run(3.0 / 60);
        EXPECT_TRUE(done.IsResolved());
        EXPECT_EQ(shown, reverse ? (std::vector<int>{2, 1, 0}) : (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
        EXPECT_FALSE(player->IsPlaying());
    }
}

// Two loops play two passes; 0 loops resolves at once and shows nothing; a Play while playing
// is rejected with "Already playing" and the running play goes on.
TEST_F(FramesTest, LoopsCountPassesAndASecondPlayIsRefused) {
    int updates = 0;
    Engine::Promise<void> twice = player->Play([&](int) { ++updates; }, 2);
    std::string refusal;
    player->Play(nullptr, 1).Catch([&](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            refusal = ex.what();
        }
    });
    EXPECT_EQ(refusal, "Already playing");
    Run(2 * (0.5 + 3.0 / 24) + 0.1);
    EXPECT_TRUE(twice.IsResolved());
    EXPECT_EQ(updates, 6);

    Engine::Promise<void> none = player->Play([&](int) { ++updates; }, 0);
    EXPECT_TRUE(none.IsResolved());
    EXPECT_EQ(updates, 6);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
}

// Hidden during a play, the play ends with its promise pending, and a new Play plays again;
// no sprites: one error, nothing shown, nothing resolved.
TEST_F(FramesTest, AHiddenPlayEndsPendingAndNoFramesIsAnError) {
    Engine::Promise<void> first = player->Play(nullptr, -1);
    Run(0.3);
    player->GetGameObject().SetActive(false);
    player->GetGameObject().SetActive(true);
    Run(1);
    EXPECT_TRUE(first.IsPending());
    Engine::Promise<void> again = player->Play(nullptr, 1);
    Run(0.8);
    EXPECT_TRUE(again.IsResolved());

    player->sprites.clear();
    Engine::Promise<void> empty = player->Play(nullptr, -1);
    Run(0.5);
    EXPECT_TRUE(empty.IsPending());
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "没有图片，无法播放"));
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
}

// A copy of the player (a dialog shown from its template) plays the same frames.
TEST_F(FramesTest, ACopyPlaysTheTemplatesFrames) {
    Engine::GameObject* copy = Engine::Instantiate(player->GetGameObject(), nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<UIGifPlayerV2>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sprites, frames);
    Engine::Promise<void> played = copied->Play(nullptr, 1);
    Run(0.8);
    EXPECT_TRUE(played.IsResolved());
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
    Engine::DestroyImmediate(*copy);
}

// ---- the older frame player ----

class OlderFramesTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        Engine::GameObject& go = Object("OldGif", {200, 200});
        image = &go.AddComponent<Engine::Image>();
        player = &go.AddComponent<Support::Gifs::UIGifPlayer>();
        player->imgTarget = image;
        auto texture = std::make_shared<Engine::Texture2D>(4, 4);
        for (int i = 0; i < 12; ++i) frames.push_back(Engine::Sprite::FromTexture(texture));
        player->sprites = frames;
        go.SetActive(false);
        go.SetActive(true);
    }
    int ShownIndex() const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (image->GetSprite() == frames[i]) return static_cast<int>(i);
        return -1;
    }
    Engine::Image* image = nullptr;
    Support::Gifs::UIGifPlayer* player = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
};

// Twelve pictures at 24 a second: one pass lasts half a second, reports 0 to 11, shows the image
// and catches taps only while it plays.
TEST_F(OlderFramesTest, APassHoldsEachPictureOneIntervalAndHidesAfter) {
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
    std::vector<int> shown;
    Engine::Promise<void> done = player->Play([&](int i) { shown.push_back(i); });
    EXPECT_TRUE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1);
    Run(0.5 - 2.0 / 60);
    EXPECT_TRUE(done.IsPending()) << "the last picture is held too";
    Run(3.0 / 60);
    EXPECT_TRUE(done.IsResolved());
    std::vector<int> all(12);
    for (int i = 0; i < 12; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(shown, all);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
}

// Two loops then hidden; endless loops restarted from the first picture by a second call, and
// ended by the object's deactivation; a single pass asked for meanwhile never starts.
TEST_F(OlderFramesTest, LoopsRestartOnASecondCallAndBlockSinglePasses) {
    player->PlayLoops(2);
    Run(0.75);
    EXPECT_TRUE(player->IsLooping());
    EXPECT_TRUE(image->RaycastTarget());
    Run(0.3);
    EXPECT_FALSE(player->IsLooping());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);

    player->PlayLoops(-1);
    Run(0.3);
    EXPECT_GT(ShownIndex(), 3);
    player->PlayLoops(-1);
    EXPECT_EQ(ShownIndex(), 0) << "restarted from the first picture";
    Engine::Promise<void> blocked = player->Play(nullptr);
    Run(5);
    EXPECT_TRUE(player->IsLooping());
    player->GetGameObject().SetActive(false);
    player->GetGameObject().SetActive(true);
    EXPECT_FALSE(player->IsLooping());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0);
    Run(1);
    EXPECT_TRUE(blocked.IsPending());
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

// No pictures: a pass logs the error and resolves at once; endless loops log it once and play
// nothing (instead of passes without end in one frame).
TEST_F(OlderFramesTest, NoPicturesIsAnErrorAndLoopsPlayNothing) {
    player->sprites.clear();
    EXPECT_TRUE(player->Play(nullptr).IsResolved());
    player->PlayLoops(-1);
    EXPECT_FALSE(player->IsLooping());
    Run(0.5);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "没有图片，无法播放"));
    EXPECT_FALSE(image->RaycastTarget());
}

// ---- the image conveyor ----

// Laid out as the editor does, each image has the alpha of its place; running, every image
// follows the same formula at every moment of its cycle.
TEST_F(RollingTest, TheConveyorsAlphasFollowTheCycle) {
    Engine::GameObject& go = Object("Conveyor", {800, 100});
    go.SetActive(false);
    auto& conveyor = go.AddComponent<UIAnimation::UIAnimationMoveAndFadeImages>();
    conveyor.xSpace = 100;
    conveyor.speed = 100;  // one spacing a second
    conveyor.fadeRange = {1, 5};
    for (int i = 0; i < 8; ++i) {
        Engine::Image& image = Object("I" + std::to_string(i), {80, 80}, &go.GetTransform()).AddComponent<Engine::Image>();
        image.GetRectTransform().SetAnchoredPosition({static_cast<float>(i) * 100, 0});
        conveyor.images.push_back(&image);
    }
    const float expected[] = {0, 1, 1, 1, 1, 2.0f / 3, 1.0f / 3, 0};  // d = i + 1 seconds
    go.SetActive(true);
    conveyor.LayOut();
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(conveyor.images[static_cast<std::size_t>(i)].Get()->GetAlpha(), expected[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(UIAnimation::UIAnimationMoveAndFadeImages::AlphaAt(1.5f, 1, 8, {1, 5}), 0.5f);

    Frame();  // Start
    for (double t : {0.5, 2.0, 9.25}) {
        Run(t);
        for (const auto& ref : conveyor.images) {
            const Engine::Image* image = ref.Get();
            const float d = (image->GetRectTransform().AnchoredPosition().x + 100) / 100;
            EXPECT_NEAR(image->GetAlpha(), UIAnimation::UIAnimationMoveAndFadeImages::AlphaAt(d, 1, 8, {1, 5}), 0.03f)
                << image->GetGameObject().GetName() << " at d " << d;
        }
    }
}

}  // namespace
}  // namespace Brevant::UI

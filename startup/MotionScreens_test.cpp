// The UI's motion over the real game, headless at 1080 x 2340 through the start-up: the click
// effect of every tap, the animated coin tip, and a gallery of the animation and effect kinds
// driven by taps on its buttons.

#include <string>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/UiDialogType.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "ui/effects/RollingNumbers.h"
#include "ui/effects/UITypewriterEffect.h"
#include "ui/shell/ClickEffects.h"
#include "ui/shell/TipUiDialogs.h"

namespace Brevant::Installers {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using Testing::GameSession;

constexpr Color32 kBackground{0xF4, 0xF5, 0xF7, 255};
constexpr Color32 kText{0x1D, 0x21, 0x29, 255};
constexpr std::int32_t kCoins = 108001002;

class MotionScreensTest : public Testing::ScreenTest {
protected:
    Engine::HeadlessMixer& Mixer() { return *Engine::AudioSystem::Current().Headless(); }
    int ClicksHeard() {
        int n = 0;
        const Engine::AudioClipPtr click = Engine::AudioClip::Resolve("sfx/click");
        for (const auto& e : Mixer().History())
            if (e.kind == Engine::HeadlessMixer::EventKind::Started && click && e.clip == click->Name()) ++n;
        Mixer().ClearHistory();
        return n;
    }
    Engine::SpawnPool& Pool() { return *Find("ScreenEffects")->GetComponent<Engine::SpawnPool>(); }
    // The click effects on screen, in draw order.
    std::vector<UI::ClickEffect*> Effects() {
        std::vector<UI::ClickEffect*> list;
        Engine::GameObject& layer = *Find("ScreenEffects");
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            Engine::GameObject& child = layer.GetChild(i);
            if (child.ActiveSelf()) list.push_back(child.GetComponent<UI::ClickEffect>());
        }
        return list;
    }
    // The drawn pixels of an object's rectangle close to `colour`.
    int PixelsLike(const Engine::GameObject& object, Color32 colour, int tolerance = 24) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int n = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 2) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 2) {
                const Color32 c = PixelAt({static_cast<float>(x), static_cast<float>(kHeight - 1 - y)});
                if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                    std::abs(c.b - colour.b) <= tolerance)
                    ++n;
            }
        }
        return n;
    }
    // The ring's pixels: primary blue over the light background, whatever its fade.
    int RingPixels(const Engine::GameObject& object) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int n = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 2) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 2) {
                const Color32 c = PixelAt({static_cast<float>(x), static_cast<float>(kHeight - 1 - y)});
                if (c.b - c.r > 60) ++n;
            }
        }
        return n;
    }
};

// Two taps 0.1 s apart: two effects at the tap points, one click sound each, each back in the
// pool after its own duration; with the click-effect switch off the ring shows without sound.
TEST_F(MotionScreensTest, EveryTapSpawnsAClickEffectWithItsSound) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    ClicksHeard();
    // The taps of the new game's start left copies waiting; two taps take two.
    const int waiting = std::max(Pool().WaitingCount(), 2);
    TapAt({200, 1900});  // a frame down, a frame up
    game.Frames(4);
    TapAt({860, 2000});
    std::vector<UI::ClickEffect*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(Pool().SpawnedCount(), 2);
    EXPECT_EQ(ClicksHeard(), 2);
    EXPECT_EQ(CentreOf(effects[0]->GetGameObject()), Engine::Vector2(200, 1900));
    EXPECT_EQ(CentreOf(effects[1]->GetGameObject()), Engine::Vector2(860, 2000));
    const float duration = effects[0]->Duration();
    ASSERT_GT(duration, 0);
    game.Seconds(duration - 0.1 + 0.02, 1.0 / 60);
    EXPECT_EQ(Pool().SpawnedCount(), 1) << "the first is back, the second not yet";
    game.Seconds(0.1, 1.0 / 60);
    EXPECT_EQ(Pool().SpawnedCount(), 0);
    EXPECT_EQ(Pool().WaitingCount(), waiting);

    game.Resolve<BusinessLogic::Effect::ClickEffectSwitch>().SetIsOn(false);
    TapAt({540, 1600});
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(ClicksHeard(), 0);
    EXPECT_EQ(Pool().WaitingCount(), waiting - 1) << "a waiting copy used again";
    game.Seconds(0.15, 1.0 / 60);
    Draw();
    EXPECT_GT(RingPixels(Effects()[0]->GetGameObject()), 20) << "the ring";
}

// Coins granted through the request layer: the coin tip slides in from above with the amount;
// a tap hides it quickly, once; the next coin tip, on the same instance, hides normally. The
// picture: the tip at rest with a click effect where the player tapped.
TEST_F(MotionScreensTest, TheCoinTipSlidesInAndATapHidesItQuickly) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    bool hidden = false;
    // Coins granted through the request layer: their watcher shows the amount.
    game.Request().AcquireItem(kCoins, 50);
    game.Frames(2);
    Engine::GameObject* tip = Find("UiManagerTips/DialogRoot/TipCoinNumChanged");
    ASSERT_NE(tip, nullptr);
    auto* dialog = tip->GetComponent<UI::MessageBox::TipUi::TipUiCoinNumChanged>();
    ASSERT_NE(dialog, nullptr);
    Engine::EventConnection hiding = dialog->OnDidHideEvent.Connect([&] { hidden = true; });
    Engine::GameObject* body = Find("UiManagerTips/DialogRoot/TipCoinNumChanged/Body");
    const float restTop = 2340 - 156;
    EXPECT_GT(body->GetRectTransform()->GetWorldCorners()[0].y, restTop - 168 + 40) << "still coming down";
    game.Seconds(0.3, 1.0 / 60);
    EXPECT_NEAR(body->GetRectTransform()->GetWorldCorners()[1].y, restTop, 1) << "at rest below the top";
    EXPECT_EQ(Find("UiManagerTips/DialogRoot/TipCoinNumChanged/Body/Content")->GetComponent<Engine::Text>()->GetText(),
              "50");

    TapAt({540, 1700});  // beside the tip: a click effect, the tip stays
    game.Seconds(0.12, 1.0 / 60);
    Screenshot("coin-tip");
    EXPECT_TRUE(PixelIs(PixelAt({540, 156 + 84}), {0x1D, 0x21, 0x29, 255}, 30)) << "the tip's card";
    EXPECT_TRUE(PixelIs(PixelAt({200, 1300}), {255, 255, 255, 255})) << "the grant's acquire pop-up below the tip";
    EXPECT_GT(RingPixels(Effects()[0]->GetGameObject()), 20) << "the ring at the tap";
    EXPECT_FALSE(hidden);

    Tap(body);
    game.Seconds(0.15, 1.0 / 60);
    EXPECT_TRUE(hidden) << "the quick fade ends within 0.1 s";

    hidden = false;
    game.Seconds(0.5, 1.0 / 60);
    game.Request().AcquireItem(kCoins, 5);
    game.Frames(2);
    ASSERT_EQ(Find("UiManagerTips/DialogRoot/TipCoinNumChanged")->GetComponent<UI::MessageBox::TipUi::TipUiCoinNumChanged>(),
              dialog)
        << "the recycled tip";
    game.Seconds(0.3, 1.0 / 60);
    EXPECT_NEAR(body->GetRectTransform()->GetWorldCorners()[1].y, restTop, 1) << "slid in again";
    game.Seconds(1.8, 1.0 / 60);  // the auto-hide 2 s after the show, then the slide out
    EXPECT_FALSE(hidden) << "the normal hide takes 0.2 s, not the quick 0.1 s";
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_TRUE(hidden);
}

// The gallery: a tap rolls the counter from 37 to 42, another types a line; the picture at the
// counter's half-way with two of four characters typed. Further taps start the other kinds.
TEST_F(MotionScreensTest, TheGalleryRollsTypesAndStartsEveryKind) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    Engine::AssetCatalogue catalogue = Engine::AssetDatabase::Current().Catalogue();
    ASSERT_TRUE(catalogue.Add({"test-MotionGallery", "testdata/ui/MotionGallery", "Template", "testdata/ui/MotionGallery.json"}));
    Engine::AssetDatabase::Current().SetCatalogue(std::move(catalogue));
    Launcher().Mappings().mappings.push_back({"TestMotionGallery", "testdata/ui/MotionGallery"});
    const std::size_t errors = log_.Count(Engine::LogLevel::Error);
    Launcher().Launch(Defined::UiDialogType("TestMotionGallery"));
    game.Seconds(0.5, 1.0 / 60);
    // A slip in the gallery's authored calls is a logged error, never a button that silently does nothing.
    ASSERT_EQ(log_.Count(Engine::LogLevel::Error), errors) << "the gallery loads cleanly";
    const std::string root = "UiManagerDefault/DialogRoot/MotionGallery/";
    auto* counter = Find(root + "Counter/Likes")->GetComponent<UI::Common::TwoNumText>();
    auto* line = Find(root + "Line")->GetComponent<Engine::Text>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(line, nullptr);

    Tap(Find(root + "BtnType"));  // 0.5 s a character
    Tap(Find(root + "BtnRoll"));  // a 1 s roll
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_EQ(line->MaxVisibleCharacters(), 2);
    Screenshot("gallery-half-way");
    const Engine::GameObject& left = *Find(root + "Counter/Likes/Left");
    const Engine::GameObject& right = *Find(root + "Counter/Likes/Right");
    EXPECT_GT(PixelsLike(left, kText, 40), 0);
    EXPECT_GT(PixelsLike(right, kText, 40), 0);
    // Half-way both digits show the bottom half of the old one above the top half of the new.
    const Engine::Vector2 leftCentre = CentreOf(left);
    EXPECT_TRUE(PixelIs(PixelAt(leftCentre), kBackground)) << "between the leaving and the coming digit";
    // The third glyph's place is empty, the first two are drawn.
    const Engine::Vector2 lineCentre = CentreOf(line->GetGameObject());
    int inkLeft = 0, inkThird = 0;
    for (int y = -40; y <= 40; y += 4) {
        for (int x = 4; x < 92; x += 4) {
            if (PixelIs(PixelAt(lineCentre + Engine::Vector2{static_cast<float>(-192 + x), static_cast<float>(y)}), kText, 60))
                ++inkLeft;
            if (PixelIs(PixelAt(lineCentre + Engine::Vector2{static_cast<float>(x), static_cast<float>(y)}), kText, 60))
                ++inkThird;
        }
    }
    EXPECT_GT(inkLeft, 10) << "the first glyph";
    EXPECT_EQ(inkThird, 0) << "the third glyph's rect";
    game.Seconds(0.6, 1.0 / 60);
    EXPECT_EQ(counter->curNum, 42);
    EXPECT_EQ(counter->upDownTextOne.Get()->Value(), "4");
    EXPECT_EQ(counter->upDownTextTwo.Get()->Value(), "2");
    Tap(Find(root + "BtnStopType"));
    EXPECT_EQ(line->MaxVisibleCharacters(), 4);
    EXPECT_FALSE(Find(root + "Line")->GetComponent<UI::Effect::UITypewriterEffect>()->IsPlaying());

    // The kinds start with their object; the lamp blinks four times and stops.
    Tap(Find(root + "BtnKinds"));
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_TRUE(Find(root + "Kinds")->ActiveSelf());
    Tap(Find(root + "BtnLoop"));
    Engine::GameObject* lamp = Find(root + "Lamp/On");
    EXPECT_TRUE(lamp->ActiveSelf());
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_FALSE(lamp->ActiveSelf());
    game.Seconds(2, 1.0 / 60);
    EXPECT_FALSE(lamp->ActiveSelf()) << "four toggles: on, off, on, off";
    Tap(Find(root + "BtnBelt"));
    Tap(Find(root + "BtnShake"));
    Tap(Find(root + "BtnBars"));
    game.Seconds(1, 1.0 / 60);
    Screenshot("gallery-running");
    EXPECT_NEAR(Find(root + "Bars/Long")->GetRectTransform()->AnchoredPosition().y, 96, 0.5f);
}

}  // namespace
}  // namespace Brevant::Installers

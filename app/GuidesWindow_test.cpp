// The schedule guide in a real window, on a display of its own, reached by real X input: through
// the start menu and a new game's S0 the desktop dims under the guide's mask, the schedule app's
// icon clear in its hole inside the gold frame, the hand on it; the clicks on the hole, the
// battery panel's 知道了 and S1's go-to end the guide. Where the hole, its frame and the hand
// lie comes from the same start, headless, at the window's size.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/guides/HighlightMask.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr Engine::Color32 kFrameGold{0xFF, 0xD2, 0x5A, 255};
constexpr Engine::Color32 kDimmed{0x7A, 0x7B, 0x7C, 255};

class GuidesWindowTest : public Testing::StartMenuWindowTest {
protected:
    struct Rect {
        Engine::Vector2 min, max;  // screen pixels, top-left origin
    };
    struct Points {
        Testing::StartRects menu;
        Rect frame, hand;
        Engine::Vector2 icon;
        bool found = false;
    };
    static Rect ScreenRectOf(const Engine::GameObject& object) {
        const Engine::Vector2 centre = PointerDriver::ScreenCenterOf(object);
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        const float halfW = std::abs(corners[2].x - corners[0].x) / 2, halfH = std::abs(corners[2].y - corners[0].y) / 2;
        return {{centre.x - halfW, centre.y - halfH}, {centre.x + halfW, centre.y + halfH}};
    }
    // A new game's S0 played headless at the window's size, up to the schedule guide's mask
    // over the desktop: where its frame, its hand and the icon lie.
    Points Find(int width, int height) {
        Points p;
        p.menu = StartMenuRects(width, height);
        if (!p.menu.found) return p;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(entry.path(), ec);
        Testing::GameSessionOptions options;
        options.playNewbieStart = false;
        Testing::GameSession& game = Open(options);
        game.App().GetScreen().SetSize(width, height);
        Testing::StoryPlayer story(game);
        if (!story.PlayNewbieSchedule()) return p;
        UI::Guide::HighlightMask* mask = nullptr;
        const bool shown = game.RunUntil(
            [&] {
                mask = Engine::FindObjectOfType<UI::Guide::HighlightMask>();
                return mask && mask->Shown();
            },
            120);
        if (!shown) return p;
        game.Seconds(1);
        Engine::Image* frame = mask->imgInnerAreaOutLine.Get();
        Engine::Image* hand = mask->hand.Get();
        Engine::GameObject* icon = Engine::GameObject::Find("SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
        if (!frame || !hand || !icon) return p;
        p.frame = ScreenRectOf(frame->GetGameObject());
        p.hand = ScreenRectOf(hand->GetGameObject());
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        p.found = true;
        Close();
        return p;
    }
    // Pixels of the rectangle (grown by `margin`) near a colour, every second pixel.
    static int Count(const Engine::Texture2D& shot, Rect r, float margin, Engine::Color32 colour, int tolerance) {
        int n = 0;
        for (int y = static_cast<int>(r.min.y - margin); y <= static_cast<int>(r.max.y + margin); y += 2)
            for (int x = static_cast<int>(r.min.x - margin); x <= static_cast<int>(r.max.x + margin); x += 2)
                if (x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height() && PixelIs(shot.GetPixel(x, y), colour, tolerance))
                    ++n;
        return n;
    }
};

TEST_F(GuidesWindowTest, TheScheduleGuidesMaskAndHandShowInTheWindowAndLeadIntoS1) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    auto started = GameWindow::Start();
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(game.Width(), game.Height());
    ASSERT_TRUE(at.found) << "the headless run did not reach the schedule guide's mask";
    const Testing::NewbieStartPoints newbie = NewbieStartPointsAt(game.Width(), game.Height());
    ASSERT_TRUE(newbie.found) << "the headless run did not reach the end of the schedule guide";

    const Engine::Status entered = ClickThroughToTheGame(game, at.menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    std::shared_ptr<Engine::Texture2D> guided;
    const Engine::Status guidedIn = ClickThroughTheNewbieStart(game, newbie, &guided);
    ASSERT_TRUE(guidedIn) << guidedIn.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(guided);
    ASSERT_TRUE(Engine::Png::Save(*guided, shots / "GuidesWindow-mask.png"));

    // Dimmed away from the hole, the icon clear in it, the gold frame round it, the white hand.
    EXPECT_TRUE(PixelIs(guided->GetPixel(guided->Width() / 2, guided->Height() - guided->Height() / 50), kDimmed, 8));
    EXPECT_FALSE(PixelIs(guided->GetPixel(static_cast<int>(at.icon.x), static_cast<int>(at.icon.y)), kDimmed, 8));
    EXPECT_GT(Count(*guided, at.frame, 4, kFrameGold, 40), 20) << "the frame round the hole";
    EXPECT_GT(Count(*guided, at.hand, 14, {0xFF, 0xFF, 0xFF, 255}, 30), 20) << "the hand (it bobs)";
    EXPECT_TRUE(game.WaitForLine("行程引导", std::chrono::seconds(10))) << "the guide is owned at its end";

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

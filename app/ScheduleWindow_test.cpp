// The schedule app in a real window, on a display of its own, reached by real X input: through
// the start menu, a new game's S0 and the schedule guide (which ends on S1's go-to), then the
// desktop's 行程 icon; the app opens on the first season with S1's row and its play button. Where each widget lies comes from the same
// start-up, headless, at the window's size.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shell/Desktop.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

class ScheduleWindowTest : public Testing::StartMenuWindowTest {
protected:
    struct Points {
        Testing::StartRects menu;
        Engine::Vector2 icon, play, playFill;
        bool found = false;
    };
    // The same steps headless, by taps, at the window's size.
    Points Find(int width, int height) {
        Points p;
        p.menu = StartMenuRects(width, height);
        if (!p.menu.found) return p;
        Testing::GameSession& game = Open();
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        PointerDriver pointer;
        auto* desktop = Engine::FindObjectOfType<UI::App::Desktop>();
        UI::App::UIAppIcon* icon = nullptr;
        if (desktop)
            for (UI::App::UIAppIcon* i : desktop->Icons())
                if (i->GetGameObject().GetName() == "行程") icon = i;
        if (!icon) return p;
        p.icon = PointerDriver::ScreenCenterOf(icon->GetGameObject());
        pointer.Tap(icon->GetGameObject());
        game.Seconds(1);
        auto* app = Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>();
        if (!app) return p;
        UI::Schedule::UIScheduleListItem* row = nullptr;
        for (auto* r : app->GetGameObject().GetComponentsInChildren<UI::Schedule::UIScheduleListItem>())
            if (r->GetGameObject().ActiveInHierarchy() && r->GetGameObject().GetName() == "初次相遇") row = r;
        if (!row || !row->goJump.Get()) return p;
        p.play = PointerDriver::ScreenCenterOf(*row->goJump.Get());
        p.playFill = RectOf(*row->goJump.Get()).Inside();
        p.found = true;
        Close();
        return p;
    }
};

TEST_F(ScheduleWindowTest, TheScheduleAppOpensOnItsSeasonWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    auto started = GameWindow::Start();
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(game.Width(), game.Height());
    ASSERT_TRUE(at.found) << "the headless run did not reach the schedule app";

    const Testing::NewbieStartPoints newbie = NewbieStartPointsAt(game.Width(), game.Height());
    ASSERT_TRUE(newbie.found) << "the headless run did not reach the end of the schedule guide";

    const Engine::Status entered = ClickThroughToTheGame(game, at.menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    // A new game: S0, then the schedule guide over the dimmed desktop leads into S1.
    std::shared_ptr<Engine::Texture2D> guided;
    const Engine::Status guidedIn = ClickThroughTheNewbieStart(game, newbie, &guided);
    ASSERT_TRUE(guidedIn) << guidedIn.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(guided);
    ASSERT_TRUE(Engine::Png::Save(*guided, shots / "ScheduleWindow-guide.png"));
    EXPECT_TRUE(game.WaitForLine("行程引导", std::chrono::seconds(10))) << "the guide is owned at its end";
    auto desktop = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) { return shot.GetPixel(2, 2).r > 200; }, std::chrono::seconds(30));
    ASSERT_TRUE(desktop) << desktop.ErrorText();
    std::this_thread::sleep_for(std::chrono::seconds(3));

    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    // S1's play button in the house's primary blue.
    const auto pixel = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto opened = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) {
            return PixelIs(pixel(shot, at.playFill), Testing::kPrimaryBlue, 30);
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(opened) << opened.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**opened, shots / "ScheduleWindow-app.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

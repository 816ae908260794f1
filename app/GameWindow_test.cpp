// The game in a real window, on a display of its own, worked by real X input as a person works
// it: 登录, the agreement on a first run, the login through the simulated channel and the local
// service, 进入游戏, the game scene; then closed by its window.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "logic/archive/ArchiveNames.h"
#include "platform/io/SaveData.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;

using Testing::StartRects;

class GameWindowTest : public Testing::StartMenuWindowTest {};

TEST_F(GameWindowTest, ClicksOnLoginAgreeAndEnterReachTheGameSceneAndClosingSavesOnce) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    auto started = GameWindow::Start();
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());

    const StartRects rects = StartMenuRects(game.Width(), game.Height());
    ASSERT_TRUE(rects.found) << "the headless run did not reach 进入游戏";
    const Testing::NewbieStartPoints newbie = NewbieStartPointsAt(game.Width(), game.Height());
    ASSERT_TRUE(newbie.found) << "the headless run did not reach the end of the schedule guide";
    // Inside the button, clear of its label: the button's own colour.
    const Engine::Vector2 buttonEdge = rects.login.Inside();
    ASSERT_TRUE(game.WaitForLine("[UIChannelLogin]显示登录")) << game.Output();

    // The menu as the window shows it once the splash is gone.
    const Engine::Color32 backdrop{0xEE, 0xF1, 0xF5, 255};
    const Engine::Color32 green{0x2A, 0x8C, 0x6B, 255};
    const auto at = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto menu = game.ScreenshotWhen([&](const Engine::Texture2D& shot) {
        return PixelIs(shot.GetPixel(2, 2), backdrop) && PixelIs(at(shot, buttonEdge), green);
    });
    ASSERT_TRUE(menu) << menu.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**menu, shots / "GameWindow-start-menu.png"));
    EXPECT_TRUE(PixelIs((*menu)->GetPixel(2, 2), backdrop)) << "the menu's backdrop";
    EXPECT_TRUE(PixelIs(at(**menu, buttonEdge), green)) << "the login button";

    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(rects.login.Centre())));
    ASSERT_TRUE(game.WaitForLine("[UIChannelLogin]点击登录", std::chrono::seconds(30)))
        << "the click did not reach the login button\n"
        << game.Output();
    // Over a new folder the agreement comes first.
    const Engine::Color32 primary{0x3C, 0x6F, 0xF0, 255};
    auto agreement = game.ScreenshotWhen([&](const Engine::Texture2D& shot) {
        return static_cast<bool>(PixelIs(at(shot, rects.agree.Inside()), primary));
    });
    ASSERT_TRUE(agreement) << agreement.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**agreement, shots / "GameWindow-agreement.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(rects.agree.Centre())));
    ASSERT_TRUE(game.WaitForLine("登陆结果:True", std::chrono::seconds(60))) << game.Output();
    // The served notice comes first; its 确定 closes it.
    auto notice = game.ScreenshotWhen([&](const Engine::Texture2D& shot) {
        return static_cast<bool>(PixelIs(at(shot, rects.notice.Inside()), primary));
    });
    ASSERT_TRUE(notice) << notice.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**notice, shots / "GameWindow-notice.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(rects.notice.Centre())));
    // The login gave way to 进入游戏.
    auto enter = game.ScreenshotWhen([&](const Engine::Texture2D& shot) {
        return PixelIs(at(shot, rects.enter.Inside()), green) &&
               !PixelIs(at(shot, buttonEdge), green);
    });
    ASSERT_TRUE(enter) << enter.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**enter, shots / "GameWindow-enter.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(rects.enter.Centre())));
    ASSERT_TRUE(game.WaitForLine("LoginOnGameScene::登陆成功:")) << game.Output();
    EXPECT_EQ(game.CountLines("[UIChannelLogin]点击登录"), 1u);
    // A new game: S0, then the schedule guide over the dimmed desktop; back on the desktop.
    const Engine::Status guided = ClickThroughTheNewbieStart(game, newbie);
    ASSERT_TRUE(guided) << guided.ErrorText() << "\n" << game.Output();
    // The start-up app, the desktop, on the house background, once its icons are drawn (the
    // messenger's green picture somewhere on it).
    const Engine::Color32 desktop{0xF4, 0xF5, 0xF7, 255};
    const Engine::Color32 messengerGreen{0x34, 0xC7, 0x59, 255};
    const auto showsTheMessengerIcon = [&](const Engine::Texture2D& shot) {
        for (int y = 0; y < shot.Height(); y += 4)
            for (int x = 0; x < shot.Width(); x += 4)
                if (PixelIs(shot.GetPixel(x, y), messengerGreen)) return true;
        return false;
    };
    // The centre of the pixels of one colour (screen pixels; none: a negative point).
    const auto centreOf = [](const Engine::Texture2D& shot, Engine::Color32 colour) {
        Engine::Vector2 sum{0, 0};
        int n = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (PixelIs(shot.GetPixel(x, y), colour)) {
                    sum = sum + Engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
                    ++n;
                }
        return n == 0 ? Engine::Vector2{-1, -1} : Engine::Vector2{sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
    };
    const Engine::Color32 redDot{0xF0, 0x44, 0x3A, 255};
    const Engine::Color32 weatherBlue{0x22, 0xA6, 0xF2, 255};
    auto scene = game.ScreenshotWhen([&](const Engine::Texture2D& shot) {
        return static_cast<bool>(PixelIs(shot.GetPixel(2, 2), desktop)) && showsTheMessengerIcon(shot) &&
               centreOf(shot, redDot).x >= 0;
    });
    ASSERT_TRUE(scene) << scene.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**scene, shots / "GameWindow-game-scene.png"));
    EXPECT_TRUE(PixelIs((*scene)->GetPixel(2, 2), desktop)) << "the game scene's backdrop";
    EXPECT_GE(centreOf(**scene, redDot).x, 0) << "the mail icon's red dot";

    // A click on the weather icon reaches it through the window: the app has no screen yet, so
    // the launcher says it cannot open it.
    const Engine::Vector2 weather = centreOf(**scene, weatherBlue);
    ASSERT_GE(weather.x, 0) << "the weather icon";
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(weather)));
    EXPECT_TRUE(game.WaitForLine("天气(101001011) 的界面无法打开", std::chrono::seconds(30))) << game.Output();

    const std::size_t saves = game.CountLines("EasySaveArchive save.");
    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
    EXPECT_EQ(game.CountLines("[GameFocusWatcher]退出游戏"), 1u);
    EXPECT_EQ(game.CountLines("EasySaveArchive save."), saves + 1) << "one save as the window closes";
    EXPECT_TRUE(Engine::SaveDataDocument::Open(game.PersistentFolder(), BusinessLogic::Archive::ArchiveNames::KeyFileName()))
        << "the archives' index";
}

}  // namespace
}  // namespace Brevant::Installers

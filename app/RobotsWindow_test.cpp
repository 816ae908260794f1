// The play-through robots in the game's window (developer builds), on a display of its own: with
// the switch on ("LazyManMode" = 1, as the console's "开启" leaves it), after a player's clicks
// through the start menu the robots play the story's prologue on screen by themselves (the
// acquisition pop-up after it waits for the tester's tap, as no robot closes it).

#if GAME_DEVELOPER_BUILD

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/window/testing/GameWindow.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;

class RobotsWindowTest : public Testing::StartMenuWindowTest {};

TEST_F(RobotsWindowTest, SwitchedOnTheRobotsPlayTheStoryInTheWindow) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder saves;
    std::ofstream(saves.Path() / "prefs.json") << R"({"version":1,"entries":{"LazyManMode":{"int":1}}})";
    Engine::Testing::GameWindowOptions options;
    options.persistentFolder = saves.Path();
    auto started = GameWindow::Start(options);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const Testing::StartRects rects = StartMenuRects(game.Width(), game.Height());
    ASSERT_TRUE(rects.found) << "the headless run did not reach 进入游戏";
    const Engine::Status entered = ClickThroughToTheGame(game, rects);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    ASSERT_TRUE(game.WaitForLine(" √ [AutoRunRobotDisableNewbieGuide]禁用新手引导成功", std::chrono::seconds(60)))
        << game.Output();
    ASSERT_TRUE(game.WaitForLine("[UISceneChat]场景对话结束", std::chrono::seconds(120))) << game.Output();
    EXPECT_EQ(game.CountLines("[UISceneChat]场景对话结束"), 1u);
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "RobotsWindow-playing.png";
    ASSERT_TRUE(game.SaveScreenshot(shot));
    std::printf("the window while the robots play: %s\n", shot.c_str());
    EXPECT_EQ(game.CountLines("[Error]"), 0u) << game.Output();
    auto closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText();
    EXPECT_EQ(*closed, 0);
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD

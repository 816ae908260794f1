// The new-year event as a player reaches it in a real window, on a display of its own, worked by
// real X input: a save played headless past the first chat (the shop app granted) on the
// event's second day is handed to the game in the window (--import-save); at the next start the
// start menu, the desktop's shop icon and the new-year entrance in the shop's header are each a
// click of the mouse, and the window's picture shows the event's hub. Where each widget lies
// comes from the same steps headless, over a copy of the played folder, at the window's size.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/core/DateTime.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kShopApp = 101001014;
constexpr const char* kShopIcon = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/商店";
constexpr const char* kLauncher = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIShop/SafeArea/ChunjieEvent/Entrance/Launcher";
constexpr const char* kRedPacket = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UIChunjieEvent/RedPacket";

class EventsWindowTest : public Testing::StartMenuWindowTest {
protected:
    // The story played in `folder` past its first chat on the event's second day; the game's
    // clock when it closed (empty when a step failed).
    static std::string PlayToTheShop(const std::filesystem::path& folder) {
        return PlaySchedules(folder, {}, [](Testing::GameSession& game) {
            Testing::StoryPlayer story(game);
            EXPECT_TRUE(story.PlayFirstChat("好啊")) << "the first chat";
            EXPECT_TRUE(game.Inventory().HasItem(kShopApp)) << "the first chat grants the shop";
            game.Seconds(5);
        });
    }

    struct Points {
        Engine::Vector2 icon, launcher, redPacket;
        bool found = false;
    };
    // The shop icon, the entrance's launcher in the shop's header and the hub's red packet,
    // found headless over a copy of the played folder at the window's size.
    static Points Find(const std::filesystem::path& folder, int width, int height, const std::string& date) {
        Points p;
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return p;
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        PointerDriver pointer;
        const auto shown = [](const char* path) {
            Engine::GameObject* go = Engine::GameObject::Find(path);
            return go && go->ActiveInHierarchy() ? go : nullptr;
        };
        Engine::GameObject* icon = nullptr;
        if (!game.RunUntil([&] { return (icon = shown(kShopIcon)) != nullptr; }, 600)) return p;
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* launcher = shown(kLauncher);
        EXPECT_NE(launcher, nullptr) << "the new-year entrance in the shop's header";
        if (!launcher) return p;
        p.launcher = PointerDriver::ScreenCenterOf(*launcher);
        pointer.Tap(*launcher);
        game.Seconds(1);
        Engine::GameObject* redPacket = shown(kRedPacket);
        EXPECT_NE(redPacket, nullptr) << "the hub";
        if (!redPacket) return p;
        p.redPacket = PointerDriver::ScreenCenterOf(*redPacket);
        p.found = true;
        return p;
    }
};

TEST_F(EventsWindowTest, TheNewYearHubIsReachedFromTheShopsHeaderWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToTheShop(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots = std::filesystem::path(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the hub";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    // The desktop settles (the pop-ups of the start go by), then the shop icon.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    auto inShop = game.Screenshot();
    ASSERT_TRUE(inShop) << inShop.ErrorText();
    // The hub's red packet: its button's red where the shop shows none.
    const auto hubShown = [&](const Engine::Texture2D& shot) {
        const Engine::Color32 c = shot.GetPixel(static_cast<int>(at.redPacket.x), static_cast<int>(at.redPacket.y));
        return c.r > 180 && c.g < 110 && c.b < 110;
    };
    EXPECT_FALSE(hubShown(**inShop)) << "no hub before the click";

    // The entrance's launcher: the hub comes over the shop.
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.launcher)));
    auto hub = game.ScreenshotWhen(hubShown, std::chrono::seconds(10));
    ASSERT_TRUE(hub) << hub.ErrorText() << "\n" << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the entrance's fade ends
    ASSERT_TRUE(game.SaveScreenshot(shots / "events-window.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

// The phone's small apps as a player meets them in a real window, worked by real X input: a
// save played headless past S2 (its light rain set, the battery smith granted) is handed to the
// game in the window; at the next start the start menu and the desktop's smith icon are clicks
// of the mouse. The window's pictures show the weather widget's rain card on the desktop, then
// the smith's full bar. Where each widget lies comes from the same steps headless, over a copy
// of the played folder, at the window's size.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "platform/core/DateTime.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kSmithApp = 101001018;
constexpr const char* kDesktop = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/";
constexpr const char* kSmithBar = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIBatterySmith/SafeArea/State/Bar";
constexpr Engine::Color32 kRainCard{0x5E, 0x78, 0x96, 255}, kBarFill{0xFF, 0xB0, 0x20, 255};

class SmallAppsWindowTest : public Testing::StartMenuWindowTest {
protected:
    // S1 and S2 finished in `folder` and the smith granted; the game's clock when it closed
    // (empty when a step failed).
    static std::string PlayToTheSmith(const std::filesystem::path& folder) {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        for (std::int32_t schedule : {109001001, 109001002}) {
            if (!game.FinishSchedule(schedule)) return {};
        }
        game.Request().AcquireItem(kSmithApp, 1);
        game.Seconds(5);
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    struct Points {
        Engine::Vector2 icon, card, bar;
        bool found = false;
    };
    // The smith's icon, a point of the weather card clear of its texts and pictures, and the
    // smith's bar, found headless over a copy of the played folder at the window's size.
    static Points Find(const std::filesystem::path& folder, int width, int height, const std::string& date) {
        Points p;
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return p;
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        Engine::GameObject* icon = nullptr;
        const std::string iconPath = std::string(kDesktop) + "Icons/奇迹发电";
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(iconPath)) && icon->ActiveInHierarchy(); }, 600))
            return p;
        Engine::GameObject* card = Engine::GameObject::Find(std::string(kDesktop) + "Weather/LightRain");
        if (!card || !card->ActiveInHierarchy()) return p;
        const Testing::ScreenRect rect = RectOf(*card);
        p.card = {rect.min.x + (rect.max.x - rect.min.x) * 0.9f, rect.Centre().y};
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        PointerDriver pointer;
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* bar = Engine::GameObject::Find(kSmithBar);
        if (!bar || !bar->ActiveInHierarchy()) return p;
        p.bar = PointerDriver::ScreenCenterOf(*bar);
        p.found = true;
        return p;
    }
};

TEST_F(SmallAppsWindowTest, TheDesktopShowsTheRainAndTheSmithOpensFromItsIconWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToTheSmith(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the smith";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto pixelIs = [](Engine::Vector2 point, Engine::Color32 colour) {
        return [point, colour](const Engine::Texture2D& shot) {
            return static_cast<bool>(PixelIs(shot.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)), colour));
        };
    };

    auto desktop = game.ScreenshotWhen(pixelIs(at.card, kRainCard), std::chrono::seconds(15));
    ASSERT_TRUE(desktop) << desktop.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**desktop, shots / "SmallAppsWindow-desktop.png"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    auto smith = game.ScreenshotWhen(pixelIs(at.bar, kBarFill), std::chrono::seconds(10));
    ASSERT_TRUE(smith) << smith.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**smith, shots / "SmallAppsWindow-smith.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

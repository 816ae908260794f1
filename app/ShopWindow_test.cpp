// The shop as a player meets it in a real window, on a display of its own, worked by real X
// input: a save played headless past the first chat (the shop app granted, the unlimited
// batteries unlocked, 100 coins) is handed to the game in the window (--import-save) at a new
// player's first start; at the next start the start menu, the desktop's shop icon and the
// booster card's buy button are each a click of the mouse. The window's picture shows the card
// sold out. Where each widget lies comes from the same steps headless, over a copy of the
// played folder, at the window's size.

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
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/shop/UIShop.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kShopApp = 101001014, kCoins = 108001002, kUnlimited = 116002001;
constexpr const char* kShopIcon = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/商店";
constexpr const char* kShop = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIShop";
// The sold-out mark's plate.
constexpr Engine::Color32 kSoldOutGrey{0xC9, 0xCD, 0xD4, 255};

class ShopWindowTest : public Testing::StartMenuWindowTest {
protected:
    // The story played in `folder` past its first chat, with the booster unlocked and 100 coins;
    // the game's clock when it closed (empty when a step failed).
    static std::string PlayToTheShop(const std::filesystem::path& folder) {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        Testing::StoryPlayer story(game);
        const bool played = story.PlayFirstChat("好啊");
        EXPECT_TRUE(played) << "the first chat";
        EXPECT_TRUE(game.Inventory().HasItem(kShopApp)) << "the first chat grants the shop";
        if (!played || !game.Inventory().HasItem(kShopApp)) return {};
        game.Request().AcquireItem(kUnlimited, 1);
        game.Request().RemoveItem(kCoins);
        game.Request().AcquireItem(kCoins, 100);
        game.Seconds(5);
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    struct Points {
        Engine::Vector2 icon, buy;
        Testing::ScreenRect soldOut;
        bool found = false;
    };
    // The shop icon, the booster card's buy button and its sold-out mark once bought, found
    // headless over a copy of the played folder at the window's size.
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
        Engine::GameObject* icon = nullptr;
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(kShopIcon)) && icon->ActiveInHierarchy(); }, 600))
            return p;
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* shopGo = Engine::GameObject::Find(kShop);
        auto* shop = shopGo ? shopGo->GetComponent<UI::Shop::UIShop>() : nullptr;
        UI::Shop::UICommodityGrid* grid = shop ? shop->uiGoldenFingerCommodityGrid.Get() : nullptr;
        auto* cell = grid ? grid->GetCellViewsHolderIfVisible(0) : nullptr;
        Engine::GameObject* card = cell && cell->Root() ? &cell->Root()->GetGameObject() : nullptr;
        Engine::GameObject* buy = card ? card->FindByPath("Buy") : nullptr;
        if (!buy || !buy->ActiveInHierarchy()) return p;
        p.buy = PointerDriver::ScreenCenterOf(*buy);
        pointer.Tap(*buy);
        EXPECT_EQ(game.Count(kCoins), 40) << "headless, the booster costs 60";
        game.Frames(2);
        Engine::GameObject* soldOut = card->FindByPath("SoldOut");
        if (!soldOut || !soldOut->ActiveInHierarchy()) return p;
        p.soldOut = RectOf(*soldOut);
        p.found = true;
        return p;
    }
};

TEST_F(ShopWindowTest, TheBoosterIsBoughtFromTheDesktopWithTheMouse) {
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
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the sold-out mark";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto soldOut = [&](const Engine::Texture2D& shot) {
        const Engine::Vector2 p = at.soldOut.Inside();
        return static_cast<bool>(PixelIs(shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kSoldOutGrey));
    };

    // The desktop settles (the pop-ups of the start go by), then the shop icon and the buy button.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(game.SaveScreenshot(shots / "ShopWindow-desktop.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(game.SaveScreenshot(shots / "ShopWindow-shop.png"));
    auto before = game.Screenshot();
    ASSERT_TRUE(before) << before.ErrorText();
    EXPECT_FALSE(soldOut(**before)) << "not sold out before the click";
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.buy)));
    auto bought = game.ScreenshotWhen(soldOut, std::chrono::seconds(10));
    ASSERT_TRUE(bought) << bought.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**bought, shots / "ShopWindow-bought.png"));
    EXPECT_TRUE(soldOut(**bought)) << "the booster card sold out\n" << game.Output();

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

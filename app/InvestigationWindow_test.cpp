// The detective app in a real window, on a display of its own, worked by real X input: a save
// made headless with the app, the detective, contact A and A's lead (as the story grants them;
// the app's guide marked done, it has runs of its own headless) is handed
// to the game in the window (--import-save) at a new player's first start; at the next start
// the start menu, the desktop's 侦探 icon and the card are each a click of the mouse. The
// market's first opening of the day sweeps to its card; the card opens the appoint dialog on
// A. Where each widget lies comes from the same steps headless, over a copy of the played
// folder, at the window's size.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "framework/inventory/IItemUpdater.h"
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
#include "startup/testing/InvestigationDriver.h"
#include "ui/investigation/UIAppointDetective.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;
using Testing::InvestigationDriver;

constexpr std::int32_t kApp = 101001004, kAppointGuide = 106002006, kDetective = 102004001, kA = 102001001,
                       kL1 = 103001001;

class InvestigationWindowTest : public Testing::StartMenuWindowTest {
protected:
    // A new player in `folder` given the app, the detective, A and A's lead; the game's clock when it
    // closed (empty when a step failed).
    static std::string GrantTheDetective(const std::filesystem::path& folder) {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        EXPECT_TRUE(game.Opened());
        if (!game.Opened()) return {};
        game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kAppointGuide, 1);
        for (std::int32_t id : {kApp, kDetective, kA, kL1}) {
            if (game.Count(id) == 0) game.Request().AcquireItem(id, 1);
        }
        game.Seconds(5);
        EXPECT_GE(game.Count(kDetective), 1) << "the detective granted";
        if (game.Count(kDetective) == 0) return {};
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    struct Points {
        Engine::Vector2 icon;
        Testing::ScreenRect card, confirm;
        bool found = false;
    };
    static Points Missing(Points p, const char* what) {
        ADD_FAILURE() << "headless: no " << what;
        return p;
    }
    // The 侦探 icon, the card's appoint button after the sweep and the dialog's confirm button,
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
        InvestigationDriver run(game);
        if (!run.WaitForGameScene()) return Missing(p, "the game scene");
        run.DismissPopUps();
        Engine::GameObject* icon = InvestigationDriver::At(InvestigationDriver::kIcon);
        if (!icon || !icon->ActiveInHierarchy()) return Missing(p, "the 侦探 icon");
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        if (!run.OpenMarket()) return Missing(p, "the market");
        game.Seconds(1);
        Engine::GameObject* card = InvestigationDriver::Card(0);
        Engine::GameObject* appoint = card ? card->FindByPath("Appoint") : nullptr;
        if (!appoint || !appoint->ActiveInHierarchy()) return Missing(p, "the card");
        p.card = RectOf(*appoint);
        if (!run.TapCard(0)) return Missing(p, "the appoint dialog");
        game.Seconds(2);
        auto* dialog = InvestigationDriver::Appoint();
        if (!dialog || dialog->Targets().size() != 1) return Missing(p, "A in the dialog");
        Engine::GameObject* confirm = InvestigationDriver::At(std::string(InvestigationDriver::kAppoint) + "/Buttons/BtnConfirm");
        if (!confirm || !confirm->ActiveInHierarchy()) return Missing(p, "the confirm button");
        p.confirm = RectOf(*confirm);
        p.found = true;
        return p;
    }
};

TEST_F(InvestigationWindowTest, TheDetectiveAppOpensItsCardAndTheAppointDialogWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder playedFolder, copy, windowFolder;
    const std::string date = GrantTheDetective(playedFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(playedFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the appoint dialog";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto blueAt = [](const Testing::ScreenRect& rect) {
        return [rect](const Engine::Texture2D& shot) {
            const Engine::Vector2 p = rect.Inside();
            return static_cast<bool>(
                PixelIs(shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Testing::kPrimaryBlue, 30));
        };
    };

    // The desktop settles (the pop-ups of the start go by), then the icon: the sweep ends on the card.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(game.SaveScreenshot(shots / "InvestigationWindow-desktop.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    auto market = game.ScreenshotWhen(blueAt(at.card), std::chrono::seconds(20));
    ASSERT_TRUE(market) << market.ErrorText() << "\n" << game.Output();
    // The opening and the sweep's curtain go.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(game.SaveScreenshot(shots / "InvestigationWindow-market.png"));

    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.card.Centre())));
    auto appoint = game.ScreenshotWhen(blueAt(at.confirm), std::chrono::seconds(20));
    ASSERT_TRUE(appoint) << appoint.ErrorText() << "\n" << game.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(game.SaveScreenshot(shots / "InvestigationWindow-appoint.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

// The phone shell in a real window, on a display of its own, worked by real X input: after a new
// game's start (S0, the schedule guide), from the desktop the settings icon, the page's 邮件 entry, the served welcome mail and its 领取, each a
// click of the mouse. Every click leaves the click effect's ring where it landed; the mail's
// coins slide the coin tip in above the acquire pop-up. Where each widget lies comes from the
// same start-up, headless, at the window's size (the offline mail box's rewards mail stands for
// the served one: the same rows and the same detail dialog).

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
#include "ui/mail/UIMailApp.h"
#include "ui/shell/Desktop.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kCoins = 108001002;
constexpr const char* kCanvas = "SceneContext/Canvas/";

class ShellWindowTest : public Testing::StartMenuWindowTest {
protected:
    struct Points {
        Testing::StartRects menu;
        Engine::Vector2 settings, mailEntry, firstRow, claim, tip;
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
                if (i->GetGameObject().GetName() == "设置") icon = i;
        if (!icon) return p;
        p.settings = PointerDriver::ScreenCenterOf(icon->GetGameObject());
        pointer.Tap(icon->GetGameObject());
        game.Seconds(1);
        auto* entry = Engine::GameObject::Find(std::string(kCanvas) + "UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/Mail");
        if (!entry) return p;
        p.mailEntry = PointerDriver::ScreenCenterOf(*entry);
        pointer.Tap(*entry);
        game.Seconds(1);
        auto* app = Engine::GameObject::Find(std::string(kCanvas) + "UiManagerApps/DialogRoot/UIMailApp");
        auto* mail = app ? app->GetComponent<UI::MailUtils::UIMailApp>() : nullptr;
        if (!mail) return p;
        const auto row = [&](int index) -> Engine::GameObject* {
            auto* vh = mail->uiMailListView.Get()->GetItemViewsHolderIfVisible(index);
            return vh && vh->Root() ? &vh->Root()->GetGameObject() : nullptr;
        };
        if (!row(0) || !row(1)) return p;
        p.firstRow = PointerDriver::ScreenCenterOf(*row(0));
        pointer.Tap(*row(1));  // the offline box's rewards mail
        game.Seconds(1);
        auto* claim = Engine::GameObject::Find(std::string(kCanvas) + "UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Buttons/Claim");
        if (!claim) return p;
        p.claim = PointerDriver::ScreenCenterOf(*claim);
        game.Request().AcquireItem(kCoins, 5);
        game.Seconds(0.5, 1.0 / 60);
        auto* tip = Engine::GameObject::Find(std::string(kCanvas) + "UiManagerTips/DialogRoot/TipCoinNumChanged/Body");
        if (!tip) return p;
        p.tip = PointerDriver::ScreenCenterOf(*tip);
        p.found = true;
        Close();
        return p;
    }
};

TEST_F(ShellWindowTest, SettingsMailAndTheWelcomeCoinsWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    auto started = GameWindow::Start();
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(game.Width(), game.Height());
    ASSERT_TRUE(at.found) << "the headless run did not reach the claim";
    const Testing::NewbieStartPoints newbie = NewbieStartPointsAt(game.Width(), game.Height());
    ASSERT_TRUE(newbie.found) << "the headless run did not reach the end of the schedule guide";

    const Engine::Status entered = ClickThroughToTheGame(game, at.menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    // A new game: S0, then the schedule guide, whose go-to begins S1; back on the desktop.
    const Engine::Status guided = ClickThroughTheNewbieStart(game, newbie);
    ASSERT_TRUE(guided) << guided.ErrorText() << "\n" << game.Output();
    const auto pixel = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The ring of a click effect: primary-blue pixels around the point.
    const auto ringAround = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        int blue = 0;
        for (int y = static_cast<int>(p.y) - 90; y <= static_cast<int>(p.y) + 90; y += 2)
            for (int x = static_cast<int>(p.x) - 90; x <= static_cast<int>(p.x) + 90; x += 2) {
                if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
                const Engine::Color32 c = shot.GetPixel(x, y);
                if (c.b - c.r > 60) ++blue;
            }
        return blue;
    };
    auto desktop = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) { return shot.GetPixel(2, 2).r > 200; }, std::chrono::seconds(30));
    ASSERT_TRUE(desktop) << desktop.ErrorText();
    std::this_thread::sleep_for(std::chrono::seconds(3));

    // 设置, then the page's 邮件: each click shows its ring at once.
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.settings)));
    auto settings = game.ScreenshotWhen([&](const Engine::Texture2D& shot) { return ringAround(shot, at.settings) > 20; });
    ASSERT_TRUE(settings) << "no click effect at the settings icon: " << settings.ErrorText();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.mailEntry)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.firstRow)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.claim)));

    // The coins: the coin tip's dark card slid in at the top, the ring at the claim button.
    const Engine::Color32 tipCard{0x1D, 0x21, 0x29, 255};
    auto claimed = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) {
            return PixelIs(pixel(shot, {at.tip.x + 120, at.tip.y}), tipCard, 30) && ringAround(shot, at.claim) > 20;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(claimed) << claimed.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**claimed, shots / "ShellWindow-claimed.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

// The first chat as a new player meets it in a real window, on a display of its own, worked by
// real X input: the start button, the new game's start (S0, the schedule guide), the messenger's icon on the desktop, 周明轩's row, the choice's
// show button and "好啊", each a click of the mouse; the window's picture then shows the answer
// on the player's side. A click on the last character of C1's clue word then fills the word with
// the selection colour. Where each widget lies comes from the same start-up, headless, at the
// window's size.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/MessengerDriver.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/shell/Desktop.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatList.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kA = 102001001;

class MessengerWindowTest : public Testing::StartMenuWindowTest {
protected:
    // Screen points of the start menu's buttons, the messenger's icon, the row, the show button
    // and the first option, found headless by playing the same steps by taps.
    struct Points {
        Testing::StartRects menu;
        Engine::Vector2 icon, iconFill, row, show, yes;
        // The clue word's last character, and a point just inside its first character's box.
        Engine::Vector2 clue, fill;
        bool found = false;
    };
    Points Find(int width, int height) {
        Points p;
        p.menu = StartMenuRects(width, height);
        if (!p.menu.found) return p;
        Testing::GameSession& game = Open();
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        auto* desktop = Engine::FindObjectOfType<UI::App::Desktop>();
        UI::App::UIAppIcon* icon = nullptr;
        if (desktop) {
            for (UI::App::UIAppIcon* i : desktop->Icons()) {
                if (i->GetGameObject().GetName() == "聊天") icon = i;
            }
        }
        if (!icon) return p;
        p.icon = PointerDriver::ScreenCenterOf(icon->GetGameObject());
        p.iconFill = RectOf(icon->GetGameObject()).Inside();
        Testing::MessengerDriver messenger(game);
        messenger.Tap(icon->GetGameObject());
        game.Seconds(0.5);
        auto* row = messenger.Row(kA);
        if (!row) return p;
        p.row = PointerDriver::ScreenCenterOf(row->GetGameObject());
        if (!messenger.TapRow(kA)) return p;
        auto* folded = messenger.Room()->GetComponentInChildren<UI::VornChat::Chat::Choice::UIChatChoiceFolded>();
        if (!folded || !folded->btnShowOptions.Get()) return p;
        p.show = PointerDriver::ScreenCenterOf(folded->btnShowOptions.Get()->GetGameObject());
        messenger.Tap(folded->btnShowOptions.Get()->GetGameObject());
        game.Frames(30);
        Engine::GameObject* yes = Testing::MessengerDriver::Option("好啊");
        if (!yes) return p;
        p.yes = PointerDriver::ScreenCenterOf(*yes);
        messenger.Tap(*yes);
        game.Seconds(8);
        UI::Clue::UITextClue* clue = nullptr;
        for (auto* widget : Engine::SceneManager::Current().FindObjectsOfType<UI::Clue::UITextClue>()) {
            if (widget->IsActiveAndEnabled() && widget->GetGameObject().GetName() == "1001") clue = widget;
        }
        if (!clue || !clue->highlightText.Get()) return p;
        p.clue = Testing::MessengerDriver::CharacterPoint(*clue, 5);
        Engine::Text& text = *clue->highlightText.Get()->TextComponent();
        const auto& c = text.CachedTextGenerator().characters().at(3);
        const float ppu = text.PixelsPerUnit();
        const Engine::Vector3 world = text.GetGameObject().GetTransform().TransformPoint(
            {c.cursorPos.x / ppu, text.CachedTextGenerator().lines().at(0).topY / ppu, 0});
        p.fill = {world.x + 2, world.y - 2};
        p.found = true;
        Close();
        return p;
    }
};

TEST_F(MessengerWindowTest, TheFirstChatIsAnsweredAndItsClueFoundWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    auto started = GameWindow::Start();
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(game.Width(), game.Height());
    ASSERT_TRUE(at.found) << "the headless run did not reach the options";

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

    // The desktop with the messenger's icon; C1's first lines come while the player looks.
    const Engine::Color32 messengerGreen{0x34, 0xC7, 0x59, 255};
    auto desktop = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) { return static_cast<bool>(PixelIs(pixel(shot, at.iconFill), messengerGreen)); },
        std::chrono::seconds(30));
    ASSERT_TRUE(desktop) << desktop.ErrorText();
    std::this_thread::sleep_for(std::chrono::seconds(5));

    const auto click = [&](Engine::Vector2 point, std::chrono::milliseconds settle) {
        const Engine::Status clicked = game.ClickAt(game.WindowPointOf(point));
        std::this_thread::sleep_for(settle);
        return clicked.Ok();
    };
    ASSERT_TRUE(click(at.icon, std::chrono::milliseconds(1500)));
    ASSERT_TRUE(click(at.row, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(click(at.show, std::chrono::milliseconds(1500)));
    ASSERT_TRUE(click(at.yes, std::chrono::milliseconds(0)));

    // The player's blue bubble on the right of the room.
    const Engine::Color32 playerBlue{0x3C, 0x6F, 0xF0, 255};
    const auto answered = [&](const Engine::Texture2D& shot) {
        int blue = 0;
        for (int y = 0; y < shot.Height(); y += 2)
            for (int x = shot.Width() / 2; x < shot.Width(); x += 2) blue += PixelIs(shot.GetPixel(x, y), playerBlue) ? 1 : 0;
        return blue > 200;
    };
    auto room = game.ScreenshotWhen(answered, std::chrono::seconds(20));
    ASSERT_TRUE(room) << room.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**room, shots / "MessengerWindow-answered.png"));
    EXPECT_TRUE(answered(**room)) << "the answer on the player's side\n" << game.Output();

    // C1's last line and its clue word; its tip first (a few seconds), then the click.
    std::this_thread::sleep_for(std::chrono::seconds(12));
    ASSERT_TRUE(click(at.clue, std::chrono::milliseconds(0)));
    const Engine::Color32 selection{190, 219, 255, 255};
    const auto filled = [&](const Engine::Texture2D& shot) { return static_cast<bool>(PixelIs(pixel(shot, at.fill), selection, 12)); };
    auto found = game.ScreenshotWhen(filled, std::chrono::seconds(10));
    ASSERT_TRUE(found) << found.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**found, shots / "MessengerWindow-clue-found.png"));
    EXPECT_TRUE(filled(**found)) << "the clue word filled\n" << game.Output();

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

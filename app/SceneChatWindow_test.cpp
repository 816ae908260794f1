// A scene dialogue as a player meets it in a real window, on a display of its own, worked by
// real X input: a save played headless up to S4's scene (the story's steps through the real
// screens) is handed to the game in the window (--import-save) at a new player's first start;
// at the next start the start menu, the play button of S4's row in the desktop's schedule
// widget and a tap on the line are each a click of the mouse. The window's picture shows the
// scene's aside, then A's line in the say widget. Where each widget lies comes from the same
// steps headless, over a copy of the played folder, at the window's size.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "platform/app/DataFolders.h"
#include "platform/core/DateTime.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "platform/window/testing/GameWindow.h"
#include "logic/schedule/ItemSchedule.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/schedule/UIScheduleRows.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;
using Story = Testing::StoryPlayer;


class SceneChatWindowTest : public Testing::StartMenuWindowTest {
protected:
    // The story played in `folder` up to S4's scene, S4's row on the desktop; the game's clock
    // when it closed (empty when a step failed).
    static std::string PlayToS4(const std::filesystem::path& folder) {
        OwnGame own(folder);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        Story story(game);
        const bool played = story.PlayFirstChat("好啊") && story.Play(Story::kS2) == "UISpecialChatRoom 107002001" &&
                            story.PlaySpecialChat("他说了什么？") && story.PlayMemory() && story.PlayPost("同意") &&
                            story.PlayInvestigation();
        EXPECT_TRUE(played) << "the story up to S4";
        EXPECT_EQ(story.State(Story::kS4), Defined::ScheduleState::Ongoing);
        if (!played || story.State(Story::kS4) != Defined::ScheduleState::Ongoing) return {};
        game.Seconds(5);
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    // Screen points found headless at the window's size over a copy of the story's folder: S4's
    // play button, the scene's continue area, and a point of the say widget that A's line
    // changes, with its colour then.
    struct Points {
        Engine::Vector2 play, playFill, next, plate;  // playFill: beside the play button's label
        Engine::Color32 plateColour;
        bool found = false;
    };
    static Points Find(const std::filesystem::path& folder, int width, int height, const std::string& date) {
        Points p;
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return p;
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(3);
        UI::Schedule::UIScheduleListItem* row = nullptr;
        game.RunUntil(
            [&] {
                auto* widget = Engine::FindObjectOfType<UI::Schedule::UIScheduleListWidget>();
                for (auto* r : widget ? widget->Rows() : std::vector<UI::Schedule::UIScheduleListItem*>{}) {
                    if (r->Schedule() && r->Schedule()->ItemId() == Story::kS4 && r->goJump.Get()) row = r;
                }
                return row != nullptr;
            },
            600);
        if (!row) return p;
        game.Seconds(1);
        PointerDriver pointer;
        p.play = PointerDriver::ScreenCenterOf(*row->goJump.Get());
        const auto button = row->goJump.Get()->GetRectTransform()->GetWorldCorners();
        p.playFill = p.play - Engine::Vector2{0.35f * (Engine::RectTransformUtility::WorldToScreenPoint(nullptr, button[2]).x -
                                                       Engine::RectTransformUtility::WorldToScreenPoint(nullptr, button[0]).x),
                                              0};
        pointer.Tap(*row->goJump.Get());
        UI::SceneChat::UISceneChat* view = nullptr;
        const auto shown = [](const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); };
        if (!game.RunUntil([&] { return (view = Engine::FindObjectOfType<UI::SceneChat::UISceneChat>()) && shown(view->aside.Get()); }, 300))
            return p;
        game.Frames(20);
        Engine::GameObject* next = view->triggerContinue.Get() ? &view->triggerContinue.Get()->GetGameObject() : nullptr;
        if (!next) return p;
        p.next = PointerDriver::ScreenCenterOf(*next);
        Engine::Renderer renderer;
        Engine::Framebuffer aside(width, height), line(width, height);
        pointer.Tap(*next);  // the aside shown whole
        game.Frames(2);
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(aside);
        pointer.Tap(*next);  // A's line
        game.Frames(60);
        auto* say = view->say.Get();
        if (!shown(say)) return p;
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(line);
        // A point of the say widget that its line changed, amid pixels of one colour (so that it
        // is no glyph's edge).
        const auto corners = say->GetGameObject().GetRectTransform()->GetWorldCorners();
        const Engine::Vector2 low = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const Engine::Vector2 high = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        for (int y = std::max(4, static_cast<int>(low.y) + 4); !p.found && y < std::min(height - 4, static_cast<int>(high.y) - 4); y += 6) {
            for (int x = std::max(4, static_cast<int>(low.x) + 4); x < std::min(width - 4, static_cast<int>(high.x) - 4); x += 6) {
                const Engine::Color32 c = line.GetPixel(x, y);
                if (c == aside.GetPixel(x, y)) continue;
                bool flat = true;
                for (int dy = -4; dy <= 4 && flat; dy += 4)
                    for (int dx = -4; dx <= 4 && flat; dx += 4) flat = line.GetPixel(x + dx, y + dy) == c;
                if (!flat) continue;
                p.plate = {static_cast<float>(x), static_cast<float>(y)};
                p.plateColour = c;
                p.found = true;
                break;
            }
        }
        return p;
    }

};

TEST_F(SceneChatWindowTest, SFoursSceneOpensFromTheDesktopAndGoesOnWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToS4(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach A's line";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto pixel = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto click = [&](Engine::Vector2 point, std::chrono::milliseconds settle) {
        const Engine::Status clicked = game.ClickAt(game.WindowPointOf(point));
        std::this_thread::sleep_for(settle);
        return clicked.Ok();
    };

    // S4's play button on the desktop's widget (the house's primary blue), then the scene.
    const Engine::Color32 primary{0x3C, 0x6F, 0xF0, 255};
    auto desktop = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) { return static_cast<bool>(PixelIs(pixel(shot, at.playFill), primary)); },
        std::chrono::seconds(30));
    ASSERT_TRUE(desktop) << desktop.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**desktop, shots / "SceneChatWindow-desktop.png"));
    ASSERT_TRUE(PixelIs(pixel(**desktop, at.playFill), primary)) << "S4's play button\n" << game.Output();
    ASSERT_TRUE(click(at.play, std::chrono::milliseconds(2500)));
    ASSERT_TRUE(game.SaveScreenshot(shots / "SceneChatWindow-aside.png"));

    // A click on the line; once more while the aside still typed: then A's line.
    const auto sayShown = [&](const Engine::Texture2D& shot) {
        return static_cast<bool>(PixelIs(pixel(shot, at.plate), at.plateColour));
    };
    ASSERT_TRUE(click(at.next, std::chrono::milliseconds(0)));
    auto line = game.ScreenshotWhen(sayShown, std::chrono::seconds(3));
    if (line && !sayShown(**line)) {
        ASSERT_TRUE(click(at.next, std::chrono::milliseconds(0)));
        line = game.ScreenshotWhen(sayShown, std::chrono::seconds(20));
    }
    ASSERT_TRUE(line) << line.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**line, shots / "SceneChatWindow-line.png"));
    EXPECT_TRUE(sayShown(**line)) << "A's line in the say widget\n" << game.Output();

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

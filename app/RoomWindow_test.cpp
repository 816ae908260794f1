// The interaction room as a player meets it in a real window, on a display of its own, worked
// by real X input: a save played headless past S2 (the room granted) is handed to the game in
// the window (--import-save) at a new player's first start; at the next start the start menu,
// the desktop's room icon, the room's next button and 莉薇娅's story entrance are each a click of
// the mouse. The window's pictures show 周明轩's figure, then 莉薇娅's, then her story list. Where
// each widget lies comes from the same steps headless, over a copy of the played folder, at the
// window's size. A second run starts 周明轩's whack-a-mole from his entrance: its menu, then a
// round under way.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/room/UIStoryList.h"
#include "ui/whackamole/WAMGame.h"
#include "ui/whackamole/WAMMenu.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kRoomApp = 101001016;
constexpr const char* kRoomIcon = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室";
constexpr const char* kRoom = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";
constexpr Engine::Color32 kACloth{0x3F, 0x5F, 0xA8, 255}, kBCloth{0xA8, 0x41, 0x3F, 255};

class RoomWindowTest : public Testing::StartMenuWindowTest {
protected:
    // S1 and S2 finished in `folder`: the room granted. The date of the next start, or empty.
    static std::string PlayToTheRoom(const std::filesystem::path& folder) {
        return PlaySchedules(folder, {109001001, 109001002}, [](Testing::GameSession& game) {
            EXPECT_TRUE(game.Resolve<TK::GameBase::IItemGetter>().HasItem(kRoomApp)) << "S2 grants the room";
        });
    }

    struct Points {
        Engine::Vector2 icon, next, cloth, story, storyRow;
        bool found = false;
    };
    // The room icon, the next button, a point of the figure's cloth, 莉薇娅's story entrance and
    // her list's story row, found headless over a copy of the played folder at the window's size.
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
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(kRoomIcon)) && icon->ActiveInHierarchy(); }, 600))
            return p;
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* next = Engine::GameObject::Find(std::string(kRoom) + "Next");
        Engine::GameObject* root = Engine::GameObject::Find(std::string(kRoom) + "Contact/DressUpRoot");
        if (!next || !next->ActiveInHierarchy() || !root || root->ChildCount() == 0) return p;
        Engine::GameObject* cloth = root->GetChild(0).FindChild("Cloth");
        if (!cloth) return p;
        p.next = PointerDriver::ScreenCenterOf(*next);
        p.cloth = PointerDriver::ScreenCenterOf(*cloth);
        pointer.Tap(*next);
        game.Seconds(1);
        auto* view = Engine::GameObject::Find(std::string(kRoom) + "Contact")->GetComponent<UI::Room::UIInteractionRoomContact>();
        Engine::GameObject* story = nullptr;
        for (const auto& ref : view->uiContactEntrances.Get()->SpawnObjects()) {
            if (ref.Get() && ref.Get()->GetName().rfind("EntranceStory", 0) == 0) story = ref.Get();
        }
        if (!story) return p;
        p.story = PointerDriver::ScreenCenterOf(*story);
        pointer.Tap(*story);
        game.Seconds(1);
        Engine::GameObject* list = Engine::GameObject::Find("UIStoryList");
        Engine::GameObject* row = list ? list->GetComponent<UI::Room::UIStoryList>()->uiStoryListView.Get()->VisibleRow(0) : nullptr;
        if (!row) return p;
        // On the row's white card, between its title and its unfold button.
        const Testing::ScreenRect rect = RectOf(*row);
        p.storyRow = {rect.min.x + (rect.max.x - rect.min.x) * 0.6f, rect.Centre().y};
        p.found = true;
        return p;
    }

    // The clicks from the desktop to a round under way: the room icon (周明轩's cloth shows),
    // his whack-a-mole entrance (the menu's start in the house blue), the start (the round's pause
    // button as drawn), found headless the same way. Empty when a step failed.
    static std::vector<Testing::ClickStep> FindRound(const std::filesystem::path& folder, int width, int height,
                                                     const std::string& date) {
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        PointerDriver pointer;
        Engine::GameObject* icon = nullptr;
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(kRoomIcon)) && icon->ActiveInHierarchy(); }, 600))
            return {};
        std::vector<Testing::ClickStep> steps(3);
        steps[0].click = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* root = Engine::GameObject::Find(std::string(kRoom) + "Contact/DressUpRoot");
        Engine::GameObject* cloth = root && root->ChildCount() > 0 ? root->GetChild(0).FindChild("Cloth") : nullptr;
        if (!cloth) return {};
        // Below the cloth's centre, clear of the expression.
        steps[0].probe = PointerDriver::ScreenCenterOf(*cloth) + Engine::Vector2{0, 100};
        steps[0].colour = kACloth;
        auto* view = Engine::GameObject::Find(std::string(kRoom) + "Contact")->GetComponent<UI::Room::UIInteractionRoomContact>();
        Engine::GameObject* entrance = nullptr;
        for (const auto& ref : view->uiContactEntrances.Get()->SpawnObjects()) {
            if (ref.Get() && ref.Get()->GetName().find("EntranceWhackAMole") != std::string::npos) entrance = ref.Get();
        }
        if (!entrance) return {};
        steps[1].click = PointerDriver::ScreenCenterOf(*entrance);
        pointer.Tap(*entrance);
        game.Seconds(1);
        Engine::GameObject* shown = Engine::GameObject::Find("UIWAMGameMenu");
        auto* menu = shown && shown->ActiveInHierarchy() ? shown->GetComponent<UI::WhackAMole::UIWAMGameMenu>() : nullptr;
        if (!menu || !menu->btnStart.Get()) return {};
        steps[1].probe = RectOf(menu->btnStart.Get()->GetGameObject()).Inside();
        steps[2].click = PointerDriver::ScreenCenterOf(menu->btnStart.Get()->GetGameObject());
        steps[1].colour = {0x3C, 0x6F, 0xF0, 255};
        steps[1].shot = "RoomWindow-whackamole-menu.png";
        pointer.Tap(menu->btnStart.Get()->GetGameObject());
        UI::WhackAMole::WAMGameController* round = nullptr;
        if (!game.RunUntil([&] { return (round = Engine::FindObjectOfType<UI::WhackAMole::WAMGameController>()) != nullptr; }, 900))
            return {};
        game.Seconds(1);
        if (!round->btnPause.Get()) return {};
        steps[2].probe = PointerDriver::ScreenCenterOf(round->btnPause.Get()->GetGameObject());
        steps[2].colour = DrawnAt(width, height, steps[2].probe);
        return steps;
    }
};

TEST_F(RoomWindowTest, TheRoomOpensFromTheDesktopStepsToTheNextContactAndOpensHerStoriesWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToTheRoom(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the room";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto clothIs = [&](Engine::Color32 colour) {
        return [&at, colour](const Engine::Texture2D& shot) {
            // Below the cloth's centre, clear of the expression.
            const Engine::Vector2 p = at.cloth + Engine::Vector2{0, 100};
            return static_cast<bool>(PixelIs(shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), colour));
        };
    };

    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    auto a = game.ScreenshotWhen(clothIs(kACloth), std::chrono::seconds(10));
    ASSERT_TRUE(a) << a.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**a, shots / "RoomWindow-zhoumingxuan.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.next)));
    auto b = game.ScreenshotWhen(clothIs(kBCloth), std::chrono::seconds(10));
    ASSERT_TRUE(b) << b.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**b, shots / "RoomWindow-liweiya.png"));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.story)));
    auto stories = game.ScreenshotWhen(
        [&at](const Engine::Texture2D& shot) {
            // The folded story row's white card where the room showed her figure's cloth.
            return static_cast<bool>(PixelIs(shot.GetPixel(static_cast<int>(at.storyRow.x), static_cast<int>(at.storyRow.y)),
                                             {0xFF, 0xFF, 0xFF, 255})) &&
                   !PixelIs(shot.GetPixel(static_cast<int>(at.cloth.x), static_cast<int>(at.cloth.y + 100)), kBCloth);
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(stories) << stories.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**stories, shots / "RoomWindow-liweiya-stories.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

TEST_F(RoomWindowTest, AWhackAMoleRoundStartsFromTheRoomWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToTheRoom(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::vector<Testing::ClickStep> steps = FindRound(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_FALSE(steps.empty()) << "the headless run did not reach the round";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    std::this_thread::sleep_for(std::chrono::seconds(6));
    const Engine::Status played = ClickSteps(game, steps);
    ASSERT_TRUE(played) << played.ErrorText() << "\n" << game.Output();
    // A few seconds into the round: moles up, the clock running.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(game.SaveScreenshot(std::filesystem::path(::testing::TempDir()) / "RoomWindow-whackamole-round.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

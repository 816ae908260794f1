// The contact dress-up screen as a player meets it in a real window, worked by real X input: a
// save played headless past S2 (the room granted) is handed to the game in the window at a new
// player's first start; at the next start the start menu, the desktop's room icon and 周明轩's
// dress-up entrance are each a click of the mouse. The window's pictures show his figure in the
// room, then the dress-up screen over it with his figure wearing the daily cloth and its save
// button. Where each widget lies, and the save button's colour, come from the same steps
// headless, over a copy of the played folder, at the window's size. A second run opens the
// desktop's own dress-up from its entrance, turns to its backgrounds and previews the spring one.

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
#include "framework/images/UIAddressableImageV3.h"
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
#include "ui/dressup/UIEditDesktopDressUp.h"
#include "ui/dressup/UIEditDressUp.h"
#include "ui/room/UIDressUp.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kRoomApp = 101001016;
constexpr const char* kRoomIcon = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室";
constexpr const char* kRoom = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";
constexpr const char* kDesktopDressUp = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/DressUp/Entrance";
constexpr std::int32_t kSpring = 129008002;
constexpr Engine::Color32 kACloth{0x3F, 0x5F, 0xA8, 255}, kScreenCloth = kACloth;

class DressUpWindowTest : public Testing::StartMenuWindowTest {
protected:
    // S1 and S2 finished in `folder`: the room granted. The date of the next start, or empty.
    static std::string PlayToTheRoom(const std::filesystem::path& folder) {
        return PlaySchedules(folder, {109001001, 109001002}, [](Testing::GameSession& game) {
            EXPECT_TRUE(game.Resolve<TK::GameBase::IItemGetter>().HasItem(kRoomApp)) << "S2 grants the room";
        });
    }

    struct Points {
        Engine::Vector2 icon, cloth, entrance, screenCloth, save;
        Engine::Color32 saveColour;
        bool found = false;
    };
    // The room icon, a point of the room figure's cloth, 周明轩's dress-up entrance, a point of
    // the dress-up screen's figure and its save button with the colour drawn there, found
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
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(kRoomIcon)) && icon->ActiveInHierarchy(); }, 600))
            return p;
        p.icon = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        Engine::GameObject* root = Engine::GameObject::Find(std::string(kRoom) + "Contact/DressUpRoot");
        if (!root || root->ChildCount() == 0) return p;
        Engine::GameObject* cloth = root->GetChild(0).FindChild("Cloth");
        if (!cloth) return p;
        p.cloth = PointerDriver::ScreenCenterOf(*cloth);
        auto* view = Engine::GameObject::Find(std::string(kRoom) + "Contact")->GetComponent<UI::Room::UIInteractionRoomContact>();
        Engine::GameObject* entrance = nullptr;
        for (const auto& ref : view->uiContactEntrances.Get()->SpawnObjects()) {
            if (ref.Get() && ref.Get()->GetName().find("EntranceDressUp") != std::string::npos) entrance = ref.Get();
        }
        if (!entrance) return p;
        p.entrance = PointerDriver::ScreenCenterOf(*entrance);
        pointer.Tap(*entrance);
        game.Seconds(1);
        Engine::GameObject* shown = Engine::GameObject::Find("UIEditDressUp");
        auto* screen = shown && shown->ActiveInHierarchy() ? shown->GetComponent<UI::DressUp::UIEditDressUp>() : nullptr;
        if (!screen || !screen->Figure() || !screen->Figure()->imgCloth.Get() || !screen->btnSave.Get()) return p;
        p.screenCloth = PointerDriver::ScreenCenterOf(screen->Figure()->imgCloth.Get()->GetGameObject());
        p.save = PointerDriver::ScreenCenterOf(screen->btnSave.Get()->GetGameObject());
        p.saveColour = DrawnAt(width, height, p.save);
        p.found = true;
        return p;
    }

    // The clicks into the desktop's dress-up: its entrance (the editor's save button as drawn),
    // the background tab (the spring background's cell as drawn), found headless; then where the
    // spring cell lies. Empty when a step failed.
    static std::vector<Testing::ClickStep> FindDesktopEditor(const std::filesystem::path& folder, int width, int height,
                                                             const std::string& date, Engine::Vector2& spring) {
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        PointerDriver pointer;
        Engine::GameObject* entrance = nullptr;
        if (!game.RunUntil([&] { return (entrance = Engine::GameObject::Find(kDesktopDressUp)) && entrance->ActiveInHierarchy(); },
                           600))
            return {};
        std::vector<Testing::ClickStep> steps(2);
        steps[0].click = PointerDriver::ScreenCenterOf(*entrance);
        pointer.Tap(*entrance);
        game.Seconds(1);
        Engine::GameObject* shown = Engine::GameObject::Find("UIEditDesktopDressUp");
        auto* screen = shown && shown->ActiveInHierarchy() ? shown->GetComponent<UI::DressUp::UIEditDesktopDressUp>() : nullptr;
        if (!screen || !screen->btnSave.Get()) return {};
        steps[0].probe = PointerDriver::ScreenCenterOf(screen->btnSave.Get()->GetGameObject());
        steps[0].colour = DrawnAt(width, height, steps[0].probe);
        steps[0].shot = "DressUpWindow-desktop-portraits.png";
        Engine::GameObject* tab = screen->GetGameObject().FindByPath("SafeArea/Panel/Body/Tabs/Background");
        if (!tab) return {};
        steps[1].click = PointerDriver::ScreenCenterOf(*tab);
        pointer.Tap(*tab);
        game.Seconds(1);
        auto* cell = screen->uiDesktopBgGrid.Get() ? screen->uiDesktopBgGrid.Get()->VisibleCell(kSpring) : nullptr;
        if (!cell) return {};
        spring = steps[1].probe = PointerDriver::ScreenCenterOf(cell->GetGameObject());
        steps[1].colour = DrawnAt(width, height, steps[1].probe);
        steps[1].shot = "DressUpWindow-desktop-backgrounds.png";
        return steps;
    }
};

TEST_F(DressUpWindowTest, TheDressUpScreenOpensFromTheRoomsEntranceWithTheMouse) {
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
    ASSERT_TRUE(at.found) << "the headless run did not reach the dress-up screen";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    const auto pixel = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.icon)));
    auto room = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) { return static_cast<bool>(PixelIs(pixel(shot, at.cloth + Engine::Vector2{0, 100}), kACloth)); },
        std::chrono::seconds(10));
    ASSERT_TRUE(room) << room.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(at.entrance)));
    auto dressUp = game.ScreenshotWhen(
        [&](const Engine::Texture2D& shot) {
            // Below the figure's centre, clear of the expression; the save button as drawn headless.
            return static_cast<bool>(PixelIs(pixel(shot, at.screenCloth + Engine::Vector2{0, 100}), kScreenCloth)) &&
                   static_cast<bool>(PixelIs(pixel(shot, at.save), at.saveColour));
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(dressUp) << dressUp.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**dressUp, shots / "DressUpWindow-zhoumingxuan.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

TEST_F(DressUpWindowTest, TheDesktopsDressUpOpensFromItsEntranceAndPreviewsABackgroundWithTheMouse) {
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
    Engine::Vector2 spring;
    const std::vector<Testing::ClickStep> steps = FindDesktopEditor(copy.Path(), game.Width(), game.Height(), again, spring);
    ASSERT_FALSE(steps.empty()) << "the headless run did not reach the desktop's dress-up";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    std::this_thread::sleep_for(std::chrono::seconds(6));
    const Engine::Status opened = ClickSteps(game, steps);
    ASSERT_TRUE(opened) << opened.ErrorText() << "\n" << game.Output();
    // The spring background previewed: the live desktop behind the editor takes its cats.
    ASSERT_TRUE(game.ClickAt(game.WindowPointOf(spring)));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(game.SaveScreenshot(std::filesystem::path(::testing::TempDir()) / "DressUpWindow-desktop-spring.png"));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

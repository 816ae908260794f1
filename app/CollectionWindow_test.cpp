// The memoir and the illustration album as a player meets them in a real window, worked by real
// X input: a save played headless past S3 (its memory owned) is handed to the game in the window
// at a new player's first start; at the next start the start menu, the desktop's memoir icon
// and the memoir's album button are each a click of the mouse. The window's pictures show the
// memoir's all tab with the memories by year, then the album's first tab. Where each widget lies,
// and the colours drawn there, come from the same steps headless, over a copy of the played
// folder, at the window's size.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "framework/inventory/IItemGetter.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "ui/clue/UIIllustrationList.h"
#include "ui/schedule/UIMemoir.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PointerDriver;

constexpr const char* kMemoirIcon = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/回忆录";
constexpr std::int32_t kS3Memory = 114001001;

class CollectionWindowTest : public Testing::StartMenuWindowTest {
protected:
    template <class T>
    static T* Shown() {
        for (auto* o : Engine::FindObjectsOfType<T>())
            if (o->GetGameObject().ActiveInHierarchy()) return o;
        return nullptr;
    }

    // The clicks from the desktop into the album, found headless: the memoir icon (its album
    // button as drawn, S3's memory among the cells), the album button (the album's first card as
    // drawn). Empty when a step failed.
    static std::vector<Testing::ClickStep> FindAlbum(const std::filesystem::path& folder, int width, int height,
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
        if (!game.RunUntil([&] { return (icon = Engine::GameObject::Find(kMemoirIcon)) && icon->ActiveInHierarchy(); }, 600))
            return {};
        std::vector<Testing::ClickStep> steps(2);
        steps[0].click = PointerDriver::ScreenCenterOf(*icon);
        pointer.Tap(*icon);
        game.Seconds(1);
        UI::Schedule::UIMemoir* memoir = Shown<UI::Schedule::UIMemoir>();
        UI::Schedule::UIMemoryItem* cell = nullptr;
        for (auto* c : Engine::FindObjectsOfType<UI::Schedule::UIMemoryItem>())
            if (c->MemoryConfig() && c->MemoryConfig()->Id == kS3Memory && c->GetGameObject().ActiveInHierarchy()) cell = c;
        Engine::GameObject* album = memoir ? memoir->GetGameObject().FindByPath("SafeArea/Album") : nullptr;
        if (!cell || !album) return {};
        // Inside the album button, clear of its label: only the memoir shows it.
        steps[0].probe = RectOf(*album).Inside();
        steps[0].colour = DrawnAt(width, height, steps[0].probe);
        steps[0].shot = "CollectionWindow-memoir.png";
        steps[1].click = PointerDriver::ScreenCenterOf(*album);
        pointer.Tap(*album);
        game.Seconds(1);
        if (!Shown<UI::Clue::UIIllustrationList>()) return {};
        UI::Clue::UIIllustration* card = nullptr;
        for (auto* c : Engine::FindObjectsOfType<UI::Clue::UIIllustration>())
            if (!card && c->GetGameObject().ActiveInHierarchy() && c->Record()) card = c;
        if (!card) return {};
        // The card's middle, between its words and its button.
        steps[1].probe = PointerDriver::ScreenCenterOf(card->GetGameObject());
        steps[1].colour = DrawnAt(width, height, steps[1].probe);
        steps[1].shot = "CollectionWindow-album.png";
        return steps;
    }
};

TEST_F(CollectionWindowTest, TheMemoirAndTheAlbumOpenFromTheDesktopWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlaySchedules(storyFolder.Path(), {109001001, 109001002, 109001003}, [](Testing::GameSession& game) {
        EXPECT_TRUE(game.Resolve<TK::GameBase::IItemGetter>().HasItem(kS3Memory)) << "S3 grants its memory";
    });
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::vector<Testing::ClickStep> steps = FindAlbum(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_FALSE(steps.empty()) << "the headless run did not reach the album";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    std::this_thread::sleep_for(std::chrono::seconds(6));
    const Engine::Status opened = ClickSteps(game, steps);
    ASSERT_TRUE(opened) << opened.ErrorText() << "\n" << game.Output();

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

// The post of S6 as a player meets it in a real window, on a display of its own, worked by real X
// input: a save played headless to S6 (the post picked, its first reply in) is handed to the game
// in the window (--import-save) at a new player's first start; at the next start the start menu,
// the messenger's icon, the timeline tab, the like, B's follow button and its confirmation, the
// reply button and "同意" are each a click of the mouse, then the clue word in the find-clues
// pop-up. The window's pictures show the answer under the anonymous name, then the word filled.
// Where each widget lies comes from the same steps headless, over a copy of the played folder, at
// the window's size.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/widgets/ItemWidgets.h"
#include "ui/shell/Desktop.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineChoices.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/vornchat/VornChatApp.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

constexpr std::int32_t kT1 = 104001001, kFindCluesGuide = 106002005, kAppointGuide = 106002006;
constexpr std::int64_t kPostClue = 1002;

template <class T>
T* ShownOf() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

class TimelineWindowTest : public Testing::StartMenuWindowTest {
protected:
    // S1 to the memory played in `folder`, the post's first reply in; the game's clock when it
    // closed (empty when a step failed).
    static std::string PlayToThePost(const std::filesystem::path& folder) {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return {};
        game.App().GetScreen().SetSize(1080, 2340);
        Testing::StoryPlayer story(game);
        if (!story.PlayFirstChat("好啊") || story.Play(109001002).empty() || !story.PlaySpecialChat("他说了什么？") ||
            !story.PlayMemory()) {
            return {};
        }
        game.Seconds(6);
        if (!game.Inventory().HasItem(kT1)) return {};
        // The find-clues guide and the appoint guide S6's finish starts have runs of their own
        // headless; here they are done, so the pop-up's word and the card take the clicks.
        for (std::int32_t guide : {kFindCluesGuide, kAppointGuide}) game.Resolve<TK::GameBase::IItemUpdater>().AddItem(guide, 1);
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    struct Points {
        Engine::Vector2 icon, tab, guide, like, follow, confirm, reply, yes, clue, fill;
        Engine::Vector2 answer;  // the middle of the answer's line
        Engine::Vector2 notice;  // the like's unlock notice, tapped away
        bool hasNotice = false;
        bool found = false;
    };
    // Each widget found by the same taps headless over a copy of the played folder at the window's size.
    static Points Find(const std::filesystem::path& folder, int width, int height, const std::string& date) {
        Points p;
        Testing::GameSessionOptions options;
        options.debugDate = date;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return p;
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        Testing::MessengerDriver messenger(game);
        auto* desktop = Engine::FindObjectOfType<UI::App::Desktop>();
        UI::App::UIAppIcon* icon = nullptr;
        for (UI::App::UIAppIcon* i : desktop ? desktop->Icons() : std::vector<UI::App::UIAppIcon*>{}) {
            if (i->GetGameObject().GetName() == "聊天") icon = i;
        }
        if (!icon) return p;
        p.icon = PointerDriver::ScreenCenterOf(icon->GetGameObject());
        messenger.Tap(icon->GetGameObject());
        game.Seconds(1.5);
        auto* app = ShownOf<UI::VornChat::UIVornChat>();
        if (!app || !app->toggleTimeline.Get()) return p;
        p.tab = PointerDriver::ScreenCenterOf(app->toggleTimeline.Get()->GetGameObject());
        messenger.Tap(app->toggleTimeline.Get()->GetGameObject());
        game.Seconds(1.5);
        UI::VornChat::Timeline::UITimeline* card = messenger.PostCard(kT1);
        if (!card || !card->toggleLike.Get() || !card->followButton.Get() || !card->btnReply.Get()) return p;
        // The first opening with a reply due runs the reply guide: its panel's 知道了, then the
        // reply button through its hole.
        auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideTimelineReply>();
        UI::Guide::NewbieGuideHighlighter* panel = guide ? guide->replyHighlighter.Get() : nullptr;
        if (!panel || !panel->btnFinish.Get() || !panel->GetGameObject().ActiveInHierarchy()) return p;
        p.guide = PointerDriver::ScreenCenterOf(panel->btnFinish.Get()->GetGameObject());
        messenger.Tap(panel->btnFinish.Get()->GetGameObject());
        game.Seconds(1.5);
        p.reply = PointerDriver::ScreenCenterOf(card->btnReply.Get()->GetGameObject());
        messenger.Tap(card->btnReply.Get()->GetGameObject());
        game.Seconds(2);
        Engine::GameObject* yes = Testing::MessengerDriver::Option("同意");
        if (!yes) return p;
        p.yes = PointerDriver::ScreenCenterOf(*yes);
        messenger.Tap(*yes);
        game.Seconds(1.5);
        Engine::GameObject* answer = card->trsReplyRoot.Get()->FindChild("UITimelineReply_104002001");
        if (!answer) return p;
        p.answer = PointerDriver::ScreenCenterOf(*answer);
        UI::VornChat::Timeline::UIFindCluesInTimeline* pop = nullptr;
        if (!game.RunUntil([&] { return (pop = ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>()) != nullptr; }, 60 * 10))
            return p;
        game.Seconds(2);
        UI::Clue::UITextClue* clue = nullptr;
        for (auto* widget : pop->GetGameObject().GetComponentsInChildren<UI::Clue::UITextClue>()) {
            if (widget->IsActiveAndEnabled() && widget->TextClue() && widget->TextClue()->Id == kPostClue) clue = widget;
        }
        if (!clue || !clue->highlightText.Get()) return p;
        const auto& word = clue->TextClue()->Indices.front();
        p.clue = Testing::MessengerDriver::CharacterPoint(*clue, word.Start + word.Length - 1);
        // Just inside the first character's box, where the fill shows between the strokes.
        Engine::Text& text = *clue->highlightText.Get()->TextComponent();
        const auto& c = text.CachedTextGenerator().characters().at(static_cast<std::size_t>(word.Start));
        const float ppu = text.PixelsPerUnit();
        const auto& lines = text.CachedTextGenerator().lines();
        float top = lines.at(0).topY;
        for (const auto& line : lines) {
            if (line.startCharIdx <= word.Start) top = line.topY;
        }
        const Engine::Vector3 world = text.GetGameObject().GetTransform().TransformPoint({c.cursorPos.x / ppu, top / ppu, 0});
        p.fill = {world.x + 2, world.y - 2};
        // All found (the post's word, its picture, its first reply's word), the pop-up closes:
        // then the card is liked and its publisher followed.
        if (!messenger.FindPostClues(kT1)) return p;
        game.Seconds(2);
        card = messenger.PostCard(kT1);
        if (!card || !card->toggleLike.Get() || !card->followButton.Get()) return p;
        p.like = PointerDriver::ScreenCenterOf(card->toggleLike.Get()->GetGameObject());
        messenger.Tap(card->toggleLike.Get()->GetGameObject());
        game.Seconds(1);
        for (auto* notice : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (!notice->IsActiveAndEnabled() || !notice->btnHideDefault.Get()) continue;
            p.notice = PointerDriver::ScreenCenterOf(notice->btnHideDefault.Get()->GetGameObject());
            p.hasNotice = true;
            messenger.Tap(notice->btnHideDefault.Get()->GetGameObject());
            game.Seconds(1);
            break;
        }
        Engine::GameObject* follow = card->followButton.Get()->GetGameObject().FindChild("Button");
        if (!follow) return p;
        p.follow = PointerDriver::ScreenCenterOf(*follow);
        messenger.Tap(*follow);
        game.Seconds(1.5);
        auto* confirm = ShownOf<UI::VornChat::Timeline::Reply::UITimelineFollowConfirm>();
        Engine::GameObject* ok = confirm ? confirm->GetGameObject().FindChild("Confirm") : nullptr;
        if (!ok) return p;
        p.confirm = PointerDriver::ScreenCenterOf(*ok);
        p.found = true;
        return p;
    }
};

TEST_F(TimelineWindowTest, ThePostIsLikedFollowedAnsweredAndItsClueFoundWithTheMouse) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder;
    const std::string date = PlayToThePost(storyFolder.Path());
    ASSERT_FALSE(date.empty()) << "the headless run did not reach the post";
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    auto started = StartAgainInWindow(windowFolder.Path(), again);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    const std::filesystem::path shots(::testing::TempDir());
    const Points at = Find(copy.Path(), game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the find-clues pop-up";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();

    const auto click = [&](Engine::Vector2 point, std::chrono::milliseconds settle) {
        const Engine::Status clicked = game.ClickAt(game.WindowPointOf(point));
        std::this_thread::sleep_for(settle);
        return clicked.Ok();
    };
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_TRUE(click(at.icon, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(click(at.tab, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(click(at.guide, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(click(at.reply, std::chrono::milliseconds(2500)));
    ASSERT_TRUE(click(at.yes, std::chrono::milliseconds(0)));

    // The answer's header: its names in the Normal blue once the anonymous pop-up has gone.
    const Engine::Color32 blue{0x2E, 0x86, 0xDE, 255};
    const auto answered = [&](const Engine::Texture2D& shot) {
        int ink = 0;
        const int y0 = static_cast<int>(at.answer.y);
        for (int y = std::max(0, y0 - 20); y < std::min(shot.Height(), y0 + 20); y += 2)
            for (int x = 0; x < shot.Width(); x += 2) ink += PixelIs(shot.GetPixel(x, y), blue, 40) ? 1 : 0;
        return ink > 10;
    };
    auto shown = game.ScreenshotWhen(answered, std::chrono::seconds(15));
    ASSERT_TRUE(shown) << shown.ErrorText();
    ASSERT_TRUE(Engine::Png::Save(**shown, shots / "TimelineWindow-answered.png"));
    EXPECT_TRUE(answered(**shown)) << "the answer under its header\n" << game.Output();

    // The last reply opens the find-clues pop-up; its prior tip first, then the word's click.
    std::this_thread::sleep_for(std::chrono::seconds(12));
    ASSERT_TRUE(click(at.clue, std::chrono::milliseconds(0)));
    const Engine::Color32 selection{190, 219, 255, 255};
    const auto filled = [&](const Engine::Texture2D& shot) {
        return static_cast<bool>(PixelIs(shot.GetPixel(static_cast<int>(at.fill.x), static_cast<int>(at.fill.y)), selection, 12));
    };
    auto found = game.ScreenshotWhen(filled, std::chrono::seconds(10));
    ASSERT_TRUE(found) << found.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**found, shots / "TimelineWindow-clue-found.png"));
    EXPECT_TRUE(filled(**found)) << "the clue word filled\n" << game.Output();

    // The pop-up closed, the card is liked and its publisher followed.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    ASSERT_TRUE(click(at.like, std::chrono::milliseconds(1000)));
    if (at.hasNotice) {
        ASSERT_TRUE(click(at.notice, std::chrono::milliseconds(1500)));
    }
    ASSERT_TRUE(click(at.follow, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(click(at.confirm, std::chrono::milliseconds(2000)));

    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

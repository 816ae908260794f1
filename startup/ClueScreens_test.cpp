// Finding clues in the real game, headless at 1080 x 2340 on the stepped game clock, over the
// sample story; every step a tap through the real input. C1 is played to its end in its room:
// the search starts with its tip and the hint button; a tap beside the clue word does nothing,
// a tap on its last character fills the word and finds the clue (coins, S1 finished, the closing
// tip). From a new archive the hint buys the clue instead, and its cool-down survives a restart.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/timer/ITimer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/shell/TipUi.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = BusinessLogic;
namespace UC = UI::Clue;
using Keys = Defined::BrevantNotifyKeys;
using Engine::Testing::PixelIs;

constexpr std::int32_t kMessenger = 101001001, kCoin = 108001002, kS1 = 109001001;
constexpr std::int64_t kClue = 1001;
const char* const kApp = "UiManagerApps/DialogRoot/UIVornChat";
const char* const kRoom = "UiManagerApps/DialogRoot/UIVornChat/SubUi/DialogRoot/UIChatRoom";

struct KeyRecorder {
    int count = 0;
    void On(const TK::Notification::Notification&) { ++count; }
};

class ClueScreensTest : public ScreenTest {
protected:
    std::string RoomPath(const std::string& below) { return std::string(kRoom) + "/" + below; }

    // Tips shown from now on, by their text.
    void RecordTips(GameSession& game) {
        tipShown = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            TK::GameBase::UiDialog* dialog = s.Dialog.Get();
            if (!dialog || dialog->GetGameObject().GetName().rfind("Tip", 0) != 0) return;
            for (auto* text : dialog->GetGameObject().GetComponentsInChildren<Engine::Text>()) {
                if (!text->GetText().empty()) tips.push_back(text->GetText());
            }
        });
    }
    // The tips of the play so far hidden, so that the next one shows when asked.
    void TipsGone(GameSession& game) {
        auto* queue = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
        ASSERT_NE(queue, nullptr);
        ASSERT_TRUE(game.RunUntil([queue] { return !queue->IsBusy(); }, 1200));
    }
    bool TipSeen(const std::string& text) const { return std::find(tips.begin(), tips.end(), text) != tips.end(); }

    // C1 up to its end in the room: the row, "好啊", the last lines.
    void PlayC1InTheRoom(GameSession& game) {
        game.Seconds(5);
        Apps().Launch(kMessenger);
        game.Seconds(0.5);
        Engine::GameObject* content = Find(std::string(kApp) + "/SafeArea/Pages/Chat/List/Viewport/Content");
        ASSERT_TRUE(content && content->ChildCount() > 0);
        Tap(&content->GetChild(0));
        game.Seconds(1);
        Tap(Find(RoomPath("SafeArea/Choice/Bar/ShowOptions")));
        game.Frames(30);
        Tap(Find("VornChatOption_0"));
        game.Seconds(8);
    }
    UC::UITextClue* Widget() {
        Engine::GameObject* found = Find("1001");
        return found ? found->GetComponent<UC::UITextClue>() : nullptr;
    }
    // The middle of a character of the clue's text, in top-left pixels.
    Engine::Vector2 CharacterPoint(UC::UITextClue& widget, int index) {
        const Engine::Vector2 p = MessengerDriver::CharacterPoint(widget, index);
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
    // Two pixels inside the top-left corner of a character's box, in top-left pixels.
    Engine::Vector2 CornerPoint(UC::UITextClue& widget, int index) {
        Engine::Text& text = *widget.highlightText.Get()->TextComponent();
        const auto& c = text.CachedTextGenerator().characters().at(static_cast<std::size_t>(index));
        const float ppu = text.PixelsPerUnit();
        const Engine::Vector3 local{c.cursorPos.x / ppu, text.CachedTextGenerator().lines().at(0).topY / ppu, 0};
        const Engine::Vector3 world = text.GetGameObject().GetTransform().TransformPoint(local);
        return {world.x + 2, static_cast<float>(kHeight) - world.y + 2};
    }
    bool HasCluesToFind(GameSession& game) { return game.Resolve<BL::RedDot::IRedDotNode>(902001012).Get(102001001, false); }
    bool Found(GameSession& game) { return game.Resolve<BL::Storage::IKeyValueMap<std::int64_t, bool>>().Get(kClue, false); }
    UC::UIBtnClueHint* HintButton() {
        Engine::GameObject* slot = Find(RoomPath("SafeArea/TitleBar/HintSlot"));
        return slot ? slot->GetComponent<UC::UIBtnClueHint>() : nullptr;
    }

    Engine::SignalConnection tipShown;
    std::vector<std::string> tips;
};

TEST_F(ClueScreensTest, TheClueWordIsFoundByATapOnItsLastCharacter) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    RecordTips(game);
    PlayC1InTheRoom(game);
    EXPECT_TRUE(TipSeen("她的话里好像藏着什么。")) << "the prior tip";
    UC::UIBtnClueHint* hint = HintButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->State(), UC::UIBtnClueHint::HintState::Normal);
    EXPECT_TRUE(HasCluesToFind(game));
    UC::UITextClue* widget = Widget();
    ASSERT_NE(widget, nullptr);
    TipsGone(game);
    const std::int32_t coins = game.Count(kCoin);
    KeyRecorder closed;
    TK::Notification::NotificationCenter::Instance().Subscribe(
        Keys::EvtCluePackPostTipHidden, TK::Notification::NotificationCallback(&closed, &KeyRecorder::On),
        TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);

    TapAt(CharacterPoint(*widget, 1));  // "览", outside the word
    game.Seconds(1.5);
    EXPECT_FALSE(Found(game));
    EXPECT_FLOAT_EQ(widget->highlightText.Get()->HighlightAmount(), 0);

    TapAt(CharacterPoint(*widget, 5));  // "馆", the word's last character
    game.Frames(1);
    auto* group = Find(RoomPath("SafeArea/Window/List"))->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts()) << "taps are blocked while the word fills";
    game.Seconds(0.5, 1.0 / 60);
    // Half filled, give or take the tap's own frames.
    EXPECT_NEAR(widget->highlightText.Get()->HighlightAmount(), 0.5f, 0.07f);
    game.Frames(3);
    Screenshot("clue-half-filled");
    // Just inside a character's box, by its top-left corner: the box's colour, not the glyph's.
    const Engine::Color32 firstPixel = PixelAt(CornerPoint(*widget, 3));
    const Engine::Color32 lastPixel = PixelAt(CornerPoint(*widget, 5));
    EXPECT_TRUE(PixelIs(firstPixel, Engine::Color32{190, 219, 255, 255}, 12))
        << "the selection colour over white: " << int(firstPixel.r) << "," << int(firstPixel.g) << "," << int(firstPixel.b);
    EXPECT_TRUE(PixelIs(lastPixel, Engine::Color32{255, 255, 255, 255}, 12)) << "none over the last character";
    game.Seconds(0.75);
    EXPECT_TRUE(Found(game));
    EXPECT_EQ(game.Count(kCoin), coins + 10);
    auto* s1 = game.Inventory().GetItem<BL::Schedule::ItemSchedule>(kS1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->ScheduleState(), Defined::ScheduleState::Finished);
    EXPECT_FALSE(HasCluesToFind(game));
    EXPECT_EQ(hint->State(), UC::UIBtnClueHint::HintState::Sleep);
    game.Seconds(8);
    // The find's tip comes after the coins' pop-up, then the closing tip.
    const auto find = std::find(tips.begin(), tips.end(), "展览的地点");
    ASSERT_NE(find, tips.end());
    EXPECT_NE(std::find(find, tips.end(), "线索都找到了。"), tips.end());
    EXPECT_EQ(closed.count, 1) << "the closing tip's hiding is published";
    EXPECT_TRUE(group->BlocksRaycasts());
    TK::Notification::NotificationCenter::Instance().Unsubscribe(Keys::EvtCluePackPostTipHidden,
                                                                TK::Notification::NotificationCallback(&closed, &KeyRecorder::On));
}

TEST_F(ClueScreensTest, TheHintBuysTheClueAndItsCoolDownOutlivesARestart) {
    {
        GameSession& game = OpenGame();
        ASSERT_TRUE(game.Opened());
        RecordTips(game);
        std::vector<std::string> bought;
        auto buy = game.Bus().Connect<BL::Signals::OnBuyItemByCoinSignal>(
            [&](const BL::Signals::OnBuyItemByCoinSignal& s) { bought.push_back(s.ItemType + ":" + s.ItemName); });
        PlayC1InTheRoom(game);
        TipsGone(game);
        UC::UIBtnClueHint* hint = HintButton();
        ASSERT_NE(hint, nullptr);
        const std::int32_t coins = game.Count(kCoin);
        Tap(Find(RoomPath("SafeArea/TitleBar/HintSlot/Hint/Button")));
        game.Seconds(0.5);
        Engine::GameObject* dialog = Find("UIConfirmToAcquireClueHintByCoin");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->ActiveInHierarchy());
        EXPECT_EQ(dialog->FindByPath("Price/Root/Price")->GetComponent<Engine::Text>()->GetText(), "10");
        Screenshot("clue-hint-dialog");
        Tap(dialog->FindByPath("Buttons/Confirm"));
        game.Frames(2);
        EXPECT_EQ(game.Count(kCoin), coins - 10);
        EXPECT_EQ(bought, std::vector<std::string>{"Clue:1001"});
        EXPECT_EQ(hint->State(), UC::UIBtnClueHint::HintState::CoolDown);
        Screenshot("clue-hint-cooling");
        game.Seconds(2.25);  // the window scrolls to the message, then the word fills
        game.Seconds(1.25);
        EXPECT_TRUE(Found(game));
        EXPECT_TRUE(game.Resolve<BL::Timer::ITimer>().IsTicking(UC::UIBtnClueHint::kTimerId));
        game.Seconds(10);
        EXPECT_TRUE(TipSeen("展览的地点"));
        // Saved and closed 15 s after the hint.
        const float left = game.Resolve<BL::Timer::ITimer>().RemainTime(UC::UIBtnClueHint::kTimerId);
        game.Seconds(left - 15, 1.0 / 60);
        game.Request().Save();
    }
    Close();
    {
        GameSession& game = OpenGame();
        ASSERT_TRUE(game.Opened());
        auto& timer = game.Resolve<BL::Timer::ITimer>();
        EXPECT_TRUE(timer.IsTicking(UC::UIBtnClueHint::kTimerId)) << "still cooling after the restart";
        // The start-up's own frames run on the game clock too: at most the 15 s left at the close.
        EXPECT_GT(timer.RemainTime(UC::UIBtnClueHint::kTimerId), 0.f);
        EXPECT_LE(timer.RemainTime(UC::UIBtnClueHint::kTimerId), 15.f);
        game.Seconds(timer.RemainTime(UC::UIBtnClueHint::kTimerId) + 0.5);
        EXPECT_FALSE(timer.IsTicking(UC::UIBtnClueHint::kTimerId)) << "ready 30 s after the hint";
    }
}

}  // namespace
}  // namespace Brevant::Installers::Testing

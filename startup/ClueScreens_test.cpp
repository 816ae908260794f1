// Finding clues in the real game, headless at 1080 x 2340 on the stepped game clock, over the
// sample story; every step a tap through the real input. C1 is played to its end in its room:
// the search starts with its tip and the hint button; a tap beside the clue word does nothing,
// a tap on its last character fills the word and finds the clue (coins, S1 finished, the closing
// tip). From a new archive the hint buys the clue instead, and its cool-down survives a restart.
// A fixture chat beside the tests (content/testdata/clue: a special chat with a picture clue whose
// commodity links to the shop, a plain picture and three text clues) is granted by the test.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/assets/AddressableCacheLoader.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/notifications/Notification.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/timer/ITimer.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/lists/ListAdapter.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/shell/TipUi.h"
#include "ui/vornchat/RoomChatScreens.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = BusinessLogic;
namespace UC = UI::Clue;
using Keys = Defined::BrevantNotifyKeys;
using Engine::Testing::PixelIs;

constexpr std::int32_t kMessenger = 101001001, kCoin = 108001002, kS1 = 109001001;
constexpr std::int64_t kClue = 1001;
constexpr std::int32_t kFixtureChat = 107002901;
constexpr std::int64_t kPictureClue = 2001;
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
    bool Found(GameSession& game, std::int64_t clue = kClue) {
        return game.Resolve<BL::Storage::IKeyValueMap<std::int64_t, bool>>().Get(clue, false);
    }
    UC::UIBtnClueHint* HintButton() {
        Engine::GameObject* slot = Find(RoomPath("SafeArea/TitleBar/HintSlot"));
        return slot ? slot->GetComponent<UC::UIBtnClueHint>() : nullptr;
    }

    // The fixture chat's record and tree, added to the running game's content; `edit` may change
    // the tree's text first.
    void AddFixtureChat(GameSession& game, const std::function<void(std::string&)>& edit = {}) {
        const std::filesystem::path folder = ContentFolder() / "testdata" / "clue";
        Content::ContentLoader loader;
        loader.AddRecordsFile(folder / "HintFixtureChats.json", "testdata/clue/HintFixtureChats.json");
        Content::SettingsStore settings;
        const Content::ContentReport report = loader.Commit(game.Configs(), settings);
        ASSERT_FALSE(report.HasErrors());
        ASSERT_EQ(report.recordsLoaded, 1);
        std::ifstream in(folder / "clue_fixture.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string treeText = text.str();
        if (edit) edit(treeText);
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(treeText, "clue_fixture.json");
        ASSERT_TRUE(tree) << tree.ErrorText();
        ASSERT_EQ(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()), "");
    }
    // The fixture chat granted and its room opened by name; true once its messages are all shown.
    bool OpenFixtureChat(GameSession& game, MessengerDriver& messenger) {
        auto* chat = game.Resolve<TK::GameBase::IItemUpdater>().GetOrAddItem<BL::VornChat::SpecialChat::ItemSpecialChat>(kFixtureChat);
        if (!chat || !messenger.OpenChatRoom("UISpecialChatRoom", kFixtureChat)) return false;
        return game.RunUntil([chat] { return chat->HasFinished(); }, 60 * 30);
    }
    UC::UIBtnClueHint* HintButtonOf(Engine::GameObject* room) {
        Engine::GameObject* slot = room ? room->FindByPath("SafeArea/TitleBar/HintSlot") : nullptr;
        return slot ? slot->GetComponent<UC::UIBtnClueHint>() : nullptr;
    }
    // The hint bought in C1's room: the dialog, its confirm.
    void BuyTheHint(GameSession& game) {
        Tap(Find(RoomPath("SafeArea/TitleBar/HintSlot/Hint/Button")));
        game.Seconds(0.5);
        Engine::GameObject* dialog = Find("UIConfirmToAcquireClueHintByCoin");
        ASSERT_TRUE(dialog && dialog->ActiveInHierarchy());
        Tap(dialog->FindByPath("Buttons/Confirm"));
        game.Frames(2);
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
        // The window scrolls to the message for 2 s; then the word fills while it scrolls there
        // once more for 2 s.
        auto* list = Find(RoomPath("SafeArea/Window/List"))->GetComponent<Engine::ListAdapter>();
        ASSERT_NE(list, nullptr);
        UC::UITextClue* widget = Widget();
        ASSERT_NE(widget, nullptr);
        const auto amount = [widget] { return widget->highlightText.Get()->HighlightAmount(); };
        game.Seconds(1.75, 1.0 / 60);
        EXPECT_TRUE(list->IsSmoothScrolling());
        EXPECT_FLOAT_EQ(amount(), 0) << "the word waits for the scroll";
        game.Seconds(0.5, 1.0 / 60);
        EXPECT_TRUE(list->IsSmoothScrolling()) << "the second scroll";
        EXPECT_GT(amount(), 0);
        game.Seconds(1.5, 1.0 / 60);
        EXPECT_TRUE(Found(game));
        EXPECT_TRUE(list->IsSmoothScrolling());
        game.Seconds(0.5, 1.0 / 60);
        EXPECT_FALSE(list->IsSmoothScrolling());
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

// Opened while the hint cools down, the fixture chat shows the button cooling with its seconds
// left, and a tap on it only asks the player to wait. Its picture clue, tapped, fades its outline
// in (half at 0.5 s) and is found at 1 s; the picture's commodity shows its shop link.
TEST_F(ClueScreensTest, AChatOpenedWhileTheHintCoolsShowsItCoolingAndItsPictureFadesIn) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddFixtureChat(game);
    RecordTips(game);
    PlayC1InTheRoom(game);
    TipsGone(game);
    BuyTheHint(game);
    // Half a minute more, for the steps below to open the fixture chat well within the cool-down:
    // its 30 s alone leave that to a frame's luck.
    game.Resolve<BL::Timer::ITimer>().AddTime(UC::UIBtnClueHint::kTimerId, 30);
    game.Seconds(4.5);
    ASSERT_TRUE(Found(game));
    // C1's last lines and S1's finish (the gift pack leaves less of the 30 s for the rest).
    game.Seconds(5);
    TipsGone(game);
    // The newbie gift pack S1's finish offers, claimed; the coins of C1's search, shown in their
    // pop-up, then C1's room left.
    {
        StoryPlayer story(game);
        ASSERT_TRUE(story.ClaimGiftPack());
        EXPECT_GE(story.CloseGainPopUps(), 1);
    }
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.CloseRoom());
    ASSERT_TRUE(OpenFixtureChat(game, messenger));
    game.Seconds(1);
    auto* special = Engine::FindObjectOfType<UI::VornChat::Chat::UISpecialChatRoom>();
    ASSERT_TRUE(special && special->IsActiveAndEnabled());
    Engine::GameObject* room = &special->GetGameObject();
    UC::UIBtnClueHint* hint = HintButtonOf(room);
    ASSERT_NE(hint, nullptr);
    auto& timer = game.Resolve<BL::Timer::ITimer>();
    ASSERT_TRUE(timer.IsTicking(UC::UIBtnClueHint::kTimerId)) << "opened within the 30 s";
    EXPECT_EQ(hint->State(), UC::UIBtnClueHint::HintState::CoolDown);
    const Engine::Text* left = hint->txtCoolDown.Get();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->GetGameObject().ActiveInHierarchy());
    // The seconds left, as of the timer's last whole-second tick.
    const int remain = static_cast<int>(std::ceil(timer.RemainTime(UC::UIBtnClueHint::kTimerId)));
    const std::string shown = left->GetText();
    EXPECT_TRUE(shown == std::to_string(remain) + "s" || shown == std::to_string(remain + 1) + "s") << shown << " for " << remain;
    TipsGone(game);
    tips.clear();
    const std::int32_t coins = game.Count(kCoin);
    Tap(room->FindByPath("SafeArea/TitleBar/HintSlot/Hint/Button"));
    game.Seconds(0.5);
    EXPECT_TRUE(TipSeen("需要等一会才能使用提示哦"));
    auto* dialog = Engine::FindObjectOfType<UC::UIConfirmToAcquireClueHintByCoin>();
    EXPECT_TRUE(!dialog || !dialog->GetGameObject().ActiveInHierarchy()) << "no coin dialog while cooling";
    EXPECT_EQ(game.Count(kCoin), coins);
    Screenshot("fixture-hint-cooling");

    Engine::GameObject* found = Find(std::to_string(kPictureClue));
    ASSERT_NE(found, nullptr);
    auto* picture = found->GetComponent<UC::UIImageClue>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->uiJumpToRealShop.Get(), nullptr);
    EXPECT_TRUE(picture->uiJumpToRealShop.Get()->GetGameObject().ActiveInHierarchy()) << "the commodity's shop link";
    Engine::Graphic* outline = picture->outlineGraphic.Get();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsEnabled());
    TipsGone(game);
    // A point of the outline's band, beside the picture's left edge.
    const auto corners = outline->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const Engine::Vector2 band{corners[0].x + 5, static_cast<float>(kHeight) - (corners[0].y + corners[1].y) / 2};
    Draw();
    const Engine::Color32 under = PixelAt(band);
    const Engine::Color32 colour{0xFF, 0x7A, 0x45, 0xFF};
    Tap(picture->btnClick.Get() ? &picture->btnClick.Get()->GetGameObject() : nullptr);
    game.Seconds(0.5, 1.0 / 60);
    game.Frames(2);
    Screenshot("fixture-picture-half");
    const Engine::Color32 half = PixelAt(band);
    const auto mid = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b) / 2); };
    EXPECT_TRUE(PixelIs(half, Engine::Color32{mid(under.r, colour.r), mid(under.g, colour.g), mid(under.b, colour.b), 255}, 20))
        << "half faded in: " << int(half.r) << "," << int(half.g) << "," << int(half.b);
    EXPECT_FALSE(Found(game, kPictureClue));
    game.Seconds(0.75, 1.0 / 60);
    EXPECT_TRUE(Found(game, kPictureClue));
    game.Frames(2);
    Screenshot("fixture-picture-found");
    const Engine::Color32 full = PixelAt(band);
    EXPECT_TRUE(PixelIs(full, colour, 12)) << int(full.r) << "," << int(full.g) << "," << int(full.b);
    game.Seconds(3);
    EXPECT_TRUE(TipSeen("画册的封面"));
}

// Bad input around the clues of an open room, in the fixture chat: a picture clue whose picture
// is absent is shown without it (one error naming it), the rest of the room as it is; the hint
// dialog's template missing opens nothing (one error naming it, no coins, no cool-down); a clue of
// the pack that no message holds is passed over by the paid hint (one error naming it), which
// buys the next locked clue instead, so the coins are not lost.
TEST_F(ClueScreensTest, BadInputAroundTheCluesLeavesOutAPartAndLosesNothing) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddFixtureChat(game, [](std::string& tree) {
        const std::string picture = "\"ImageRef\": \"files/photo_together\"";
        tree.replace(tree.find(picture), picture.size(), "\"ImageRef\": \"files/no_such_picture\"");
    });
    // A clue no message holds, first in the pack (the record is the game's own, for this test).
    auto* record = const_cast<Config::SpecialChatConfig*>(game.Configs().GetConfig<Config::SpecialChatConfig>(kFixtureChat));
    ASSERT_NE(record, nullptr);
    auto stray = std::make_unique<Config::TextClue>();
    stray->IsClue = true;
    stray->Id = 2999;
    stray->Text = "没有这条消息。";
    stray->Indices = {{0, 2}};
    record->Clues.insert(record->Clues.begin(), std::move(stray));
    auto& mappings = Launcher().Mappings().mappings;
    const auto row = std::find_if(mappings.begin(), mappings.end(),
                                  [](const auto& m) { return m.Type == "UIConfirmToAcquireClueHintByCoin"; });
    ASSERT_NE(row, mappings.end());
    const std::string prefab = row->Prefab;
    row->Prefab = "ui/clue/NoSuchHintDialog";
    std::vector<std::string> bought;
    auto buy = game.Bus().Connect<BL::Signals::OnBuyItemByCoinSignal>(
        [&](const BL::Signals::OnBuyItemByCoinSignal& s) { bought.push_back(s.ItemType + ":" + s.ItemName); });
    game.Seconds(5);
    log_.Clear();
    MessengerDriver messenger(game);
    ASSERT_TRUE(OpenFixtureChat(game, messenger));
    game.Seconds(1);
    auto* special = Engine::FindObjectOfType<UI::VornChat::Chat::UISpecialChatRoom>();
    ASSERT_TRUE(special && special->IsActiveAndEnabled());
    Engine::GameObject* room = &special->GetGameObject();
    {
        SCOPED_TRACE("a picture clue whose picture is absent");
        EXPECT_EQ(CountLines(log_, "files/no_such_picture"), 1u) << ErrorLines(log_);
        EXPECT_NE(Find("2001"), nullptr) << "its cell is shown";
        EXPECT_NE(Find("2003"), nullptr) << "the rest of the room";
        Screenshot("bad-picture");
    }
    UC::UIBtnClueHint* hint = HintButtonOf(room);
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->State(), UC::UIBtnClueHint::HintState::Normal);
    TipsGone(game);
    const std::int32_t coins = game.Count(kCoin);
    auto& timer = game.Resolve<BL::Timer::ITimer>();
    Engine::GameObject* button = room->FindByPath("SafeArea/TitleBar/HintSlot/Hint/Button");
    ASSERT_NE(button, nullptr);
    {
        SCOPED_TRACE("the hint dialog's template missing");
        log_.Clear();
        Tap(button);
        game.Seconds(0.5);
        EXPECT_EQ(CountLines(log_, "ui/clue/NoSuchHintDialog"), 1u) << ErrorLines(log_);
        EXPECT_EQ(Engine::FindObjectOfType<UC::UIConfirmToAcquireClueHintByCoin>(), nullptr);
        EXPECT_EQ(game.Count(kCoin), coins);
        EXPECT_FALSE(timer.IsTicking(UC::UIBtnClueHint::kTimerId));
        EXPECT_EQ(hint->State(), UC::UIBtnClueHint::HintState::Normal);
        EXPECT_TRUE(bought.empty());
    }
    row->Prefab = prefab;
    {
        SCOPED_TRACE("a clue no message holds");
        log_.Clear();
        Tap(button);
        game.Seconds(0.5);
        Engine::GameObject* dialog = Find("UIConfirmToAcquireClueHintByCoin");
        ASSERT_TRUE(dialog && dialog->ActiveInHierarchy());
        Tap(dialog->FindByPath("Buttons/Confirm"));
        game.Frames(2);
        EXPECT_EQ(CountLines(log_, "[UIClueLocator]未能找到线索id=2999对应的聊天消息"), 1u);
        EXPECT_EQ(bought, std::vector<std::string>{"Clue:2001"}) << "the next locked clue";
        EXPECT_EQ(game.Count(kCoin), coins - 10);
        game.Seconds(4.5);
        EXPECT_TRUE(Found(game, kPictureClue));
        EXPECT_FALSE(Found(game, 2999));
        auto* group = room->FindByPath("SafeArea/Window/List")->GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->BlocksRaycasts()) << "taps allowed again";
    }
}

}  // namespace
}  // namespace Brevant::Installers::Testing

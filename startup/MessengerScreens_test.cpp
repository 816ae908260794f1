// The messenger's screens in the real game, headless at 1080 x 2340 on the stepped game clock,
// over the sample story from the start-up; every step a tap through the real input. C1 arrives
// in the background while the messenger is closed; its row opens the room (one battery), the
// choice is answered, the room closes during a delay and the line comes in the background; a
// new game over the same folder shows the same history; the special and anonymous rooms play by
// name; and the faults the rooms mend (a second row tap, a message the window does not hold).

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/dialogs/UiDialogType.h"
#include "definitions/dialogs/Uri.h"
#include "framework/dialogs/UiManager.h"
#include "framework/assets/AddressableCacheLoader.h"
#include "platform/assets/AssetDatabase.h"
#include "logic/chat/ChatMessage.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/chat/ItemChat.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/reflection/Type.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/shell/PopUi.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/ChatWindow.h"
#include "ui/vornchat/RoomChatScreens.h"
#include "ui/vornchat/VornChatApp.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using Lines = std::vector<std::string>;
namespace VC = UI::VornChat::Chat;
namespace BL = BusinessLogic;

constexpr std::int32_t kMessenger = 101001001;
constexpr std::int32_t kA = 102001001, kC1 = 107001001, kSpecial = 107002001, kAnonymous = 107003001;
constexpr std::int32_t kBattery = 108002001;
constexpr std::int64_t kClue = 1001;
constexpr Color32 kSurface{255, 255, 255, 255};
constexpr Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

const char* const kApp = "UiManagerApps/DialogRoot/UIVornChat";
const char* const kRoom = "UiManagerApps/DialogRoot/UIVornChat/SubUi/DialogRoot/UIChatRoom";

std::string TextOf(const Engine::GameObject* object) {
    const Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

class MessengerScreensTest : public ScreenTest {
protected:
    std::string Path(const std::string& below) { return std::string(kApp) + "/" + below; }
    std::string RoomPath(const std::string& below) { return std::string(kRoom) + "/" + below; }
    bool Lit(GameSession& game, std::int32_t node, std::int32_t key) {
        return game.Resolve<BL::RedDot::IRedDotNode>(node).Get(key, false);
    }
    // The texts of the rows the chat list shows, top first.
    Lines RowNames() {
        Lines names;
        Engine::GameObject* content = Find(Path("SafeArea/Pages/Chat/List/Viewport/Content"));
        if (!content) return names;
        std::vector<std::pair<float, std::string>> rows;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Engine::GameObject& row = content->GetChild(i);
            if (!row.ActiveSelf()) continue;
            rows.emplace_back(CentreOf(row).y, TextOf(row.FindChild("Name")));  // from the top
        }
        std::sort(rows.begin(), rows.end());
        for (auto& [y, name] : rows) names.push_back(name);
        return names;
    }
    // The page of the messenger that shows.
    std::string OpenPage() {
        std::string open;
        for (const char* page : {"Chat", "Contact", "Timeline", "Me"}) {
            if (Find(Path(std::string("SafeArea/Pages/") + page))->ActiveSelf()) open += page;
        }
        return open;
    }
    VC::UIChatWindow* Window() {
        Engine::GameObject* window = Find(RoomPath("SafeArea/Window"));
        return window ? window->GetComponent<VC::UIChatWindow>() : nullptr;
    }
    Lines Shown() {
        Lines lines;
        if (VC::UIChatWindow* window = Window()) {
            for (const auto& m : window->GetChatMessages()) lines.push_back(m->Preview());
        }
        return lines;
    }
    std::string ChoiceState() {
        Engine::GameObject* choice = Find(RoomPath("SafeArea/Choice"));
        auto* panel = choice ? choice->GetComponent<VC::Choice::UIChatChoice>() : nullptr;
        return panel ? panel->CurrentState() : std::string();
    }
    std::size_t Played(const std::string& address) {
        const Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(address);
        std::size_t n = 0;
        for (const auto& e : Engine::AudioSystem::Current().Headless()->History()) {
            n += clip && e.kind == Engine::HeadlessMixer::EventKind::Started && e.clip == clip->Name();
        }
        return n;
    }
    // An object by name, or null (no failure: the test asks whether it is gone).
    static Engine::GameObject* Present(const char* name) {
        Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
        Engine::GameObject* found = canvas ? canvas->FindByPath(name) : nullptr;
        if (!found) found = Engine::GameObject::Find(name);
        return found && found->ActiveInHierarchy() ? found : nullptr;
    }
};

TEST_F(MessengerScreensTest, TheFirstChatFromTheBackgroundToTheAnswerAndBack) {
    {
        GameSession& game = OpenGame();
        ASSERT_TRUE(game.Opened());
        std::vector<std::string> spent;
        auto spend = game.Bus().Connect<BL::Signals::OnCurrencyConsumedSignal>(
            [&](const BL::Signals::OnCurrencyConsumedSignal& s) { spent.push_back(s.Reason); });
        // While S0 played, the messenger closed, both lines came in the background, each with the
        // watcher's sound.
        EXPECT_EQ(Played("sfx/message"), 2u);
        EXPECT_TRUE(Lit(game, 902001009, kA));
        EXPECT_TRUE(Lit(game, 902001008, kA));
        EXPECT_TRUE(game.Resolve<BL::RedDot::IRedDotNode>(902001004).Get()) << "the messenger's badge";

        // The messenger (through the launcher until the desktop has its icon): the chat list.
        Apps().Launch(kMessenger);
        game.Seconds(0.5);
        ASSERT_NE(Find(kApp), nullptr);
        EXPECT_EQ(TextOf(Find(Path("SafeArea/TitleBar/Title"))), "雀信");
        ASSERT_EQ(RowNames(), Lines{"周明轩"});
        Engine::GameObject* row = Find(Path("SafeArea/Pages/Chat/List/Viewport/Content"))->ChildCount()
                                      ? &Find(Path("SafeArea/Pages/Chat/List/Viewport/Content"))->GetChild(0)
                                      : nullptr;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(row->FindChild("Preview")), "周末一起去看展吗？");
        EXPECT_TRUE(row->FindChild("Unread")->ActiveSelf());
        Screenshot("chat-list");

        // The row: one battery for the chat not seen yet, the room with both lines on the contact's side.
        const std::int32_t batteries = game.Count(kBattery);
        Tap(row);
        EXPECT_EQ(game.Count(kBattery), batteries - 1);
        EXPECT_EQ(spent, Lines{"107001001"});
        ASSERT_NE(Find(kRoom), nullptr);
        EXPECT_FALSE(Lit(game, 902001009, kA)) << "the unread mark is cleared";
        VC::UIChatWindow* window = Window();
        ASSERT_NE(window, nullptr);
        auto* group = window->listView.Get()->GetGameObject().GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the list fades in one frame after";
        game.Seconds(0.75);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        EXPECT_EQ(Shown(), (Lines{"在吗？", "周末一起去看展吗？"}));
        EXPECT_EQ(TextOf(Find(RoomPath("SafeArea/TitleBar/Name"))), "周明轩");
        EXPECT_EQ(ChoiceState(), "Folded");
        EXPECT_EQ(Present("VornChatOption_0"), nullptr) << "no option before the panel unfolds";

        Tap(Find(RoomPath("SafeArea/Choice/Bar/ShowOptions")));
        game.Frames(30);
        EXPECT_EQ(ChoiceState(), "UnFolded");
        Engine::GameObject* yes = Find("VornChatOption_0");
        Engine::GameObject* no = Find("VornChatOption_1");
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(TextOf(yes->FindChild("Label")), "好啊");
        EXPECT_EQ(TextOf(no->FindChild("Label")), "下次吧");
        Screenshot("room-options");

        Tap(yes);
        game.Frames(6);
        EXPECT_FALSE(Lit(game, 902001008, kA)) << "answered";
        auto* a = game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kA);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::FavorToZMX), 10);
        EXPECT_EQ(Shown(), (Lines{"在吗？", "周末一起去看展吗？", "好啊"}));
        game.Seconds(0.5);
        EXPECT_TRUE(Find(RoomPath("SafeArea/TitleBar/Inputting"))->ActiveSelf()) << "the next line waits its delay";
        EXPECT_EQ(Present("VornChatOption_0"), nullptr);
        EXPECT_EQ(Present("VornChatOption_1"), nullptr);
        Screenshot("room-after-choice");
        // The contact's bubble on the left, the player's on the right.
        VC::UIChatListView* list = window->listView.Get();
        ASSERT_EQ(list->GetItemsCount(), 3);
        Engine::ViewsHolder* npc = list->GetItemViewsHolderIfVisible(1);
        Engine::ViewsHolder* mine = list->GetItemViewsHolderIfVisible(2);
        ASSERT_TRUE(npc && mine);
        Engine::GameObject* npcBubble = npc->Root()->GetGameObject().FindChild("Bubble");
        Engine::GameObject* myBubble = mine->Root()->GetGameObject().FindChild("Bubble");
        ASSERT_TRUE(npcBubble && myBubble);
        const auto npcCorners = npcBubble->GetRectTransform()->GetWorldCorners();
        const auto myCorners = myBubble->GetRectTransform()->GetWorldCorners();
        EXPECT_LT(npcCorners[2].x, 540 + 300);
        EXPECT_GT(myCorners[0].x, 540 - 300);
        EXPECT_TRUE(PixelIs(PixelAt(Engine::Vector2{npcCorners[0].x + 12, kHeight - (npcCorners[0].y + npcCorners[2].y) / 2}),
                            kSurface));
        EXPECT_TRUE(PixelIs(PixelAt(Engine::Vector2{myCorners[2].x - 12, kHeight - (myCorners[0].y + myCorners[2].y) / 2}),
                            kPrimary));

        // Closed during the delay: the typing indicator goes, the line comes in the background.
        Tap(Find(RoomPath("SafeArea/TitleBar/Back")));
        game.Seconds(0.5);
        EXPECT_EQ(Present(kRoom), nullptr);
        EXPECT_EQ(a->ChatState(), BL::VornChat::Contact::ContactChatState::Idle);
        game.Seconds(6);
        auto* c1 = game.Inventory().GetItem<BL::VornChat::Chat::ItemChat>(kC1);
        ASSERT_NE(c1, nullptr);
        EXPECT_TRUE(c1->HasFinished());
        game.Request().Save();
    }
    Close();
    {
        GameSession& game = OpenGame();
        ASSERT_TRUE(game.Opened());
        Apps().Launch(kMessenger);
        game.Seconds(0.5);
        ASSERT_EQ(RowNames(), Lines{"周明轩"});
        const std::int32_t batteries = game.Count(kBattery);
        Tap(&Find(Path("SafeArea/Pages/Chat/List/Viewport/Content"))->GetChild(0));
        game.Seconds(1);
        EXPECT_EQ(game.Count(kBattery), batteries) << "entering again costs nothing";
        EXPECT_EQ(Shown(), (Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。",
                                  "[ChatEndMessage]"}));
        EXPECT_TRUE(Lit(game, 902001012, kA)) << "clues to find";
        ASSERT_TRUE(MessengerDriver(game).FindClueWord(kClue)) << "the clue word tapped in the room";
        EXPECT_FALSE(Lit(game, 902001012, kA));

        // A link to the timeline while the room shows closes it and turns the timeline tab on.
        Apps().OpenUrl("vornchat://timeline");
        game.Frames(3);
        EXPECT_TRUE(Manager("UiManagerApps").GetModalCount() >= 1);
        EXPECT_TRUE(Find(Path("SafeArea/Pages/Timeline"))->ActiveSelf());
        EXPECT_FALSE(Find(Path("SafeArea/Pages/Chat"))->ActiveSelf());
        auto* sub = Find(Path("SubUi"))->GetComponent<TK::GameBase::UiManager>();
        EXPECT_EQ(sub->GetModalCount(), 0);
        EXPECT_EQ(TextOf(Find(Path("SafeArea/TitleBar/Title"))), "雀圈");

        // Closed and opened again, the messenger starts on its chat list.
        Tap(Find(Path("SafeArea/TitleBar/Quit")));
        game.Seconds(1);
        Apps().Launch(kMessenger);
        game.Seconds(0.5);
        EXPECT_EQ(OpenPage(), "Chat");
        EXPECT_EQ(TextOf(Find(Path("SafeArea/TitleBar/Title"))), "雀信");
    }
}

// A row tapped again while its room shows spends nothing and changes no mark; a message the
// window does not hold is not scrolled to; each link closes the room and picks its tab, a link
// without a known host keeps the tab.
TEST_F(MessengerScreensTest, TheRowAsksTheListFirstAndEachLinkPicksItsTab) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    Apps().Launch(kMessenger);
    game.Seconds(0.5);
    VC::UIChatHistoryListItem* row = nullptr;
    for (auto* r : Engine::SceneManager::Current().FindObjectsOfType<VC::UIChatHistoryListItem>()) {
        if (r->IsActiveAndEnabled() && r->ContactId() == kA) row = r;
    }
    ASSERT_NE(row, nullptr);
    const std::int32_t batteries = game.Count(kBattery);
    Tap(&row->GetGameObject());
    game.Seconds(1);
    ASSERT_EQ(game.Count(kBattery), batteries - 1);
    auto* sub = Find(Path("SubUi"))->GetComponent<TK::GameBase::UiManager>();
    ASSERT_EQ(sub->GetModalCount(), 1);

    auto& unread = game.Resolve<BL::RedDot::IRedDotNode>(902001009);
    unread.Set(kA, true);
    row->OnEnterChatRoom();
    game.Frames(3);
    EXPECT_EQ(game.Count(kBattery), batteries - 1) << "nothing spent";
    EXPECT_TRUE(unread.Get(kA, false)) << "the mark is left";
    EXPECT_EQ(sub->GetModalCount(), 1) << "no second room";

    int located = 0;
    log_.Clear();
    Window()->Locate(nullptr, [&] { ++located; });
    game.Seconds(3);
    EXPECT_EQ(located, 0);
    EXPECT_EQ(CountLines(log_, "没有要定位的消息"), 1u);

    struct Case {
        const char* link;
        const char* page;
    };
    const Case cases[] = {{"vornchat://me", "Me"},           {"vornchat://chat", "Chat"},
                          {"vornchat://contact", "Contact"}, {"vornchat://timeline", "Timeline"},
                          {"vornchat://", "Timeline"},       {"vornchat://nowhere", "Timeline"}};
    // The app's own answer to a link (the launcher shows the app again first, on its chat tab).
    auto* app = Find(kApp)->GetComponent<UI::VornChat::UIVornChat>();
    ASSERT_NE(app, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::optional<Defined::Uri> uri = Defined::Uri::Parse(c.link);
        ASSERT_TRUE(uri);
        app->HandleUri(*uri);
        game.Frames(3);
        EXPECT_EQ(OpenPage(), c.page);
        EXPECT_EQ(sub->GetModalCount(), 0) << "the room is closed";
    }
}

// The special chat of S2 and the anonymous chat, opened by their dialog names as the schedule
// player opens them: each shows its history, plays by taps and is looked at.
TEST_F(MessengerScreensTest, TheSpecialAndAnonymousRoomsPlayByName) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    StoryPlayer story(game);
    ASSERT_TRUE(story.PlayFirstChat("好啊"));
    ASSERT_EQ(story.Play(StoryPlayer::kS2), "UISpecialChatRoom 107002001");

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenChatRoom("UISpecialChatRoom", kSpecial));
    auto* special = messenger.Room()->GetComponent<VC::UISpecialChatRoom>();
    ASSERT_NE(special, nullptr);
    ASSERT_TRUE(messenger.Choose("他说了什么？"));
    game.Seconds(6);
    const Lines played = messenger.Shown();
    ASSERT_GE(played.size(), 2u);
    EXPECT_NE(std::find(played.begin(), played.end(), "他说了什么？"), played.end()) << "the player's answer";
    EXPECT_EQ(Present("VornChatOption_0"), nullptr) << "no option left";
    Screenshot("special-room");
    ASSERT_TRUE(messenger.CloseRoom());

    ASSERT_TRUE(messenger.OpenChatRoom("UIAnonymousChatRoom", kAnonymous));
    auto* anonymous = messenger.Room()->GetComponent<VC::UIAnonymousChatRoom>();
    ASSERT_NE(anonymous, nullptr);
    ASSERT_NE(anonymous->txtContactName.Get(), nullptr);
    EXPECT_EQ(anonymous->txtContactName.Get()->GetText(), "周明轩");
    game.Seconds(6);
    EXPECT_FALSE(messenger.Shown().empty());
    Screenshot("anonymous-room");
    ASSERT_TRUE(messenger.CloseRoom());
    EXPECT_EQ(messenger.Room(), nullptr);
}

// A room whose template is missing: the row's tap logs one error naming the contact, opens
// nothing, spends no battery and leaves the marks and the chat's place as they were.
TEST_F(MessengerScreensTest, ARoomWithoutItsTemplateOpensNothingAndSpendsNothing) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    auto* list = Engine::FindObjectOfType<VC::UIChatHistoryList>();
    ASSERT_NE(list, nullptr);
    auto* pop = dynamic_cast<UI::MessageBox::PopUiDialog*>(list->uiChat.Get());
    ASSERT_NE(pop, nullptr);
    const Engine::Ref<Engine::GameObject> room = pop->uiPrefab;
    pop->uiPrefab = {};

    auto* c1 = game.Inventory().GetItem<BL::VornChat::Chat::ItemChat>(kC1);
    ASSERT_NE(c1, nullptr);
    const std::int32_t batteries = game.Count(kBattery);
    const std::int32_t at = c1->CurrentMessageId();
    log_.Clear();
    EXPECT_FALSE(messenger.TapRow(kA));
    EXPECT_EQ(CountLines(log_, "没有聊天室模板，不打开102001001的聊天室"), 1u);
    EXPECT_EQ(game.Count(kBattery), batteries);
    EXPECT_TRUE(Lit(game, 902001009, kA)) << "still unread";
    EXPECT_TRUE(Lit(game, 902001008, kA)) << "still unreplied";
    EXPECT_FALSE(c1->HasChecked());
    EXPECT_EQ(c1->CurrentMessageId(), at);

    // Put back, the same row opens the room and charges once.
    pop->uiPrefab = room;
    EXPECT_TRUE(messenger.TapRow(kA));
    EXPECT_EQ(game.Count(kBattery), batteries - 1);
    ASSERT_TRUE(messenger.CloseRoom());
}

// Bad input around the room: a chat whose tree is not loaded and a contact without its record
// open nothing (one error naming them, no battery, the marks and the chat's place as they were);
// a dialog name without its row opens nothing; a current message id naming no node opens the
// room on its history with one warning naming chat and node, and nothing plays.
TEST_F(MessengerScreensTest, BadInputAroundTheRoomOpensNothingOrOnlyTheHistory) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    auto* c1 = game.Inventory().GetItem<BL::VornChat::Chat::ItemChat>(kC1);
    ASSERT_NE(c1, nullptr);
    const std::int32_t batteries = game.Count(kBattery);
    const std::int32_t at = c1->CurrentMessageId();
    auto untouched = [&] {
        EXPECT_EQ(messenger.Room(), nullptr);
        EXPECT_EQ(game.Count(kBattery), batteries);
        EXPECT_TRUE(Lit(game, 902001009, kA)) << "still unread";
        EXPECT_TRUE(Lit(game, 902001008, kA)) << "still unreplied";
        EXPECT_FALSE(c1->HasChecked());
        EXPECT_EQ(c1->CurrentMessageId(), at);
    };
    {
        SCOPED_TRACE("the chat's tree is not loaded");
        // The record is the game's own (owned, not const): renamed for this case only.
        auto* record = const_cast<Config::ChatConfig*>(c1->Config());
        ASSERT_NE(record, nullptr);
        const std::string tree = record->Dialogue.Name;
        record->Dialogue.Name = "no_such_tree";
        log_.Clear();
        EXPECT_FALSE(messenger.TapRow(kA));
        EXPECT_EQ(CountLines(log_, "聊天107001001的对话树没有加载，不打开聊天室"), 1u);
        untouched();
        record->Dialogue.Name = tree;
    }
    {
        SCOPED_TRACE("a contact without its record");
        auto* list = Engine::FindObjectOfType<VC::UIChatHistoryList>();
        ASSERT_NE(list, nullptr);
        BL::VornChat::Contact::ItemContact bare;
        bare.Setup(102009999);
        log_.Clear();
        EXPECT_FALSE(list->CanShowChatRoom(bare));
        EXPECT_EQ(CountLines(log_, "联系人102009999没有配置，不打开聊天室"), 1u);
        untouched();
    }
    {
        SCOPED_TRACE("a dialog name without its row");
        log_.Clear();
        Launcher().Prepare(Defined::UiDialogType("UINoSuchChatRoom")).SetArguments({std::any(c1)}).Launch();
        game.Seconds(0.5);
        EXPECT_EQ(CountLines(log_, "未找到[UiDialogTypeDefined.UINoSuchChatRoom]对应的prefab"), 1u);
        untouched();
    }
    {
        SCOPED_TRACE("a current message id naming no node");
        const Lines history = [&] {
            Lines lines;
            for (const auto& m : c1->HistoryMessages()) lines.push_back(m->Preview());
            return lines;
        }();
        ASSERT_FALSE(history.empty());
        const Engine::FieldInfo* field = Engine::TypeOf<BL::VornChat::Chat::ChatSessionBase>().FindField("currentNodeId");
        ASSERT_NE(field, nullptr);
        auto* node = static_cast<std::int32_t*>(field->Address(static_cast<BL::VornChat::Chat::ChatSessionBase*>(c1)));
        *node = 999999;
        log_.Clear();
        EXPECT_TRUE(messenger.TapRow(kA));
        EXPECT_EQ(CountLines(log_, "聊天107001001的当前节点999999不在对话树中，不开始"), 1u);
        EXPECT_EQ(messenger.Shown(), history);
        game.Seconds(3);
        EXPECT_EQ(messenger.Shown(), history) << "nothing plays";
        EXPECT_EQ(messenger.ChoiceState(), "None");
        EXPECT_EQ(c1->CurrentMessageId(), 999999);
        ASSERT_TRUE(messenger.CloseRoom());
        *node = at;
    }
}

// The choice panel's states, in C1's room: from each state, a new request, the show button, a
// tap outside and an option picked. Requests here report to the test, not to the chat.
TEST_F(MessengerScreensTest, TheChoicePanelMovesByItsStateTableAndReportsTheNodesIndex) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    ASSERT_TRUE(messenger.TapRow(kA));
    game.Seconds(0.75);
    VC::Choice::UIChatChoice* panel = messenger.Choice();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->CurrentState(), "Folded");
    auto* unfolded = panel->GetGameObject().GetComponentInChildren<VC::Choice::UIChatChoiceUnFolded>(true);
    auto* folded = panel->GetGameObject().GetComponentInChildren<VC::Choice::UIChatChoiceFolded>(true);
    ASSERT_TRUE(unfolded && folded && unfolded->clickOutsideDetector.Get());

    // A, B and C, B hidden by its condition: the map holds A and C with their places among the choices.
    VC::Choice::Request abc;
    abc.options = {{Engine::Dialogue::Statement("选项甲"), 0}, {Engine::Dialogue::Statement("选项丙"), 2}};
    std::vector<int> reported;
    auto show = [&] { panel->Show(abc, [&](const VC::Choice::Request&, int option) { reported.push_back(option); }); };
    auto options = [&] {
        Lines texts;
        for (const char* name : {"VornChatOption_0", "VornChatOption_1", "VornChatOption_2"}) {
            if (Engine::GameObject* o = Present(name)) texts.push_back(name + std::string("=") + TextOf(o->FindChild("Label")));
        }
        return texts;
    };
    enum class Event { Show, ShowButton, Outside, PickC };
    struct Case {
        const char* from;
        bool waiting;  // from UnFolded after a pick
        Event event;
        const char* to;
        bool listed;  // the options show after
    };
    const Case cases[] = {
        {"None", false, Event::Show, "Folded", false},
        {"Folded", false, Event::Show, "UnFolded", true},
        {"Folded", false, Event::ShowButton, "UnFolded", true},
        {"UnFolded", false, Event::Outside, "Folded", false},
        {"UnFolded", false, Event::PickC, "UnFolded", false},
        {"UnFolded", true, Event::Outside, "None", false},
        {"UnFolded", true, Event::Show, "UnFolded", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.waiting ? " waiting" : "") << ", event " << static_cast<int>(c.event));
        show();
        if (std::string(c.from) == "None") panel->TransitToNone();
        if (std::string(c.from) == "Folded") panel->TransitToFolded();
        if (std::string(c.from) == "UnFolded") panel->TransitToUnFolded();
        game.Frames(30);
        if (c.waiting) {
            ASSERT_NE(Present("VornChatOption_2"), nullptr);
            Tap(Present("VornChatOption_2"));
            game.Frames(30);
            ASSERT_TRUE(unfolded->Waiting());
        }
        reported.clear();
        switch (c.event) {
            case Event::Show: show(); break;
            case Event::ShowButton: Tap(&folded->btnShowOptions.Get()->GetGameObject()); break;
            case Event::Outside: Tap(&unfolded->clickOutsideDetector.Get()->GetGameObject()); break;
            case Event::PickC: Tap(Present("VornChatOption_2")); break;
        }
        game.Frames(30);
        EXPECT_EQ(panel->CurrentState(), c.to);
        EXPECT_EQ(options(), c.listed ? (Lines{"VornChatOption_0=选项甲", "VornChatOption_2=选项丙"}) : Lines{});
        if (c.event == Event::PickC) {
            EXPECT_EQ(reported, std::vector<int>{2}) << "the node's index, not the place on screen";
            EXPECT_TRUE(unfolded->Waiting());
        } else {
            EXPECT_TRUE(reported.empty());
            if (c.listed) {
                EXPECT_FALSE(unfolded->Waiting()) << "a new list clears the wait";
            }
        }
    }
    EXPECT_EQ(messenger.Shown(), (Lines{"在吗？", "周末一起去看展吗？"})) << "nothing reached the chat";
}

// In the room each contact message waits its delay with the contact shown typing: 10
// characters 2 s, 2 characters 1 s, none 0.2 s, a picture 2 s; the indicator goes off after
// the last.
TEST_F(MessengerScreensTest, EachMessageWaitsItsDelayWithTheContactTyping) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        R"({"name": "room_delays", "$type": "BrevantDialogueTree", "start": 500,
            "actors": [{"name": "周明轩", "$type": "NpcDialogueActor", "ContactConfig": 102001001}],
            "nodes": [
              {"id": 500, "$type": "SayNode", "actor": "周明轩", "connections": [501], "statement": "喂"},
              {"id": 501, "$type": "SayNode", "actor": "周明轩", "connections": [502], "statement": "一二三四五六七八九十"},
              {"id": 502, "$type": "SayNode", "actor": "周明轩", "connections": [503], "statement": "一二"},
              {"id": 503, "$type": "SayNode", "actor": "周明轩", "connections": [504], "statement": ""},
              {"id": 504, "$type": "ShowImage", "actor": "周明轩", "ImageRef": "timeline/rainy_cafe", "connections": [505]},
              {"id": 505, "$type": "FinishNode"}]})",
        "room_delays.json");
    ASSERT_TRUE(tree) << tree.ErrorText();
    ASSERT_EQ(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()), "");
    // C1 plays that tree from its start: its record renamed, its place moved (the game's own, for this test).
    auto* c1 = game.Inventory().GetItem<BL::VornChat::Chat::ItemChat>(kC1);
    ASSERT_NE(c1, nullptr);
    const_cast<Config::ChatConfig*>(c1->Config())->Dialogue.Name = "room_delays";
    const Engine::FieldInfo* field = Engine::TypeOf<BL::VornChat::Chat::ChatSessionBase>().FindField("currentNodeId");
    ASSERT_NE(field, nullptr);
    *static_cast<std::int32_t*>(field->Address(static_cast<BL::VornChat::Chat::ChatSessionBase*>(c1))) = 500;

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    ASSERT_TRUE(messenger.TapRow(kA));
    auto* room = messenger.Room() ? messenger.Room()->GetComponent<VC::UIChatRoom>() : nullptr;
    ASSERT_TRUE(room && room->goInputting.Get());
    const std::size_t before = messenger.Shown().size();
    // Frame by frame: when each message came (the lead line's moment the start of the
    // measure), whether typing showed in between.
    std::vector<int> arrivals;
    bool typedThroughout = true;
    for (int frame = 0; frame < 60 * 10 && arrivals.size() < 5; ++frame) {
        game.Frame();
        const bool typing = room->goInputting.Get()->ActiveSelf();
        if (messenger.Shown().size() - before > arrivals.size()) {
            arrivals.push_back(frame);
        } else if (!arrivals.empty() && !typing) {
            typedThroughout = false;
        }
    }
    ASSERT_EQ(arrivals.size(), 5u);
    const double expected[] = {2.0, 1.0, 0.2, 2.0};
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR((arrivals[i] - arrivals[i - 1]) / 60.0, expected[i - 1], 0.05);
    }
    EXPECT_TRUE(typedThroughout);
    game.Frames(30);
    EXPECT_FALSE(room->goInputting.Get()->ActiveSelf()) << "the chat is over";
    ASSERT_TRUE(messenger.CloseRoom());
}

// The row's unread mark follows the unread and unreplied marks; its red dot also a clue to find.
TEST_F(MessengerScreensTest, TheRowsMarkAndRedDotFollowTheContactsMarks) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(5);
    MessengerDriver messenger(game);
    struct Case {
        bool unread, unreplied, clues;
        bool mark, dot;
    };
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, true, true}, {false, true, false, true, true},
        {false, false, true, false, true},   {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unread " << c.unread << ", unreplied " << c.unreplied << ", clues " << c.clues);
        game.Resolve<BL::RedDot::IRedDotNode>(902001009).Set(kA, c.unread);
        game.Resolve<BL::RedDot::IRedDotNode>(902001008).Set(kA, c.unreplied);
        game.Resolve<BL::RedDot::IRedDotNode>(902001012).Set(kA, c.clues);
        ASSERT_TRUE(messenger.OpenMessenger());
        VC::UIChatHistoryListItem* row = messenger.Row(kA);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->goUnread.Get() && row->imgRedDot.Get());
        EXPECT_EQ(row->goUnread.Get()->ActiveSelf(), c.mark);
        EXPECT_EQ(row->imgRedDot.Get()->GetGameObject().ActiveSelf(), c.dot);
        ASSERT_TRUE(messenger.CloseMessenger());
    }
    // A clue found while the list shows puts the dot out at once.
    ASSERT_TRUE(messenger.OpenMessenger());
    game.Resolve<BL::RedDot::IRedDotNode>(902001009).Set(kA, false);
    game.Resolve<BL::RedDot::IRedDotNode>(902001008).Set(kA, false);
    game.Resolve<BL::RedDot::IRedDotNode>(902001012).Set(kA, false);
    game.Frames(2);
    EXPECT_FALSE(messenger.Row(kA)->imgRedDot.Get()->GetGameObject().ActiveSelf());
}

// The chat list puts the contact whose newest message came last at the top, whatever the
// contacts' own order: A's chat at 9:50, a fixture chat of B's at 10:00, the tip contact's at
// 10:05, then A's answer at 10:10.
TEST_F(MessengerScreensTest, TheChatListPutsTheNewestMessageFirst) {
    GameSessionOptions options;
    options.debugDate = "2026-07-15 09:50:00";
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    constexpr std::int32_t kB = 102001002, kChatOfB = 107001098, kTipChat = 107001099;
    auto chatOfB = std::make_unique<Config::ChatConfig>();
    chatOfB->Id = kChatOfB;
    chatOfB->Name = "深夜的消息";
    chatOfB->Contact.SetTarget(game.Configs().GetConfig<Config::ContactConfig>(kB));
    chatOfB->Dialogue.Name = "chat_night";
    ASSERT_TRUE(game.Configs().AddConfig(std::move(chatOfB)));
    game.Seconds(5);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    auto Acquire = [&](std::int32_t chat) {
        game.Request().AcquireItem(chat, 1);
        return game.Count(chat) == 1;
    };

    struct Step {
        const char* at;
        std::function<bool()> play;
        Lines rows;
    };
    const Step steps[] = {
        {"09:50", [] { return true; }, {"周明轩"}},
        {"10:00", [&] { return Acquire(kChatOfB); }, {"莉薇娅", "周明轩"}},
        {"10:05", [&] { return Acquire(kTipChat); }, {"小助手", "莉薇娅", "周明轩"}},
        {"10:10",
         [&] { return messenger.TapRow(kA) && messenger.Choose("好啊") && messenger.CloseRoom(); },
         {"周明轩", "小助手", "莉薇娅"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        const auto at = Engine::DateTime::Parse(std::string("2026-07-15 ") + step.at + ":00");
        ASSERT_TRUE(at.has_value());
        if (game.Now() < *at) game.Pass(*at - game.Now());
        ASSERT_TRUE(step.play());
        game.Seconds(5);
        EXPECT_EQ(RowNames(), step.rows);
    }
    Screenshot("chat-list-order");
}

// The quit button is ignored while the messenger's pictures still load, for 2 s after each
// showing; once they have arrived, or after the 2 s, it quits.
TEST_F(MessengerScreensTest, QuitWaitsForThePicturesForTwoSecondsAfterEachShowing) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    const char* const kSlowPicture = "ae2ab7babc3841db9a90960f8cb39190";  // scenes/room, never shown here
    Engine::AssetDatabase::Current().SetLoadFrames(kSlowPicture, 100000);
    MessengerDriver messenger(game);
    auto shown = [] {
        auto* app = Engine::FindObjectOfType<UI::VornChat::UIVornChat>();
        return app && app->IsActiveAndEnabled();
    };
    // Taps of the quit button at these seconds after the showing, a slow picture loading.
    struct Case {
        double at;
        bool quits;
    };
    const Case cases[] = {{0.5, false}, {1.75, false}, {2.25, true}};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing ? "the second showing" : "the first showing");
        Apps().Launch(kMessenger);
        game.Frames(2);
        auto* app = Engine::FindObjectOfType<UI::VornChat::UIVornChat>();
        ASSERT_NE(app, nullptr);
        auto* loader = app->GetGameObject().GetComponentInChildren<TK::Addressable::AddressableCacheLoader>();
        ASSERT_NE(loader, nullptr);
        loader->LoadAsync(Engine::AssetReference(kSlowPicture), [](const auto&, bool) {});
        ASSERT_TRUE(loader->AnyResourceLoading());
        double now = 2.0 / 60;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.at);
            game.Seconds(c.at - now, 1.0 / 60);
            now = c.at;
            Tap(&app->btnQuit.Get()->GetGameObject());
            now += 2.0 / 60;
            EXPECT_EQ(!shown(), c.quits);
        }
        game.Seconds(1);
        ASSERT_FALSE(shown());
    }
    // Nothing loading: the quit button quits at once.
    ASSERT_TRUE(messenger.OpenMessenger());
    ASSERT_TRUE(messenger.CloseMessenger());
}

}  // namespace
}  // namespace Brevant::Installers::Testing

// The sample story's first chats over the game's own composition and content, the real archive
// in a folder that outlives each game, on the stepped frame clock: the unlocker opens S1 and its
// chat C1, which delivers in the background up to its choice; S5 waits for A; a second game over
// the same folder rebuilds the history and resumes at the choice; the chat room answers it, the
// clue finder finds the chat's clue, which pays its coins and lets S5 open C2; the message window
// pages C2, then C1; a third game finishes S1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ChatHistory.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/ChatRoomDouble.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

using BusinessLogic::VornChat::Chat::ItemChat;
using BusinessLogic::VornChat::Contact::ItemContact;
using Lines = std::vector<std::string>;
using Keys = Defined::BrevantNotifyKeys;

const char* const kUser = "20240601";
constexpr std::int32_t kA = 102001001;
constexpr std::int32_t kC1 = 107001001, kC2 = 107001002;
constexpr std::int32_t kS1 = 109001001, kS5 = 109001005;
constexpr std::int32_t kCoins = 108001002;
constexpr std::int64_t kClue = 1001;

// What the chats tell the screens, in order.
struct Heard {
    Lines lines;
    TK::Notification::NotificationCenter& center;
    std::vector<Engine::SignalConnection> connections;
    static constexpr std::int32_t kKeys[] = {Keys::EvtOnBackgroundMessageArrived, Keys::EvtOnNeedToReply,
                                             Keys::EvtOnNewChatMessageArrived};
    explicit Heard(Testing::GameSession& game) : center(game.Resolve<TK::Notification::NotificationCenter>()) {
        for (std::int32_t key : kKeys) center.Subscribe(key, this, &Heard::OnNotice);
        connections.push_back(game.Bus().Connect<BusinessLogic::Signals::OnChatNoMoreProcessingRequiredSignal>(
            [this](const auto& s) { lines.push_back("no more processing " + std::to_string(s.ItemChat->ItemId())); }));
    }
    ~Heard() {
        for (std::int32_t key : kKeys) center.Unsubscribe(key, this, &Heard::OnNotice);
    }
    void OnNotice(const TK::Notification::Notification& n) {
        if (n.Key == Keys::EvtOnBackgroundMessageArrived) lines.push_back("background");
        if (n.Key == Keys::EvtOnNeedToReply) lines.push_back("reply " + std::to_string(n.IntValue()));
        if (n.Key == Keys::EvtOnNewChatMessageArrived) {
            auto* m = n.Data.As<BusinessLogic::VornChat::Chat::ChatMessage>();
            lines.push_back(m ? m->Preview() : "?");
        }
    }
    Lines Take() { return std::exchange(lines, {}); }
};

class MessengerEndToEndTest : public Testing::GameSessionTest {
protected:
    // The game's composition over the sample content; the test logs in.
    Testing::GameSession& Run() {
        Testing::GameSessionOptions options;
        options.startUp = Testing::GameSessionOptions::StartUp::Project;
        options.userId = kUser;
        Testing::GameSession& game = Open(options);
        EXPECT_TRUE(game.Opened());
        return game;
    }
    static Lines History(ItemChat& chat) {
        Lines lines;
        for (const auto& m : chat.GetHistoryMessages()) lines.push_back(m->Preview());
        return lines;
    }
    static bool Lit(Testing::GameSession& game, std::int32_t dot) {
        return game.Resolve<BusinessLogic::RedDot::IRedDotNode>(dot).Get(kA, false);
    }
};

TEST_F(MessengerEndToEndTest, TheFirstChatsOfTheSampleStory) {
    {
        Testing::GameSession& game = Run();
        Heard heard(game);
        game.Login();
        auto& unlocker = game.Resolve<BusinessLogic::Schedule::ScheduleUnlocker>();
        unlocker.TryToUnlock(game.Configs().GetConfig<Config::ScheduleConfig>(kS1));
        ASSERT_TRUE(game.Inventory().HasItem(kA));
        auto* c1 = game.Inventory().GetItem<ItemChat>(kC1);
        ASSERT_NE(c1, nullptr);
        EXPECT_EQ(game.Inventory().GetItem<ItemContact>(kA)->OnGoingSession(), c1);

        game.Seconds(1.25);
        EXPECT_EQ(heard.Take(), Lines{});
        game.Seconds(0.25);  // "在吗？": three units, 1.5 s
        EXPECT_EQ(heard.Take(), (Lines{"在吗？", "background"}));
        EXPECT_TRUE(Lit(game, 902001009));
        game.Seconds(1.75);
        EXPECT_EQ(heard.Take(), Lines{});
        game.Seconds(0.25);  // nine units: the longest delay, 2 s
        EXPECT_EQ(heard.Take(), (Lines{"周末一起去看展吗？", "background", "reply 102001001"}));
        EXPECT_TRUE(Lit(game, 902001008));

        unlocker.TryToUnlock(game.Configs().GetConfig<Config::ScheduleConfig>(kS5));
        EXPECT_FALSE(game.Inventory().HasItem(kS5));
        EXPECT_EQ(unlocker.ContactSchedule().at(kA), (std::vector<std::int32_t>{kS5}));
        game.Request().Save();
    }
    Close();
    {
        Testing::GameSession& game = Run();
        Heard heard(game);
        game.Login();
        auto* c1 = game.Inventory().GetItem<ItemChat>(kC1);
        ASSERT_NE(c1, nullptr);
        EXPECT_EQ(History(*c1), (Lines{"在吗？", "周末一起去看展吗？"}));
        EXPECT_EQ(heard.Take(), (Lines{"reply 102001001"}));  // delivery resumed at the choice
        const std::int32_t coins = game.Inventory().ItemCount(kCoins);

        BusinessLogic::Testing::ChatRoomDouble room(game.Project());
        ASSERT_TRUE(room.Enter(kA));
        ASSERT_TRUE(room.Choose("好啊"));
        game.Seconds(4);  // "太好了，周六见！" and the clue line, 2 s each
        auto* a = game.Inventory().GetItem<ItemContact>(kA);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::FavorToZMX), 10);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::Confidence), 50);
        EXPECT_TRUE(c1->HasFinished());
        EXPECT_EQ(History(*c1), (Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。",
                                       "[ChatEndMessage]"}));
        EXPECT_EQ(heard.Take(), (Lines{"好啊", "太好了，周六见！", "展览在美术馆三楼。", "[ChatEndMessage]"}));
        EXPECT_EQ(room.cluesToFind, true);  // no no-more-processing signal yet
        EXPECT_FALSE(game.Inventory().HasItem(kS5));

        auto& clues = game.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>();
        ASSERT_TRUE(BusinessLogic::Testing::FindClue(clues, kClue));
        EXPECT_FALSE(BusinessLogic::Testing::FindClue(clues, kClue));
        EXPECT_EQ(game.Inventory().ItemCount(kCoins), coins + 10);
        EXPECT_EQ(heard.Take(), (Lines{"no more processing 107001001"}));
        EXPECT_TRUE(game.Inventory().HasItem(kS5));  // unlocked from A's list
        ASSERT_TRUE(game.Inventory().HasItem(kC2));
        EXPECT_TRUE(game.Resolve<BusinessLogic::Schedule::ScheduleUnlocker>().ContactSchedule().at(kA).empty());
        room.Leave();  // the new chat's delivery starts once the room is closed
        game.Seconds(2);
        EXPECT_EQ(heard.Take(), (Lines{"展览很好看，谢谢你陪我。", "[ChatEndMessage]", "no more processing 107001002",
                                       "background"}));

        BusinessLogic::Testing::MessageWindowDouble window(
            game.Resolve<BusinessLogic::VornChat::Chat::ChatHistory::Factory>(), kA);
        window.Show();
        EXPECT_EQ(window.Texts(), (Lines{"展览很好看，谢谢你陪我。", "[ChatEndMessage]"}));
        ASSERT_TRUE(window.Pull());
        EXPECT_EQ(window.Texts(), (Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。",
                                         "[ChatEndMessage]", "展览很好看，谢谢你陪我。", "[ChatEndMessage]"}));
        EXPECT_FALSE(window.Pull());
        game.Request().Save();
    }
    Close();
    Testing::GameSession& game = Run();
    game.Login();
    auto* s1 = game.Inventory().GetItem<BusinessLogic::Schedule::ItemSchedule>(kS1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->ScheduleState(), Defined::ScheduleState::Finished);  // ended, clue found: repaired at load
}

}  // namespace
}  // namespace Brevant::Installers

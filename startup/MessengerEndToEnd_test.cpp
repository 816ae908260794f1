// The sample story's first chats in the real game, headless through its start-up, the real
// archive in a folder that outlives each game, on the stepped frame clock: the login opens S1 and
// its chat C1, which delivers in the background up to its choice; S5 waits for A; a second game
// over the same folder rebuilds the history and resumes at the choice; the messenger's room,
// reached by taps, answers it, the clue finder finds the chat's clue, which pays its coins and
// lets S5 open C2; the room's window shows C2, and a pull brings C1; a third game finishes S1.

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
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/StoryPlayer.h"

namespace Brevant::Installers {
namespace {

using BusinessLogic::VornChat::Chat::ItemChat;
using BusinessLogic::VornChat::Contact::ItemContact;
using Lines = std::vector<std::string>;
using Keys = Defined::BrevantNotifyKeys;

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
    explicit Heard(Engine::Container& project) : center(project.Resolve<TK::Notification::NotificationCenter>()) {
        for (std::int32_t key : kKeys) center.Subscribe(key, this, &Heard::OnNotice);
        connections.push_back(project.Resolve<Engine::SignalBus>().Connect<BusinessLogic::Signals::OnChatNoMoreProcessingRequiredSignal>(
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
    // The game through its start-up; what the chats tell is heard from before the first frame.
    Testing::GameSession& Run() {
        Testing::GameSessionOptions options;
        options.started = [this](Engine::Container& project) { heard_ = std::make_unique<Heard>(project); };
        Testing::GameSession& game = Open(options);
        EXPECT_TRUE(game.Opened());
        return game;
    }
    void Quit() {
        heard_.reset();
        Close();
    }
    Heard& heard() { return *heard_; }
    // The text of the plain tip showing now, or empty.
    static std::string TipShown() {
        for (auto* text : Engine::SceneManager::Current().FindObjectsOfType<Engine::Text>()) {
            if (!text->IsActiveAndEnabled()) continue;
            for (const Engine::GameObject* o = &text->GetGameObject(); o; o = o->GetParent()) {
                if (o->GetName() == "TipNormal") return text->GetText();
            }
        }
        return {};
    }
    static Lines History(ItemChat& chat) {
        Lines lines;
        for (const auto& m : chat.GetHistoryMessages()) lines.push_back(m->Preview());
        return lines;
    }
    static bool Lit(Testing::GameSession& game, std::int32_t dot) {
        return game.Resolve<BusinessLogic::RedDot::IRedDotNode>(dot).Get(kA, false);
    }
    void TearDown() override {
        heard_.reset();
        Testing::GameSessionTest::TearDown();
    }

private:
    std::unique_ptr<Heard> heard_;
};

TEST_F(MessengerEndToEndTest, TheFirstChatsOfTheSampleStory) {
    {
        Testing::GameSession& game = Run();
        ASSERT_TRUE(game.Inventory().HasItem(kA)) << "the login opened S1";
        auto* c1 = game.Inventory().GetItem<ItemChat>(kC1);
        ASSERT_NE(c1, nullptr);
        EXPECT_EQ(game.Inventory().GetItem<ItemContact>(kA)->OnGoingSession(), c1);

        // "在吗？" after three units (1.5 s), "周末一起去看展吗？" after nine (the longest delay, 2 s).
        game.Seconds(5);
        EXPECT_EQ(heard().Take(), (Lines{"在吗？", "background", "周末一起去看展吗？", "background", "reply 102001001"}));
        EXPECT_TRUE(Lit(game, 902001009));
        EXPECT_TRUE(Lit(game, 902001008));

        auto& unlocker = game.Resolve<BusinessLogic::Schedule::ScheduleUnlocker>();
        unlocker.TryToUnlock(game.Configs().GetConfig<Config::ScheduleConfig>(kS5));
        EXPECT_FALSE(game.Inventory().HasItem(kS5));
        EXPECT_EQ(unlocker.ContactSchedule().at(kA), (std::vector<std::int32_t>{kS5}));
        game.Request().Save();
    }
    Quit();
    {
        Testing::GameSession& game = Run();
        game.Frames(2);
        auto* c1 = game.Inventory().GetItem<ItemChat>(kC1);
        ASSERT_NE(c1, nullptr);
        EXPECT_EQ(History(*c1), (Lines{"在吗？", "周末一起去看展吗？"}));
        EXPECT_EQ(heard().Take(), (Lines{"reply 102001001"}));  // delivery resumed at the choice
        const std::int32_t coins = game.Inventory().ItemCount(kCoins);

        // The messenger, A's row, the choice's "好啊", each a tap.
        Testing::MessengerDriver messenger(game);
        ASSERT_TRUE(messenger.OpenMessenger());
        ASSERT_TRUE(messenger.TapRow(kA));
        ASSERT_TRUE(messenger.Choose("好啊", 2));
        game.Seconds(4);  // "太好了，周六见！" and the clue line, 2 s each
        auto* a = game.Inventory().GetItem<ItemContact>(kA);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::FavorToZMX), 10);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::Confidence), 50);
        EXPECT_TRUE(c1->HasFinished());
        const Lines c1Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。", "[ChatEndMessage]"};
        EXPECT_EQ(History(*c1), c1Lines);
        EXPECT_EQ(messenger.Shown(), c1Lines) << "the room shows what was said";
        EXPECT_EQ(heard().Take(), (Lines{"好啊", "太好了，周六见！", "展览在美术馆三楼。", "[ChatEndMessage]"}));
        EXPECT_TRUE(Lit(game, 902001012)) << "a clue to find, no no-more-processing signal yet";
        EXPECT_FALSE(game.Inventory().HasItem(kS5));

        auto& clues = game.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>();
        ASSERT_TRUE(BusinessLogic::Testing::FindClue(clues, kClue));
        EXPECT_FALSE(BusinessLogic::Testing::FindClue(clues, kClue));
        EXPECT_EQ(game.Inventory().ItemCount(kCoins), coins + 10);
        EXPECT_EQ(heard().Take(), (Lines{"no more processing 107001001"}));
        EXPECT_FALSE(Lit(game, 902001012));
        EXPECT_TRUE(game.Inventory().HasItem(kS5));  // unlocked from A's list
        ASSERT_TRUE(game.Inventory().HasItem(kC2));
        EXPECT_TRUE(game.Resolve<BusinessLogic::Schedule::ScheduleUnlocker>().ContactSchedule().at(kA).empty());

        // The new chat's delivery starts once the room is closed, in the background.
        ASSERT_TRUE(messenger.CloseRoom());
        game.Seconds(3);
        EXPECT_EQ(heard().Take(), (Lines{"展览很好看，谢谢你陪我。", "[ChatEndMessage]", "no more processing 107001002",
                                         "background"}));

        // The row again: the window holds the newest chat; a pull brings the one before.
        // The newbie gift pack S1's finish offers, claimed; the coins' pop-up came over the
        // messenger: its confirm button puts it away.
        {
            Installers::Testing::StoryPlayer story(game);
            ASSERT_TRUE(story.ClaimGiftPack());
            EXPECT_GE(story.CloseGainPopUps(), 1) << "the coins' pop-up";
        }
        ASSERT_TRUE(messenger.TapRow(kA));
        game.Seconds(1);
        EXPECT_EQ(messenger.Shown(), (Lines{"展览很好看，谢谢你陪我。", "[ChatEndMessage]"}));
        ASSERT_TRUE(messenger.Pull());
        EXPECT_EQ(TipShown(), "加载6条新消息");
        Lines both = c1Lines;
        both.insert(both.end(), {"展览很好看，谢谢你陪我。", "[ChatEndMessage]"});
        EXPECT_EQ(messenger.Shown(), both);
        EXPECT_FALSE(messenger.Pull()) << "nothing older";
        EXPECT_EQ(TipShown(), "") << "and no tip for it";
        EXPECT_EQ(messenger.Shown(), both);
        ASSERT_TRUE(messenger.CloseRoom());
        game.Request().Save();
    }
    Quit();
    Testing::GameSession& game = Run();
    auto* s1 = game.Inventory().GetItem<BusinessLogic::Schedule::ItemSchedule>(kS1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->ScheduleState(), Defined::ScheduleState::Finished);  // ended, clue found: repaired at load
}

}  // namespace
}  // namespace Brevant::Installers

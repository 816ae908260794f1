// Chats over the real request layer, inventory, signals, notifications, red dots, archive texts
// and the frame loop's routines (stepped): delays, the walk, background delivery, the history
// and its pages, clue packs, and the faults a saved chat or a removed item could cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/chat/ChatHistory.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/chat/ItemChat.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/ChatRoomDouble.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::VornChat::Chat {
namespace {

using Contact::ItemContact;
using Engine::LogLevel;
using Testing::RulesProject;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;
using Keys = Defined::BrevantNotifyKeys;

constexpr const char* kUser = "player_one";
// Expected strings such as "begin 102001001" and the node texts that carry a ContactConfig spell
// this id out, so changing it here means changing them too.
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kOther = 102001002;
constexpr std::int32_t kPlayer = 102003001;

// A say node of the contact: {"id": 1, "$type": "SayNode", "connections": [2], "statement": "…"}.
std::string Say(int id, const std::string& text, const std::string& next, const char* side = "Left") {
    // Every node text has to open with the same seven characters, brace to space, because
    // DefineChat reads the start node's number from position 7. The argument next goes in raw: an
    // empty string gives a node without connections, which ends the chat, and "3, 4" gives two
    // ways on.
    return R"({"id": )" + std::to_string(id) + R"(, "$type": "SayNode", "ActorType": ")" + side +
           R"(", "connections": [)" + next + R"(], "statement": ")" + text + R"("})";
}
std::string Choice(int id, const std::string& next, const std::string& options) {
    // Options and connections pair up by position: option 0 leads along the first id in next,
    // option 1 along the second. Both arguments are pasted in as raw JSON, so the caller writes
    // the commas.
    return R"({"id": )" + std::to_string(id) + R"(, "$type": "MultipleChoiceWithNode", "connections": [)" + next +
           R"(], "availableChoices": [)" + options + "]}";
}
std::string Finish(int id) { return R"({"id": )" + std::to_string(id) + R"(, "$type": "FinishNode"})"; }

// DefineChat only notes trees and chats down; Start turns them into records of a new run. SetUp
// has already started one run, so a test that defines chats in its body must call Start again
// before picking them. The notes outlast each run, so a second Start over a saved device sees the
// same chats.
class ChatTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Start(nullptr);
    }
    void TearDown() override {
        // The listener goes first: its destructor unsubscribes from the notification center that
        // belongs to the run.
        heard.reset();
        rules.reset();
        EngineTest::TearDown();
    }

    // A fresh run of the rules over the device's archive texts (none: a new archive).
    void Start(const TK::Testing::InMemoryArchive* device) {
        heard.reset();
        // Resetting before the assignment ends the old run before the new one is built; assigning
        // alone would construct the second run while the first still stood over the same prefs.
        rules.reset();
        rules = device ? std::make_unique<RulesProject>(prefs, device, std::vector<std::string>{kUser})
                       : std::make_unique<RulesProject>(prefs);
        // Trees and records have to be in place before the login below, because loading the
        // archive replays unfinished chats and needs their nodes, contacts and player.
        for (const auto& [name, text] : trees) {
            auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(text, name + ".json");
            ASSERT_TRUE(tree) << tree.GetError().Message();
            ASSERT_EQ(rules->dialogueTrees.Add(tree.Value()), "");
        }
        AddRecords();
        // Connected ahead of the login, so whatever the load itself tells the screens is heard as
        // well.
        heard = std::make_unique<Heard>(*rules);
        rules->LoginOnGameScene(kUser);
    }
    virtual void AddRecords() {
        Add<Cfg::ContactConfig>(kContact, "周明轩");
        Add<Cfg::ContactConfig>(kOther, "莉薇娅");
        Add<Cfg::PlayerConfig>(kPlayer, "我");
        Add<Cfg::CurrencyConfig>(108001002, "金币");
        // The UpdateProperty nodes of the tests change this property. Without the record there
        // would be no definition behind FavorToZMX for a chat to raise.
        auto* favor = Add<Cfg::ContactPropertyConfig>(102002002, "好感");
        favor->PropertyType = Defined::ContactPropertyType::FavorToZMX;
        favor->Uncapped = true;
        favor->PropertyValueCeiling = 100;
        // Id 0 stands for no contact and gives a null target. A special chat defined without an
        // instigator gets one this way, and the player then speaks its right-hand lines.
        auto contact = [this](std::int32_t id) { return id ? rules->configs.GetConfig<Cfg::ContactConfig>(id) : nullptr; };
        for (const auto& [id, chat] : chats) {
            // The thousands prefix picks the record type: 107003001 / 1000 = 107003 is anonymous,
            // 107002001 gives 107002 and is special, and any other id becomes a one-to-one chat. A
            // test that takes an id from the wrong range gets the wrong kind of chat.
            if (id / 1000 == 107003) {
                auto* anonymous = Add<Cfg::AnonymousChatConfig>(id, chat.tree);
                anonymous->Contact.SetTarget(contact(chat.contact));
                anonymous->Instigator.SetTarget(contact(chat.instigator));
                anonymous->Dialogue.Name = chat.tree;
                // Anonymous records stop here, so clues and commands given to DefineChat for such
                // an id are dropped.
                continue;
            }
            Cfg::ChatConfig* config = nullptr;
            if (id / 1000 == 107002) {
                auto* special = Add<Cfg::SpecialChatConfig>(id, chat.tree);
                special->Instigator.SetTarget(contact(chat.instigator));
                config = special;
            } else {
                config = Add<Cfg::ChatConfig>(id, chat.tree);
            }
            config->Contact.SetTarget(contact(chat.contact));
            config->Dialogue.Name = chat.tree;
            config->CommandsOnAllCluesFound = chat.commands;
            for (std::int64_t clue : chat.clues) {
                auto text = std::make_unique<Cfg::TextClue>();
                // The flag makes it a clue to be found; its Id is the key under which Clues()
                // later holds the found flag.
                text->IsClue = true;
                text->Id = clue;
                config->Clues.push_back(std::move(text));
            }
        }
    }
    // The run's configs own the record, and the returned pointer is for filling in the rest of the
    // fields after adding. It dies with the run, so it must not be kept across Start.
    template <class T>
    T* Add(std::int32_t id, std::string name = {}) {
        auto config = std::make_unique<T>();
        config->Id = id;
        config->Name = std::move(name);
        T* raw = config.get();
        rules->configs.AddConfig(std::move(config));
        return raw;
    }
    // A chat record over a tree of these nodes (start: the first).
    // Special (107002nnn) and anonymous (107003nnn) chats take the instigator too.
    void DefineChat(std::int32_t id, std::int32_t contact, const std::string& tree, const std::vector<std::string>& nodes,
                    std::vector<std::int64_t> clues = {}, std::int32_t instigator = 0) {
        // No nodes: the tree of an earlier definition.
        if (!nodes.empty()) {
            std::string list;
            for (const std::string& n : nodes) list += (list.empty() ? "" : ",") + n;
            // Cuts the id out of the first node's text. In {"id": 12, the number starts at
            // position 7 and the first comma is at 9, so two characters are taken, giving 12. A
            // node whose id is not its first field would break this.
            const std::string first = nodes.front().substr(7, nodes.front().find(',') - 7);
            trees.emplace_back(tree, R"({"name": ")" + tree + R"(", "$type": "BrevantDialogueTree", "start": )" +
                                         first + R"(, "nodes": [)" + list + "]}");
        }
        // The commands are left empty; a test that needs some sets them on chats.back() before
        // calling Start, which copies them into the record.
        chats.push_back({id, {contact, tree, std::move(clues), instigator, {}}});
    }

    TK::GameBase::IItemUpdater& Items() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    // Null when the chat is not owned or is of another kind. The pointer belongs to the current
    // run's inventory, so fetch it again after each Start.
    ItemChat* Chat(std::int32_t id) { return Items().GetItem<ItemChat>(id); }
    // Any kind of chat, added when not owned.
    ChatSessionBase* Session(std::int32_t id) {
        // Adding only when absent lets the same call fetch a chat that was loaded from an archive.
        // Pick, in contrast, adds on every call.
        if (!Items().HasItem(id)) Items().AddItem(id, 1);
        return Items().GetItem<ChatSessionBase>(id);
    }
    ItemContact* ContactItem(std::int32_t id = kContact) { return Items().GetItem<ItemContact>(id); }
    ItemChat* Pick(std::int32_t id) {
        Items().AddItem(id, 1);
        return Chat(id);
    }
    RedDot::IRedDotNode& Dot(std::int32_t id) { return rules->Resolve<RedDot::IRedDotNode>(id); }
    Storage::IKeyValueMap<std::int64_t, bool>& Clues() {
        return rules->Resolve<Storage::IKeyValueMap<std::int64_t, bool>>();
    }
    // The texts of a chat's history ("[ChatEndMessage]" for the end mark).
    Lines History(ChatSessionBase& chat) {
        Lines lines;
        // Asking has an effect: a finished chat builds its history on this call. A check that the
        // history is still unbuilt must use HistoryMessages() and come before it.
        for (const auto& m : chat.GetHistoryMessages()) lines.push_back(m->Preview());
        return lines;
    }
    void Save(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        // The text is copied out of the run's own archive, so the device stays usable after Start
        // has destroyed that run.
        device.SetText(kUser, rules->archive.Text(kUser));
    }
    // Steps the frame loop for `seconds` of game time in quarter seconds.
    void Seconds(double seconds) {
        // Lengths that are not whole quarters are rounded up: 0.6 steps at 0, 0.25 and 0.5, three
        // frames or 0.75 s. The small tolerance keeps a rounding error in the sum from adding a
        // frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) Frame(0.25);
    }

    // What the chats tell the screens, in order.
    struct Heard {
        // Notifications and signals append to the same list, so a comparison checks their order
        // against each other and not only their presence.
        Lines lines;
        TK::Notification::NotificationCenter& center;
        std::vector<Engine::SignalConnection> connections;
        explicit Heard(RulesProject& r) : center(r.notifications) {
            for (std::int32_t key : {Keys::EvtOnNewChatMessageArrived, Keys::EvtOnBackgroundMessageArrived,
                                     Keys::EvtOnNeedToReply, Keys::EvtOnBeginChatWithPlayer,
                                     Keys::EvtOnContactPropertyChangedTip})
                center.Subscribe(key, this, &Heard::OnNotice, TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
            auto& bus = r.Resolve<Engine::SignalBus>();
            connections.push_back(bus.Connect<Signals::OnChatNoMoreProcessingRequiredSignal>(
                [this](const Signals::OnChatNoMoreProcessingRequiredSignal& s) {
                    lines.push_back("no more processing " + std::to_string(s.ItemChat->ItemId()));
                }));
            connections.push_back(bus.Connect<Signals::OnNewSpecialChatMessageArrivedSignal>(
                [this](const Signals::OnNewSpecialChatMessageArrivedSignal& s) {
                    lines.push_back("special " + s.ChatMessage->Preview());
                }));
            connections.push_back(bus.Connect<Signals::OnSpecialChatNoMoreProcessingRequiredSignal>(
                [this](const Signals::OnSpecialChatNoMoreProcessingRequiredSignal& s) {
                    lines.push_back("special no more processing " + std::to_string(s.ItemSpecialChat->ItemId()));
                }));
            connections.push_back(bus.Connect<Signals::OnNewAnonymousChatMessageArrivedSignal>(
                [this](const Signals::OnNewAnonymousChatMessageArrivedSignal& s) {
                    lines.push_back("anonymous " + s.ChatMessage->Preview());
                }));
            connections.push_back(bus.Connect<Signals::OnAnonymousChatPickedSignal>(
                [this](const Signals::OnAnonymousChatPickedSignal& s) {
                    lines.push_back("anonymous picked " + std::to_string(s.ItemAnonymousChat->ItemId()));
                }));
        }
        ~Heard() {
            // Keep this list equal to the one in the constructor. A key missing here would leave
            // the center with a subscription to a destroyed listener.
            for (std::int32_t key : {Keys::EvtOnNewChatMessageArrived, Keys::EvtOnBackgroundMessageArrived,
                                     Keys::EvtOnNeedToReply, Keys::EvtOnBeginChatWithPlayer,
                                     Keys::EvtOnContactPropertyChangedTip})
                center.Unsubscribe(key, this, &Heard::OnNotice);
        }
        void OnNotice(const TK::Notification::Notification& n) {
            if (n.Key == Keys::EvtOnNewChatMessageArrived) {
                auto* m = n.Data.As<ChatMessage>();
                // A question mark records a payload of another type, so a wrong payload shows up
                // as a failed comparison instead of a null access.
                lines.push_back("message " + (m ? m->Preview() : std::string("?")));
            } else if (n.Key == Keys::EvtOnBackgroundMessageArrived) {
                lines.push_back("background");
            } else if (n.Key == Keys::EvtOnContactPropertyChangedTip) {
                using Tip = TK::GameBase::Params<const Cfg::ContactConfig*, Defined::ContactPropertyType, std::int32_t>;
                // As finds the payload only under its exact type, so this alias has to match what
                // the sender packs, parameter by parameter.
                const Tip* tip = n.Data.As<Tip>();
                lines.push_back(tip ? "tip " + std::to_string(tip->Param1 ? tip->Param1->Id : 0) + " " +
                                          std::to_string(static_cast<int>(tip->Param2)) + " " + std::to_string(tip->Param3)
                                    : std::string("tip ?"));
            } else if (n.Key == Keys::EvtOnNeedToReply) {
                lines.push_back("reply " + std::to_string(n.IntValue()));
            } else {
                // The last branch takes whatever key is left, which is only the begin notice at
                // present. A key added to the subscriptions needs its own branch above, or it will
                // be listed as a begin.
                lines.push_back("begin " + std::to_string(n.IntValue()));
            }
        }
        // Hands over the lines and empties the list, so each expectation covers only what came
        // since the previous Take. Calling it without using the result discards earlier noise.
        Lines Take() { return std::exchange(lines, {}); }
    };

    struct ChatRecord {
        std::int32_t contact;
        std::string tree;
        std::vector<std::int64_t> clues;
        std::int32_t instigator;
        std::vector<Condition::UnionCommandConfig> commands;
    };
    std::vector<std::pair<std::string, std::string>> trees;
    std::vector<std::pair<std::int32_t, ChatRecord>> chats;
    // Declared ahead of the run and the listener, and therefore destroyed after them: each run is
    // built over these prefs.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    std::unique_ptr<Heard> heard;
};

TEST_F(ChatTest, NodeDelaysFollowTheTextLengthWithinTheirBounds) {
    DefineChat(107001001, kContact, "delays",
               {Say(1, "", "2"), Say(2, "一", "3"), Say(3, "一二三", "4"), Say(4, "一二三四", "5"),
                Say(5, "一二三四五六七八九十", "6"),
                R"({"id": 6, "$type": "ShowImage", "ImageRef": "p", "connections": [7]})",
                R"({"id": 7, "$type": "ActionTextClue", "TextClue": {"Text": "一二三"}, "connections": [8]})", Finish(8)});
    Start(nullptr);
    auto& calculator = rules->Resolve<NodeDelayCalculator>();
    auto tree = rules->dialogueTrees.Find("delays");
    // Half a second per character, held between 0.2 and 2 seconds: one character gives 0.5, three
    // give 1.5, four reach 2 and ten stay there. The empty line and the finish take the lower
    // bound, the image the upper, and a text clue counts its own text.
    const std::vector<std::pair<int, float>> expected = {{1, 0.2f}, {2, 0.5f}, {3, 1.5f}, {4, 2.f},
                                                         {5, 2.f},  {6, 2.f},  {7, 1.5f}, {8, 0.2f}};
    for (const auto& [id, seconds] : expected) EXPECT_FLOAT_EQ(calculator.CalculateDelay(tree->NodeById(id)), seconds) << id;
    // A null node is valid input and gets the shortest delay.
    EXPECT_FLOAT_EQ(calculator.CalculateDelay(nullptr), 0.2f);
}

// start → say A → choice C (two ways) → say B1 or say B2 → finish.
class ChatWalkTest : public ChatTest {
protected:
    void SetUp() override {
        // Defined before the base SetUp, so the run started there already has the chat and tests
        // of this fixture can pick it at once.
        DefineChat(107001001, kContact, "walk",
                   {Say(1, "A", "2"), Choice(2, "3, 4", R"({"statement": "一"}, {"statement": "二"})"),
                    Say(3, "B1", "5"), Say(4, "B2", "5"), Finish(5)});
        ChatTest::SetUp();
    }
};

// Each case plays the chat live, then saves, loads and compares again, because the history comes
// from two paths: messages appended on delivery, and a replay from the start node steered by the
// stored options. Both must agree, also for options out of range.
TEST_F(ChatWalkTest, TheStoredOptionPicksTheWayLiveAndInTheReplay) {
    struct Case {
        int option;
        Lines history;
    };
    const Case cases[] = {
        {1, {"A", "二", "B2", "[ChatEndMessage]"}},
        {0, {"A", "一", "B1", "[ChatEndMessage]"}},
        {-1, {"A", "一", "B1", "[ChatEndMessage]"}},  // out of range: the first connection, the first text
        {5, {"A", "二", "B1", "[ChatEndMessage]"}},   // the text clamps to the last option, the way falls back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Start(nullptr);
        ItemChat* chat = Pick(107001001);
        ASSERT_NE(chat, nullptr);
        ContactItem()->OnPlayerEnterChatRoom();  // the room drives it
        chat->OnMessageSentToPlayer(1);
        EXPECT_EQ(chat->CurrentMessageId(), 2);
        chat->OnMessageSentToContact(2, c.option);
        // The choice has moved the position to node 3 or 4, so the current id is sent, not a fixed
        // one. Its only connection leads to the finish node, which ends the chat within this call.
        chat->OnMessageSentToPlayer(chat->CurrentMessageId());
        EXPECT_TRUE(chat->HasFinished());
        // The option is stored as given, not clamped: 5 stays 5. The replay depends on that, since
        // the text and the way treat an out-of-range value differently.
        EXPECT_EQ(chat->Options().at(2), c.option);
        EXPECT_EQ(History(*chat), c.history);
        EXPECT_EQ(ContactItem()->LatestMessagePreview(), c.history[2]);  // the end mark is no preview

        TK::Testing::InMemoryArchive device;
        Save(device);
        // From here chat points into the destroyed run, which is why the chat is fetched again
        // below.
        Start(&device);
        // A finished chat builds its history only when asked.
        EXPECT_TRUE(Chat(107001001)->HistoryMessages().empty());
        EXPECT_EQ(History(*Chat(107001001)), c.history);
        EXPECT_EQ(Chat(107001001)->HistoryMessages().size(), c.history.size());
    }
}

TEST_F(ChatWalkTest, BackgroundDeliveryWaitsEachDelayAndStopsAtTheChoice) {
    ItemChat* chat = Pick(107001001);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(heard->Take(), (Lines{"begin 102001001"}));
    Seconds(0.25);
    EXPECT_EQ(heard->Take(), Lines{});
    Seconds(0.25);  // "A": one unit, half a second
    // One delivery, three notices: the session announces the line, the messenger then reports it,
    // and as node 2 is a choice the request for a reply follows in the same frame.
    EXPECT_EQ(heard->Take(), (Lines{"message A", "background", "reply 102001001"}));
    EXPECT_TRUE(Dot(902001009).Get(kContact, false));
    EXPECT_TRUE(Dot(902001008).Get(kContact, false));
    EXPECT_EQ(chat->CurrentMessageId(), 2);
    EXPECT_NE(chat->GetLatestMessageTimestamp(), 0);
    Seconds(5);
    EXPECT_EQ(heard->Take(), Lines{});  // waits for the player
}

TEST_F(ChatWalkTest, OpeningTheRoomDuringADelayLeavesTheMessageToTheRoom) {
    ItemChat* chat = Pick(107001001);
    // Half of A's delay has passed in the background when the room opens. If that delivery kept
    // running, A would arrive a quarter second later together with a background notice.
    Seconds(0.25);
    Testing::ChatRoomDouble room(rules->container);
    ASSERT_TRUE(room.Enter(kContact));
    EXPECT_TRUE(chat->HasChecked());
    Seconds(0.5);
    // The room delivered "A" after its own delay, with the contact typing meanwhile.
    EXPECT_EQ(room.log, (Lines{"Inputting", "Idle", "sent 1"}));
    // The missing background entry shows that the room, not the messenger, delivered A.
    EXPECT_EQ(heard->Take(), (Lines{"begin 102001001", "message A"}));
    ASSERT_TRUE(room.ChoiceWaiting());
    // Lit by hand, as the room delivered A and no background messenger lit it; the check after the
    // choice then shows that choosing puts it out.
    Dot(902001008).Set(kContact, true);
    ASSERT_TRUE(room.Choose("二"));
    EXPECT_FALSE(Dot(902001008).Get(kContact, false));
    Seconds(0.25);
    room.Leave();  // during B2's delay: the background delivers it
    EXPECT_EQ(ContactItem()->ChatState(), Contact::ContactChatState::Idle);
    Seconds(1);
    // B2 walks on to the finish before the messenger tells of it.
    EXPECT_EQ(heard->Take(), (Lines{"message 二", "message B2", "message [ChatEndMessage]",
                                    "no more processing 107001001", "background"}));
    EXPECT_EQ(History(*chat), (Lines{"A", "二", "B2", "[ChatEndMessage]"}));
}

TEST_F(ChatWalkTest, ARemovedChatDeliversNothingAndItsMessagesAreDisposed) {
    ItemChat* chat = Pick(107001001);
    chat->OnMessageSentToPlayer(1);  // "A", as a room would
    // Created before the removal so that its page shares ownership of the message and can still be
    // inspected afterwards.
    auto history = rules->Resolve<ChatHistory::Factory>().Create(kContact);
    ChatHistory::Messages page;
    history->GetMore(0, 1, page);
    ASSERT_EQ(page.size(), 1u);
    rules->Request().RemoveItem(107001001);
    // Throws away what was told up to and including the removal, so the next check covers only the
    // time after it.
    heard->Take();
    Seconds(3);
    EXPECT_EQ(heard->Take(), Lines{});
    // Shared ownership keeps the object alive, but the removed chat blanks its contents. Code that
    // holds a page must expect empty texts and null speakers and owners.
    const auto* text = dynamic_cast<ChatTextMessage*>(page[0].get());
    ASSERT_NE(text, nullptr);  // the history's message outlives its chat, disposed
    EXPECT_EQ(text->Text, "");
    EXPECT_EQ(text->Speaker, nullptr);
    EXPECT_EQ(text->Owner, nullptr);
    // The contact no longer finds it.
    EXPECT_EQ(ContactItem()->LatestChatSession(), nullptr);
    EXPECT_FALSE(ContactItem()->HasAnyOngoingChatSession());
}

TEST_F(ChatWalkTest, ASavedPositionOffTheTreeChangesNothingAndTheMessengerWarns) {
    Pick(107001001);
    TK::Testing::InMemoryArchive device;
    Save(device);
    std::string text = device.Text(kUser);
    const std::string saved = R"("currentNodeId":1)";
    const auto at = text.find(saved);
    // The replacement relies on the archive being written without a space after the colon; should
    // the format change, this stops the test and prints the text.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, saved.size(), R"("currentNodeId":77)");
    device.SetText(kUser, text);
    Start(&device);
    ItemChat* chat = Chat(107001001);
    ASSERT_NE(chat, nullptr);
    std::size_t warnings = 0;
    for (const auto& line : log_.Lines())
        warnings += line.message.find("[ChatMessenger]Warning: Failed to find node with id=77 in [walk]") != std::string::npos;
    // The count is exact, so a messenger that tries the saved node more often or less often than
    // now fails here.
    EXPECT_EQ(warnings, 2u);
    chat->OnMessageSentToPlayer(77);
    chat->OnMessageDead(77);
    EXPECT_EQ(chat->CurrentMessageId(), 77);
    // Only -1 means finished. 77 is therefore an unfinished position, and the contact goes on
    // reporting this chat as its ongoing one.
    EXPECT_EQ(ContactItem()->OnGoingSession(), chat);
}

TEST_F(ChatTest, AChatAddedAloneBringsItsContactAndAMissingContactIsSkipped) {
    DefineChat(107001001, kContact, "one", {Say(1, "你好", "2"), Finish(2)});
    DefineChat(107001002, kOther, "wait", {Say(1, "等", "2"), Choice(2, "3", R"({"statement": "好"})"), Finish(3)});
    Start(nullptr);
    ItemChat* chat = Pick(107001001);
    ASSERT_NE(ContactItem(), nullptr);  // got-or-added at pick
    EXPECT_EQ(ContactItem()->OnGoingSession(), chat);
    rules->Request().RemoveItem(kContact);
    // Two characters wait one second, so these four frames are just enough to deliver the line.
    Seconds(1);  // delivered with its contact gone: an error, no preview, the walk goes on
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[ItemChat]107001001: the contact 102001001 is not owned"));
    EXPECT_TRUE(chat->HasFinished());
    EXPECT_EQ(History(*chat), (Lines{"你好", "[ChatEndMessage]"}));

    // An unfinished chat saved without its contact: the load logs it and rebuilds the rest.
    Pick(107001002);
    // The single character takes half a second; the chat then rests at the choice, which is the
    // unfinished state the save needs.
    Seconds(1);
    ASSERT_EQ(Chat(107001002)->CurrentMessageId(), 2);
    rules->Request().RemoveItem(kOther);
    TK::Testing::InMemoryArchive device;
    Save(device);
    // The errors of the first run must not satisfy the check below; only what the load logs should
    // count.
    log_.Clear();
    Start(&device);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[ItemChat]107001002: the contact 102001002 is not owned"));
    ASSERT_NE(Chat(107001002), nullptr);
    // The replay stops before the saved node: the choice at 2 is still waiting and has produced no
    // message.
    EXPECT_EQ(History(*Chat(107001002)), (Lines{"等"}));
    // Loading does not bring the contact back, in contrast to picking the chat.
    EXPECT_EQ(ContactItem(kOther), nullptr);
    Seconds(1);
    Chat(107001002)->OnMessageSentToContact(2, 0);
    EXPECT_TRUE(Chat(107001002)->HasFinished());
}

TEST_F(ChatTest, EachNodeKindMakesItsMessageAndTheLoadBuildsTheSame) {
    DefineChat(107001001, kContact, "kinds",
               {Say(1, "左", "2"), Say(2, "右", "3", "Right"),
                R"({"id": 3, "$type": "ActionTextClue", "TextClue": {"Text": "明"}, "connections": [4]})",
                R"({"id": 4, "$type": "ActionTextClue", "TextClue": {"IsClue": true, "Id": 21, "Text": "暗"}, "connections": [5]})",
                R"({"id": 5, "$type": "ShowImage", "ImageRef": "p", "connections": [6]})",
                R"({"id": 6, "$type": "ActionImageClue", "ImageClue": {"ImageRef": "q"}, "connections": [7]})",
                R"({"id": 7, "$type": "ActionImageClue", "ActorType": "Right", "ImageClue": {"IsClue": true, "Id": 22, "ImageRef": "r"}, "connections": [8]})",
                Say(8, "完", "")});
    struct Case {
        const char* kind;
        std::int32_t speaker;
        const char* preview;
        const char* text;  // the start of ToString
    };
    // The full text of the end mark, which has a speaker and an owner but no content. It is
    // compared whole, while the other messages are matched by their beginning.
    const std::string contact = "[ChatMessage Speaker=[102001001/周明轩], Owner=[102001001/周明轩]]";
    const Case cases[] = {
        {"text", kContact, "左", "[ChatMessage Speaker=[102001001/"},
        {"text", kPlayer, "右", "[ChatMessage Speaker=[102003001/"},
        {"text", kContact, "明", "[ChatMessage"},  // not marked as a clue: a plain line
        {"text clue", kContact, "暗", "[ChatMessage"},
        {"image", kContact, "[图片]", "[ChatImageMessage ImageRef=p [ChatMessage"},
        {"image", kContact, "[图片]", "[ChatImageMessage ImageRef=q [ChatMessage"},
        {"image clue", kPlayer, "[图片]", "[ChatImageMessag Pic=[[ClueBase Id=22|"},
        {"text", kContact, "完", "[ChatMessage"},
        {"end", kContact, "[ChatEndMessage]", "[ChatMessage Speaker=[102001001/"},
    };
    // The first matching cast wins, so if one message type came to derive from another, the
    // derived one would have to be tested earlier.
    auto kind = [](const ChatMessage& m) -> std::string {
        if (dynamic_cast<const ChatTextMessage*>(&m)) return "text";
        if (dynamic_cast<const ChatTextClueMessage*>(&m)) return "text clue";
        if (dynamic_cast<const ChatImageMessage*>(&m)) return "image";
        if (dynamic_cast<const ChatImageClueMessage*>(&m)) return "image clue";
        if (dynamic_cast<const ChatEndMessage*>(&m)) return "end";
        return "?";
    };
    // Run once on the live history and once on the loaded one, so both ways of building messages
    // are held to the same table. Nine entries for eight nodes: the last node has no connection,
    // so the end mark follows it.
    auto check = [&](ChatSessionBase& chat) {
        const auto& messages = chat.GetHistoryMessages();
        ASSERT_EQ(messages.size(), std::size(cases));
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // The nodes are numbered from 1 in walking order, so the trace names the node that
            // made the message.
            SCOPED_TRACE(i + 1);
            const ChatMessage& m = *messages[i];
            EXPECT_EQ(kind(m), cases[i].kind);
            EXPECT_EQ(m.Speaker ? m.Speaker->Id : 0, cases[i].speaker);
            EXPECT_EQ(m.Owner ? m.Owner->Id : 0, kContact);
            EXPECT_EQ(m.Preview(), cases[i].preview);
            // A search from the end limited to position 0 succeeds only for a prefix, so this
            // checks how the text starts.
            EXPECT_EQ(m.ToString().rfind(cases[i].text, 0), 0u) << m.ToString();
        }
        EXPECT_EQ(messages.back()->ToString(), contact);
    };
    Start(nullptr);
    ItemChat* chat = Pick(107001001);
    ContactItem()->OnPlayerEnterChatRoom();
    // The right-hand nodes 2 and 7 go through the same call as the rest, and the player is still
    // their speaker: the side comes from the node, not from the method that delivers it.
    for (int id = 1; id <= 8; ++id) chat->OnMessageSentToPlayer(id);
    ASSERT_TRUE(chat->HasFinished());
    check(*chat);
    TK::Testing::InMemoryArchive device;
    Save(device);
    Start(&device);
    check(*Chat(107001001));  // a finished chat's history, replayed when asked
}

TEST_F(ChatTest, TheReplayOfALoopStopsWithAWarning) {
    // 1 → 2 (choice: back to 1, or on to 3) → 3; saved at 9, a node off the played path.
    DefineChat(107001001, kContact, "loop",
               {Say(1, "上", "2"), Choice(2, "1, 3", R"({"statement": "再来"}, {"statement": "走"})"), Say(3, "下", "4"),
                Say(9, "外", "4"), Finish(4)});
    Start(nullptr);
    Pick(107001001);
    TK::Testing::InMemoryArchive device;
    Save(device);
    std::string text = device.Text(kUser);
    const std::string saved = R"("currentNodeId":1)";
    // Position 9 exists in the tree but no connection leads to it, so the replay never meets its
    // stopping point and only the check for repeated nodes can end it.
    text.replace(text.find(saved), saved.size(), R"("currentNodeId":9)");
    device.SetText(kUser, text);
    Start(&device);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "came back to node 1"));
    // No option is stored, so the choice at 2 shows its first text and follows its first
    // connection, back to node 1. That node was already visited, and the replay stops with these
    // two lines.
    EXPECT_EQ(History(*Chat(107001001)), (Lines{"上", "再来"}));
}

TEST_F(ChatTest, PagesOfAHistoryAreWholeChatsNewestFirst) {
    std::vector<std::string> x, y;
    for (int i = 1; i <= 5; ++i) x.push_back(Say(i, "x" + std::to_string(i), std::to_string(i + 1)));
    x.push_back(Finish(6));
    for (int i = 1; i <= 8; ++i) y.push_back(Say(i, "y" + std::to_string(i), std::to_string(i + 1)));
    y.push_back(Say(9, "y9", ""));
    DefineChat(107001001, kContact, "x", x);
    DefineChat(107001002, kContact, "y", y);
    DefineChat(107001003, kOther, "z", {Say(1, "z1", "")});
    Start(nullptr);
    Pick(107001001);
    // No line waits longer than two seconds, so ten seconds cover all five.
    Seconds(10);  // X delivers its five lines, then ends (the end mark makes six)
    // Puts a minute between the last message of X and the first of Y, so that their timestamps
    // cannot tie and Y is clearly the newer chat.
    rules->clock.Advance(Engine::TimeSpan::FromSeconds(60));
    ItemChat* newest = Pick(107001002);
    // With the player in the room the background leaves Y alone, and the loop below alone decides
    // how far it gets.
    ContactItem()->OnPlayerEnterChatRoom();
    for (int i = 1; i <= 8; ++i) newest->OnMessageSentToPlayer(i);  // Y: eight lines, unfinished
    Pick(107001003);

    Testing::MessageWindowDouble window(rules->Resolve<ChatHistory::Factory>(), kContact);
    window.Show();
    EXPECT_EQ(window.Texts(), (Lines{"y1", "y2", "y3", "y4", "y5", "y6", "y7", "y8"}));
    // Pulling puts the older chat in front as a whole, all six messages at once; no page ever
    // splits a chat. The next pull finds nothing further.
    ASSERT_TRUE(window.Pull());
    EXPECT_EQ(window.Texts(), (Lines{"x1", "x2", "x3", "x4", "x5", "[ChatEndMessage]", "y1", "y2", "y3", "y4", "y5",
                                     "y6", "y7", "y8"}));
    EXPECT_FALSE(window.Pull());

    auto history = rules->Resolve<ChatHistory::Factory>().Create(kContact);
    ChatHistory::Messages last;
    history->GetHistoryMessages(10, last);
    ASSERT_EQ(last.size(), 10u);
    // This call counts messages, not chats, and may cut into one. X has six and Y eight; the last
    // ten of fourteen begin at the fifth of X, followed by its end mark and then y1.
    EXPECT_EQ(last[0]->Preview(), "x5");
    EXPECT_EQ(last[2]->Preview(), "y1");
    // A new line of this contact goes to the front of the newest chat; another contact's does not.
    Chat(107001003)->OnMessageSentToPlayer(1);
    newest->OnMessageSentToPlayer(9);
    ASSERT_EQ(history->CachedMessages().front().size(), 10u);  // y9 and Y's end mark
    // Within a cached chat the newest message comes first: y9 has no connection, so its delivery
    // also ends Y, the end mark takes position 0 and y9 follows at 1.
    EXPECT_EQ(history->CachedMessages().front()[1]->Preview(), "y9");
}

TEST_F(ChatTest, CluePacksCountFlagsAndDropTheirSubscriptionsWithTheirChat) {
    DefineChat(107001001, kContact, "clues", {Say(1, "看", "2"), Finish(2)}, {11, 12, 13});
    Start(nullptr);
    ItemChat* chat = Pick(107001001);
    Clue::CluePack* pack = chat->GetCluePack();
    ASSERT_NE(pack, nullptr);
    std::vector<std::string> calls;
    pack->Subscribe([&] { calls.push_back("continue"); }, [&] { calls.push_back("all"); });
    Clues().Set(12, true);
    EXPECT_EQ(pack->Current(), 1);
    // Clues 11 and 13 are both locked at this point, and the expected answer is the one defined
    // first.
    EXPECT_EQ(pack->GetRandomLockedClue()->Id, 11);
    Clues().Set(11, true);
    EXPECT_EQ(pack->GetRandomLockedClue()->Id, 13);
    Clues().Set(13, true);
    Clues().Set(13, false);
    // Flag by flag: 12 and 11 each report progress, 13 completes the set and reports only "all",
    // and taking 13 back reports progress again. A pack can thus leave the complete state and
    // reach it a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"continue", "continue", "all", "continue"}));
    EXPECT_EQ(pack->ToString(), "[CluePack]Total = 3, Progress = 2");
    // Found while unfinished: the no-more-processing signal comes, but the chat still needs
    // processing until it ends.
    heard->Take();
    Clues().Set(13, true);
    EXPECT_EQ(heard->Take(), (Lines{"no more processing 107001001"}));
    EXPECT_TRUE(chat->AnyProcessingRequired());
    rules->Request().RemoveItem(107001001);
    Clues().Set(13, true);  // no callback into the removed chat's pack
    EXPECT_EQ(heard->Take(), Lines{});

    auto empty = rules->Resolve<Clue::CluePack::Factory>().Create("", "", {});
    // A pack without clues counts as complete from the start, and asking it for a locked clue
    // gives null.
    EXPECT_TRUE(empty->AllFound());
    EXPECT_EQ(empty->Total(), 0);
    EXPECT_EQ(empty->GetRandomLockedClue(), nullptr);
}

// ---- special and anonymous chats ------------------------------------------------------------

using AnonymousChat::ItemAnonymousChat;
using SpecialChat::ItemSpecialChat;
// The prefixes matter: AddRecords derives the record type from them, so tests may count up from
// these ids but not leave their thousand.
constexpr std::int32_t kSpecial = 107002001;
constexpr std::int32_t kAnonymous = 107003001;

TEST_F(ChatTest, ASpecialChatPlaysOnlyInItsRoomAndTellsBySignals) {
    DefineChat(kSpecial, kOther, "night",
               {Say(1, "还没睡？", "2"), Choice(2, "3, 4", R"({"statement": "嗯"}, {"statement": "睡了"})"),
                Say(3, "陪我聊聊", "5"), Say(4, "晚安", "5"), Finish(5)});
    Start(nullptr);
    ChatSessionBase* chat = Session(kSpecial);
    ASSERT_NE(dynamic_cast<ItemSpecialChat*>(chat), nullptr);
    ASSERT_NE(ContactItem(kOther), nullptr);  // got-or-added at pick
    EXPECT_EQ(ContactItem(kOther)->LatestChatSession(), nullptr);
    // Zero means that no message has been recorded yet.
    EXPECT_EQ(chat->GetLatestMessageTimestamp(), 0);
    Seconds(5);
    EXPECT_EQ(heard->Take(), Lines{});  // no background delivery

    Testing::ChatRoomDouble room(rules->container);
    ASSERT_TRUE(room.EnterChat(kSpecial));
    // Four characters wait two seconds, so one second leaves the line halfway through its delay.
    Seconds(1);
    room.Leave();  // during the first line's delay: it stays undelivered
    Seconds(5);
    EXPECT_EQ(chat->CurrentMessageId(), 1);
    EXPECT_EQ(heard->Take(), Lines{});
    ASSERT_TRUE(room.EnterChat(kSpecial));
    // The full two seconds are needed again, because leaving the room threw away the second
    // already waited.
    Seconds(2);
    EXPECT_EQ(heard->Take(), (Lines{"special 还没睡？"}));
    Dot(902001008).Set(kOther, true);
    ASSERT_TRUE(room.Choose("嗯"));
    EXPECT_FALSE(Dot(902001008).Get(kOther, false));  // the special room clears it
    Seconds(2);
    EXPECT_EQ(heard->Take(), (Lines{"special 嗯", "special 陪我聊聊", "special [ChatEndMessage]",
                                    "special no more processing 107002001"}));
    EXPECT_EQ(room.shown, (Lines{"还没睡？", "嗯", "陪我聊聊", "[ChatEndMessage]"}));
    EXPECT_EQ(std::count(room.log.begin(), room.log.end(), std::string("no clue to find")), 1);
    EXPECT_EQ(ContactItem(kOther)->LatestMessagePreview(), "");
    EXPECT_EQ(ContactItem(kOther)->LatestChatSession(), nullptr);
    EXPECT_NE(chat->GetLatestMessageTimestamp(), 0);
    EXPECT_FALSE(chat->AnyProcessingRequired());
    room.Leave();

    TK::Testing::InMemoryArchive device;
    Save(device);
    Start(&device);
    ASSERT_NE(Items().GetItem<ItemSpecialChat>(kSpecial), nullptr);
    EXPECT_EQ(History(*Session(kSpecial)), (Lines{"还没睡？", "嗯", "陪我聊聊", "[ChatEndMessage]"}));
    Testing::ChatRoomDouble again(rules->container);
    ASSERT_TRUE(again.EnterChat(kSpecial));  // finished: the whole history and the clue check only
    EXPECT_EQ(again.shown.size(), 4u);
    EXPECT_EQ(again.log, (Lines{"no clue to find"}));
}

// What the special chat's messenger would do if something started it: every node but a choice
// after its delay (an action too, which the room would have applied), no red dot, and at the
// choice only the session is told.
TEST_F(ChatTest, TheSpecialChatsMessengerWalksPastActionsAndLightsNothing) {
    DefineChat(kSpecial, kOther, "driven",
               {Say(1, "一", "2"),
                R"({"id": 2, "$type": "UpdateProperty", "connections": [3], "ContactConfig": 102001002,
                    "PropertyType": "FavorToZMX", "Num": 10})",
                Say(3, "二三", "4"), Choice(4, "5", R"({"statement": "好"})"), Finish(5)});
    Start(nullptr);
    ChatSessionBase* chat = Session(kSpecial);
    ASSERT_NE(chat, nullptr);
    // Built by hand from the container, since neither picking the chat nor entering its room
    // starts a background messenger for it.
    auto messenger = rules->container.Instantiate<SpecialChat::SpecialChatMessenger>();
    messenger->Begin(*chat);
    Seconds(0.5);  // one unit: half a second
    EXPECT_EQ(heard->Take(), (Lines{"special 一", "background"}));
    // The shortest delay is 0.2 s, so a single quarter-second frame is enough.
    Seconds(0.25);  // the action waits the shortest delay and makes no message
    EXPECT_EQ(heard->Take(), (Lines{"background"}));
    EXPECT_EQ(chat->CurrentMessageId(), 3);
    Seconds(1.5);
    // The chat is now at its choice, yet no reply notice follows the line, unlike with the
    // messenger of the one-to-one chat.
    EXPECT_EQ(heard->Take(), (Lines{"special 二三", "background"}));
    EXPECT_EQ(chat->CurrentMessageId(), 4);
    EXPECT_FALSE(messenger->IsRunning());
    EXPECT_FALSE(Dot(902001009).Get(kOther, false));
    EXPECT_FALSE(Dot(902001008).Get(kOther, false));
    EXPECT_NE(chat->GetLatestMessageTimestamp(), 0);
}

TEST_F(ChatTest, TheInstigatorSpeaksTheRightHandLinesAndTheChoicesTheTargetTheRest) {
    const std::vector<std::string> nodes = {Say(1, "右", "2", "Right"), Choice(2, "3", R"({"statement": "选"})"),
                                            Say(3, "左", "4"), Finish(4)};
    DefineChat(kSpecial, kOther, "sides", nodes);
    // The empty node list reuses the tree defined just above; passing the nodes again would add a
    // second tree under the same name.
    DefineChat(kSpecial + 1, kOther, "sides", {}, {}, kContact);
    DefineChat(kAnonymous, kContact, "sides", {}, {}, kOther);
    Start(nullptr);
    struct Case {
        std::int32_t chat;
        std::int32_t right, choice, left, end;
    };
    // Expected speakers per chat kind. The first chat names no instigator, so the player fills
    // that role; the other two name a contact, who then also speaks the choice. The end mark
    // belongs to the target in all three.
    const Case cases[] = {
        {kSpecial, kPlayer, kPlayer, kOther, kOther},
        {kSpecial + 1, kContact, kContact, kOther, kOther},
        {kAnonymous, kOther, kOther, kContact, kContact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chat);
        ChatSessionBase* chat = Session(c.chat);
        ASSERT_NE(chat, nullptr);
        if (c.right != kPlayer) {
            ASSERT_NE(chat->ChatInstigator(), nullptr);  // got-or-added at pick
            EXPECT_EQ(chat->ChatInstigator()->ItemId(), c.right);
        }
        // The overload without an option serves a plain right-hand line; only the choice that
        // follows passes an index to store.
        chat->OnMessageSentToContact(1);
        chat->OnMessageSentToContact(2, 0);
        chat->OnMessageSentToPlayer(3);
        ASSERT_TRUE(chat->HasFinished());
        std::vector<std::int32_t> speakers;
        for (const auto& m : chat->GetHistoryMessages()) speakers.push_back(m->Speaker ? m->Speaker->Id : 0);
        EXPECT_EQ(speakers, (std::vector<std::int32_t>{c.right, c.choice, c.left, c.end}));
    }
}

TEST_F(ChatTest, ASpecialChatWithHiddenCluesEndsOnlyWhenTheLastIsFoundAfterItsCommands) {
    DefineChat(kSpecial, kOther, "clue", {Say(1, "看", "2"), Finish(2)}, {21});
    Condition::UnionCommandConfig gift;  // brings the other contact: seen owned when the signal comes
    gift.CommandType = Defined::CommandType::AcquireItem;
    gift.Num = 1;
    // Has to happen between DefineChat and Start, because Start copies the commands into the
    // record.
    chats.back().second.commands = {gift};
    Start(nullptr);
    // The gift's target can only be set now, since contact records belong to the run that Start
    // has just built. The cast is needed because configs are handed out as const, and it must come
    // before the chat is added and its pack built.
    const_cast<Condition::UnionCommandConfig&>(
        rules->configs.GetConfig<Cfg::SpecialChatConfig>(kSpecial)->CommandsOnAllCluesFound[0])
        .Target.SetTarget(rules->configs.GetConfig<Cfg::ContactConfig>(kContact));
    std::vector<bool> ownedAtSignal;
    auto connection = rules->Resolve<Engine::SignalBus>().Connect<Signals::OnSpecialChatNoMoreProcessingRequiredSignal>(
        [&](const auto&) { ownedAtSignal.push_back(Items().HasItem(kContact)); });
    ChatSessionBase* chat = Session(kSpecial);
    chat->OnMessageSentToPlayer(1);
    ASSERT_TRUE(chat->HasFinished());
    EXPECT_TRUE(ownedAtSignal.empty());
    // The finish alone is not enough: with clue 21 still hidden the chat goes on needing attention
    // and sends no signal.
    EXPECT_TRUE(chat->AnyProcessingRequired());
    Testing::ChatRoomDouble room(rules->container);
    ASSERT_TRUE(room.EnterChat(kSpecial));
    EXPECT_EQ(room.cluesToFind, std::optional<bool>(true));
    Testing::FindClue(Clues(), 21);
    EXPECT_EQ(ownedAtSignal, std::vector<bool>{true});
    EXPECT_FALSE(chat->AnyProcessingRequired());
    room.Leave();
    // Removed, its pack hears no flag any more.
    rules->Request().RemoveItem(kSpecial);
    // Clearing and setting the flag again would complete the pack a second time, so a subscription
    // that survived the removal would show as a second entry.
    Clues().Set(21, false);
    Clues().Set(21, true);
    EXPECT_EQ(ownedAtSignal.size(), 1u);
}

TEST_F(ChatTest, AnAnonymousChatAddsOnlyItsInstigatorAndPlaysWithoutItsTarget) {
    DefineChat(kAnonymous, kContact, "anon",
               {Say(1, "你好", "2", "Right"), Choice(2, "3", R"({"statement": "是我"})"), Say(3, "嗯", "4"), Finish(4)}, {},
               kOther);
    Start(nullptr);
    auto* chat = dynamic_cast<ItemAnonymousChat*>(Session(kAnonymous));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(heard->Take(), (Lines{"anonymous picked 107003001"}));
    EXPECT_NE(ContactItem(kOther), nullptr);
    // The target stays unowned for the whole test, so every step that would touch its contact item
    // has to cope with a null one.
    EXPECT_EQ(ContactItem(kContact), nullptr);
    // This dot is keyed by the chat's own id, while the dots of the one-to-one chat are keyed by
    // the contact. It stays lit through the play until SetIsDirty(false) puts it out.
    EXPECT_TRUE(Dot(902001025).Get(kAnonymous, false));
    EXPECT_TRUE(chat->AnyProcessingRequired());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[ItemAnonymousChat] 匿名聊天雀信不该走到这里"));
    EXPECT_EQ(chat->Price().Num, 0);
    EXPECT_EQ(chat->GetCluePack(), nullptr);

    Testing::ChatRoomDouble room(rules->container);
    ASSERT_TRUE(room.EnterChat(kAnonymous));
    Seconds(1);
    Dot(902001008).Set(kContact, true);
    ASSERT_TRUE(room.Choose("是我"));
    EXPECT_TRUE(Dot(902001008).Get(kContact, false));  // the anonymous room leaves it
    // Moves the date away from the moment of picking, so a finish time taken too early would not
    // match.
    rules->clock.Advance(Engine::TimeSpan::FromSeconds(30));
    Seconds(1);
    ASSERT_TRUE(chat->HasFinished());
    EXPECT_EQ(heard->Take(), (Lines{"anonymous 你好", "anonymous 是我", "anonymous 嗯", "anonymous [ChatEndMessage]"}));
    EXPECT_EQ(room.shown, (Lines{"你好", "是我", "嗯", "[ChatEndMessage]"}));
    EXPECT_EQ(std::count(room.log.begin(), room.log.end(), std::string("no clue to find")), 0);
    // The last line lands about half a second into the second stepped above, so this equality also
    // relies on stepped frames leaving the date alone; the clock is moved by Advance.
    EXPECT_EQ(chat->FinishedTimeTimeStamp(), rules->Resolve<TK::Date::IDateTime>().Now().Ticks());
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "is not owned"));  // the target's chat state is skipped
    EXPECT_EQ(ContactItem(kContact), nullptr);
    chat->SetIsDirty(false);
    EXPECT_FALSE(Dot(902001025).Get(kAnonymous, false));
    room.Leave();
    // Copied by value, because Start below destroys the chat it is read from.
    const std::int64_t finished = chat->FinishedTimeTimeStamp();

    TK::Testing::InMemoryArchive device;
    Save(device);
    Start(&device);
    auto* loaded = Items().GetItem<ItemAnonymousChat>(kAnonymous);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FinishedTimeTimeStamp(), finished);
    EXPECT_EQ(History(*loaded), (Lines{"你好", "是我", "嗯", "[ChatEndMessage]"}));
}

TEST_F(ChatTest, ASavedPositionOffTheTreeOfASpecialOrAnonymousChatWarnsAndChangesNothing) {
    DefineChat(kSpecial, kOther, "off", {Say(1, "一", "2"), Finish(2)});
    DefineChat(kAnonymous, kContact, "off", {}, {}, kOther);
    struct Case {
        std::int32_t chat;
        const char* warning;
    };
    const Case cases[] = {
        {kSpecial, "[ItemSpecialChat]107002001: the saved node 77 is not in [off]"},
        {kAnonymous, "[ItemAnonymousChat]107003001: the saved node 77 is not in [off]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chat);
        Start(nullptr);
        Session(c.chat);
        TK::Testing::InMemoryArchive device;
        Save(device);
        std::string text = device.Text(kUser);
        const std::string saved = R"("currentNodeId":1)";
        const auto at = text.find(saved);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, saved.size(), R"("currentNodeId":77)");
        device.SetText(kUser, text);
        // A capture opened just before the load sees only that run's lines, not those of the
        // previous case.
        Engine::Testing::LogCapture log;
        Start(&device);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        ChatSessionBase* chat = Items().GetItem<ChatSessionBase>(c.chat);
        ASSERT_NE(chat, nullptr);
        chat->OnMessageSentToPlayer(77);
        chat->OnMessageDead(77);
        // Neither call finds a node 77, so neither can walk on or finish the chat. That is also
        // why the history below carries no end mark.
        EXPECT_EQ(chat->CurrentMessageId(), 77);
        EXPECT_EQ(History(*chat), (Lines{"一"}));  // the whole path replayed, the saved node never met
    }
}

TEST_F(ChatTest, TheRoomTellsOfPropertyChangesAndCountsCoinGains) {
    DefineChat(107001001, kContact, "gifts",
               {R"({"id": 1, "$type": "UpdateProperty", "connections": [2], "ContactConfig": 102001001,
                    "PropertyType": "FavorToZMX", "Num": 10})",
                R"({"id": 2, "$type": "AcquireItem", "connections": [3], "ItemConfig": 108001002, "Num": 5})",
                R"({"id": 3, "$type": "AcquireItem", "connections": [4], "ItemConfig": 102001002, "Num": 1})",
                Say(4, "收下吧", "5"), Finish(5)});
    Start(nullptr);
    std::vector<std::string> signals;
    auto& bus = rules->Resolve<Engine::SignalBus>();
    auto bonus = bus.Connect<Signals::OnBonusCoinSignal>([&](const Signals::OnBonusCoinSignal& s) {
        signals.push_back("bonus " + std::to_string(static_cast<int>(s.Num)) + " " +
                          std::to_string(static_cast<int>(s.Source)));
    });
    auto acquired = bus.Connect<Signals::OnAcquireCurrencySignal>([&](const Signals::OnAcquireCurrencySignal& s) {
        signals.push_back("acquire " + std::to_string(s.Num) + " " + std::to_string(s.Id) + " " + s.Reason);
    });
    Pick(107001001);
    // Drops the begin notice from picking, so the next comparison starts at the moment the room
    // opens.
    heard->Take();
    Testing::ChatRoomDouble room(rules->container);
    ASSERT_TRUE(room.Enter(kContact));
    // No frame is stepped between entering and these checks: the room applies all three action
    // nodes at once, without delay and without a message for them.
    EXPECT_EQ(heard->Take(), (Lines{"tip 102001001 " + std::to_string(static_cast<int>(Defined::ContactPropertyType::FavorToZMX)) + " 10"}));
    // Only the currency gain is signalled, with the bonus first; the contact gained at node 3
    // appears in neither signal.
    EXPECT_EQ(signals, (std::vector<std::string>{"bonus 5 4", "acquire 5 108001002 duomi"}));
    EXPECT_EQ(Items().ItemCount(108001002), 5);
    EXPECT_EQ(Items().ItemCount(kOther), 1);  // another item: added, no signal
    EXPECT_EQ(ContactItem()->QueryPropertyValue(Defined::ContactPropertyType::FavorToZMX), 10);
    // The walk has passed the actions and rests at the first spoken line, whose delay has only
    // begun.
    EXPECT_EQ(Chat(107001001)->CurrentMessageId(), 4);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::VornChat::Chat

// Timeline posts and their replies over the real request layer, inventory, signals,
// notifications, red dots, clue flags, archive texts and the frame loop's routines (stepped):
// the reply walk, timed delivery, the player's answer, likes, channels and completion.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/clue/CluePack.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/RulesProject.h"
#include "logic/testing/TimelineDouble.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {
namespace {

using Engine::LogLevel;
using Testing::RulesProject;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;
using Keys = Defined::BrevantNotifyKeys;
using Reply::ItemReply;
using Reply::ItemReplyChoice;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kA = 102001001;
constexpr std::int32_t kB = 102001002;
constexpr std::int32_t kPlayer = 102003001;
constexpr std::int32_t kPost = 104001001;
// The two red dot nodes the tests read, keyed by post id. The first is lit by an arriving reply
// and cleared by the card's set-up or the player's answer; the second is lit while a choice waits
// for the player.
constexpr std::int32_t kUnread = 902001011;
constexpr std::int32_t kUnreplied = 902001010;

// A reply node: {"id": 1, "$type": "TimelineReply", "ReplyConfig": 104003001, "connections": [2]}.
std::string Node(int id, std::int32_t reply, const std::string& next = "") {
    // The next text is pasted between the brackets as it is: empty gives a node that ends the
    // walk, and "3, 4" gives connection 0 to node 3 and connection 1 to node 4. The id must stay
    // the first field, because Tree cuts the start id out of this text by position.
    return R"({"id": )" + std::to_string(id) + R"(, "$type": "TimelineReply", "ReplyConfig": )" +
           std::to_string(reply) + R"(, "connections": [)" + next + "]}";
}

class FixedChannel final : public Cfg::IChannelInfo {
public:
    std::string GetChannelName() override { return "test"; }
    Defined::ChannelId GetChannelId() override { return id; }
    std::string GetVersion() override { return "1.0"; }
    bool IsValidChannel(Defined::ChannelId mask) override {
        // One shared bit is enough for a match, so a mask of several channels accepts any of them
        // and a mask of 0 accepts none.
        return (static_cast<int>(mask) & static_cast<int>(id)) != 0;
    }
    Defined::ChannelId id = Defined::ChannelId::TapTap;
};

// Runs the real rules over records described by the fields at the end of the class. A test fills
// replies, tree, clues and the command counts first and then calls Start, which reads them through
// Bind; a change made later has no effect until the next Start.
class TimelineTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        // The listener goes before the project, because its destructor unsubscribes from the
        // notification center it holds by reference from that project.
        heard.reset();
        rules.reset();
        EngineTest::TearDown();
    }

    // A fresh run over the device's archive texts (none: a new archive).
    void Start(const TK::Testing::InMemoryArchive* device = nullptr) {
        heard.reset();
        // The old project is destroyed before the new one is built; assignment alone would build
        // the new one while the old one still lived.
        rules.reset();
        rules = device ? std::make_unique<RulesProject>(prefs, device, std::vector<std::string>{kUser},
                                                        [this](RulesProject& r) { Bind(r); })
                       : std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                        [this](RulesProject& r) { Bind(r); });
        // The listener is connected before login, so what saved posts report while they are loaded
        // is heard too. The second start of the branch test expects its lines from there.
        heard = std::make_unique<Heard>(*rules);
        rules->LoginOnGameScene(kUser);
    }
    // Called while a project is being prepared, before login. It returns void because a failing
    // ASSERT leaves the function it stands in with a plain return.
    void Bind(RulesProject& r) {
        r.container.Bind<Cfg::IChannelInfo>().FromInstance(&channel);
        AddRecords(r);
        if (!tree.empty()) {
            auto loaded = Engine::Dialogue::DialogueTreeLoader::LoadText(tree, "replies.json");
            ASSERT_TRUE(loaded) << loaded.GetError().Message();
            ASSERT_EQ(r.dialogueTrees.Add(loaded.Value()), "");
        }
    }
    template <class T>
    T* Add(RulesProject& r, std::int32_t id, std::string name = {}) {
        auto config = std::make_unique<T>();
        config->Id = id;
        config->Name = std::move(name);
        // The pointer is taken before the move, since config is empty afterwards. It lets the
        // caller go on filling the record that the project now owns.
        T* raw = config.get();
        r.configs.AddConfig(std::move(config));
        return raw;
    }
    // Contacts and the player are added before the replies, because each reply's sender is looked
    // up among the records by id. A test that needs more records adds them after Bind has run
    // this.
    virtual void AddRecords(RulesProject& r) {
        Add<Cfg::ContactConfig>(r, kA, "A");
        Add<Cfg::ContactConfig>(r, kB, "B");
        Add<Cfg::PlayerConfig>(r, kPlayer, "我");
        for (const auto& [id, sender] : replies) {
            Cfg::ReplyConfig* reply = nullptr;
            // The id decides the kind of record: 104002001 / 1000 is 104002 and makes a choice
            // with two options, while 104003004 / 1000 is 104003 and makes a text reply, whose
            // text ends in 104003004 % 1000 = 4.
            if (id / 1000 == 104002) {
                auto* choice = Add<Cfg::ReplyChoiceConfig>(r, id, "choice");
                choice->Options = {"同意", "不同意"};
                reply = choice;
            } else {
                auto* text = Add<Cfg::ReplyTextConfig>(r, id, "text");
                text->Comment.Text = "回复" + std::to_string(id % 1000);
                reply = text;
            }
            reply->Sender.SetTarget(r.configs.GetBaseConfig(sender));
        }
        auto* post = Add<Cfg::TimelineConfig>(r, kPost, "T");
        post->Publisher.SetTarget(r.configs.GetConfig<Cfg::ContactConfig>(kB));
        // The name must equal the one Tree writes into the JSON. Without a tree it stays unset,
        // and the post then counts its replies as done at its first check.
        if (!tree.empty()) post->ReplyTree.Name = "replies";
        for (std::int64_t clue : clues) {
            auto text = std::make_unique<Cfg::TextClue>();
            text->IsClue = true;
            text->Id = clue;
            post->Clues.push_back(std::move(text));
        }
        // Only the number of entries matters to these tests; nothing is filled in, and the command
        // factory's call log shows the count it was given.
        post->CommandsOnSessionFinished.resize(sessionCommands);
        post->CommandsOnAllCluesFound.resize(clueCommands);
    }
    // The reply tree: its nodes, the first is the start node.
    void Tree(const std::vector<std::string>& nodes) {
        std::string list;
        for (const std::string& n : nodes) list += (list.empty() ? "" : ",") + n;
        // The text before the id, {"id": with its space, is 7 characters long. For node 1 the
        // first comma is at index 8, so 8 - 7 = 1 character is taken; for node 12 it is at 9, so 2
        // are. The list must hold at least one node, as front needs one.
        const std::string first = nodes.front().substr(7, nodes.front().find(',') - 7);
        tree = R"({"name": "replies", "$type": "BrevantDialogueTree", "start": )" + first + R"(, "nodes": [)" + list +
               "]}";
    }

    TK::GameBase::IItemUpdater& Items() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    ItemTimeline* Post(std::int32_t id = kPost) { return Items().GetItem<ItemTimeline>(id); }
    // The pointer belongs to the current project's inventory. Start destroys that project, so a
    // test that starts again must fetch the post again with Post.
    ItemTimeline* Pick(std::int32_t id = kPost) {
        Items().AddItem(id, 1);
        return Post(id);
    }
    bool Owns(std::int32_t id) { return Items().HasItem(id); }
    RedDot::IRedDotNode& Dot(std::int32_t id) { return rules->Resolve<RedDot::IRedDotNode>(id); }
    // The sent replies' ids, in order.
    std::vector<std::int32_t> Sent(const ItemTimeline& post) {
        std::vector<ItemReply*> list;
        post.GetReplies(list);
        std::vector<std::int32_t> ids;
        for (ItemReply* reply : list) ids.push_back(reply->ItemId());
        return ids;
    }
    // Time moves in whole frames of 0.25 seconds: 0.75 is 3 frames and 5.25 is 21, while 0.3 would
    // be rounded up to 2 frames. The small margin keeps a rounding error from adding a frame. With
    // delays between 1 and 5 seconds, 0.75 is too short for any reply and 5.25 is enough for any.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) Frame(0.25);
    }
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        // The text is copied into the device, which the test owns, so it outlives the project that
        // the next Start destroys.
        device.SetText(kUser, rules->archive.Text(kUser));
    }
    // The player answers the pending choice with option i through the record the screen gets.
    void Answer(ItemTimeline& post, int option) {
        PlayerReply* reply = post.PlayerReplyOnHold();
        ASSERT_NE(reply, nullptr);
        ASSERT_NE(reply->ReplyChoiceConfig, nullptr);
        // The callback runs before Dispose, which clears it and gives the record back to the pool;
        // after that the pointer must not be used.
        reply->OnChoiceMade(reply->ReplyChoiceConfig, option);
        reply->Dispose();
    }

    // What the posts tell the game, in order.
    struct Heard {
        // Holds its own address in the notification center and a reference to that center, so it
        // must not move and must go before the project does. All sources write into the one list,
        // which is how the tests can compare the order between them.
        Lines lines;
        TK::Notification::NotificationCenter& center;
        std::vector<Engine::SignalConnection> connections;
        explicit Heard(RulesProject& r) : center(r.notifications) {
            center.Subscribe(Keys::EvtOnPlayerToggleLikes, this, &Heard::OnNotice,
                             TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
            auto& bus = r.Resolve<Engine::SignalBus>();
            connections.push_back(bus.Connect<Signals::OnTimelineNewReplyArrivedSignal>(
                [this](const Signals::OnTimelineNewReplyArrivedSignal& s) {
                    lines.push_back("new " + std::to_string(s.ReplyConfig->Id));
                }));
            connections.push_back(bus.Connect<Signals::OnTimelineReplyFinishedSignal>(
                [this](const Signals::OnTimelineReplyFinishedSignal&) { lines.push_back("replies done"); }));
            connections.push_back(bus.Connect<Signals::OnTimelineAllCluesAreFoundSignal>(
                [this](const Signals::OnTimelineAllCluesAreFoundSignal&) { lines.push_back("clues found"); }));
            connections.push_back(bus.Connect<Signals::OnTimelineFinishedSignal>(
                [this](const Signals::OnTimelineFinishedSignal&) { lines.push_back("finished"); }));
            connections.push_back(bus.Connect<Signals::OnTimelineLikeToggledSignal>(
                [this](const Signals::OnTimelineLikeToggledSignal& s) {
                    lines.push_back("like toggled " + std::to_string(s.Config->Id));
                }));
        }
        ~Heard() { center.Unsubscribe(Keys::EvtOnPlayerToggleLikes, this, &Heard::OnNotice); }
        void OnNotice(const TK::Notification::Notification& n) { lines.push_back("20018 " + std::to_string(n.IntValue())); }
        // Hands over the lines and leaves the list empty, so the next expectation sees only what
        // came after this call.
        Lines Take() { return std::exchange(lines, {}); }
    };

    std::vector<std::pair<std::int32_t, std::int32_t>> replies;  // reply id, sender
    std::string tree;
    std::vector<std::int64_t> clues;
    std::size_t sessionCommands = 0;
    std::size_t clueCommands = 0;
    // The container is given this object's address. It is declared before rules and so is
    // destroyed after it, and a test may change its id between two projects.
    FixedChannel channel;
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    std::unique_ptr<Heard> heard;
};

// R1 (A) -> the player's choice C -> R3 (B) on option 0, R4 (A) on option 1; a filler root R5.
class ReplyWalkTest : public TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        // The R numbers above are node ids, not the ends of the reply ids: R3 is 104003002, R4 is
        // 104003003 and R5 is 104003004. Node 5 has no connection leading to it and is not the
        // start, which makes it a filler root.
        replies = {{104003001, kA}, {104002001, kPlayer}, {104003002, kB}, {104003003, kA}, {104003004, kA}};
        Tree({Node(1, 104003001, "2"), Node(2, 104002001, "3, 4"), Node(3, 104003002), Node(4, 104003003),
              Node(5, 104003004)});
    }
};

TEST_F(ReplyWalkTest, RepliesArriveInTurnAndThePlayersAnswerChoosesTheBranch) {
    Engine::Random::Global().SetSeed(7);
    Start();
    ItemTimeline* post = Pick();
    ASSERT_NE(post, nullptr);
    // The filler root arrives with the post; R1 is waited for.
    EXPECT_EQ(Sent(*post), (std::vector<std::int32_t>{104003004}));
    EXPECT_TRUE(Dot(kUnread).Get(kPost, false));
    EXPECT_FALSE(post->RepliesFinished());
    EXPECT_EQ(heard->Take(), (Lines{"new 104003004"}));
    Seconds(0.75);
    EXPECT_FALSE(Owns(104003001)) << "a delay is at least one second";
    // With the 0.75 before, this makes 5.25 seconds, one frame past the longest delay, so R1 must
    // have come whatever delay was drawn.
    Seconds(4.5);
    EXPECT_TRUE(Owns(104003001));
    EXPECT_EQ(Sent(*post), (std::vector<std::int32_t>{104003004, 104003001}));
    EXPECT_TRUE(post->CanPlayerReplyNow());
    EXPECT_TRUE(Dot(kUnreplied).Get(kPost, false));
    EXPECT_FALSE(post->RepliesFinished());
    EXPECT_EQ(heard->Take(), (Lines{"new 104003001"}));

    // Option 1 follows connection 1 of node 2, which lists "3, 4", and so leads to node 4 and
    // reply 104003003.
    Answer(*post, 1);
    ASSERT_NE(Items().GetItem<ItemReplyChoice>(104002001), nullptr);
    EXPECT_EQ(Items().GetItem<ItemReplyChoice>(104002001)->ChoiceMade(), 1);
    EXPECT_FALSE(Dot(kUnread).Get(kPost, false));
    EXPECT_FALSE(Dot(kUnreplied).Get(kPost, false));
    EXPECT_EQ(heard->Take(), (Lines{"new 104002001"}));
    auto sessionFinished = post->OnReplySessionFinishedEvent.Connect(
        [this](ItemTimeline& done) { heard->lines.push_back("session of " + std::to_string(done.ItemId())); });
    Seconds(5.25);
    // Option 1 leads to R4; R3 never comes. The last reply came from the routine, and the post
    // reports its replies done at once.
    EXPECT_TRUE(Owns(104003003));
    EXPECT_FALSE(Owns(104003002));
    EXPECT_TRUE(post->RepliesFinished());
    EXPECT_EQ(heard->Take(),
              (Lines{"new 104003003", "replies done", "session of " + std::to_string(kPost), "finished"}));
    // The answer's check rebuilt the list with the main path first and the filler after it, and
    // the routine then appended R4 at the end. The new start below walks R4 as an owned reply of
    // the main path, so there it stands before the filler.
    EXPECT_EQ(Sent(*post), (std::vector<std::int32_t>{104003001, 104002001, 104003004, 104003003}));

    // A later start walks the owned replies again: nothing is delivered twice, and a done post
    // reports done again at every start.
    TK::Testing::InMemoryArchive device;
    SaveTo(device);
    Start(&device);
    post = Post();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(Sent(*post), (std::vector<std::int32_t>{104003001, 104002001, 104003003, 104003004}));
    EXPECT_EQ(Items().GetItem<ItemReplyChoice>(104002001)->ChoiceMade(), 1);
    Seconds(6);
    // There is no session line this time, because that event was connected on the first project's
    // post. Six seconds is longer than any delay, so a reply queued by mistake would show up here.
    EXPECT_EQ(heard->Take(), (Lines{"replies done", "finished"}));
}

// The post card: set-up clears the unread entry; the reply button answers only while a choice
// waits, once, with the option's index; the like goes through the post's rule.
TEST_F(ReplyWalkTest, TheCardClearsTheUnreadEntryAndAnswersOnlyAWaitingChoice) {
    Start();
    Pick();
    Testing::TimelineDouble card(rules->container);
    // No post with this id was added, so set-up fails and must leave the other post's unread entry
    // lit.
    EXPECT_FALSE(card.Setup(104001002));
    EXPECT_TRUE(Dot(kUnread).Get(kPost, false));
    ASSERT_TRUE(card.Setup(kPost));
    EXPECT_FALSE(Dot(kUnread).Get(kPost, false));
    // The text is a valid option, so what refuses it is that no choice is waiting; the later try
    // with an unknown text covers the opposite case.
    EXPECT_FALSE(card.Reply("同意")) << "R1 has not arrived";
    Seconds(5.25);
    EXPECT_TRUE(Dot(kUnread).Get(kPost, false));
    EXPECT_FALSE(card.Reply("也许"));
    EXPECT_TRUE(card.CanReply());
    EXPECT_TRUE(card.Reply("不同意"));
    EXPECT_FALSE(card.CanReply());
    EXPECT_FALSE(card.ReplyOption(0));
    Seconds(5.25);
    EXPECT_EQ(card.Replies(), (std::vector<std::int32_t>{104003001, 104002001, 104003004, 104003003}));
    heard->Take();
    ASSERT_TRUE(card.ToggleLike(true));
    EXPECT_EQ(heard->Take(), (Lines{"20018 104001001", "like toggled 104001001"}));
    // Only what was accepted is in the card's log: the failed set-up and the three refused replies
    // left no line. The chosen text is the second option, hence index 1.
    EXPECT_EQ(card.log, (Lines{"setup 104001001", "reply 104002001:1", "like 1"}));
}

TEST_F(ReplyWalkTest, ACheckWhileAReplyIsAwaitedWaitsAFreshDelayAndDeliversItOnce) {
    Start();
    ItemTimeline* post = Pick();
    Seconds(0.75);
    // A listener that checks the post again inside the delivery (as a screen refreshing at once
    // would): the stopped routine must neither append nor deliver anything more.
    auto& bus = rules->Resolve<Engine::SignalBus>();
    int checks = 0;
    auto connection = bus.Connect<Signals::OnTimelineNewReplyArrivedSignal>(
        [&](const Signals::OnTimelineNewReplyArrivedSignal&) {
            // The filler reply came with the post, before this connection was made, so R1 is the
            // one arrival counted. The check made here finds R1 owned and offers the player's
            // choice, with nothing left to deliver.
            ++checks;
            post->Messenger().Check(*post);
        });
    post->Messenger().Check(*post);  // the wait starts again
    EXPECT_FALSE(Owns(104003001));
    // By now 1.5 seconds have passed since the pick but only 0.75 since the second check. A wait
    // that had not started again could already be over.
    Seconds(0.75);
    EXPECT_FALSE(Owns(104003001)) << "the wait restarted with at least one second";
    Seconds(5.25);
    EXPECT_TRUE(Owns(104003001));
    EXPECT_EQ(checks, 1);
    // R1 stands before the filler because the listener's check rebuilt the list. Without such a
    // check the routine appends R1 after the filler, as the branch test shows.
    EXPECT_EQ(Sent(*post), (std::vector<std::int32_t>{104003001, 104003004}));
    EXPECT_EQ(Items().ItemCount(104003001), 1);
}

TEST_F(ReplyWalkTest, AnAnswerIsTakenOnceForAPendingChoiceWithAnOptionItHas) {
    Start();
    ItemTimeline* post = Pick();
    // Taken from the records by id, since the post has no reply on hold to offer it before R1
    // arrives. This also lets the test call PlayerSendReply with options a screen would not offer.
    const auto* choice = rules->configs.GetConfig<Cfg::ReplyChoiceConfig>(104002001);
    // Not asked for yet: R1 has not arrived.
    post->PlayerSendReply(choice, 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "refused (not asked for now)"));
    EXPECT_FALSE(Owns(104002001));
    Seconds(5.25);
    ASSERT_TRUE(post->CanPlayerReplyNow());
    struct Case {
        int option;
        const char* reason;
    };
    // The choice has two options, 0 and 1, so these are the values just outside both ends. The log
    // is cleared for each, or the second case would pass on the warning of the first.
    for (const Case& c : {Case{2, "no such option"}, Case{-1, "no such option"}}) {
        log_.Clear();
        post->PlayerSendReply(choice, c.option);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, c.reason)) << c.option;
        EXPECT_FALSE(Owns(104002001)) << c.option;
    }
    post->PlayerSendReply(choice, 0);
    EXPECT_EQ(Items().GetItem<ItemReplyChoice>(104002001)->ChoiceMade(), 0);
    Seconds(5.25);
    EXPECT_TRUE(Owns(104003002));
    // A second answer would rewrite the choice under R3, already delivered.
    post->PlayerSendReply(choice, 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "refused (already answered)"));
    EXPECT_EQ(Items().GetItem<ItemReplyChoice>(104002001)->ChoiceMade(), 0);
    EXPECT_EQ(Items().ItemCount(104002001), 1);
    EXPECT_FALSE(Owns(104003003));
}

TEST_F(ReplyWalkTest, ARemovedPostDeliversNothingMore) {
    Start();
    // The pick has queued R1 and its delay is running when the post is removed. The six seconds
    // below outlast any delay, so a delivery that was not stopped would be seen.
    Pick()->RemoveMe();
    ASSERT_EQ(Post(), nullptr);
    Seconds(6);
    EXPECT_FALSE(Owns(104003001));
}

TEST_F(TimelineTest, FillerChainsArriveAtOnceAndStopAtAPlayersReply) {
    replies = {{104003001, kA}, {104003002, kB}, {104003003, kA}, {104003004, kB},
               {104003005, kA}, {104003006, kB}, {104003007, kA}, {104002001, kPlayer}};
    // Node 1 alone is the main path, and its reply is merely queued. Nodes 2 to 4 and 5 to 8 are
    // two filler chains, whose six contact replies are owned right after the pick without a frame
    // being run. The second chain stops at node 8, and the player's reply there is not offered.
    Tree({Node(1, 104003007), Node(2, 104003001, "3"), Node(3, 104003002, "4"), Node(4, 104003003),
          Node(5, 104003004, "6"), Node(6, 104003005, "7"), Node(7, 104003006, "8"), Node(8, 104002001)});
    Start();
    ItemTimeline* post = Pick();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[ReplyMessenger]凑数回复树种发现玩家待回复:"));
    for (std::int32_t id = 104003001; id <= 104003006; ++id) EXPECT_TRUE(Owns(id)) << id;
    EXPECT_FALSE(Owns(104002001));
    EXPECT_FALSE(post->CanPlayerReplyNow());
}

TEST_F(TimelineTest, WalkEnds) {
    // An owned choice at the start with option 1, then an unowned reply on connection 1; a
    // reply node without config is passed; a saved option without connection ends the walk.
    replies = {{104002001, kPlayer}, {104003001, kA}, {104003002, kA}};
    struct Case {
        const char* name;
        int choiceMade;
        std::vector<std::int32_t> sent;
        bool finished;
    };
    for (const Case& c : {Case{"option 1 queues R2", 1, {104002001}, false},
                          Case{"option 5 has no connection", 5, {104002001}, true},
                          Case{"option -1 ends the walk", -1, {104002001}, true}}) {
        SCOPED_TRACE(c.name);
        // Option 1 takes connection 1 to node 3, which has no config and passes on along 0 to node
        // 4, so 104003002 is queued. Node 2 is reached only by option 0 and must stay undelivered;
        // having a connection into it, it is no filler root either.
        Tree({Node(1, 104002001, "2, 3"), Node(2, 104003001), R"({"id": 3, "$type": "TimelineReply", "connections": [4]})",
              Node(4, 104003002)});
        Start();
        Items().AddItem(104002001, 1);
        // The choice is set before the pick, because the post's first check reads it to pick the
        // connection. A value of 5 finds no connection and -1 is no index, so both end the walk
        // with nothing pending.
        Items().GetItem<ItemReplyChoice>(104002001)->SetChoiceMade(c.choiceMade);
        ItemTimeline* post = Pick();
        EXPECT_EQ(Sent(*post), c.sent);
        EXPECT_EQ(post->RepliesFinished(), c.finished);
        if (!c.finished) {
            Seconds(5.25);
            EXPECT_TRUE(Owns(104003002));
            EXPECT_FALSE(Owns(104003001));
        }
    }
    // All owned and nothing pending: every check reports done again.
    Tree({Node(1, 104003001)});
    Start();
    Items().AddItem(104003001, 1);
    ItemTimeline* post = Pick();
    // Drops what the pick itself reported, so the four lines below belong to the two checks, two
    // lines each.
    heard->Take();
    post->Messenger().Check(*post);
    post->Messenger().Check(*post);
    EXPECT_EQ(heard->Take(), (Lines{"replies done", "finished", "replies done", "finished"}));
}

TEST_F(TimelineTest, LikesGrowAtPickAndLoadAndTheToggleIsARuleThatFiresOnlyOnAChange) {
    Start();
    ItemTimeline* post = Pick();
    // No reply tree: done at the first check.
    EXPECT_TRUE(post->RepliesFinished());
    EXPECT_EQ(heard->Take(), (Lines{"replies done", "finished"}));
    const int picked = post->Likes;
    EXPECT_GE(picked, 1);
    EXPECT_LE(picked, 10);
    post->TogglePlayerLike(true);
    // The repeated call must neither add a like nor send anything, which is why one notice and one
    // signal are expected for two calls.
    post->TogglePlayerLike(true);
    EXPECT_EQ(post->Likes, picked + 1);
    EXPECT_EQ(heard->Take(), (Lines{"20018 104001001", "like toggled 104001001"}));
    post->TogglePlayerLike(false);
    EXPECT_EQ(post->Likes, picked);
    post->TogglePlayerLike(true);
    heard->Take();
    TK::Testing::InMemoryArchive device;
    SaveTo(device);
    Start(&device);
    post = Post();
    EXPECT_TRUE(post->PlayerLike);
    // The player's like was saved, so the archive holds picked + 1, and the load adds 1 or 2 more.
    // With 4 likes at the pick, 5 are saved and 6 or 7 are read back.
    EXPECT_GE(post->Likes, picked + 2);
    EXPECT_LE(post->Likes, picked + 3);
}

TEST_F(TimelineTest, CluesFoundBeforeAndAfterTheReplies) {
    clues = {637900000000000001};
    clueCommands = 1;
    sessionCommands = 1;
    replies = {{104003001, kA}};
    Tree({Node(1, 104003001)});
    Start();
    ItemTimeline* post = Pick();
    EXPECT_FALSE(post->AllCluesAreFound());
    EXPECT_TRUE(post->AnyProcessingRequired());
    EXPECT_EQ(heard->Take(), Lines{});
    auto& found = rules->Resolve<Storage::IKeyValueMap<std::int64_t, bool>>();
    rules->commandFactory.calls.clear();
    found.Set(637900000000000001, true);
    // The finished signal comes here although a reply is still awaited, and it comes again when
    // the replies end. A listener that needs both must ask the post itself.
    EXPECT_EQ(heard->Take(), (Lines{"clues found", "finished"}));
    // Just the command for found clues has run, as one reply is still to come; the log was cleared
    // right before the clue was set, so earlier calls cannot mix in.
    EXPECT_EQ(rules->commandFactory.calls, (Lines{"Create 1", "Execute 1", "Dispose"}));
    EXPECT_TRUE(post->AnyProcessingRequired());
    Seconds(5.25);
    EXPECT_FALSE(post->AnyProcessingRequired());
    EXPECT_EQ(heard->Take(), (Lines{"new 104003001", "replies done", "finished"}));
}

TEST_F(TimelineTest, AChannelSetPostIsTheEntryOfTheBuildsChannel) {
    using Defined::ChannelId;
    struct Case {
        ChannelId build;
        std::vector<ChannelId> entries;
        std::int32_t config;  // 0: the fallback
        bool visible;
    };
    // Entries get the ids 104001002 and 104001003 in their listed order. The second case has no
    // entry for its build and takes the Default one, the third has neither and falls back unseen,
    // and the fourth shows that the build's own entry wins over a Default listed before it.
    const std::vector<Case> cases = {
        {ChannelId::TapTap, {ChannelId::TapTap, ChannelId::Default}, 104001002, true},
        {ChannelId::HuaWei, {ChannelId::TapTap, ChannelId::Default}, 104001003, true},
        {ChannelId::HuaWei, {ChannelId::TapTap}, 0, false},
        {ChannelId::HuaWei, {ChannelId::Default, ChannelId::HuaWei}, 104001003, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.build));
        channel.id = c.build;
        heard.reset();
        rules.reset();
        rules = std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, [&](RulesProject& r) {
            // Comes first because it binds the channel and adds the kPost record, which the
            // fallback below looks up. The project is built by hand here, as Start has no place
            // for these extra records.
            Bind(r);
            auto* set = Add<Cfg::TimelineChannelSetConfig>(r, 104008001);
            std::int32_t id = 104001002;
            for (ChannelId entry : c.entries) {
                Add<Cfg::TimelineConfig>(r, id);
                Cfg::TimelineChannelSetConfig::ChannelSet item;
                item.ChannelId = entry;
                item.TimelineConfig.SetTarget(r.configs.GetConfig<Cfg::TimelineConfig>(id));
                set->TimelineConfigs.push_back(item);
                ++id;
            }
            set->FallbackConfig.SetTarget(r.configs.GetConfig<Cfg::TimelineConfig>(kPost));
        });
        rules->LoginOnGameScene(kUser);
        ItemTimeline* post = Pick(104008001);
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->Visible(), c.visible);
        // Even an invisible post has a config, the fallback's, so the config alone does not tell
        // whether the post may be shown.
        ASSERT_NE(post->Config(), nullptr);
        EXPECT_EQ(post->Config()->Id, c.config ? c.config : kPost);
        // An invisible post is picked without likes, walk or red dots.
        EXPECT_EQ(post->Likes > 0, c.visible);
        // The red dot is kept under the id of the set, which is the item that was picked, and not
        // under the id of the post chosen for the channel.
        EXPECT_EQ(Dot(kUnread).Get(104008001, false), c.visible);
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic::VornChat::Timeline

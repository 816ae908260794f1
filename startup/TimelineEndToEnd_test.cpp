// The sample story's post and investigation, played as a new player would, headless through
// the game's start-up on the stepped clock: after S1 to S3, S6 picks the post T1, whose filler
// reply comes at once and whose first reply 1 to 5 s later; its card on the messenger's timeline
// tab is liked and answered by taps; the game is closed before the last reply and rebuilt over
// the same folder, where the last reply, once it arrives, opens the find-clues pop-up over the
// tab; the clue word pays and finishes S6, and S7 opens; the detective is appointed on the
// market's screens by taps, the game rebuilt two minutes later finds the lead, and the report,
// downloaded and read by taps, is confirmed: S7 finishes and S4 opens.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/condition/TkCondition.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/ChatRoomDouble.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/core/Random.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/investigation/UIAppointDetective.h"

namespace Brevant::Installers {
namespace {

namespace BL = BusinessLogic;
using Lines = std::vector<std::string>;
using Keys = Defined::BrevantNotifyKeys;
using BL::Detective::ItemDetective;
using BL::VornChat::Timeline::ItemTimeline;
using Defined::InvestigationRecordState;
using Defined::ScheduleState;
using Testing::GameSession;

constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003, kS4 = 109001004, kS6 = 109001006,
                       kS7 = 109001007;
constexpr std::int32_t kT1 = 104001001;
constexpr std::int32_t kReplyGuide = 106002003;
constexpr std::int32_t kR1 = 104003001, kR2 = 104002001, kR3 = 104003002, kR5 = 104003004;
constexpr std::int32_t kL1 = 103001001, kL2 = 103001002;
constexpr std::int32_t kDetective = 102004001, kA = 102001001;
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kUnread = 902001011, kUnreplied = 902001010, kInvestigation = 902001005;

// What the post, the schedules and the investigation tell the game, in order.
struct Heard {
    Lines lines;
    TK::Notification::NotificationCenter& center;
    std::vector<Engine::SignalConnection> connections;
    explicit Heard(Engine::Container& project) : center(project.Resolve<TK::Notification::NotificationCenter>()) {
        for (std::int32_t key : {Keys::EvtOnPlayerToggleLikes, Keys::EvtOnInvestigationRecordStateChanged})
            center.Subscribe(key, this, &Heard::OnNotice,
                             TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
        auto& bus = project.Resolve<Engine::SignalBus>();
        namespace S = BL::Signals;
        connections.push_back(bus.Connect<S::OnTimelineNewReplyArrivedSignal>(
            [this](const S::OnTimelineNewReplyArrivedSignal& s) { Add("new " + std::to_string(s.ReplyConfig->Id)); }));
        connections.push_back(bus.Connect<S::OnTimelineReplyFinishedSignal>(
            [this](const S::OnTimelineReplyFinishedSignal&) { Add("replies done"); }));
        connections.push_back(bus.Connect<S::OnTimelineFinishedSignal>(
            [this](const S::OnTimelineFinishedSignal& s) { Add("post finished " + std::to_string(s.Config->Id)); }));
        connections.push_back(bus.Connect<S::OnTimelineLikeToggledSignal>(
            [this](const S::OnTimelineLikeToggledSignal& s) { Add("like toggled " + std::to_string(s.Config->Id)); }));
        connections.push_back(bus.Connect<S::OnSchedulePickedSignal>(
            [this](const S::OnSchedulePickedSignal& s) { Add("picked " + std::to_string(s.ScheduleConfig->Id)); }));
        connections.push_back(bus.Connect<S::OnScheduleFinishedSignal>(
            [this](const S::OnScheduleFinishedSignal& s) { Add("finished " + std::to_string(s.ScheduleConfig->Id)); }));
        connections.push_back(bus.Connect<S::OnLeadFinishedSignal>(
            [this](const S::OnLeadFinishedSignal& s) { Add("lead finished " + std::to_string(s.LeadConfig->Id)); }));
    }
    ~Heard() {
        for (std::int32_t key : {Keys::EvtOnPlayerToggleLikes, Keys::EvtOnInvestigationRecordStateChanged})
            center.Unsubscribe(key, this, &Heard::OnNotice);
    }
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void OnNotice(const TK::Notification::Notification& n) {
        Add(std::to_string(n.Key) + (n.Key == Keys::EvtOnPlayerToggleLikes ? " " + std::to_string(n.IntValue()) : ""));
    }
    Lines Take() { return std::exchange(lines, {}); }
};

class TimelineEndToEndTest : public Testing::GameSessionTest {
protected:
    void TearDown() override {
        heard.reset();
        GameSessionTest::TearDown();
    }
    GameSession& OpenGame() {
        heard.reset();
        Testing::GameSessionOptions options;
        options.started = [this](Engine::Container& project) { heard = std::make_unique<Heard>(project); };
        return Open(options);
    }
    void CloseGame() {
        heard.reset();
        Close();
    }
    ScheduleState StateOf(GameSession& game, std::int32_t schedule) {
        auto* item = game.Inventory().GetItem<BL::Schedule::ItemSchedule>(schedule);
        return item ? item->ScheduleState() : ScheduleState::Invalid;
    }
    bool Lit(GameSession& game, std::int32_t node, std::int32_t key) {
        return game.Resolve<BL::RedDot::IRedDotNode>(node).Get(key, false);
    }
    std::unique_ptr<Heard> heard;
};

TEST_F(TimelineEndToEndTest, ThePostAndTheInvestigationOfTheSampleStory) {
    Engine::Random::Global().SetSeed(25);
    GameSession* game = &OpenGame();
    ASSERT_TRUE(game->Opened());
    {
        Testing::StoryPlayer story(*game);  // S1 to S3 as the story's own run plays them
        ASSERT_TRUE(story.PlayFirstChat("好啊"));
        ASSERT_FALSE(story.Play(kS2).empty());
        ASSERT_TRUE(story.PlaySpecialChat("他说了什么？"));
        ASSERT_TRUE(story.PlayMemory());
    }
    for (std::int32_t s : {kS1, kS2, kS3}) ASSERT_EQ(StateOf(*game, s), ScheduleState::Finished) << s;

    // S6 picks T1: the filler reply comes at once, R1 is waited for.
    EXPECT_EQ(StateOf(*game, kS6), ScheduleState::Ongoing);
    ItemTimeline* post = game->Inventory().GetItem<ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    EXPECT_GE(post->Likes, 1);
    EXPECT_LE(post->Likes, 10);
    EXPECT_TRUE(game->Inventory().HasItem(kR5));
    EXPECT_FALSE(game->Inventory().HasItem(kR1));
    Lines lines = heard->Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "picked 109001006"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "new 104003004"), lines.end());
    game->Seconds(0.75);
    EXPECT_FALSE(game->Inventory().HasItem(kR1)) << "a reply waits at least a second";
    game->Seconds(4.5);
    EXPECT_TRUE(game->Inventory().HasItem(kR1));
    EXPECT_TRUE(Lit(*game, kUnread, kT1));
    EXPECT_TRUE(Lit(*game, kUnreplied, kT1));
    EXPECT_EQ(heard->Take(), (Lines{"new 104003001"}));

    // The card on the timeline tab, by taps: seen, answered through the reply guide that the
    // first opening with a reply due runs, then liked (a liked-count condition is met once).
    Defined::Condition::TkConditionTimelineLikedCount likedOne;
    likedOne.Relation = TK::Defined::NumericRelation::GreaterThanOrEqual;
    likedOne.Num = 1;
    int met = 0;
    auto checker = game->Resolve<Business::Condition::TkConditionCheckerFactory>().Create(
        &likedOne, [&](Business::Condition::TkConditionChecker&) { ++met; });
    checker->Run();
    EXPECT_EQ(met, 0);
    {
        Testing::MessengerDriver messenger(*game);
        ASSERT_TRUE(messenger.OpenTimeline());
        ASSERT_NE(messenger.PostCard(kT1), nullptr);
        EXPECT_FALSE(Lit(*game, kUnread, kT1));
        ASSERT_TRUE(messenger.ReplyToPost(kT1, "同意"));
        EXPECT_EQ(game->Count(kReplyGuide), 1);
        EXPECT_EQ(game->Inventory().GetItem<BL::VornChat::Timeline::Reply::ItemReplyChoice>(kR2)->ChoiceMade(), 0);
        EXPECT_FALSE(Lit(*game, kUnreplied, kT1));
        EXPECT_EQ(heard->Take(), (Lines{"new 104002001"}));
        const std::int32_t likes = post->Likes;
        ASSERT_TRUE(messenger.ToggleLike(kT1));
        EXPECT_EQ(post->Likes, likes + 1);
        EXPECT_EQ(heard->Take(), (Lines{"20018 104001001", "like toggled 104001001"}));
        EXPECT_EQ(met, 1);
        checker->Dispose();
        messenger.ConfirmPopUps();  // what the like unlocked
    }
    EXPECT_EQ(StateOf(*game, kS6), ScheduleState::Ongoing);
    EXPECT_FALSE(game->Inventory().HasItem(kR3));
    const std::int32_t likesAtClose = post->Likes;
    CloseGame();

    // Rebuilt over the same folder before R3 came: the like is kept, the likes grow by 1 or 2,
    // the tab shows the replies so far with R5 not delivered again, R3 is waited for anew; its
    // arrival ends the replies and the find-clues pop-up opens over the tab; the clue word pays
    // and finishes the post and S6, and S7 opens.
    game = &OpenGame();
    ASSERT_TRUE(game->Opened());
    post = game->Inventory().GetItem<ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->PlayerLike);
    EXPECT_GE(post->Likes, likesAtClose + 1);
    EXPECT_LE(post->Likes, likesAtClose + 2);
    {
        Testing::MessengerDriver messenger(*game);
        ASSERT_TRUE(messenger.OpenTimeline());
        EXPECT_EQ(messenger.PostReplies(kT1), (std::vector<std::int32_t>{kR1, kR2, kR5}));
        EXPECT_TRUE(heard->Take().empty());
        game->Seconds(5.25);
        EXPECT_TRUE(game->Inventory().HasItem(kR3));
        EXPECT_EQ(heard->Take(), (Lines{"new 104003002", "replies done"}));
        EXPECT_EQ(StateOf(*game, kS6), ScheduleState::Ongoing) << "its clue is still to find";
        const std::int32_t coins = game->Count(kCoins);
        ASSERT_TRUE(messenger.FindPostClues(kT1));
        EXPECT_EQ(game->Count(kCoins), coins + 5);
        EXPECT_EQ(heard->Take(), (Lines{"finished 109001006", "picked 109001007", "post finished 104001001"}));
        messenger.ConfirmPopUps();
    }
    EXPECT_EQ(StateOf(*game, kS6), ScheduleState::Finished);
    EXPECT_EQ(game->Count(kL1), 1);
    EXPECT_TRUE(game->Inventory().HasItem(kL2));
    EXPECT_EQ(game->Count(kL2), 0);

    // S6's finish granted the detective app: its guide closes the messenger and leads to the
    // market's card; the detective goes to A, the only contact on offer.
    Testing::InvestigationDriver appoint(*game);
    ASSERT_TRUE(appoint.OpenMarket());
    ASSERT_TRUE(appoint.TapCard(0));
    std::vector<std::int32_t> offered;
    for (auto* target : Testing::InvestigationDriver::Appoint()->Targets()) offered.push_back(target->Contact()->ItemId());
    EXPECT_EQ(offered, (std::vector<std::int32_t>{kA}));
    const std::int32_t beforeFee = game->Count(kCoins);
    ASSERT_TRUE(appoint.TapTarget(kA));
    ASSERT_TRUE(appoint.Confirm());
    EXPECT_EQ(game->Count(kCoins), beforeFee - 10);
    EXPECT_EQ(heard->Take(), (Lines{"20037"}));
    ASSERT_TRUE(appoint.CloseMarket());
    CloseGame();

    // Two minutes later: the done post reports again at the load (by design), and the offline
    // step after the login ends the timer: the roll finds L1.
    Pass(Engine::TimeSpan::FromMinutes(2));
    game = &OpenGame();
    ASSERT_TRUE(game->Opened());
    EXPECT_EQ(heard->Take(), (Lines{"replies done", "post finished 104001001", "20037"}));
    auto* detective = game->Inventory().GetItem<ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_NE(detective->Record(), nullptr);
    EXPECT_EQ(detective->Record()->RecordState, InvestigationRecordState::Committed);
    EXPECT_EQ(detective->InvestigationResultId(), kL1);
    EXPECT_TRUE(Lit(*game, kInvestigation, kDetective));

    // The result downloaded from the progress list, read by taps and confirmed: S7 finishes, S4 opens.
    Testing::InvestigationDriver result(*game);
    ASSERT_TRUE(result.OpenProgress());
    ASSERT_TRUE(result.Download());
    ASSERT_TRUE(result.ReadReport());
    EXPECT_EQ(Testing::InvestigationDriver::Report(),
              (Lines{"Say 老陈: 周明轩每周三都会去一趟画室。", "Think: （他从没提过画室的事）",
                     "TextClue: 画室的钥匙藏在门口的花盆下面。 [1]"}));
    const std::int32_t beforeReward = game->Count(kCoins);
    ASSERT_TRUE(result.ConfirmReport());
    EXPECT_EQ(game->Count(kCoins), beforeReward + 20);
    EXPECT_EQ(heard->Take(), (Lines{"lead finished 103001001", "finished 109001007", "picked 109001004", "20037"}));
    EXPECT_EQ(StateOf(*game, kS7), ScheduleState::Finished);
    EXPECT_EQ(StateOf(*game, kS4), ScheduleState::Ongoing);
    EXPECT_FALSE(detective->IsInvestigating());
    EXPECT_EQ(game->Resolve<BL::Detective::InvestigationRecordContainer>()
                  .GetRecord(kDetective, InvestigationRecordState::Finished)
                  ->LeadId,
              kL1);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers

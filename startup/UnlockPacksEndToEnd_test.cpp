// The sample story's unlock packs on dress-up items, played headless through the game's
// start-up from a new archive as a player reaches each step: the first schedule's chat answered
// in the messenger's room by taps, its clue word found there and the schedule finished (the
// anonymous chat opens; 55 confidence opens no cloth), a flower, the battery smith's speed-up
// and three clicks on the desktop cat, the rainy-day post liked by taps on its card on the
// messenger's timeline tab, an investigation appointed, read and confirmed; then a fresh game
// over the same folder grants nothing twice, and a whack-a-mole game against B opens B's
// background.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/items/ItemSignals.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/ItemDetective.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/testing/InvestigationDoubles.h"
#include "platform/core/Random.h"
#include "startup/testing/WhackAMoleDriver.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/StoryPlayer.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
using BL::VornChat::Contact::ItemContact;
using Engine::TimeSpan;

constexpr std::int32_t kA = 102001001, kB = 102001002;
constexpr std::int32_t kS1 = 109001001, kAnonymousChat = 107003001;
constexpr std::int32_t kSmith = 101001018, kPost = 104001001, kLead = 103001001, kDetective = 102004001;
constexpr std::int32_t kPostSchedule = 109001006;  // opens the post; its finish gives A's lead
// The dress-up items and what opens them.
constexpr std::int32_t kClothOfA = 129005002;       // Or: A's confidence >= 60, a flower to A
constexpr std::int32_t kDesktopBackground = 129008003;  // And: a speed-up, three cat clicks
constexpr std::int32_t kDesktopLine = 129009002;    // a liked post
constexpr std::int32_t kPortrait = 129007002;       // A's lead investigated
constexpr std::int32_t kBackgroundOfB = 129004002;  // a whack-a-mole game against B
constexpr std::int32_t kPacks[] = {kClothOfA, kDesktopBackground, kDesktopLine, kPortrait, kBackgroundOfB};

// Every pick of the run, by id.
struct Picks {
    std::vector<std::int32_t> ids;
    Engine::SignalConnection connection;
    void Listen(Engine::Container& project) {
        connection = project.Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnItemPickedSignal>(
            [this](const Tovarek::Signal::OnItemPickedSignal& s) { ids.push_back(s.Item->ItemId()); });
    }
    int Of(std::int32_t id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

class UnlockPacksEndToEndTest : public Testing::GameSessionTest {
protected:
    Testing::GameSession& Start(Picks& picks) {
        Testing::GameSessionOptions options;
        options.started = [&picks](Engine::Container& project) { picks.Listen(project); };
        return Open(options);
    }
    static bool Owns(Testing::GameSession& game, std::int32_t id) { return game.Inventory().HasItem(id); }
    // What the schedule's graph node does once its content needs nothing more; this run takes
    // some schedules out of the graph's order, so the test does it when the schedule is not done.
    static void FinishAsItsGraphNode(Testing::GameSession& game, std::int32_t scheduleId) {
        auto* schedule = game.Inventory().GetItem<BL::Schedule::IScheduleItem>(scheduleId);
        ASSERT_NE(schedule, nullptr) << scheduleId;
        if (schedule->GetScheduleState() != Defined::ScheduleState::Finished) schedule->Finish();
    }
};

TEST_F(UnlockPacksEndToEndTest, DressUpItemsOpenAsTheStoryReachesTheirConditions) {
    {
        Picks picks;
        Testing::GameSession& game = Start(picks);
        ASSERT_TRUE(game.Opened());
        // The watcher's Run at login grants none of them.
        for (std::int32_t id : kPacks) EXPECT_FALSE(Owns(game, id)) << id;

        // S1, opened by graph main at login, plays: C1 delivered to its choice, answered "好啊";
        // its clue found, the graph finishes the schedule (its finish command: A's confidence +5,
        // to 55).
        EXPECT_FALSE(Owns(game, kAnonymousChat));
        ASSERT_TRUE(Testing::StoryPlayer(game).PlayFirstChat("好啊"));
        EXPECT_EQ(game.Inventory().GetItem<BL::Schedule::IScheduleItem>(kS1)->GetScheduleState(),
                  Defined::ScheduleState::Finished);
        EXPECT_EQ(picks.Of(kAnonymousChat), 1) << "granted at the schedule's state change";
        auto* a = game.Inventory().GetItem<ItemContact>(kA);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->QueryPropertyValue(Defined::ContactPropertyType::Confidence), 55);
        EXPECT_FALSE(Owns(game, kClothOfA));

        // A flower to A, as the room's flower step gives it.
        a->OnFlowerReceived(1);
        EXPECT_EQ(picks.Of(kClothOfA), 1);

        // The battery smith, one speed-up, then the cat: the background comes at the third click.
        game.Request().AcquireItem(kSmith, 1);
        auto* smith = game.Inventory().GetItem<BL::BatterySmith>(kSmith);
        ASSERT_NE(smith, nullptr);
        smith->Claim();
        smith->SpeedUp();
        ASSERT_EQ(smith->SpeedUpCount(), 1);
        for (int click = 1; click <= 3; ++click) {
            EXPECT_EQ(Owns(game, kDesktopBackground), false) << "before click " << click;
            game.Bus().Fire(BL::Signals::OnClickDesktopCatSignal{});
        }
        EXPECT_EQ(picks.Of(kDesktopBackground), 1);

        // The rainy-day schedule opens the post; liked by a tap on its card on the timeline tab:
        // the line; unliked and liked again: nothing more.
        auto& unlocker = game.Resolve<BL::Schedule::ScheduleUnlocker>();
        if (!Owns(game, kPost)) unlocker.TryToUnlock(game.Configs().GetConfig<Config::ScheduleConfig>(kPostSchedule));
        {
            Testing::MessengerDriver messenger(game);
            messenger.ConfirmPopUps();  // what the smith and the cat granted
            ASSERT_TRUE(messenger.OpenTimeline());
            EXPECT_FALSE(Owns(game, kDesktopLine));
            ASSERT_TRUE(messenger.ToggleLike(kPost));
            EXPECT_EQ(picks.Of(kDesktopLine), 1);
            messenger.ConfirmPopUps();  // the line's notice
            ASSERT_TRUE(messenger.ToggleLike(kPost));
            ASSERT_TRUE(messenger.ToggleLike(kPost));
            EXPECT_EQ(picks.Of(kDesktopLine), 1);
            messenger.ConfirmPopUps();
            ASSERT_TRUE(messenger.CloseMessenger());
        }

        // The schedule's finish gives A's lead; the detective is appointed on A, its minutes
        // pass, the player reads the report and confirms: the investigation's finish grants the
        // portrait.
        FinishAsItsGraphNode(game, kPostSchedule);
        ASSERT_TRUE(Owns(game, kLead));
        game.Request().AcquireItem(kDetective, 1);
        BL::Testing::AppointDetectiveDouble appoint(game.Project(), kDetective);
        ASSERT_TRUE(appoint.Appoint(kA)) << "the fee is paid from C1's clue reward";
        game.Pass(TimeSpan::FromMinutes(2));
        game.Frames(2);
        BL::Testing::InvestigationResultDouble result(game.Project());
        ASSERT_TRUE(result.Open(kDetective));
        game.Seconds(10);
        ASSERT_TRUE(result.ReportEnded());
        EXPECT_FALSE(Owns(game, kPortrait));
        ASSERT_TRUE(result.Confirm());
        EXPECT_EQ(game.Inventory().GetItem<BL::Detective::ItemLead>(kLead)->LeadType(), Defined::LeadType::Investigated);
        EXPECT_EQ(picks.Of(kPortrait), 1);
        EXPECT_FALSE(Owns(game, kBackgroundOfB));
    }
    Close();

    // A fresh game over the same folder grants nothing twice; a whack-a-mole game against B
    // (its play counted, then the game's end) grants B's background.
    Picks picks;
    Testing::GameSession& game = Start(picks);
    ASSERT_TRUE(game.Opened());
    for (std::int32_t id : {kAnonymousChat, kClothOfA, kDesktopBackground, kDesktopLine, kPortrait}) {
        EXPECT_EQ(game.Count(id), 1) << id;
        EXPECT_EQ(picks.Of(id), 0) << id;
    }
    EXPECT_FALSE(Owns(game, kBackgroundOfB));
    Engine::Random::Global().SetSeed(54);
    Testing::WhackAMoleDriver rounds(game);
    EXPECT_GE(rounds.PlayToGameOver(game.Configs().GetConfig<Config::ContactConfig>(kB), 120), 120);
    EXPECT_EQ(picks.Of(kBackgroundOfB), 1) << "judged at the round's end";
}

}  // namespace
}  // namespace Brevant::Installers

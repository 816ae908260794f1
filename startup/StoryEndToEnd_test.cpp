// The sample story played headless as a new player would, through the game's own start-up from
// a new archive: the first login starts graph `main`; S1's chat, S2's special chat, S3's memory
// and S4's scene play in the doubles of their screens; the game closes, a fresh one starts over
// the same archive folder, replays the finished prefix, and the replay of S4 opens the way to
// S5 and, three frames after its finish, to the final tip.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/inventory/Inventory.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/contact/ItemContact.h"
#include "logic/schedule/ItemSchedule.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/schedule/ScheduleGraphController.h"

namespace Brevant::Installers {
namespace {

using Defined::ScheduleState;
using Lines = std::vector<std::string>;
using Story = Testing::StoryPlayer;

constexpr std::int32_t kTipContact = 102001099, kTipChat = 107001099, kC1 = 107001001;
constexpr std::int32_t kEnd = 141001001, kBranch = 118001001, kPlayer = 102003001, kLinyu = 102001001;

class StoryEndToEndTest : public Testing::GameSessionTest {
protected:
    std::size_t Backups() const {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            n += entry.path().filename().string().rfind(BusinessLogic::Archive::ArchiveNames::BackupPrefix, 0) == 0;
        return n;
    }
};

TEST_F(StoryEndToEndTest, TheSampleStoryFromANewPlayerToTheFinalTip) {
    {
        Testing::GameSession& game = Open();
        ASSERT_TRUE(game.Opened());
        ASSERT_EQ(game.UserId(), "localplayer");
        Story run(game);
        // The graph picked S1 at the first inventory load, before the first-login commands.
        EXPECT_TRUE(game.Resolve<BusinessLogic::Schedule::ScheduleGraphController>().Started());
        const auto at = Testing::FirstLineOf(log_, {"itemId=109001001", "itemId=102003001"});
        ASSERT_LT(at[1], log_.Lines().size());
        EXPECT_LT(at[0], at[1]);
        EXPECT_EQ(run.State(Story::kS1), ScheduleState::Ongoing);
        EXPECT_TRUE(game.Inventory().HasItem(kPlayer));
        EXPECT_FALSE(game.Inventory().HasItem(Story::kTip));
        EXPECT_FALSE(game.Inventory().HasItem(Story::kS2));

        ASSERT_TRUE(run.PlayFirstChat("好啊"));
        EXPECT_EQ(run.State(Story::kS1), ScheduleState::Finished);
        EXPECT_EQ(run.Confidence(), 55);  // 50, then the finish command's +5
        EXPECT_EQ(run.State(Story::kS2), ScheduleState::Ongoing);

        EXPECT_EQ(run.Play(Story::kS2), "UISpecialChatRoom 107002001");
        EXPECT_TRUE(run.Schedule(Story::kS2)->HasChecked());
        ASSERT_TRUE(run.PlaySpecialChat("他说了什么？"));
        EXPECT_EQ(run.shown, (Lines{"还没睡吗？", "周明轩今天来找过我。", "他说了什么？", "他说，他有话要当面告诉你。",
                                    "[ChatEndMessage]"}));
        EXPECT_EQ(run.State(Story::kS2), ScheduleState::Finished);

        // 林雨 shows her own avatar until S3, listed for her later one, has finished.
        auto* linyu = game.Inventory().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kLinyu);
        ASSERT_NE(linyu, nullptr);
        EXPECT_EQ(linyu->GetAvatarRef(), "avatars/linyu");
        // S3 leads to the memoir's page (an app still to come): the memory is played as the memoir
        // plays it.
        ASSERT_TRUE(run.PlayMemory());
        EXPECT_EQ(run.State(Story::kS3), ScheduleState::Finished);
        EXPECT_EQ(linyu->GetAvatarRef(), "avatars/linyu_after");

        // S6's post and S7's investigation come between the memory and the scene.
        EXPECT_EQ(run.State(Story::kS6), ScheduleState::Ongoing);
        EXPECT_FALSE(game.Inventory().HasItem(Story::kS4));
        ASSERT_TRUE(run.PlayPost("同意"));
        EXPECT_EQ(run.State(Story::kS7), ScheduleState::Ongoing);
        ASSERT_TRUE(run.PlayInvestigation());
        EXPECT_EQ(run.State(Story::kS4), ScheduleState::Ongoing);

        // S4's first play leaves: blocked by the ending, which is picked and shown once.
        run.endsShown.clear();
        ASSERT_TRUE(run.PlayScene(Story::kS4, "离开", false));
        EXPECT_EQ(run.State(Story::kS4), ScheduleState::EndBlocked);
        EXPECT_TRUE(game.Inventory().HasItem(kEnd));
        EXPECT_EQ(run.endsShown, (std::vector<std::int32_t>{kEnd}));
        EXPECT_FALSE(game.Inventory().HasItem(kBranch));
        EXPECT_FALSE(game.Inventory().HasItem(Story::kS5));
        game.Seconds(1);
        EXPECT_FALSE(game.Inventory().HasItem(Story::kTip));
    }
    Close();
    EXPECT_EQ(Backups(), 6u);  // S0, S1 to S3, S6, S7; S4 is blocked, not finished

    // A fresh game over the same folder: the finished prefix is replayed, S4 waits.
    Testing::GameSession& game = Open();
    ASSERT_TRUE(game.Opened());
    Story run(game);
    for (std::int32_t id : {Story::kS1, Story::kS2, Story::kS3, Story::kS6, Story::kS7})
        EXPECT_EQ(run.State(id), ScheduleState::Finished) << id;
    EXPECT_EQ(run.State(Story::kS4), ScheduleState::EndBlocked);
    EXPECT_FALSE(game.Inventory().HasItem(Story::kS5));
    EXPECT_FALSE(game.Inventory().HasItem(Story::kTip));
    EXPECT_EQ(run.History(kC1), (Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。",
                                       "[ChatEndMessage]"}));
    // The anonymous chat, unlocked once S1 finished, plays in its own room.
    ASSERT_TRUE(run.PlayAnonymousChat());
    EXPECT_EQ(run.shown, (Lines{"你还记得画室的那个下午吗？", "你是谁？", "[ChatEndMessage]"}));

    // The replay forgives: only the branch is granted, S4 finishes, the condition holds.
    ASSERT_TRUE(run.PlayScene(Story::kS4, "原谅他", true));
    EXPECT_EQ(run.choicesShown, (std::vector<int>{3}));
    EXPECT_TRUE(game.Inventory().HasItem(kBranch));
    EXPECT_EQ(run.Confidence(), 55);  // the scene's +10 is not run by a replay
    EXPECT_EQ(run.State(Story::kS4), ScheduleState::Finished);
    EXPECT_EQ(run.State(Story::kS5), ScheduleState::Ongoing);

    // S5's epilogue delivers and ends; three frames after its finish the tip comes.
    ASSERT_TRUE(run.WaitForFinish(Story::kS5, 10));
    EXPECT_FALSE(game.Inventory().HasItem(Story::kTip));
    game.Frames(3);
    EXPECT_TRUE(game.Inventory().HasItem(Story::kTip));
    EXPECT_TRUE(game.Inventory().HasItem(kTipContact));
    game.Seconds(4);
    EXPECT_EQ(run.History(kTipChat), (Lines{"记得看看新的行程哦。", "[ChatEndMessage]"}));
    EXPECT_EQ(Backups(), 8u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers

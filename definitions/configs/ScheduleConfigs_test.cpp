/*
 * Checks the schedule predicates, the choice of scene tree and the season's last-schedule test on
 * records built in memory. References are pointed at local objects with SetTarget, so no content
 * has to be loaded. Date parsing is not exercised here.
 */
#include "definitions/configs/ScheduleConfigs.h"

#include <gtest/gtest.h>

namespace Brevant::Config {
namespace {

using Defined::JumpTarget;
using Defined::ScheduleType;

TEST(ScheduleConfigTest, ChatPredicates) {
    ChatConfig chat;
    chat.Id = 107001001;
    MemoryConfig memory;
    memory.Id = 114001001;
    memory.Dialogue.Name = "memory_tree";

    // One object is built up step by step, so each expectation depends on the fields set before
    // it.
    ScheduleConfig gift;
    gift.ScheduleType = ScheduleType::Gift;
    EXPECT_TRUE(gift.IsGiftSchedule());
    EXPECT_FALSE(gift.IsGiftChatSchedule());
    EXPECT_FALSE(gift.IsChatSchedule());
    gift.ItemAutoUnlocked.SetTarget(&chat);  // no Chat1, but it unlocks a chat: a normal chat schedule
    EXPECT_FALSE(gift.IsGiftChatSchedule());
    EXPECT_TRUE(gift.IsChatSchedule());
    gift.Chat1.SetTarget(&chat);
    EXPECT_TRUE(gift.IsGiftChatSchedule());

    ScheduleConfig story;
    story.ScheduleType = ScheduleType::Story;
    // The unlocked item is a memory, so the cast to ChatConfig yields null and the schedule is not
    // a chat one.
    story.ItemAutoUnlocked.SetTarget(&memory);
    EXPECT_TRUE(story.BelongStory());
    EXPECT_FALSE(story.IsNormalChatSchedule());
}

TEST(ScheduleConfigTest, SceneChatDialogueByJumpTarget) {
    ChatConfig chat;
    MemoryConfig memory;
    memory.Dialogue.Name = "memory_tree";
    ContactConfig other;
    struct Case {
        JumpTarget target;
        const TK::GameBase::BaseConfig* unlocked;
        bool differentView;
        const char* expected;  // empty: none
    } cases[] = {
        {JumpTarget::MemoirLiweiya, &memory, false, "memory_tree"},
        {JumpTarget::MemoirSunruolan, &chat, true, ""},  // a memoir target whose item is a chat
        {JumpTarget::DialogueTree, nullptr, true, "scene_tree"},
        {JumpTarget::Chat, nullptr, true, "other_view"},
        {JumpTarget::Chat, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        ScheduleConfig s;
        s.JumpTarget = c.target;
        // Set in every case, so a branch that wrongly falls back to Dialogue shows up as
        // scene_tree.
        s.Dialogue.Name = "scene_tree";
        s.ItemAutoUnlocked.SetTarget(c.unlocked);
        // Contact and tree are set together, as HasDifferentView needs both.
        if (c.differentView) {
            s.DifferentViewContact.SetTarget(&other);
            s.DifferentViewDialogue.Name = "other_view";
        }
        Content::DialogueTreeRef tree;
        // A first character other than the terminator means a tree is expected, so the call must
        // return true.
        EXPECT_EQ(s.TryGetSceneChatDialogue(tree), *c.expected != 0) << static_cast<int>(c.target);
        EXPECT_EQ(tree.Name, c.expected);
        // Checked against the target alone: the memoir target with a chat item still counts as a
        // memory type though it yields no tree.
        EXPECT_EQ(s.IsMemoryType(), c.target == JumpTarget::MemoirLiweiya || c.target == JumpTarget::MemoirSunruolan);
    }
}

TEST(SeasonConfigTest, OverOnlyWithALastSchedule) {
    SeasonConfig season;
    EXPECT_FALSE(season.HasOver());
    ScheduleConfig last;
    season.LastSchedule.SetTarget(&last);
    EXPECT_TRUE(season.HasOver());
}

}  // namespace
}  // namespace Brevant::Config

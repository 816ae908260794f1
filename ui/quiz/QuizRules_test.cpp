// The quiz course's plain rules: answer texts, card states and tips, the next lesson to open.

#include "ui/quiz/QuizRules.h"

#include <gtest/gtest.h>

namespace Brevant::UI::Quiz {
namespace {

TEST(QuizRules, AnAnswerSplitsIntoNameAgeAndContent) {
    const struct {
        const char* text;
        QuizOptionText shown;
        bool isShort;
    } cases[] = {
        {"甲|20|答案", {"甲", "20岁", "答案"}, false},
        {"甲|20|A|B", {"甲", "20岁", "A|B"}, false},
        {"甲|20|A||", {"甲", "20岁", "A"}, false},
        {"甲|20", {"甲", "20岁", ""}, false},
        {"梧桐街", {"梧桐街", "", ""}, true},  // too short: read as a name, no age
        {"甲||答案", {"甲", "", "答案"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitQuizOption(c.text), c.shown) << c.text;
        EXPECT_EQ(IsShortQuizOption(c.text), c.isShort) << c.text;
    }
}

TEST(QuizRules, CardStatesCoverTipsAndTexts) {
    EXPECT_EQ(CardState(false, false), QuizCardState::Locked);
    EXPECT_EQ(CardState(true, false), QuizCardState::Ongoing);
    EXPECT_EQ(CardState(true, true), QuizCardState::Finished);
    EXPECT_EQ(CoverTip(false, false), "需先完成前置课程才可以进入哦~");  // the first lesson
    EXPECT_EQ(CoverTip(true, false), "需先完成前置课程才可以进入哦~");
    EXPECT_EQ(CoverTip(true, true), "明天才可以解锁哦");
    EXPECT_EQ(LessonIndexText(2), "第2课");
    EXPECT_EQ(FinishTipText(0), "课程结业！获得反渣成绩0分");
}

TEST(QuizRules, LessonTwoOpensAtOnceLaterOnesTheDayAfter) {
    constexpr std::int64_t kToday = 100;
    const struct {
        const char* name;
        std::vector<OwnedLesson> owned;
        std::optional<std::int32_t> next;
    } cases[] = {
        {"nothing owned", {}, std::nullopt},
        {"the first start: lesson 1 open", {{1, false, 0}}, std::nullopt},
        {"lesson 1 passed today", {{1, true, kToday}}, 2},
        {"lesson 2 passed today", {{1, true, kToday}, {2, true, kToday}}, std::nullopt},
        {"lesson 2 passed yesterday", {{1, true, kToday - 1}, {2, true, kToday - 1}}, 3},
        // Lesson 1 stays last while lesson 2 is open: it names lesson 2 again (the unlocker
        // leaves an owned lesson alone).
        {"lesson 2 still open", {{1, true, kToday - 3}, {2, false, 0}}, 2},
        {"lesson 3 open, 2 passed", {{1, true, 1}, {2, true, 2}, {3, false, 0}}, 3},
        {"the last lesson passed", {{1, true, 1}, {2, true, 2}, {3, true, 3}}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NextLessonToUnlock(c.owned, kToday, 3), c.next) << c.name;
}

}  // namespace
}  // namespace Brevant::UI::Quiz

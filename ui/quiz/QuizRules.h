#pragma once

// The quiz course's plain rules: an answer card's texts, a lesson card's state and its cover
// tip, and which lesson the unlocker opens next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brevant::UI::Quiz {

// An answer written "name|age|answer": the answer keeps a '|' inside it and loses those at its end.
// A text with fewer parts reads the missing ones as empty (no "岁" without an age).
struct QuizOptionText {
    std::string actorName, age, content;
    bool operator==(const QuizOptionText&) const = default;
};
QuizOptionText SplitQuizOption(std::string_view text);
// Fewer than the two parts a card needs (the content checker warns on such an option).
bool IsShortQuizOption(std::string_view text);

enum class QuizCardState : std::int32_t { Locked = 0, Ongoing = 1, Finished = 2 };
QuizCardState CardState(bool owned, bool finished);
// The cover of a locked card: "明天才可以解锁哦" when the lesson before it is passed, else
// "需先完成前置课程才可以进入哦~" (also for the first lesson).
std::string CoverTip(bool hasPrevious, bool previousPassed);

// An owned lesson as the unlocker sees it.
struct OwnedLesson {
    std::int32_t index = 0;  // 1-based place in the course
    bool finished = false;
    std::int64_t finishDay = 0;  // the day it was passed (any day number), 0 while not
};
// The 1-based place of the lesson to open next, or none: the owned lessons sorted unpassed first,
// then by pass day, equal ones by course place; the last one decides: the first lesson opens the
// second once passed; any other opens its successor once passed before today. `count` is the
// course's length.
std::optional<std::int32_t> NextLessonToUnlock(std::vector<OwnedLesson> owned, std::int64_t today, std::int32_t count);

std::string LessonIndexText(std::int32_t index);  // "第3课"
std::string FinishTipText(std::int32_t score);     // "课程结业！获得反渣成绩10分"

}  // namespace Brevant::UI::Quiz

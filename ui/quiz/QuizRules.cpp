/*
 * Turns plain values into quiz texts and states and picks the next lesson to open, keeping no
 * state between calls. SplitQuizOption and IsShortQuizOption share SplitBars, so both count an
 * answer's parts alike. The caller passes in ownership, pass days and today, and acts on the
 * result itself.
 */
#include "ui/quiz/QuizRules.h"

#include <algorithm>

namespace Brevant::UI::Quiz {

namespace {
// Returns at least one part, even for an empty text, which is why parts[0] may be read unchecked.
// The views point into text and must not outlive it.
std::vector<std::string_view> SplitBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}
}  // namespace

QuizOptionText SplitQuizOption(std::string_view text) {
    const std::vector<std::string_view> parts = SplitBars(text);
    QuizOptionText out;
    out.actorName = std::string(parts[0]);
    if (parts.size() > 1 && !parts[1].empty()) out.age = std::string(parts[1]) + "岁";
    // Puts back the bars the split took out: "A|B" becomes "A|B|" here, and the loop below drops
    // the last one.
    for (std::size_t i = 2; i < parts.size(); ++i) {
        out.content += parts[i];
        out.content += '|';
    }
    while (!out.content.empty() && out.content.back() == '|') out.content.pop_back();
    return out;
}

bool IsShortQuizOption(std::string_view text) { return SplitBars(text).size() < 2; }

QuizCardState CardState(bool owned, bool finished) {
    if (!owned) return QuizCardState::Locked;
    return finished ? QuizCardState::Finished : QuizCardState::Ongoing;
}

std::string CoverTip(bool hasPrevious, bool previousPassed) {
    return hasPrevious && previousPassed ? "明天才可以解锁哦" : "需先完成前置课程才可以进入哦~";
}

std::optional<std::int32_t> NextLessonToUnlock(std::vector<OwnedLesson> owned, std::int64_t today, std::int32_t count) {
    if (owned.empty()) return std::nullopt;
    // Unpassed lessons go to the front, so the last entry is unpassed only when nothing has been
    // passed.
    std::stable_sort(owned.begin(), owned.end(), [](const OwnedLesson& a, const OwnedLesson& b) {
        if (a.finished != b.finished) return !a.finished;
        if (a.finished && a.finishDay != b.finishDay) return a.finishDay < b.finishDay;
        return a.index < b.index;
    });
    const OwnedLesson& last = owned.back();
    if (!last.finished) return std::nullopt;
    const bool opens = last.index == 1 || last.finishDay < today;
    // With count 3 and today 100, lesson 2 passed on day 99 gives 3; passed on day 100 it gives
    // none.
    if (!opens || last.index < 1 || last.index >= count) return std::nullopt;
    return last.index + 1;
}

std::string LessonIndexText(std::int32_t index) { return "第" + std::to_string(index) + "课"; }

std::string FinishTipText(std::int32_t score) { return "课程结业！获得反渣成绩" + std::to_string(score) + "分"; }

}  // namespace Brevant::UI::Quiz

/*
 * Finds a quiz's neighbours in the ordered quiz list and registers this module's types. Both
 * neighbour lookups build on GetQuizIndex, whose result starts at 1 so that 0 can mean not listed.
 */
#include "definitions/configs/InvestigationConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

std::int32_t QuizSet::GetQuizIndex(const NormalQuizConfig* quiz) const {
    if (!quiz) return 0;
    // Matches by address, not by content; if a quiz is listed twice, the first position wins.
    for (std::size_t i = 0; i < AllQuiz.size(); ++i)
        if (AllQuiz[i].Get() == quiz) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

bool QuizSet::TryGetNextQuiz(const NormalQuizConfig* quiz, const NormalQuizConfig*& next) const {
    const std::int32_t index = GetQuizIndex(quiz);  // the next one's position
    // Of three quizzes, the second has index 2, which is slot 2, the third quiz; the third has
    // index 3 and gives null.
    next = index > 0 && static_cast<std::size_t>(index) < AllQuiz.size() ? AllQuiz[index].Get() : nullptr;
    return next != nullptr;
}

const NormalQuizConfig* QuizSet::GetPrevQuiz(const NormalQuizConfig* quiz) const {
    const std::int32_t index = GetQuizIndex(quiz);
    // Index 3 reads slot 1, the second quiz.
    return index > 1 ? AllQuiz[static_cast<std::size_t>(index) - 2].Get() : nullptr;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::DetectiveConfig, Brevant::Defined::ItemFamilies::Detective);
BREVANT_CONFIG_RECORD(Brevant::Config::NormalQuizConfig, Brevant::Defined::ItemFamilies::NormalQuiz);
ENGINE_REGISTER_TYPE(Brevant::Config::QuizSet);

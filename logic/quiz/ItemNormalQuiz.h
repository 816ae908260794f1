#pragma once

// A quiz (138001nnn): a dialogue tree of questions taken until it is passed. The item keeps
// whether it was passed, on which day (midnight of the game clock's day), and how many attempts
// failed before. Once passed it never changes again: a later end of an attempt is ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/InvestigationConfigs.h"
#include "framework/items/ItemBase.h"
#include "platform/core/DateTime.h"

namespace Brevant::BusinessLogic::Quiz {

class ItemNormalQuiz : public TK::GameBase::ItemBaseOf<Config::NormalQuizConfig> {
    ENGINE_TYPE(ItemNormalQuiz, TK::GameBase::ItemBaseOf<Config::NormalQuizConfig>)
public:
    ItemNormalQuiz() = default;
    explicit ItemNormalQuiz(std::int32_t itemId) : ItemBaseOf(itemId) {}

    bool IsFinished() const { return isFinished; }
    std::int32_t Attempts() const { return attempts; }
    // The record's score once passed, else 0.
    std::int32_t Score() const;
    // The record's rewards (none without a record).
    const std::vector<Defined::CountingItem>* Rewards() const;
    // Midnight of the day it was passed; the zero date-time before.
    Engine::DateTime FinishDate() const { return isFinished ? Engine::DateTime(finishTicks) : Engine::DateTime(); }

    // The end of an attempt: a pass records the day, a failure counts; then
    // OnNormalQuizFinishedSignal. Nothing at all once passed.
    void Finish(bool succ);

    void OnPicked() override;
    // "{0} isFinished={1}, finishDate={2}".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemNormalQuiz>& t) {
        t.Field("isFinished", &ItemNormalQuiz::isFinished)
            .Field("attempts", &ItemNormalQuiz::attempts)
            .Field("finishTicks", &ItemNormalQuiz::finishTicks);
    }

private:
    bool isFinished = false;
    std::int32_t attempts = 0;
    std::int64_t finishTicks = 0;
};

// The quiz signals: the item, and whether the attempt passed.
struct OnNormalQuizPickedSignal {
    ENGINE_STRUCT(OnNormalQuizPickedSignal)
    explicit OnNormalQuizPickedSignal(ItemNormalQuiz* quiz = {}) : Quiz(quiz) {}
    ItemNormalQuiz* Quiz = nullptr;
};

struct OnNormalQuizFinishedSignal {
    ENGINE_STRUCT(OnNormalQuizFinishedSignal)
    explicit OnNormalQuizFinishedSignal(ItemNormalQuiz* quiz = {}, bool succ = false) : Quiz(quiz), Succ(succ) {}
    ItemNormalQuiz* Quiz = nullptr;
    bool Succ = false;
};

}  // namespace Brevant::BusinessLogic::Quiz

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic {
// The quiz list of the signal installer: both may fire without a subscriber.
void DeclareQuizSignals(Engine::SignalBus& bus);
}  // namespace Brevant::BusinessLogic

/*
 * Keeps the result of a quiz item's attempts and reports it on the signal bus. Finish drives the
 * state: failures are counted until the first pass sets the flag and the day, and later calls
 * return before any signal.
 */
#include "logic/quiz/ItemNormalQuiz.h"

#include "framework/helpers/IDateTime.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Quiz {

ENGINE_REGISTER_TYPE(ItemNormalQuiz);
ENGINE_INJECTABLE(ItemNormalQuiz);

std::int32_t ItemNormalQuiz::Score() const {
    const Config::NormalQuizConfig* config = Config();
    return isFinished && config ? config->Score : 0;
}

// Unlike Score, this does not wait for the pass. The pointer leads into the config record.
const std::vector<Defined::CountingItem>* ItemNormalQuiz::Rewards() const {
    const Config::NormalQuizConfig* config = Config();
    return config ? &config->Rewards : nullptr;
}

void ItemNormalQuiz::Finish(bool succ) {
    if (isFinished) return;
    if (succ) {
        isFinished = true;
        // Without a clock the ticks stay 0, so a passed quiz then shows the zero date-time.
        finishTicks = dateTime ? dateTime->Today().Ticks() : 0;
    } else {
        ++attempts;
    }
    // Fired after the fields are set, so listeners read the new state.
    if (SignalBus) SignalBus->Fire(OnNormalQuizFinishedSignal(this, succ));
}

void ItemNormalQuiz::OnPicked() {
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(OnNormalQuizPickedSignal(this));
}

std::string ItemNormalQuiz::ToString() const {
    return Engine::Format("{0} isFinished={1}, finishDate={2}", ItemBaseOf::ToString(), isFinished ? "True" : "False",
                          FinishDate().ToString());
}

}  // namespace Brevant::BusinessLogic::Quiz

namespace Brevant::BusinessLogic {

void DeclareQuizSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<Quiz::OnNormalQuizFinishedSignal>().OptionalSubscriber();
    bus.DeclareSignal<Quiz::OnNormalQuizPickedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic

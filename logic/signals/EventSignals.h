#pragma once

// Signals of the hide-and-seek and new-year events, whose modules are not built yet (the quiz
// signals are the quiz item's own). The statistics read the new-year reward's payload (its
// record and count); the others carry nothing yet.

#include <cstdint>

#include "framework/Forward.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::HideAndSeek {
struct OnHideAndSeekFoundSignal {
    ENGINE_STRUCT(OnHideAndSeekFoundSignal)
};
struct OnHideAndSeekStateChangedSignal {
    ENGINE_STRUCT(OnHideAndSeekStateChangedSignal)
};
struct OnHideAndSeekStatUpdatedSignal {
    ENGINE_STRUCT(OnHideAndSeekStatUpdatedSignal)
};
struct OnResetHideAndSeekStatSignal {
    ENGINE_STRUCT(OnResetHideAndSeekStatSignal)
};
}  // namespace Brevant::BusinessLogic::HideAndSeek

namespace Brevant::BusinessLogic::Chunjie {
struct OnChunjieEventStateChangedSignal {
    ENGINE_STRUCT(OnChunjieEventStateChangedSignal)
};
struct OnChunjieFireRewardAcquiredSignal {
    ENGINE_STRUCT(OnChunjieFireRewardAcquiredSignal)
    explicit OnChunjieFireRewardAcquiredSignal(const TK::GameBase::BaseConfig* target = {}, std::int32_t num = {})
        : Target(target), Num(num) {}
    const TK::GameBase::BaseConfig* Target = nullptr;
    std::int32_t Num = 0;
};
struct OnChunjieFireTriggeredSignal {
    ENGINE_STRUCT(OnChunjieFireTriggeredSignal)
};
}  // namespace Brevant::BusinessLogic::Chunjie

namespace Brevant::BusinessLogic::Signals {
// One list per owner; every signal of them may fire without a subscriber.
void DeclareHideAndSeekSignals(Engine::SignalBus& bus);
void DeclareChunjieSignals(Engine::SignalBus& bus);
}  // namespace Brevant::BusinessLogic::Signals

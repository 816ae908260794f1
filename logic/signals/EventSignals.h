#pragma once

// Signals of the hide-and-seek and new-year events (the quiz signals are the quiz item's own).
// Payloads are set at construction and only read.

#include <cstdint>

#include "definitions/defined/Enums.h"
#include "framework/Forward.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::HideAndSeek {
class HideAndSeekState;
class HideAndSeekStat;
// A remaining target was caught.
struct OnHideAndSeekFoundSignal {
    ENGINE_STRUCT(OnHideAndSeekFoundSignal)
    explicit OnHideAndSeekFoundSignal(Defined::HideAndSeekTarget target = {}) : Target(target) {}
    Defined::HideAndSeekTarget Target = Defined::HideAndSeekTarget::NotSpecified;
};
struct OnHideAndSeekStateChangedSignal {
    ENGINE_STRUCT(OnHideAndSeekStateChangedSignal)
    explicit OnHideAndSeekStateChangedSignal(HideAndSeekState* state = {}) : State(state) {}
    HideAndSeekState* State = nullptr;
};
// The found count grew.
struct OnHideAndSeekStatUpdatedSignal {
    ENGINE_STRUCT(OnHideAndSeekStatUpdatedSignal)
    explicit OnHideAndSeekStatUpdatedSignal(HideAndSeekStat* stat = {}) : Stat(stat) {}
    HideAndSeekStat* Stat = nullptr;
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

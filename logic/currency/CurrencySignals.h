#pragma once

// Fired by a currency item on every change of its count.

#include <cstdint>

#include "framework/Forward.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Currency {

struct OnCurrencyNumChangedSignal {
    ENGINE_STRUCT(OnCurrencyNumChangedSignal)
    explicit OnCurrencyNumChangedSignal(std::int32_t prev = {}, std::int32_t curr = {},
                                        TK::GameBase::ItemBase* item = {})
        : Prev(prev), Curr(curr), Item(item) {}
    std::int32_t Prev = 0;
    std::int32_t Curr = 0;
    TK::GameBase::ItemBase* Item = nullptr;
};

// Declares the signals above on the bus, with their options.
void DeclareCurrencySignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::Currency

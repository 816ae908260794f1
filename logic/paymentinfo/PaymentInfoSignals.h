#pragma once

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Config {
class CommodityConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::PaymentInfo {

// A commodity's time-limited discount began or ended.
struct OnPaymentDiscountUpdatedSignal {
    ENGINE_STRUCT(OnPaymentDiscountUpdatedSignal)
    explicit OnPaymentDiscountUpdatedSignal(const Brevant::Config::CommodityConfig* config = {})
        : Config(config) {}
    const Brevant::Config::CommodityConfig* Config = nullptr;
};

// Declares the signals above on the bus, with their options.
void DeclarePaymentInfoSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::PaymentInfo

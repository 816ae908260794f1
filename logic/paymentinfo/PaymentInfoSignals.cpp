/*
 * Declares the discount update signal on the bus; it may be fired with nobody listening.
 */
#include "logic/paymentinfo/PaymentInfoSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::PaymentInfo {

void DeclarePaymentInfoSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnPaymentDiscountUpdatedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::PaymentInfo

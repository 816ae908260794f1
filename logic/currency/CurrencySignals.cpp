/*
 * Declares the count-change signal with an optional subscriber, so it may fire with nobody
 * connected.
 */
#include "logic/currency/CurrencySignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Currency {

void DeclareCurrencySignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnCurrencyNumChangedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::Currency

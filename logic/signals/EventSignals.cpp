/*
 * Registers the hide-and-seek and new-year signals on the bus passed in, one function per event,
 * without creating any signal instance.
 */
#include "logic/signals/EventSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Signals {

// The types live in the sibling HideAndSeek namespace; the using directive makes their short names
// resolve inside this function only.
void DeclareHideAndSeekSignals(Engine::SignalBus& bus) {
    using namespace HideAndSeek;
    bus.DeclareSignal<OnHideAndSeekFoundSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnHideAndSeekStateChangedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnHideAndSeekStatUpdatedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnResetHideAndSeekStatSignal>().OptionalSubscriber();
}

void DeclareChunjieSignals(Engine::SignalBus& bus) {
    using namespace Chunjie;
    bus.DeclareSignal<OnChunjieEventStateChangedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnChunjieFireRewardAcquiredSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnChunjieFireTriggeredSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::Signals

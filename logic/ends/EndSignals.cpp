/*
 * Declares the two ending signals on the given bus, both marked as needing no subscriber.
 */
#include "logic/ends/EndSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Ends {

void DeclareEndsSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnShowEndSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnEndPickedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::Ends

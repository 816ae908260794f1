/*
 * Declares the pack change signal with optional subscribers, so an offer may change while nobody
 * listens.
 */
#include "logic/season/SeasonSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Season {

void DeclareSeasonSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnSeasonHpPackChangedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::Season

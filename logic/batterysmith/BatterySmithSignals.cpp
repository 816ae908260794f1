/*
 * Declares the battery smith's signals on the bus. The three that the smith fires are declared
 * plainly; the three VIP ones are marked as needing no subscriber.
 */
#include "logic/batterysmith/BatterySmithSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic {

void DeclareBatterySmithSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnBatterySmithCanClaimSignal>();
    bus.DeclareSignal<OnBatterySmithCanSpeedUpSignal>();
    bus.DeclareSignal<OnBatterySmithSpeedUpSignal>();
    bus.DeclareSignal<OnBatterySmithPeriodVipExpiredSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnBatterySmithPermVipRetiredSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnBatterySmithVipPurchasedSignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic

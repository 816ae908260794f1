#include "definitions/defined/Signals.h"
#include "logic/version/GameVersionBindings.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module14TimeAndVersion(Engine::Container& c, ProjectSettings&) {
    // The time installer (stand-in: the device's clock as the game clock, and its signal).
    c.BindInterfacesAndSelfTo<StandIns::StandInGameClock>().AsCached();
    c.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
    // PaymentHelper pool, CustomRewardExchanger, NetworkStateWatcher, ScheduleAvatarRefGetter;
    // then GameVersion.
    BusinessLogic::InstallGameVersionBindings(c);
    // BatterySmithPermVipPurchaseState, RemainTimerTextGenerator, the desktop dress-up
    // services and settings, SlapSettings, ChunjieEvent, DiceRoller, ShareApi,
    // StrokeCatStateGetter, TkCommandPackExecutor, CrazyAds.
}

}  // namespace Brevant::Installers::Modules

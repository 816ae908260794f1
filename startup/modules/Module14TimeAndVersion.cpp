#include <memory>

#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/defined/Signals.h"
#include "logic/ads/AdsBindings.h"
#include "framework/helpers/DiceRoller.h"
#include "logic/chunjie/ChunjieBindings.h"
#include "logic/clock/ClockBindings.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/commandpack/CommandPackBindings.h"
#include "logic/customreward/CustomRewardBindings.h"
#include "logic/paymentinfo/PaymentInfoBindings.h"
#include "logic/room/RoomBindings.h"
#include "logic/room/StrokeCat.h"
#include "logic/avatarref/ScheduleAvatarRefBindings.h"
#include "logic/version/GameVersionBindings.h"
#include "online/install/OnlineInstallers.h"
#include "online/install/TimeUtilsInstaller.h"
#include "online/timeutils/Alarm0Clock.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module14TimeAndVersion(Engine::Container& c, ProjectSettings& s) {
    // The time installer: the server clock and its signal (without online surroundings the
    // device's clock stands in).
    if (s.online) {
        c.Install<Support::TimeUtils::TimeUtilsInstaller>(*s.online);
    } else {
        c.BindInterfacesAndSelfTo<StandIns::StandInGameClock>().AsCached();
        c.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
        // The same day-change alarm, where frames run (it waits for a calibration, which the
        // debug clock gives).
        if (Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent()) {
            c.Bind<Support::TimeUtils::Alarm0Clock, Engine::IInitializable>()
                .FromMethod([scheduler](Engine::Container& container) {
                    return std::make_unique<Support::TimeUtils::Alarm0Clock>(
                        container.InstallSignalBus(), container.Resolve<TK::Date::IDateTime>(), *scheduler);
                })
                .AsCached();
        }
        BusinessLogic::InstallResetByDayAlarmBindings(c);
    }
    // The developer option --debug-date: the debug clock in place of the game clock.
    if (!s.debugDate.empty()) BusinessLogic::DateTimeUtils::BindDebugDateTime(c, s.debugDate);
    // PaymentHelper pool, CustomRewardExchanger (with the "DebugConsoleId" setting),
    // NetworkStateWatcher, ScheduleAvatarRefGetter; then GameVersion.
    BusinessLogic::InstallPaymentInfoBindings(c);
    BusinessLogic::InstallCustomRewardBindings(c);
    BusinessLogic::InstallNetworkStateWatcherBindings(c);
    BusinessLogic::InstallScheduleAvatarRefBindings(c);
    BusinessLogic::InstallGameVersionBindings(c);
    // BatterySmithPermVipPurchaseState, RemainTimerTextGenerator, the desktop dress-up
    // services and settings (with StrokeCatStateGetter and its settings):
    BusinessLogic::InstallDesktopDressUpAndCatBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::DesktopDressUpSetting>() : nullptr,
        s.settingsAssets ? s.settingsAssets->Get<BusinessLogic::InteractiveRoom::StrokeCatConfig>() : nullptr);
    // SlapSettings, chunjieFireSettings and ChunjieEvent, DiceRoller:
    BusinessLogic::InstallChunjieBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::ChunjieFireSettings>() : nullptr);
    if (auto* slap = s.settingsAssets ? s.settingsAssets->Get<Config::SlapSettings>() : nullptr)
        c.Bind<Config::SlapSettings>().FromInstance(const_cast<Config::SlapSettings*>(slap));
    c.Bind<TK::GameBase::DiceRoller>().AsCached();
    // ShareApi (the share bridge); TkCommandPackExecutor, CrazyAds.
    if (s.online) Support::Install::InstallShareApi(c);
    BusinessLogic::InstallCommandPackBindings(c);
    BusinessLogic::InstallCrazyAdsBindings(c);
}

}  // namespace Brevant::Installers::Modules

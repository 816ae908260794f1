/*
 * Registers the start date, the factories for daily flags and reset alarms, and one daily flag
 * that callers see only as a bool getter and setter.
 */
#include "logic/clock/ClockBindings.h"

#include <cstdint>

#include "logic/clock/DailyResetFlag.h"
#include "logic/clock/ResetByDayAlarm.h"
#include "logic/clock/StartDate.h"
#include "definitions/defined/TimerId.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallClockBindings(Engine::Container& container) {
    using Todo::DailyResetFlag;
    container.Bind<DateTimeUtils::StartDate>().AsSingle();
    container.BindFactory<DailyResetFlag, std::int32_t>().AsSingle();
    container.Bind<DailyResetFlag::Factory>().AsSingle();
    // The interfaces do not say which bool they reach, so the id is what tells this flag from
    // other bool bindings.
    container.Bind<Storage::IGetValue<bool>, Storage::ISetValue<bool>>()
        .WithId("DailyDetectiveAnimation")
        .FromMethod([](Engine::Container& owner) {
            return owner.Resolve<DailyResetFlag::Factory>().Create(Defined::TimerId::DetectiveMarketPreviewAnimation);
        })
        .AsSingle();
}

void InstallResetByDayAlarmBindings(Engine::Container& container) {
    container.BindFactory<DateTimeUtils::ResetByDayAlarm>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

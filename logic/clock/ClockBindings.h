#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 7, with the first-login state: StartDate (single);
// DailyResetFlag::Factory (single) over a container factory of flags; and the flag with key
// 30004 (the detective market's daily preview) as IGetValue<bool> and ISetValue<bool> under
// the binding id "DailyDetectiveAnimation". The flags need IKeyValueMap<int, bool>, the game
// clock, the timer service and the notification centre.
void InstallClockBindings(Engine::Container& container);

// The time installer's share (step 14): ResetByDayAlarm::Factory.
void InstallResetByDayAlarmBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

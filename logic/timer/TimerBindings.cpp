/*
 * Registers one Timer object, so code asking for ITimer or Timer shares the same lists.
 */
#include "logic/timer/TimerBindings.h"

#include "logic/timer/Timer.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallTimerBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Timer::Timer>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

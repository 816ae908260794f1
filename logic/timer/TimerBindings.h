#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 5 (timer and stores), first: the timer service (single) under
// its interfaces and itself (ITimer, ITimerHandleDelegate, the container's initialise call).
// It needs the game clock (TK::Date::IDateTime) and the signal bus with the login,
// calibration, quit and focus signals declared.
void InstallTimerBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

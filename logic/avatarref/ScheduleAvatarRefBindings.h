#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 14, before GameVersion: IScheduleAvatarRefGetter to
// ScheduleAvatarRefGetter, single (the contacts ask it for their avatar).
void InstallScheduleAvatarRefBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

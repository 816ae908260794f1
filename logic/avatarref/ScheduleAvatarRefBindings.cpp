/*
 * Binds the avatar getter's interface to its implementation as a single instance, so whoever
 * resolves the interface from this container shares that one object.
 */
#include "logic/avatarref/ScheduleAvatarRefBindings.h"

#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/avatarref/ScheduleAvatarRefGetter.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallScheduleAvatarRefBindings(Engine::Container& container) {
    container.Bind<AvatarRef::IScheduleAvatarRefGetter>().To<AvatarRef::ScheduleAvatarRefGetter>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

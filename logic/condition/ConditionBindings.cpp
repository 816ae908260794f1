/*
 * Registers the condition checker factory as one shared instance and the unlock watcher as a
 * cached one in the container that the caller passes in.
 */
#include "logic/condition/ConditionBindings.h"

#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallConditionCheckerBindings(Engine::Container& container) {
    container.Bind<Business::Condition::TkConditionCheckerFactory>().AsSingle();
    container.Bind<Business::Condition::TkUnlockConditionWatcher>().AsCached();
}

}  // namespace Brevant::BusinessLogic

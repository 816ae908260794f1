/*
 * Registers factories, not the objects they make: a caller resolves a factory and asks it for a
 * watcher, command or executor when one is needed. Executors come from a pool and return there
 * through Dispose.
 */
#include "logic/unioncommands/UnionCommandBindings.h"

#include "logic/commands/UnionCommand.h"
#include "logic/unioncommands/UnionCommandExecutor.h"
#include "logic/unioncondition/ConditionWatcher.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallUnionConditionAndCommandBindings(Engine::Container& container) {
    container.Bind<Condition::ConditionWatcher::Factory>().AsSingle();
    container.Bind<Condition::UnionCondition::UnionConditionWatcherFactory>().AsSingle();
    container.Bind<CommandExecutors::UnionCommandFactory>().AsSingle();
    container.BindInterfacesAndSelfTo<UnionCommands::UnionCommandExecutor::Factory>().AsCached();
}

}  // namespace Brevant::BusinessLogic

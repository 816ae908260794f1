#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 6 ("conditions, commands, commodities"), its first group: the
// ConditionWatcher factory, UnionConditionWatcherFactory and UnionCommandFactory (single), and
// the UnionCommandExecutor factory (cached, also as IUnionCommandExecutorFactory).
void InstallUnionConditionAndCommandBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

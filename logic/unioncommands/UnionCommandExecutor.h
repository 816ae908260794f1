#pragma once

#include <vector>

#include "framework/pools/Pools.h"
#include "logic/commands/UnionCommand.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Disposable.h"

namespace Brevant::BusinessLogic::UnionCommands {

// Runs a list of union command records in order; pooled. It walks its own copy of the list,
// so a command that changes the caller's list or starts another executor (a finished
// schedule runs its own list, to its end, inside the outer command) does not disturb it.
class UnionCommandExecutor final : public IUnionCommandExecutor, public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(UnionCommandExecutor, IUnionCommandExecutor)

    class Factory;

    void Construct(CommandExecutors::UnionCommandFactory& commandFactory) { factory = &commandFactory; }
    // Empties the copy, then takes the records in order.
    void Initialize(const std::vector<Condition::UnionCommandConfig>* configs);
    void Initialize(const Condition::UnionCommandConfig& config);
    // Each record: a command from the factory (none: the next record), Execute, Dispose (also
    // when Execute throws). Nothing is collected or reported.
    void Execute() override;
    // Back to the pool, which gives the copy's list back to its own pool.
    void Dispose() override;
    void OnEnterPool() override;

private:
    TK::GameBase::PooledList<const Condition::UnionCommandConfig*> commandConfigs;
    CommandExecutors::UnionCommandFactory* factory = nullptr;
};

class UnionCommandExecutor::Factory final : public IUnionCommandExecutorFactory {
    ENGINE_TYPE(Factory, IUnionCommandExecutorFactory)
    void Construct(Engine::Container& c) { container = &c; }
    // Pooled and injected, holding a copy of the list; the records must outlive it.
    UnionCommandExecutor* Create(const std::vector<Condition::UnionCommandConfig>& configs) override;
    UnionCommandExecutor* Create(const Condition::UnionCommandConfig& config);
    UnionCommandExecutor* Create();

private:
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::BusinessLogic::UnionCommands

/*
 * Runs command records in order, turning each into a command through a factory. A caller gets a
 * pooled, injected executor from Create, calls Execute and then Dispose, which returns it to the
 * pool. The executor stores pointers to the records and copies none, so they must stay alive and
 * in place until then.
 */
#include "logic/unioncommands/UnionCommandExecutor.h"

#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::UnionCommands {

using Condition::UnionCommandConfig;

namespace {
// Gives a pooled command back on every path out of its Execute.
struct DisposeOnExit {
    CommandExecutors::UnionCommand* command;
    ~DisposeOnExit() { command->Dispose(); }
};
}  // namespace

UnionCommandExecutor* UnionCommandExecutor::Factory::Create(const std::vector<UnionCommandConfig>& configs) {
    auto* executor = TK::GameBase::ObjectPool<UnionCommandExecutor>::Claim();
    container->Inject(*executor);
    executor->Initialize(&configs);
    return executor;
}

// The record is kept by address, so a temporary must not be passed here.
UnionCommandExecutor* UnionCommandExecutor::Factory::Create(const UnionCommandConfig& config) {
    auto* executor = TK::GameBase::ObjectPool<UnionCommandExecutor>::Claim();
    container->Inject(*executor);
    executor->Initialize(config);
    return executor;
}

// Gives an executor with an empty list, whose Execute does nothing.
UnionCommandExecutor* UnionCommandExecutor::Factory::Create() {
    auto* executor = TK::GameBase::ObjectPool<UnionCommandExecutor>::Claim();
    container->Inject(*executor);
    executor->Initialize(nullptr);
    return executor;
}

void UnionCommandExecutor::Initialize(const std::vector<UnionCommandConfig>* configs) {
    if (!commandConfigs) commandConfigs = TK::GameBase::ListPool<const UnionCommandConfig*>::Claim(4);
    commandConfigs->clear();
    if (!configs) return;
    for (const UnionCommandConfig& c : *configs) commandConfigs->push_back(&c);
}

void UnionCommandExecutor::Initialize(const UnionCommandConfig& config) {
    Initialize(nullptr);
    commandConfigs->push_back(&config);
}

void UnionCommandExecutor::Execute() {
    if (!commandConfigs) return;
    for (std::size_t i = 0; i < commandConfigs->size(); ++i) {
        CommandExecutors::UnionCommand* command = factory->Create(*(*commandConfigs)[i]);
        // A record for which the factory gives no command is skipped, and the rest still run.
        if (!command) continue;
        // Ends with the loop turn, so a command is given back before the next one is created.
        DisposeOnExit dispose{command};
        command->Execute();
    }
}

void UnionCommandExecutor::Dispose() {
    TK::GameBase::ReleaseToPool(this);
}

void UnionCommandExecutor::OnEnterPool() {
    // The list goes back too: idle executors hold none when the pools are torn down at exit.
    commandConfigs.Release();
}

}  // namespace Brevant::BusinessLogic::UnionCommands

#pragma once

// The seam to the union-command executor: every caller asks the factory for an executor over
// a list of command records, runs it once and disposes it.

#include <vector>

#include "definitions/condition/TkCommand.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::UnionCommands {

class IUnionCommandExecutor {
    ENGINE_TYPE(IUnionCommandExecutor)
    virtual ~IUnionCommandExecutor() = default;
    // Runs the records in list order.
    virtual void Execute() = 0;
    // Gives the executor back; it must not be used afterwards.
    virtual void Dispose() = 0;
};

class IUnionCommandExecutorFactory {
    ENGINE_TYPE(IUnionCommandExecutorFactory)
    virtual ~IUnionCommandExecutorFactory() = default;
    // An executor over the records, owned by the caller until its Dispose; the records must
    // outlive it.
    virtual IUnionCommandExecutor* Create(const std::vector<Condition::UnionCommandConfig>& configs) = 0;
};

}  // namespace Brevant::BusinessLogic::UnionCommands

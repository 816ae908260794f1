/*
 * Creates a union-command executor over the configured list and runs it, provided the first-login
 * state still reads true.
 */
#include "logic/gameinit/FirstLoginCommandExecutor.h"

namespace Brevant::BusinessLogic::GameInit {

void FirstLoginCommandExecutor::Run() {
    if (!gameFirstLoginState->Get()) return;
    UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(*unionCommandConfigs);
    if (!executor) return;
    executor->Execute();
    executor->Dispose();
}

}  // namespace Brevant::BusinessLogic::GameInit

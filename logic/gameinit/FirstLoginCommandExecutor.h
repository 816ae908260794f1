#pragma once

#include <vector>

#include "definitions/condition/TkCommand.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/BindingId.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::GameInit {

// Runs the editor-set first-login commands ("FirstLoginCommands") once, on the login that
// created the user's archive. The game scene's login step calls Run right after FastLogin
// reported success, before the unlock watcher starts.
class FirstLoginCommandExecutor {
    ENGINE_TYPE(FirstLoginCommandExecutor)
    virtual ~FirstLoginCommandExecutor() = default;

    void Construct(
        Engine::Id<const std::vector<Condition::UnionCommandConfig>&, "FirstLoginCommands"> commands,
        GameFirstLoginState& firstLoginState, UnionCommands::IUnionCommandExecutorFactory& executorFactory) {
        unionCommandConfigs = &commands.value;
        gameFirstLoginState = &firstLoginState;
        commandFactory = &executorFactory;
    }

    // On a first login: an executor over the list, executed, then disposed. Otherwise nothing.
    void Run();

private:
    const std::vector<Condition::UnionCommandConfig>* unionCommandConfigs = nullptr;
    GameFirstLoginState* gameFirstLoginState = nullptr;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
};

}  // namespace Brevant::BusinessLogic::GameInit

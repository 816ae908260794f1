#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 10 ("users and statistics"), right after TK::GameBase::User:
// FirstLoginCommandExecutor, single. It needs the editor-set command list under
// "FirstLoginCommands" and the union-command executor factory bound in the same container.
void InstallFirstLoginBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

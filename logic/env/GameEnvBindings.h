#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 6 ("conditions, commands, commodities"), in its last group
// beside the hide-and-seek services: GameEnv under its interfaces and itself, cached.
void InstallGameEnvBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

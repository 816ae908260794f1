#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 14, its fourth group: TkCommandPackExecutor (cached).
void InstallCommandPackBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

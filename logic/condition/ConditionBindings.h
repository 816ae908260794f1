#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 13 ("remaining game services"), its last group: the condition
// checker factory (single) and the unlock watcher (cached). They need the ConfigCollectionFactory
// of step 7 and the item model.
void InstallConditionCheckerBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

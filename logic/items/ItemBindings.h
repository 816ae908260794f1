#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 7, right after the inventory: IConfigChecker to ConfigChecker
// and IItemFactory to ItemFactory, single each.
void InstallItemFactoryBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

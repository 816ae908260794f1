/*
 * Binds both classes behind their interfaces; because the factory is single, everyone who resolves
 * IItemFactory shares its table of already resolved classes.
 */
#include "logic/items/ItemBindings.h"

#include "framework/persistence/IItemFactory.h"
#include "logic/items/ConfigChecker.h"
#include "logic/items/ItemFactory.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallItemFactoryBindings(Engine::Container& container) {
    container.Bind<Item::IConfigChecker>().To<Item::ConfigChecker>().AsSingle();
    container.Bind<TK::Interface::IItemFactory>().To<Item::ItemFactory>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

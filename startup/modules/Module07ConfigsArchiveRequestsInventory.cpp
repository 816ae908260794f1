#include <memory>

#include "definitions/content/ContentLoader.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/inventory/ItemAccess.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/persistence/StoreMem.h"
#include "logic/archive/ArchiveBindings.h"
#include "logic/clock/ClockBindings.h"
#include "logic/items/ItemBindings.h"
#include "logic/requests/RequestBindings.h"
#include "platform/app/Prefs.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module07ConfigsArchiveRequestsInventory(Engine::Container& c, ProjectSettings& s) {
    using namespace TK::GameBase;
    c.Bind<ConfigContainer>().FromInstance(s.configContainer);
    if (s.settingsAssets) c.Bind<Content::SettingsStore>().FromInstance(const_cast<Content::SettingsStore*>(s.settingsAssets));
    c.Bind<Config::Helper::ConfigCollectionFactory>().AsSingle();
    c.Bind<TK::Interface::IConfigGetter>().To<ConfigGetter>().AsSingle();
    // One centre per project container; the service statics publish it as the process-wide one.
    c.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(
        std::make_unique<TK::Notification::NotificationCenter>());

    c.Bind<TK::StoreMem>().AsSingle();
    // The save archive (EasySaveArchive over the persistent data folder, or the given one) and
    // the archive initializer the start scene runs once.
    BusinessLogic::InstallArchiveBindings(c, s.archive);
    if (s.prefs) c.Bind<Engine::Prefs>().FromInstance(s.prefs);
    BusinessLogic::InstallRequestBindings(c);

    c.Bind<TK::Interface::PersistInventory>()
        .FromMethod([](Engine::Container& owner) { return std::make_unique<TK::Interface::PersistInventory>(owner); })
        .AsSingle();
    c.Bind<Inventory>().AsSingle();
    BusinessLogic::InstallItemFactoryBindings(c);
    c.Bind<IItemGetter>().To<ItemGetter>().AsSingle();
    c.Bind<IItemUpdater>().To<ItemUpdater>().AsSingle();
    c.Bind<IItemRemover>().To<ItemRemover>().AsSingle();
    c.Bind<IItemListGetter>().To<ItemListGetter>().AsSingle();
    c.BindOpenGeneric<ItemsGetter>().AsCached();

    // StartDate, the daily reset flags and the flag "DailyDetectiveAnimation".
    BusinessLogic::InstallClockBindings(c);
}

}  // namespace Brevant::Installers::Modules

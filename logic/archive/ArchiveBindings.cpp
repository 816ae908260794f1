/*
 * Binds the save archive, either the one handed in or an EasySaveArchive made from the persistent
 * data folder, together with its initializer.
 */
#include "logic/archive/ArchiveBindings.h"

#include <memory>

#include "logic/archive/ArchiveInitializer.h"
#include "logic/archive/EasySaveArchive.h"
#include "platform/app/DataFolders.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallArchiveBindings(Engine::Container& container, TK::Interface::IArchive* archive) {
    // The caller keeps ownership of the instance. On this path EasySaveArchive itself is not
    // bound, only IArchive.
    if (archive) {
        container.Bind<TK::Interface::IArchive>().FromInstance(archive);
        container.Bind<Archive::ArchiveInitializer>().AsSingle();
        return;
    }
    container.BindInterfacesAndSelfTo<Archive::EasySaveArchive>()
        .FromMethod([](Engine::Container& owner) {
            auto archive = std::make_unique<Archive::EasySaveArchive>(Engine::DataFolders::PersistentDataPath());
            // The constructor takes just the folder; the other dependencies arrive through this
            // injection.
            owner.Inject(*archive);
            return archive;
        })
        .AsSingle();
    container.Bind<Archive::ArchiveInitializer>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

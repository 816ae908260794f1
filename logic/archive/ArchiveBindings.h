#pragma once

namespace Engine {
class Container;
}
namespace TK::Interface {
class IArchive;
}

namespace Brevant::BusinessLogic {

// The project installer's step 7, where the archive goes: EasySaveArchive (single) under its
// interfaces and itself, over the persistent data folder as it is when the archive is made
// (or, for tests, `archive` as IArchive instead); and ArchiveInitializer (single), which the
// start scene's enter-game step runs once. The archive needs the notification centre; it
// counts schedules and items through ConfigCollectionFactory and IItemGetter when bound.
void InstallArchiveBindings(Engine::Container& container, TK::Interface::IArchive* archive = nullptr);

}  // namespace Brevant::BusinessLogic

#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 7, where the archive goes: EasySaveArchive (single) under its
// interfaces and itself, over the persistent data folder as it is when the archive is made;
// and ArchiveInitializer (single), which the start scene's enter-game step runs once. The
// archive needs the notification centre; it counts schedules and items through
// ConfigCollectionFactory and IItemGetter when they are bound.
void InstallArchiveBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

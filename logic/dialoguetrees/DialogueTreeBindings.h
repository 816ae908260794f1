#pragma once

namespace Engine {
class Container;
}
namespace TK::Interface {
class PersistInventory;
}

namespace Brevant::BusinessLogic::DialogueTrees {

// The dialogue layer's project bindings: the request hub, and the two dialogue records
// (single each). The records are persisted: RegisterDialogueRecords adds them to the persist
// list, FinishedDialogueTreeRecord then StorylineMarkerRecord.
void InstallDialogueTreeBindings(Engine::Container& container);
void RegisterDialogueRecords(Engine::Container& container, TK::Interface::PersistInventory& registry);

}  // namespace Brevant::BusinessLogic::DialogueTrees

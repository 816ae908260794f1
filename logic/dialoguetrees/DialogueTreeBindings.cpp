#include "logic/dialoguetrees/DialogueTreeBindings.h"

#include "framework/persistence/PersistInventory.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::DialogueTrees {

void InstallDialogueTreeBindings(Engine::Container& container) {
    container.Bind<DialogueRequestHub>().AsSingle();
    container.BindInterfacesAndSelfTo<FinishedDialogueTreeRecord>().AsSingle();
    container.BindInterfacesAndSelfTo<StorylineMarkerRecord>().AsSingle();
}

void RegisterDialogueRecords(Engine::Container& container, TK::Interface::PersistInventory& registry) {
    registry.Add(container.Resolve<FinishedDialogueTreeRecord>());
    registry.Add(container.Resolve<StorylineMarkerRecord>());
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

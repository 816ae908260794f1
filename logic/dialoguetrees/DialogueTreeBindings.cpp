/*
 * Binds the dialogue layer's request hub and records as one shared instance per container; the
 * marker record has its own installer, so a container gets it only when that second function runs
 * too.
 */
#include "logic/dialoguetrees/DialogueTreeBindings.h"

#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::DialogueTrees {

void InstallDialogueTreeBindings(Engine::Container& container) {
    container.Bind<DialogueRequestHub>().AsSingle();
    container.Bind<FinishedDialogueTreeRecord>().AsSingle();
}

void InstallStorylineMarkerRecord(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<StorylineMarkerRecord>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

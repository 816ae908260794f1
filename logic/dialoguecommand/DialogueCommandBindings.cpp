/*
 * Binds the command factories, not the commands: each Create call makes a new command and injects
 * it through the container that the factory was given in Construct.
 */
#include "logic/dialoguecommand/DialogueCommandBindings.h"

#include "logic/dialoguecommand/DialogueCommand.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallDialogueCommandBindings(Engine::Container& container) {
    using namespace DialogueCommand;
    container.Bind<UpdatePropertyCommand::Factory>().AsSingle();
    container.Bind<ExecuteCommandCommand::Factory>().AsSingle();
    container.Bind<AcquireItemCommand::Factory>().AsSingle();
    container.Bind<SetScheduleStateCommand::Factory>().AsSingle();
    container.Bind<BlockByEndCommand::Factory>().AsSingle();
}

}  // namespace Brevant::BusinessLogic

#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 6, after FinishedDialogueTreeRecord: the factories of the five
// dialogue commands (UpdateProperty, ExecuteCommand, AcquireItem, SetScheduleState, BlockByEnd).
void InstallDialogueCommandBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic

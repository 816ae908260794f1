#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::DialogueTrees {

// The dialogue layer's project bindings: the request hub and FinishedDialogueTreeRecord (single
// each, under their own class). Both records are persisted (the archive initializer's list).
void InstallDialogueTreeBindings(Engine::Container& container);
// StorylineMarkerRecord (single, under its interfaces: it listens from Initialize).
void InstallStorylineMarkerRecord(Engine::Container& container);

}  // namespace Brevant::BusinessLogic::DialogueTrees

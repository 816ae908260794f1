/*
 * Keeps two separate stores keyed by tree name: a list of finished trees, and for each tree a map
 * from node id to option index. Marking a tree appends its name and then notifies the signal bus,
 * while saving an option touches only the map and marks nothing as finished.
 */
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(FinishedDialogueTreeRecord);

bool FinishedDialogueTreeRecord::HasDialogueTreeFinished(const Engine::Dialogue::DialogueTree& tree) const {
    return HasDialogueTreeFinished(std::string_view(tree.Name()));
}

bool FinishedDialogueTreeRecord::HasDialogueTreeFinished(std::string_view treeName) const {
    return std::find(finishedDialogueTreeList.begin(), finishedDialogueTreeList.end(), treeName) !=
           finishedDialogueTreeList.end();
}

void FinishedDialogueTreeRecord::MarkDialogueTreeFinish(const Engine::Dialogue::DialogueTree& tree) {
    finishedDialogueTreeList.push_back(tree.Name());
    // The name is stored first, so a listener that queries this record while handling the signal
    // already finds the tree. Without a bus the mark is still kept.
    if (signalBus_) signalBus_->Fire(Signals::OnRecordDialogTreeFinishSignal(&tree));
}

void FinishedDialogueTreeRecord::RemoveDialogueTreeRecord(const Engine::Dialogue::DialogueTree& tree) {
    RemoveDialogueTreeRecord(std::string_view(tree.Name()));
}

void FinishedDialogueTreeRecord::RemoveDialogueTreeRecord(std::string_view treeName) {
    // One entry goes per call: A, B, A becomes B, A, and HasDialogueTreeFinished still returns
    // true for A.
    auto it = std::find(finishedDialogueTreeList.begin(), finishedDialogueTreeList.end(), treeName);
    if (it != finishedDialogueTreeList.end()) finishedDialogueTreeList.erase(it);
}

void FinishedDialogueTreeRecord::SaveOptionIndex(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                                                 std::int32_t index) {
    if (!tree) {
        TK::TKLog::LogWarning("[FinishedDialogueTreeRecord]Save failed, tree is null");
        return;
    }
    // Creates both map levels on first use; a later save for the same node overwrites the index.
    dialogueTreeOption[tree->Name()][nodeId] = index;
}

std::int32_t FinishedDialogueTreeRecord::LoadOptionIndex(const Engine::Dialogue::DialogueTree* tree,
                                                         std::int32_t nodeId) const {
    if (!tree) {
        TK::TKLog::LogWarning("[FinishedDialogueTreeRecord]Load failed, tree is null");
        return 0;
    }
    // Tested before the lookup, so an index saved for such a node is not returned.
    if (tree->NodeAs<MultipleChoiceForceAll>(nodeId)) return -1;
    auto options = dialogueTreeOption.find(tree->Name());
    if (options == dialogueTreeOption.end()) return 0;
    auto stored = options->second.find(nodeId);
    // A result of 0 can mean a stored 0 or no entry.
    return stored == options->second.end() ? 0 : stored->second;
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

#pragma once

// Which dialogue trees were played to a successful end, and the option chosen at each choice
// node of a tree. Saved under "FinishedDialogueTreeRecord". Trees are known by their asset
// name only: two trees of one name share their marks and options.
//
// Stored indices reach a tree only through the choice callbacks (ChoiceNodes.h), which never
// index out of range: an index without a connection ends the tree.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/PersistableObject.h"
#include "platform/dialogue/Forward.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::DialogueTrees {

class FinishedDialogueTreeRecord : public TK::Interface::PersistableObject {
    ENGINE_TYPE(FinishedDialogueTreeRecord, TK::Interface::PersistableObject)
public:
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }

    std::vector<std::string>& FinishedDialogueTreeList() { return finishedDialogueTreeList; }
    std::map<std::string, std::map<std::int32_t, std::int32_t>>& DialogueTreeOption() { return dialogueTreeOption; }

    bool HasDialogueTreeFinished(const Engine::Dialogue::DialogueTree& tree) const;
    // By the tree's asset name (content that names a tree it has not loaded).
    bool HasDialogueTreeFinished(std::string_view treeName) const;
    // Appends the name (also when there already) and fires OnRecordDialogTreeFinishSignal.
    void MarkDialogueTreeFinish(const Engine::Dialogue::DialogueTree& tree);
    // The first occurrence of the name; the options stay.
    void RemoveDialogueTreeRecord(const Engine::Dialogue::DialogueTree& tree);
    void RemoveDialogueTreeRecord(std::string_view treeName);
    // Null tree: a warning, nothing stored.
    void SaveOptionIndex(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId, std::int32_t index);
    // -1 at a forced-all menu (a replay leaves it by its exit), the stored index, else 0;
    // a null tree gives 0 with a warning.
    std::int32_t LoadOptionIndex(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId) const;

    static void DescribeType(Engine::TypeBuilder<FinishedDialogueTreeRecord>& t) {
        t.Field("finishedDialogueTreeList", &FinishedDialogueTreeRecord::finishedDialogueTreeList)
            .Field("dialogueTreeOption", &FinishedDialogueTreeRecord::dialogueTreeOption);
    }

private:
    std::vector<std::string> finishedDialogueTreeList;
    std::map<std::string, std::map<std::int32_t, std::int32_t>> dialogueTreeOption;
    Engine::SignalBus* signalBus_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::DialogueTrees

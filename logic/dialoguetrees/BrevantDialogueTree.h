#pragma once

#include "platform/dialogue/DialogueTree.h"

namespace Brevant::BusinessLogic::DialogueTrees {

// The game's tree class ("$type": "BrevantDialogueTree" at the top of a tree file). It adds
// nothing to a tree: the requests its nodes raise go through the DialogueRequestHub.
class BrevantDialogueTree : public Engine::Dialogue::DialogueTree {
    ENGINE_TYPE(BrevantDialogueTree, Engine::Dialogue::DialogueTree)
public:
    static void DescribeType(Engine::TypeBuilder<BrevantDialogueTree>&) {}
};

}  // namespace Brevant::BusinessLogic::DialogueTrees

/*
 * Registers the tree class so that tree files can name it.
 */
#include "logic/dialoguetrees/BrevantDialogueTree.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(BrevantDialogueTree);

}  // namespace Brevant::BusinessLogic::DialogueTrees

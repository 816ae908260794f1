#include "logic/dialoguetrees/DialogueRequestHub.h"

#include "platform/dialogue/DialogueTree.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(DialogueRequestHub);

void DialogueRequestHub::NoSubscribers(std::string_view name) {
    // The platform's log, not TKLog: the same warning the runtime gives for its own requests.
    Engine::Dialogue::DialogueTree::WarnNoSubscribers(name);
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

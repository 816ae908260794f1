/*
 * Shows one line and leaves the run waiting until the screen answers.
 */
#include "platform/dialogue/StatementNode.h"

#include "platform/dialogue/DialogueRun.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(StatementNode);

Status StatementNode::Execute(DialogueRun& run) {
    SubtitlesRequestInfo info;
    info.actor = run.ResolveActor(*this);
    info.statement = statement.BlackboardReplace(&run.Variables());
    info.NpcDub = NpcDub;
    // Filled in before the request goes out, since a listener may call Continue while
    // RequestSubtitles is still running.
    info.Continue = run.Callback(*this, [this](DialogueRun& r) {
        r.SetStatus(*this, Status::Success);
        r.Continue(0);
    });
    DialogueTree::RequestSubtitles(info);
    return Status::Running;
}

}  // namespace Engine::Dialogue

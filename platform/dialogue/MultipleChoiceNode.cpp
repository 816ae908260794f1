/*
 * Runs a choice in two halves: Execute sends the offered options in a request and returns Running,
 * and SelectOption moves the run on when the screen answers.
 */
#include "platform/dialogue/MultipleChoiceNode.h"

#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/StatementNode.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(MultipleChoiceNode);

ChoiceOptions MultipleChoiceNode::OfferedOptions(DialogueRun& run) {
    ChoiceOptions options;
    const TaskContext context = run.MakeTaskContext(*this);
    for (std::size_t i = 0; i < availableChoices.size(); ++i) {
        Choice& choice = availableChoices[i];
        if (choice.condition && !choice.condition->CheckOnce(context)) continue;
        // Stores the authored index, not the position in the shortened list: if choice 0 of three
        // is left out, the options carry 1 and 2 and still match their connections.
        options.emplace_back(choice.statement.BlackboardReplace(&run.Variables()), static_cast<int>(i));
    }
    return options;
}

Status MultipleChoiceNode::Execute(DialogueRun& run) {
    if (OutConnectionCount() == 0) return run.ReportError(*this, kNoConnectionsToMultipleChoiceNode);
    MultipleChoiceRequestInfo info;
    info.options = OfferedOptions(run);
    if (info.options.empty()) {
        run.Stop(false);  // nothing can be chosen: the dialogue ends here
        return Status::Failure;
    }
    info.actor = run.ResolveActor(*this);
    info.availableTime = availableTime;
    // The empty test must come first, since front() needs an element.
    info.showLastStatement = !InConnections().empty() && InConnections().front()->Is<StatementNode>();
    info.SelectOption =
        run.Callback<int>(*this, [this](DialogueRun& r, int index) { SelectOption(r, index); });
    DialogueTree::RequestMultipleChoice(info);
    return Status::Running;
}

void MultipleChoiceNode::SelectOption(DialogueRun& run, int index) {
    run.SetStatus(*this, Status::Success);
    // An index outside the list has no statement to say back, so it skips the subtitles and goes
    // straight to Continue.
    const bool known = index >= 0 && index < static_cast<int>(availableChoices.size());
    if (!saySelection || !known) {
        run.Continue(index);
        return;
    }
    SubtitlesRequestInfo info;
    info.actor = run.ResolveActor(*this);
    info.statement =
        availableChoices[static_cast<std::size_t>(index)].statement.BlackboardReplace(&run.Variables());
    // Takes index by value, because the screen may call this after SelectOption has returned.
    info.Continue = run.Callback(*this, [index](DialogueRun& r) { r.Continue(index); });
    DialogueTree::RequestSubtitles(info);
}

}  // namespace Engine::Dialogue

/*
 * Runs the choice nodes: Execute collects the choices on offer into a request, adds a callback for
 * the answer, raises the request on the hub and stays Running. The answer comes back through that
 * callback to Select, which moves the play along the connection with the chosen index, after a
 * spoken line if the node asks for one. Ordinary and quiz choices share Offer and end the dialogue
 * when nothing is on offer; the force-all menu gathers its own options, because it also skips
 * choices already taken and has an exit.
 */
#include "logic/dialoguetrees/ChoiceNodes.h"

#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/MultipleChoiceNode.h"
#include "platform/dialogue/StatementNode.h"

namespace Brevant::BusinessLogic::DialogueTrees {

using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::Status;

ENGINE_REGISTER_TYPE(MultipleChoiceWithNode);
ENGINE_REGISTER_TYPE(QuizMultipleChoiceWithNode);
ENGINE_REGISTER_TYPE(MultipleChoiceForceAll);
ENGINE_INJECTABLE(MultipleChoiceWithNode);
ENGINE_INJECTABLE(QuizMultipleChoiceWithNode);
ENGINE_INJECTABLE(MultipleChoiceForceAll);

std::string ChoiceNodeBase::ToString() const {
    std::string text = "[" + GetType().Name() + "|" + std::to_string(availableChoices.size()) + ":";
    for (const Choice& choice : availableChoices) text += choice.statement.text + ",";
    return text + "]";
}

void ChoiceNodeBase::FillRequest(DialogueRun& run, MultipleChoiceWithNodeRequest& request, bool thinkCounts) {
    request.actor = run.ResolveActor(*this);
    request.availableTime = availableTime;
    // Only the first incoming connection is looked at, so with several ways in, the result does
    // not depend on the one this play took.
    const DialogueNode* before = InConnections().empty() ? nullptr : InConnections().front();
    request.showLastStatement = before && (before->Is<Engine::Dialogue::StatementNode>() ||
                                           (thinkCounts && before->Is<ThinkNode>()));
    request.Node = this;
    request.Tree = &run.Tree();
}

void ChoiceNodeBase::Select(DialogueRun& run, int index) {
    run.SetStatus(*this, Status::Success);
    // An index with no choice, such as the exit index 3 of a three-choice menu, must not reach the
    // subscript below.
    if (!saySelection || !IsChoice(index)) {
        run.Continue(index);
        return;
    }
    // Said as a plain line through the runtime's own request, not the hub.
    Engine::Dialogue::SubtitlesRequestInfo line;
    line.actor = run.ResolveActor(*this);
    line.statement = availableChoices[static_cast<std::size_t>(index)].statement.BlackboardReplace(&run.Variables());
    // The play moves on only when whoever shows the line calls Continue; the index is captured by
    // value because Select may have returned by then.
    line.Continue = run.Callback(*this, [index](DialogueRun& r) { r.Continue(index); });
    Engine::Dialogue::DialogueTree::RequestSubtitles(line);
}

namespace {

// The offered options of an ordinary or quiz choice (one-shot checks), or Error / Failure.
template <class Request>
Status Offer(ChoiceNodeBase& node, DialogueRun& run, Request& request) {
    if (node.OutConnectionCount() == 0)
        return run.ReportError(node, Engine::Dialogue::kNoConnectionsToMultipleChoiceNode);
    const Engine::Dialogue::TaskContext context = run.MakeTaskContext(node);
    for (std::size_t i = 0; i < node.availableChoices.size(); ++i) {
        auto& choice = node.availableChoices[i];
        if (choice.condition && !choice.condition->CheckOnce(context)) continue;
        // The stored value is the position in availableChoices, not in options: if the second of
        // three choices is excluded, the options carry 0 and 2, and answering 2 follows connection
        // 2.
        request.options.emplace_back(choice.statement.BlackboardReplace(&run.Variables()), static_cast<int>(i));
    }
    if (request.options.empty()) {
        run.Stop(false);  // nothing can be chosen: the dialogue ends here
        return Status::Failure;
    }
    return Status::Running;
}

}  // namespace

Status MultipleChoiceWithNode::Execute(DialogueRun& run) {
    MultipleChoiceWithNodeRequest request;
    // Offer has already reported the error or stopped the run here, so no request may be raised.
    if (Status s = Offer(*this, run, request); s != Status::Running) return s;
    FillRequest(run, request, true);
    request.SelectOption = run.Callback<int>(*this, [this](DialogueRun& r, int index) { Select(r, index); });
    hub_->RequestMultipleChoiceWithNode(request);
    return Status::Running;
}

Status QuizMultipleChoiceWithNode::Execute(DialogueRun& run) {
    QuizMultipleChoiceWithNodeRequest request;
    if (Status s = Offer(*this, run, request); s != Status::Running) return s;
    FillRequest(run, request, true);
    request.SelectOption = run.Callback<int>(*this, [this](DialogueRun& r, int index) { Select(r, index); });
    hub_->RequestQuizMultipleChoiceWithNode(request);
    return Status::Running;
}

bool MultipleChoiceForceAll::HasVisited(DialogueRun& run, int index) {
    Visits& visits = run.NodeState<Visits>(*this);
    // The marks stay empty until the first answer, so the size test makes an untouched menu read
    // as not visited.
    return IsChoice(index) && static_cast<std::size_t>(index) < visits.HasVisited.size() &&
           visits.HasVisited[static_cast<std::size_t>(index)];
}

Status MultipleChoiceForceAll::Execute(DialogueRun& run) {
    if (OutConnectionCount() == 0) return run.ReportError(*this, Engine::Dialogue::kNoConnectionsToMultipleChoiceNode);
    MultipleChoiceWithNodeRequest request;
    const Engine::Dialogue::TaskContext context = run.MakeTaskContext(*this);
    for (std::size_t i = 0; i < availableChoices.size(); ++i) {
        if (HasVisited(run, static_cast<int>(i))) continue;
        Choice& choice = availableChoices[i];
        if (choice.condition && !choice.condition->Check(context)) continue;
        request.options.emplace_back(choice.statement.BlackboardReplace(&run.Variables()), static_cast<int>(i));
    }
    if (request.options.empty()) {
        run.Continue(ExitIndex());  // all taken, or the rest excluded: leave by the exit
        return Status::Success;
    }
    FillRequest(run, request, false);
    request.SelectOption =
        run.Callback<int>(*this, [this](DialogueRun& r, int index) { OnOptionSelected(r, index); });
    hub_->RequestMultipleChoiceWithNode(request);
    return Status::Running;
}

void MultipleChoiceForceAll::OnOptionSelected(DialogueRun& run, int index) {
    if (index == -1) {
        run.SetStatus(*this, Status::Success);
        run.Continue(ExitIndex());
        return;
    }
    if (IsChoice(index)) {
        Visits& visits = run.NodeState<Visits>(*this);
        // The first answer gives the list its size; later calls keep the earlier marks. With three
        // choices, taking 1 leaves false, true, false, so if the tree leads back here, 0 and 2 are
        // offered, conditions permitting. The mark is set before Select because that may continue
        // the run at once.
        visits.HasVisited.resize(availableChoices.size(), false);
        visits.HasVisited[static_cast<std::size_t>(index)] = true;
    }
    Select(run, index);
}

void MultipleChoiceForceAll::OnTreeStopped(DialogueRun& run, bool success) {
    ChoiceNodeBase::OnTreeStopped(run, success);
    run.NodeState<Visits>(*this).HasVisited.clear();
}

std::vector<Engine::Dialogue::Task*> MultipleChoiceForceAll::GetSubTasks() {
    std::vector<Engine::Dialogue::Task*> tasks;
    tasks.reserve(availableChoices.size());
    // The choices keep ownership of their conditions, so the returned pointers hold only while
    // availableChoices is unchanged.
    for (Choice& choice : availableChoices) tasks.push_back(choice.condition.get());
    return tasks;
}

}  // namespace Brevant::BusinessLogic::DialogueTrees

/*
 * Drives one play of a tree as a loop over a single pending node. Begin prepares the per-run
 * arrays and variables, then MoveTo records a node and RunLoop executes it; Continue and EnterNode
 * take the same two steps. The step counter ties callbacks to the visit they were made in, and
 * both MoveTo and Finish raise it. Listeners, nodes and callbacks may stop, pause or drop the run,
 * so state is set before they are called and checked again afterwards.
 */
#include "platform/dialogue/DialogueRun.h"

#include <cassert>
#include <utility>

#include "platform/core/EngineLog.h"

namespace Engine::Dialogue {

namespace {

std::string Where(const std::string& treeName, int nodeId) {
    return "\"" + treeName + "\" node " + std::to_string(nodeId);
}

}  // namespace

// Decides whether a callback may act. The returned handle also keeps the run alive while the
// action works on it.
std::shared_ptr<DialogueRun> DialogueRun::CallbackGuard::Claim() {
    if (used) {
        if (!std::exchange(logged, true)) {
            LogWarning("[DialogueTree]a callback of " + Where(treeName, nodeId) +
                       " was called a second time; the call is ignored");
        }
        return nullptr;
    }
    // Marked before the action runs, so a call made from inside the action already counts as the
    // second one.
    used = true;
    std::shared_ptr<DialogueRun> r = run.lock();
    if (!r || !r->running_ || r->step_ != step) {
        // Normal for late screen timers; not a fault of the caller, so only informational.
        logged = true;
        LogInfo("[DialogueTree]a callback of " + Where(treeName, nodeId) +
                " came after its tree stopped or moved on; the call is ignored");
        return nullptr;
    }
    return r;
}

std::shared_ptr<DialogueRun> DialogueRun::Start(std::shared_ptr<DialogueTree> tree, StartOptions options) {
    std::shared_ptr<DialogueRun> run(new DialogueRun(std::move(tree), std::move(options)));
    // Begin cannot be part of the constructor, because shared_from_this works only once a
    // shared_ptr owns the run.
    run->Begin();
    return run;
}

DialogueRun::DialogueRun(std::shared_ptr<DialogueTree> tree, StartOptions options)
    : tree_(std::move(tree)),
      onFinished_(std::move(options.onFinished)),
      inject_(std::move(options.inject)),
      instigator_(std::move(options.instigator)),
      resolveTree_(std::move(options.resolveTree)),
      startNodeId_(options.startNodeId),
      startVariables_(std::move(options.variables)) {}

DialogueRun::~DialogueRun() {
    // The owner let go of a run that was still playing: whoever waits for it is released.
    if (running_) Finish(false);
}

// The run never became running, so only the finish callback hears of it; no event fires and no
// node is told.
void DialogueRun::FailStart(std::string_view warning) {
    LogWarning(warning);
    if (auto callback = std::move(onFinished_)) callback(false);
}

void DialogueRun::Begin() {
    if (!tree_ || !tree_->IsSealed()) {
        FailStart("[DialogueTree]a run was started without a loaded tree; it finishes at once with failure");
        return;
    }
    DialogueNode* start = tree_->StartNode();
    if (startNodeId_) {
        start = tree_->NodeById(*startNodeId_);
        if (!start) {
            FailStart("[DialogueTree]\"" + tree_->Name() + "\" has no node " + std::to_string(*startNodeId_) +
                      " to start at; the tree finishes at once with failure");
            return;
        }
    }
    // Both arrays are indexed by DialogueNode::Index(), so they must match the tree's node list in
    // length.
    const std::size_t count = tree_->Nodes().size();
    statuses_.assign(count, Status::Resting);
    nodeStates_.resize(count);
    variables_ = tree_->Variables();
    for (auto& [name, value] : startVariables_) variables_.Set(name, value);

    if (inject_) {
        for (const auto& node : tree_->Nodes()) {
            inject_(*node);
            for (Task* task : node->GetSubTasks())
                if (task) inject_(*task);
        }
    }

    std::shared_ptr<DialogueRun> keep = shared_from_this();
    running_ = true;
    DialogueTree::OnDialogueStarted.Invoke(*this);
    if (!running_) return;  // a listener stopped it
    MoveTo(*start);
    RunLoop();
}

DialogueActor* DialogueRun::ResolveActor(const DialogueNode& node) const {
    if (node.ActorName().empty()) return instigator_.get();
    return tree_->FindActor(node.ActorName());
}

TaskContext DialogueRun::MakeTaskContext(const DialogueNode& node) {
    return TaskContext{*this, ResolveActor(node), variables_};
}

std::shared_ptr<DialogueTree> DialogueRun::ResolveTree(std::string_view name) const {
    return resolveTree_ ? resolveTree_(name) : nullptr;
}

// A node of another tree, or a run that never began, reads as Resting instead of indexing a
// foreign slot.
Status DialogueRun::StatusOf(const DialogueNode& node) const {
    return node.Index() < statuses_.size() && node.Tree() == tree_.get() ? statuses_[node.Index()]
                                                                         : Status::Resting;
}

void DialogueRun::SetStatus(const DialogueNode& node, Status status) {
    if (node.Tree() != tree_.get() || node.Index() >= statuses_.size()) return;
    statuses_[node.Index()] = status;
}

void DialogueRun::MoveTo(DialogueNode& node) {
    if (subRun_) DetachSubRun(false);  // leaving a sub-tree node: its nested run ends here
    current_ = &node;
    // Re-entering the same node counts as a new step too, so callbacks from its earlier visit go
    // stale.
    ++step_;
    pendingExecute_ = true;
}

// If node 1 calls Continue(0) inside Execute, the nested call returns at the stepping_ check with
// node 2 pending; once node 1 returns, the loop executes node 2.
void DialogueRun::RunLoop() {
    if (stepping_) return;                                   // the loop below picks the new node up
    std::shared_ptr<DialogueRun> keep = shared_from_this();  // a node may drop the last handle
    stepping_ = true;
    // Declared after keep and so destroyed before it: the flag is cleared while the run still
    // exists, also when Execute throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};
    while (running_ && !paused_ && pendingExecute_) {
        // Cleared before Execute, because a Continue in there sets it again for the next pass.
        pendingExecute_ = false;
        DialogueNode& node = *current_;
        const std::uint64_t step = step_;
        const std::size_t index = node.Index();
        statuses_[index] = Status::Running;
        const Status status = node.Execute(*this);
        if (statuses_[index] == Status::Running) statuses_[index] = status;  // unless the node set its own
        if (!running_) break;
        // A Failure returned after moving on does not end the run, while Error ends it either way.
        const bool moved = step_ != step;
        switch (status) {
            case Status::Error:
                Finish(false);
                break;
            case Status::Failure:
                if (!moved) Finish(false);
                break;
            case Status::Success:
                if (!moved) {
                    // It would hang here for good otherwise.
                    LogError("[DialogueTree]" + Where(tree_->Name(), node.Id()) + " (" +
                             node.GetType().Name() + ") returned Success without continuing; the tree stops");
                    Finish(false);
                }
                break;
            case Status::Running:
            case Status::Resting:
                break;
        }
    }
}

void DialogueRun::Continue(int index) {
    if (!running_ || !current_) {
        LogWarning("[DialogueTree]Continue(" + std::to_string(index) + ") on \"" + tree_->Name() +
                   "\", which is not running; ignored");
        return;
    }
    DialogueNode* target = current_->Target(index);
    if (!target) {
        Stop(true);  // past the last connection: the tree has reached its end
        return;
    }
    MoveTo(*target);
    RunLoop();
}

void DialogueRun::EnterNode(DialogueNode& node) {
    if (!running_) {
        LogWarning("[DialogueTree]EnterNode on \"" + tree_->Name() + "\", which is not running; ignored");
        return;
    }
    // The node's index would address this run's arrays, which are sized for its own tree.
    if (node.Tree() != tree_.get()) {
        LogError("[DialogueTree]EnterNode with " + node.ToString() + " of another tree; ignored");
        return;
    }
    MoveTo(node);
    RunLoop();
}

void DialogueRun::Stop(bool success) {
    if (!running_) return;
    std::shared_ptr<DialogueRun> keep = weak_from_this().lock();  // the finish callback may drop the run
    Finish(success);
}

// running_ is cleared first, so a Stop from a node, listener or callback returns at once. The
// nested run ends before this run's nodes are told, and the finish callback comes last because it
// may drop the run.
void DialogueRun::Finish(bool success) {
    running_ = false;
    paused_ = false;
    pendingExecute_ = false;
    current_ = nullptr;
    ++step_;  // every callback made so far is now stale
    if (subRun_) DetachSubRun(success);
    for (const auto& node : tree_->Nodes()) node->OnTreeStopped(*this, success);
    DialogueTree::OnDialogueFinished.Invoke(*this);
    // Moved out before the call, so it cannot be reached a second time through the member.
    if (auto callback = std::move(onFinished_)) callback(success);
}

void DialogueRun::Pause() {
    if (!running_ || paused_) return;
    std::shared_ptr<DialogueRun> keep = shared_from_this();
    paused_ = true;
    DialogueTree::OnDialoguePaused.Invoke(*this);
    // Checked again because a listener may have stopped or resumed the run during the event.
    if (subRun_ && running_ && paused_) subRun_->Pause();
}

void DialogueRun::Resume() {
    if (!running_ || !paused_) return;
    std::shared_ptr<DialogueRun> keep = shared_from_this();
    paused_ = false;
    DialogueTree::OnDialogueStarted.Invoke(*this);
    if (!running_ || paused_) return;
    if (subRun_) subRun_->Resume();
    // Executes the node that a Continue recorded during the pause, or one the nested run led to by
    // ending in its Resume.
    RunLoop();
}

Status DialogueRun::ReportError(const DialogueNode& node, std::string_view message) const {
    LogError("[DialogueTree]" + Where(tree_->Name(), node.Id()) + " (" + node.GetType().Name() +
             "): " + std::string(message));
    return Status::Error;
}

// Emptying subRun_ first means code called back during the stop no longer sees the child; the
// local handle keeps it alive until Stop returns.
void DialogueRun::DetachSubRun(bool success) {
    std::shared_ptr<DialogueRun> child = std::move(subRun_);
    if (!child->running_) return;
    child->onFinished_ = nullptr;  // the outer run has moved on: nothing to report back to
    child->Stop(success);
}

void DialogueRun::StartSubRun(std::shared_ptr<DialogueTree> tree, std::function<void(bool)> onFinished) {
    StartOptions options;
    options.onFinished = std::move(onFinished);
    options.inject = inject_;
    options.instigator = instigator_;
    options.resolveTree = resolveTree_;
    // The current values are copied over, not the ones the outer tree started with.
    for (const auto& [name, value] : variables_.Entries()) options.variables.emplace_back(name, value);
    std::shared_ptr<DialogueRun> child(new DialogueRun(std::move(tree), std::move(options)));
    // Set before Begin, which can already start a deeper run that reads it.
    child->nesting_ = nesting_ + 1;
    subRun_ = child;  // before it begins, so that pausing the outer run reaches it at once
    child->Begin();
    // The comparison matters: the child's end may have moved the outer run on to another sub-tree,
    // whose handle must stay.
    if (subRun_ == child && !child->running_) subRun_.reset();  // it ended inside Begin
}

}  // namespace Engine::Dialogue

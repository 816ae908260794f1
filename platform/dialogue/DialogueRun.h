#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/dialogue/Blackboard.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/Forward.h"
#include "platform/dialogue/Status.h"
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

// Fills a node or task with the game's services before the tree starts (the game connects its
// container here). Called on every node, then on each of its tasks (GetSubTasks).
using InjectHook = std::function<void(DialogueElement&)>;
// Finds a loaded tree by asset name (sub-trees).
using TreeResolver = std::function<std::shared_ptr<DialogueTree>(std::string_view name)>;

struct StartOptions {
    // The node to start at instead of the tree's start node (a chat starts at its saved node).
    // One that names no node finishes the run at once with failure (and a warning).
    std::optional<int> startNodeId;
    // Called once when the run ends: true when it reached its end, false when it was stopped,
    // failed, or was dropped while running.
    std::function<void(bool success)> onFinished;
    InjectHook inject;
    // The speaker of nodes that name no actor.
    std::shared_ptr<DialogueActor> instigator;
    // Set over the tree's own variables for this run.
    std::vector<std::pair<std::string, std::string>> variables;
    TreeResolver resolveTree;
};

// One play of a dialogue tree. Everything that changes while a tree plays lives here, never in
// the shared tree, so two runs of one tree do not disturb each other.
//
// One node at a time: the run makes a node current and calls its Execute. Continue(i) moves
// along out-connection i of the current node; an index without connection ends the run with
// success. Continue called inside an Execute (or in a callback answered at once) only records the
// next node: the run loop executes it after the current Execute has returned, so long chains of
// nodes that do not wait run in a loop, not in nested calls, and a node's notice reaches its
// screen before the next node executes.
//
// Held by shared_ptr (Start makes it). Callbacks made with Callback() hold it weakly: once the run
// is gone, has stopped or has moved past the node, a callback does nothing. Dropping the last
// handle to a running run stops it with failure (nodes told, finished event, onFinished(false)).
//
// Main thread only.
class DialogueRun : public std::enable_shared_from_this<DialogueRun> {
public:
    // Keep the result: dropping it stops a run that is still waiting.
    [[nodiscard]] static std::shared_ptr<DialogueRun> Start(std::shared_ptr<DialogueTree> tree,
                                                            StartOptions options = {});

    ~DialogueRun();
    DialogueRun(const DialogueRun&) = delete;
    DialogueRun& operator=(const DialogueRun&) = delete;

    DialogueTree& Tree() const { return *tree_; }
    const std::shared_ptr<DialogueTree>& TreePtr() const { return tree_; }

    bool IsRunning() const { return running_; }
    bool IsPaused() const { return paused_; }
    // The node playing now; null once the run has ended.
    DialogueNode* CurrentNode() const { return current_; }
    // The run of the sub-tree the current node plays, if any.
    DialogueRun* SubRun() const { return subRun_.get(); }

    Blackboard& Variables() { return variables_; }
    const Blackboard& Variables() const { return variables_; }
    // The node's actor from the tree, or the instigator for a node that names none (may be null).
    DialogueActor* ResolveActor(const DialogueNode& node) const;
    TaskContext MakeTaskContext(const DialogueNode& node);
    std::shared_ptr<DialogueTree> ResolveTree(std::string_view name) const;

    Status StatusOf(const DialogueNode& node) const;
    void SetStatus(const DialogueNode& node, Status status);

    // --- moving the run ------------------------------------------------------------------------
    void Continue(int index = 0);
    // Makes `node` (of this tree) current and executes it: the debug skipper's step.
    void EnterNode(DialogueNode& node);
    // Ends the run: every node is told, the finished event fires, then onFinished(success).
    void Stop(bool success = true);
    // A paused run keeps its place; a Continue meanwhile moves it, and the new node executes on
    // Resume. The paused event fires; Resume fires the started event again.
    void Pause();
    void Resume();

    // Logs "[DialogueTree]<tree> [Node id]: <message>" as an error and returns Status::Error.
    Status ReportError(const DialogueNode& node, std::string_view message) const;

    // A callback for a screen or task to call once, later or at once, while `node` is current:
    //   info.Continue = run.Callback(*this, [this](DialogueRun& r) { r.Continue(0); });
    //   info.SelectOption = run.Callback<int>(*this, [this](DialogueRun& r, int i) { ... });
    // A second call, or a call after the run stopped or moved past the node, does nothing and is
    // logged once.
    template <class... Args, class F>
    std::function<void(Args...)> Callback(const DialogueNode& node, F&& action);

    // Per-run data of one node (made on first use): the place for run state of the game's nodes.
    template <class T>
    T& NodeState(const DialogueNode& node);

private:
    struct CallbackGuard {
        std::weak_ptr<DialogueRun> run;
        std::uint64_t step;
        int nodeId;
        std::string treeName;
        bool used = false;
        bool logged = false;
        std::shared_ptr<DialogueRun> Claim();
    };
    struct StateBoxBase {
        virtual ~StateBoxBase() = default;
    };
    template <class T>
    struct StateBox final : StateBoxBase {
        T value{};
    };

    DialogueRun(std::shared_ptr<DialogueTree> tree, StartOptions options);
    void Begin();
    void MoveTo(DialogueNode& node);
    void RunLoop();
    void Finish(bool success);
    void DetachSubRun(bool success);
    void StartSubRun(std::shared_ptr<DialogueTree> tree, std::function<void(bool)> onFinished);
    void FailStart(std::string_view warning);

    friend class SubTreeNode;

    std::shared_ptr<DialogueTree> tree_;
    std::function<void(bool)> onFinished_;
    InjectHook inject_;
    std::shared_ptr<DialogueActor> instigator_;
    TreeResolver resolveTree_;
    std::optional<int> startNodeId_;
    std::vector<std::pair<std::string, std::string>> startVariables_;
    Blackboard variables_;

    DialogueNode* current_ = nullptr;
    std::uint64_t step_ = 0;  // counts node entries; callbacks check it
    bool running_ = false;
    bool paused_ = false;
    bool stepping_ = false;        // inside the run loop
    bool pendingExecute_ = false;  // current_ was entered and waits to execute
    int nesting_ = 0;              // sub-tree depth
    std::vector<Status> statuses_;
    std::vector<std::unique_ptr<StateBoxBase>> nodeStates_;
    std::shared_ptr<DialogueRun> subRun_;
};

template <class... Args, class F>
std::function<void(Args...)> DialogueRun::Callback(const DialogueNode& node, F&& action) {
    auto guard =
        std::make_shared<CallbackGuard>(CallbackGuard{weak_from_this(), step_, node.Id(), tree_->Name()});
    return [guard, action = std::forward<F>(action)](Args... args) mutable {
        if (std::shared_ptr<DialogueRun> run = guard->Claim()) action(*run, std::forward<Args>(args)...);
    };
}

template <class T>
T& DialogueRun::NodeState(const DialogueNode& node) {
    auto& slot = nodeStates_.at(node.Index());
    if (!slot) slot = std::make_unique<StateBox<T>>();
    auto* box = dynamic_cast<StateBox<T>*>(slot.get());
    if (!box) throw std::logic_error("DialogueRun::NodeState: one node asked for two different state types");
    return box->value;
}

}  // namespace Engine::Dialogue

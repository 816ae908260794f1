/*
 * Plays the dialogue on screen to its end inside one call, with an explicit stack of walks instead
 * of recursion. SkipCurrentDialogueTree finds the run, puts its own handlers in place of the
 * view's and hands over to WalkToEnd, which looks afresh at the top walk on each round, because
 * entering one node may carry a tree past several more. A nested tree gets its own walk, with its
 * own branch stack and step limit. The walks and handlers last for one skip, while entered_ stays
 * readable until the next.
 */
#include "debug/DialogueTreeSkipper.h"

#include <algorithm>
#include <utility>

#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "platform/core/Ref.h"
#include "platform/dialogue/SubTreeNode.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/world/Tag.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatIntros.h"

namespace Brevant::UI::DialogueTreeUi {

namespace {

namespace DT = BusinessLogic::DialogueTrees;
using Engine::Dialogue::DialogueNode;
using Engine::Dialogue::DialogueRun;
using ForceAll = DT::MultipleChoiceForceAll;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string NameOf(const DialogueRun& run, const DialogueNode& node) {
    return run.Tree().Name() + "#" + std::to_string(node.Id());
}

// How many steps a well-formed tree can need: every node once per branch of each work-through
// choice, and once more outside them. A walk past it goes round a loop of first options.
std::size_t StepLimit(const Engine::Dialogue::DialogueTree& tree) {
    // Starts at 1 for the pass outside the choices. Five nodes with one work-through choice of
    // three connections give (5 + 1) * (1 + 3) = 24 steps.
    std::size_t branches = 1;
    for (const auto& node : tree.Nodes())
        if (node->Is<ForceAll>()) branches += static_cast<std::size_t>(node->OutConnectionCount());
    return (tree.Nodes().size() + 1) * branches;
}

template <class T>
void HideAllOf() {
    for (T* dialog : Engine::FindObjectsOfType<T>()) {
        if (dialog && dialog->GetGameObject().ActiveInHierarchy()) dialog->HideDirectly();
    }
}

}  // namespace

void DialogueTreeSkipper::Construct(Engine::Id<std::string, "DialogueTreeControllerTag"> controllerTag,
                                    Engine::Id<std::string, "ChangeBackgroundCoroutineTag"> backgroundTag,
                                    DT::DialogueRequestHub& hub, UpdatePropertyFactory& updateProperty,
                                    ExecuteCommandFactory& executeCommand, AcquireItemFactory& acquireItem,
                                    ScheduleStateFactory& scheduleState, BlockByEndFactory& blockByEnd) {
    controllerTag_ = controllerTag.Get();
    backgroundTag_ = backgroundTag.Get();
    hub_ = &hub;
    updateProperty_ = &updateProperty;
    executeCommand_ = &executeCommand;
    acquireItem_ = &acquireItem;
    scheduleState_ = &scheduleState;
    blockByEnd_ = &blockByEnd;
}

void DialogueTreeSkipper::SkipCurrentDialogueTree() {
    if (isSkipping_) return;
    // Cleared only behind the guard above: a call made from inside a running skip must not wipe
    // the walk it interrupts.
    walks_.clear();
    entered_.clear();

    const std::vector<Engine::GameObject*> controllers = Engine::FindGameObjectsWithTag(controllerTag_);
    if (controllers.size() > 1) return;  // which one is on screen is unknown: leave both alone
    Engine::GameObject* controller = controllers.empty() ? nullptr : controllers.front();
    SceneChat::UISceneChat* view = controller ? controller->GetComponent<SceneChat::UISceneChat>() : nullptr;
    DialogueRun* run = view ? view->Run() : nullptr;
    if (!run || !run->IsRunning() || !run->CurrentNode()) {
        TK::TKLog::LogError("[DialogueTreeSkipper]没有正在播放的对话，无法跳过");
        return;
    }

    // Set once there is something to skip; from here the guard object below resets the state on
    // every way out of the function.
    isSkipping_ = true;
    struct Done {
        DialogueTreeSkipper& self;
        ~Done() {
            self.handlers_.clear();
            self.walks_.clear();
            self.view_ = nullptr;
            self.isSkipping_ = false;
        }
    } done{*this};

    if (auto* scheduler = Engine::RoutineScheduler::TryCurrent()) scheduler->StopTag(backgroundTag_);
    // Nodes entered on the way may destroy the controller, so it is asked for again before the
    // finish message, which is left out if it is gone.
    const Engine::Ref<Engine::GameObject> controllerRef(controller);
    const Engine::Ref<SceneChat::UISceneChat> viewRef(view);
    // Must come before Attach: with both sets of handlers connected, one request would be applied
    // twice.
    Engine::SendMessageToComponents(*controller, "UnSubscribe");
    view_ = viewRef.Get();
    Attach();

    const std::string treeName = run->Tree().Name();
    walks_.push_back(Walk{run->shared_from_this(), {}, {}, {}, StepLimit(run->Tree())});
    WalkToEnd();

    view_ = nullptr;
    if (Engine::GameObject* go = controllerRef.Get()) Engine::SendMessageToComponents(*go, "OnDialogueFinished", treeName);
}

// Answers the hub's requests in place of the view. The first three handlers call Execute before
// they return; the last two only add to the view's queue, and do nothing once view_ is null.
void DialogueTreeSkipper::Attach() {
    handlers_.clear();
    handlers_.push_back(hub_->OnUpdateProperty.Connect([this](const DT::UpdatePropertyRequestInfo& r) {
        updateProperty_->Create(r.Contact, r.PropertyType, r.Num)->Execute();
    }));
    handlers_.push_back(hub_->OnExecuteCommand.Connect([this](const DT::ExecuteCommandRequestInfo& r) {
        executeCommand_->Create(r.Commands)->Execute();
    }));
    handlers_.push_back(hub_->OnAcquireItem.Connect([this](const DT::AcquireItemRequestInfo& r) {
        acquireItem_->Create(r.ItemConfig, r.Num)->Execute();
    }));
    // The story's own state moves with the view's finish, as it does after a played ending.
    handlers_.push_back(hub_->OnSetCurrentScheduleStateRequest.Connect([this](const DT::SetCurrentScheduleStateRequestInfo& r) {
        if (view_) view_->CommandQueue_.push_back(scheduleState_->Create(r.State));
    }));
    handlers_.push_back(hub_->OnBlockByEndRequest.Connect([this](const DT::BlockByEndRequestInfo& r) {
        if (view_) view_->CommandQueue_.push_back(blockByEnd_->Create(r.Config));
    }));
}

void DialogueTreeSkipper::WalkToEnd() {
    while (!walks_.empty()) {
        // This reference goes stale as soon as walks_ is pushed to or popped, so no path uses it
        // after that.
        Walk& walk = walks_.back();
        DialogueRun& run = *walk.run;
        DialogueNode* current = run.IsRunning() ? run.CurrentNode() : nullptr;
        if (!current) {
            // This tree ended by itself; a nested one has moved its outer tree on already.
            walks_.pop_back();
            continue;
        }
        if (current->Is<Engine::Dialogue::SubTreeNode>()) {
            DialogueRun* nested = run.SubRun();
            if (nested && nested->IsRunning() && nested->CurrentNode()) {
                NoteCurrent(walk);
                std::shared_ptr<DialogueRun> keep = nested->shared_from_this();
                const std::size_t limit = StepLimit(nested->Tree());
                walks_.push_back(Walk{std::move(keep), {}, {}, {}, limit});
                continue;
            }
        }
        // For a work-through choice this mainly shows that there is a way on: unless the target is
        // itself such a choice, Step takes the branch from the stack instead.
        DialogueNode* next = current->Target(0);
        if (!next) {
            NoteCurrent(walk);
            if (walks_.size() == 1) return;  // the controller's tree: the view finishes it
            // A nested tree at its end finishes as played, and its sub-tree node moves on.
            std::shared_ptr<DialogueRun> nested = walk.run;
            walks_.pop_back();
            nested->Stop(true);
            continue;
        }
        // Counted before the comparison: with a limit of 24 the 24th step is still taken and the
        // 25th ends the walk.
        if (++walk.steps > walk.limit) {
            TK::TKLog::LogError("[DialogueTreeSkipper]对话树[{0}]在节点[{1}]处循环，跳过在此停止", run.Tree().Name(),
                                current->Id());
            return;
        }
        if (!Step(walk, *next)) return;
    }
}

// The target is tested first, because a branch that leads back to its choice must go on to the
// next branch and not enter the choice again. NoteCurrent runs before both tests, so a choice the
// tree reached by itself has its branches queued before one is taken.
bool DialogueTreeSkipper::Step(Walk& walk, DialogueNode& node) {
    NoteCurrent(walk);
    DialogueNode* current = walk.run->CurrentNode();
    if (node.Is<ForceAll>()) return StepIntoForceAll(walk, node);
    if (current && current->Is<ForceAll>()) return EnterNextBranch(walk, *current);
    Enter(walk, node);
    return true;
}

// Take choice 3 with connections to 4, 5 and 6, where 4 and 5 lead back to 3. Entering 3 stacks 6,
// 5, 4; the walk takes 4, returns, takes 5, returns, and leaves through 6.
bool DialogueTreeSkipper::StepIntoForceAll(Walk& walk, DialogueNode& choice) {
    // Back from one of its branches: straight on to the next branch (or behind the choice).
    if (Contains(walk.queuedForceAllNodes, choice.Id())) return EnterNextBranch(walk, choice);
    Enter(walk, choice);
    QueueBranches(walk, choice);
    return true;
}

// All choices of one tree share this stack. An inner choice puts its branches on top of the outer
// one's, so they are used up first.
bool DialogueTreeSkipper::EnterNextBranch(Walk& walk, const DialogueNode& at) {
    if (walk.branches.empty()) {
        TK::TKLog::LogError("[DialogueTreeSkipper]对话树[{0}]的节点[{1}]没有可走的分支（缺少出口连接？），跳过在此停止",
                            walk.run->Tree().Name(), at.Id());
        return false;
    }
    DialogueNode* branch = walk.branches.back();
    walk.branches.pop_back();
    // A branch may start with a work-through choice. Each turn of this mutual recursion has
    // removed one branch, so it ends at the latest on the empty stack.
    if (branch->Is<ForceAll>()) return StepIntoForceAll(walk, *branch);
    Enter(walk, *branch);
    return true;
}

void DialogueTreeSkipper::Enter(Walk& walk, DialogueNode& node) {
    const std::shared_ptr<DialogueRun> run = walk.run;  // the step may end the tree
    Note(walk, node);
    run->EnterNode(node);
    ClosePopups();
}

// Catches up with a node the tree reached without Enter, such as its start node. Further calls for
// the same node return early, since its id is in enteredNodes by then.
void DialogueTreeSkipper::NoteCurrent(Walk& walk) {
    DialogueNode* current = walk.run->IsRunning() ? walk.run->CurrentNode() : nullptr;
    if (!current || Contains(walk.enteredNodes, current->Id())) return;
    Note(walk, *current);
    if (current->Is<ForceAll>()) QueueBranches(walk, *current);
    ClosePopups();
}

void DialogueTreeSkipper::Note(Walk& walk, const DialogueNode& node) {
    if (!Contains(walk.enteredNodes, node.Id())) walk.enteredNodes.push_back(node.Id());
    entered_.push_back(NameOf(*walk.run, node));
}

// Runs once per choice and walk: queuing again on the way back would bring finished branches up
// again and the exit would never be reached.
void DialogueTreeSkipper::QueueBranches(Walk& walk, const DialogueNode& choice) {
    if (Contains(walk.queuedForceAllNodes, choice.Id())) return;
    walk.queuedForceAllNodes.push_back(choice.Id());
    // Last connection first: the first option's branch lies on top, the exit at the bottom.
    const auto& out = choice.OutConnections();
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (*it) walk.branches.push_back(*it);
}

void DialogueTreeSkipper::ClosePopups() {
    HideAllOf<SceneChat::UIContactIntro>();
    HideAllOf<SceneChat::UIShowFileImage>();
    HideAllOf<SceneChat::UIFileItemIntro>();
}

}  // namespace Brevant::UI::DialogueTreeUi

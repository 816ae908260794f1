#pragma once

// Runs the scene dialogue on screen to its end in one call, for testers (developer builds;
// the debug console's "跳过当前对话").
//
// The controller is the one active object carrying the controller tag (the scene dialogues'
// templates carry it). With no controller, or one that plays no tree, the skip logs one error
// and does nothing; with two or more it does nothing.
//
// The walk: the view's own request handlers are detached (the message "UnSubscribe"), its
// pending background changes stopped, then the tree is stepped node by node along first
// out-connections without waiting for text, choices or animations:
// - an ordinary choice takes its first option;
// - a work-through choice (MultipleChoiceForceAll) is entered once; its options' branches are
//   walked in option order (from the end of one branch straight to the start of the next),
//   then the walk goes on along its exit;
// - a sub-tree node: the nested tree is walked to its end and ends as after a normal finish,
//   so the outer tree goes on along the node's connection.
// Property changes, command lists and item gains met on the way are applied at once; the
// schedule state and end blocks are queued on the view as it queues them itself, so they run
// at its finish. The small pop-ups a step opens (contact, file image, file item) are hidden
// directly. Finally the view is told that its tree has finished (the message
// "OnDialogueFinished" with the tree's name) and ends as after a normal finish.
//
// A work-through choice with no branch left where one is expected (a malformed tree), or a
// walk that would never end (a loop of first options), logs one error naming tree and node;
// the walk stops there and the view is told the tree finished all the same.
//
// A skip asked for during a skip is ignored. Main thread only; no frame passes during a skip.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "logic/dialoguecommand/DialogueCommand.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/reflection/Type.h"

namespace Brevant::UI::SceneChat {
class UISceneChat;
}

namespace Brevant::UI::DialogueTreeUi {

class DialogueTreeSkipper final {
    ENGINE_TYPE(DialogueTreeSkipper)
public:
    using UpdatePropertyFactory = BusinessLogic::DialogueCommand::UpdatePropertyCommand::Factory;
    using ExecuteCommandFactory = BusinessLogic::DialogueCommand::ExecuteCommandCommand::Factory;
    using AcquireItemFactory = BusinessLogic::DialogueCommand::AcquireItemCommand::Factory;
    using ScheduleStateFactory = BusinessLogic::DialogueCommand::SetScheduleStateCommand::Factory;
    using BlockByEndFactory = BusinessLogic::DialogueCommand::BlockByEndCommand::Factory;

    void Construct(Engine::Id<std::string, "DialogueTreeControllerTag"> controllerTag,
                   Engine::Id<std::string, "ChangeBackgroundCoroutineTag"> backgroundTag,
                   BusinessLogic::DialogueTrees::DialogueRequestHub& hub, UpdatePropertyFactory& updateProperty,
                   ExecuteCommandFactory& executeCommand, AcquireItemFactory& acquireItem,
                   ScheduleStateFactory& scheduleState, BlockByEndFactory& blockByEnd);

    void SkipCurrentDialogueTree();
    bool IsSkipping() const { return isSkipping_; }

    // The nodes the last skip entered itself, in order, as "<tree>#<id>" (the node a tree
    // stood on counts too); nodes a tree ran through by itself in between are not listed.
    const std::vector<std::string>& EnteredNodes() const { return entered_; }

private:
    // One tree on the walk: the controller's, then each nested tree being walked.
    struct Walk {
        std::shared_ptr<Engine::Dialogue::DialogueRun> run;
        std::vector<int> enteredNodes;
        std::vector<int> queuedForceAllNodes;
        std::vector<Engine::Dialogue::DialogueNode*> branches;  // next branch on top
        std::size_t limit = 0;                                  // steps a well-formed tree can need
        std::size_t steps = 0;
    };

    void WalkToEnd();
    bool Step(Walk& walk, Engine::Dialogue::DialogueNode& node);
    bool StepIntoForceAll(Walk& walk, Engine::Dialogue::DialogueNode& choice);
    bool EnterNextBranch(Walk& walk, const Engine::Dialogue::DialogueNode& at);
    void Enter(Walk& walk, Engine::Dialogue::DialogueNode& node);
    void NoteCurrent(Walk& walk);
    void Note(Walk& walk, const Engine::Dialogue::DialogueNode& node);
    void QueueBranches(Walk& walk, const Engine::Dialogue::DialogueNode& choice);
    static void ClosePopups();
    void Attach();

    std::string controllerTag_;
    std::string backgroundTag_;
    BusinessLogic::DialogueTrees::DialogueRequestHub* hub_ = nullptr;
    UpdatePropertyFactory* updateProperty_ = nullptr;
    ExecuteCommandFactory* executeCommand_ = nullptr;
    AcquireItemFactory* acquireItem_ = nullptr;
    ScheduleStateFactory* scheduleState_ = nullptr;
    BlockByEndFactory* blockByEnd_ = nullptr;

    bool isSkipping_ = false;
    SceneChat::UISceneChat* view_ = nullptr;  // valid during a skip only
    std::vector<Walk> walks_;
    std::vector<Engine::EventConnection> handlers_;
    std::vector<std::string> entered_;
};

}  // namespace Brevant::UI::DialogueTreeUi

#pragma once

#include <functional>
#include <string>

#include "platform/dialogue/DialogueElement.h"
#include "platform/dialogue/Forward.h"
#include "platform/dialogue/Status.h"

namespace Engine::Dialogue {

// What a task sees while it runs: the run, the speaker of its node (the agent, possibly null) and
// the run's variables.
struct TaskContext {
    DialogueRun& run;
    DialogueActor* agent;
    Blackboard& blackboard;
};

// Base of the tasks nodes hold (conditions of condition and choice nodes, actions of action
// nodes). Tasks are authored inside their node as {"type": "CheckVariable", ...fields}.
class Task : public DialogueElement {
    ENGINE_TYPE(Task, DialogueElement)
public:
    // A one-line summary for editors and logs; the class name by default.
    virtual std::string Info() const;
};

// A yes/no question asked of the game's state.
class ConditionTask : public Task {
    ENGINE_TYPE(ConditionTask, Task)
public:
    // The plain check.
    virtual bool Check(const TaskContext& context) = 0;
    // Hooks around a one-shot check, for conditions that do work while enabled.
    virtual void OnEnable(const TaskContext&) {}
    virtual void OnDisable(const TaskContext&) {}
    // Enable, check, disable. Equal to Check for conditions without enable work.
    bool CheckOnce(const TaskContext& context);
};

// Reports the end of an action that returned Running. Calling it more than once, or after its
// tree stopped, does nothing (logged).
using ActionDone = std::function<void(bool success)>;

// Something done to the game's state by an action node.
class ActionTask : public Task {
    ENGINE_TYPE(ActionTask, Task)
public:
    // Success or Failure when done at once (then `done` is not called), Running to finish later
    // by calling `done` once. Error stops the tree with failure.
    virtual Status Execute(const TaskContext& context, const ActionDone& done) = 0;
};

}  // namespace Engine::Dialogue

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/Task.h"

// Nodes and tasks shaped like the game's, for the runtime's tests and benchmarks. Test support is
// linked as an ordinary library: the registrations below come with any use of NodeLog(),
// HeldWait(), HeldAction() or MakeChain(), which live in the same object file.
namespace Engine::Dialogue::Testing {

// What the test nodes did, in order ("pass a", "stopped w ok").
std::vector<std::string>& NodeLog();
// The callback the last TestWaitNode / TestHeldAction is waiting on.
std::function<void()>& HeldWait();
ActionDone& HeldAction();

// A notice node: records its label (when set) and continues along 0 at once.
class TestPassNode : public DialogueNode {
    ENGINE_TYPE(TestPassNode, DialogueNode)
public:
    std::string label;
    Status Execute(DialogueRun& run) override;
    static void DescribeType(TypeBuilder<TestPassNode>& t) { t.Field("label", &TestPassNode::label); }
};

// Waits until HeldWait() is called; records when its tree stops.
class TestWaitNode : public DialogueNode {
    ENGINE_TYPE(TestWaitNode, DialogueNode)
public:
    std::string label;
    Status Execute(DialogueRun& run) override;
    void OnTreeStopped(DialogueRun& run, bool success) override;
    static void DescribeType(TypeBuilder<TestWaitNode>& t) { t.Field("label", &TestWaitNode::label); }
};

// Reports an error.
class TestErrorNode : public DialogueNode {
    ENGINE_TYPE(TestErrorNode, DialogueNode)
public:
    Status Execute(DialogueRun& run) override;
};

// Returns Success without moving the tree on (a faulty node).
class TestLazyNode : public DialogueNode {
    ENGINE_TYPE(TestLazyNode, DialogueNode)
public:
    Status Execute(DialogueRun& run) override;
};

// Counts its executions in per-run state, records "count <label> <n>", continues along 0.
class TestCounterNode : public DialogueNode {
    ENGINE_TYPE(TestCounterNode, DialogueNode)
public:
    std::string label;
    Status Execute(DialogueRun& run) override;
    static void DescribeType(TypeBuilder<TestCounterNode>& t) { t.Field("label", &TestCounterNode::label); }
};

// An action that ends later, through HeldAction().
class TestHeldAction : public ActionTask {
    ENGINE_TYPE(TestHeldAction, ActionTask)
public:
    Status Execute(const TaskContext& context, const ActionDone& done) override;
};

// An action that ends at once with `result`.
class TestResultAction : public ActionTask {
    ENGINE_TYPE(TestResultAction, ActionTask)
public:
    Status result = Status::Success;
    Status Execute(const TaskContext& context, const ActionDone& done) override;
    static void DescribeType(TypeBuilder<TestResultAction>& t) {
        t.Field("result", &TestResultAction::result);
    }
};

// A condition with a fixed answer that records enable / check / disable.
class TestCondition : public ConditionTask {
    ENGINE_TYPE(TestCondition, ConditionTask)
public:
    bool result = true;
    bool Check(const TaskContext& context) override;
    void OnEnable(const TaskContext& context) override;
    void OnDisable(const TaskContext& context) override;
    static void DescribeType(TypeBuilder<TestCondition>& t) { t.Field("result", &TestCondition::result); }
};

// A sealed chain of `count` nodes made by `make`, ids 1..count, each connected to the next.
std::shared_ptr<DialogueTree> MakeChain(int count,
                                        const std::function<std::unique_ptr<DialogueNode>(int)>& make,
                                        std::string name = "chain");

}  // namespace Engine::Dialogue::Testing

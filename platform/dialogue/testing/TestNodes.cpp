/*
 * Supplies nodes and tasks with fixed behaviour, and a builder that links nodes into a tree. What
 * they do is recorded in function-local statics shared by the whole process: a log of strings, and
 * the callbacks with which a test later finishes a waiting node or action.
 */
#include "platform/dialogue/testing/TestNodes.h"

#include <cassert>

namespace Engine::Dialogue::Testing {

ENGINE_REGISTER_TYPE(TestPassNode);
ENGINE_REGISTER_TYPE(TestWaitNode);
ENGINE_REGISTER_TYPE(TestErrorNode);
ENGINE_REGISTER_TYPE(TestLazyNode);
ENGINE_REGISTER_TYPE(TestCounterNode);
ENGINE_REGISTER_TYPE(TestHeldAction);
ENGINE_REGISTER_TYPE(TestResultAction);
ENGINE_REGISTER_TYPE(TestCondition);

// Nothing here empties the log, so entries stay until a caller clears them.
std::vector<std::string>& NodeLog() {
    static std::vector<std::string> log;
    return log;
}

std::function<void()>& HeldWait() {
    static std::function<void()> held;
    return held;
}

ActionDone& HeldAction() {
    static ActionDone held;
    return held;
}

Status TestPassNode::Execute(DialogueRun& run) {
    if (!label.empty()) NodeLog().push_back("pass " + label);
    // Logged before this call, so a node that runs from inside Continue logs after this one.
    run.Continue(0);
    return Status::Success;
}

Status TestWaitNode::Execute(DialogueRun& run) {
    NodeLog().push_back("wait " + label);
    // Replaces any callback held before. It captures this node, which must therefore outlive it.
    // Execute has by then reported Running, so the callback sets Success itself before it
    // continues.
    HeldWait() = run.Callback(*this, [this](DialogueRun& r) {
        r.SetStatus(*this, Status::Success);
        r.Continue(0);
    });
    return Status::Running;
}

void TestWaitNode::OnTreeStopped(DialogueRun&, bool success) {
    NodeLog().push_back("stopped " + label + (success ? " ok" : " failed"));
}

Status TestErrorNode::Execute(DialogueRun& run) {
    return run.ReportError(*this, "broken on purpose");
}

Status TestLazyNode::Execute(DialogueRun&) {
    return Status::Success;
}

Status TestCounterNode::Execute(DialogueRun& run) {
    // Taken by reference, so the increment is kept for the node's next execution in the same run.
    int& count = run.NodeState<int>(*this);
    NodeLog().push_back("count " + label + " " + std::to_string(++count));
    run.Continue(0);
    return Status::Success;
}

Status TestHeldAction::Execute(const TaskContext&, const ActionDone& done) {
    // Copied, because the reference parameter need not stay valid after Execute returns.
    HeldAction() = done;
    return Status::Running;
}

Status TestResultAction::Execute(const TaskContext&, const ActionDone&) {
    return result;
}

bool TestCondition::Check(const TaskContext&) {
    NodeLog().push_back(std::string("check ") + (result ? "true" : "false"));
    return result;
}

void TestCondition::OnEnable(const TaskContext&) {
    NodeLog().push_back("enable");
}

void TestCondition::OnDisable(const TaskContext&) {
    NodeLog().push_back("disable");
}

std::shared_ptr<DialogueTree> MakeChain(int count,
                                        const std::function<std::unique_ptr<DialogueNode>(int)>& make,
                                        std::string name) {
    auto tree = std::make_shared<DialogueTree>();
    tree->SetName(std::move(name));
    for (int id = 1; id <= count; ++id) {
        // The call stays outside the assert, so the node is still added when NDEBUG removes the
        // check.
        [[maybe_unused]] std::string error = tree->AddNode(make(id), id);
        assert(error.empty());
        // With count 3 this links 1 to 2 and 2 to 3. The target is added only in the next pass,
        // and the last node gets no link.
        if (id < count) (void)tree->SetConnections(id, {id + 1});
    }
    tree->SetStartNodeId(1);
    [[maybe_unused]] std::string error = tree->Seal();
    assert(error.empty());
    return tree;
}

}  // namespace Engine::Dialogue::Testing

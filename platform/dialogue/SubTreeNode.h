#pragma once

#include <string>

#include "platform/dialogue/DialogueNode.h"

namespace Engine::Dialogue {

// Plays another tree (by asset name, found through the run's TreeResolver) as a nested run
// with the same injection, instigator and variables; when it ends with success the outer run
// continues along connection 0, when it fails the outer run stops with failure. Pausing or
// stopping the outer run pauses or stops the nested one.
class SubTreeNode : public DialogueNode {
    ENGINE_TYPE(SubTreeNode, DialogueNode)
public:
    // Nested trees deeper than this are refused at run time (a tree that contains itself).
    static constexpr int kMaxNesting = 16;

    std::string subTree;

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }
    std::string Validate() const override;

    static void DescribeType(TypeBuilder<SubTreeNode>& t) { t.Field("subTree", &SubTreeNode::subTree); }
};

}  // namespace Engine::Dialogue

/*
 * Plays another tree inside the current run: Execute resolves it, checks the nesting, starts it
 * and waits, and the callback moves the outer run on.
 */
#include "platform/dialogue/SubTreeNode.h"

#include "platform/dialogue/DialogueRun.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(SubTreeNode);

Status SubTreeNode::Execute(DialogueRun& run) {
    std::shared_ptr<DialogueTree> tree = run.ResolveTree(subTree);
    if (!tree) return run.ReportError(*this, "the sub-tree \"" + subTree + "\" is not loaded");
    // Tested before the start: a run at nesting 15 may still start a sub-tree, one at 16 may not,
    // which ends the recursion of a tree that contains itself.
    if (run.nesting_ >= kMaxNesting) {
        return run.ReportError(*this, "sub-trees nest deeper than " + std::to_string(kMaxNesting) +
                                          " (does \"" + subTree + "\" contain itself?)");
    }
    run.StartSubRun(std::move(tree), run.Callback<bool>(*this, [](DialogueRun& r, bool ok) {
        if (ok) {
            r.Continue(0);
        } else {
            r.Stop(false);
        }
    }));
    return Status::Running;
}

std::string SubTreeNode::Validate() const {
    return subTree.empty() ? "member \"subTree\": a sub-tree node needs the name of its tree" : std::string();
}

}  // namespace Engine::Dialogue

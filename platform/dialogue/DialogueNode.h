#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/dialogue/DialogueElement.h"
#include "platform/dialogue/Forward.h"
#include "platform/dialogue/Status.h"

namespace Engine::Dialogue {

// A node of a dialogue tree. The game's node classes derive from it (or from the runtime's own
// nodes), describe their authored fields with ENGINE_TYPE / DescribeType and are registered
// (ENGINE_REGISTER_TYPE) so that tree content can name them.
//
// Nodes belong to the loaded tree, which is shared by every run of it: a node keeps no run state
// in its members. What changes while a tree plays lives in the DialogueRun (current node,
// statuses, DialogueRun::NodeState for a node's own per-run data).
//
// Reading without executing: Id(), ActorName(), the connections and the node's public fields.
class DialogueNode : public DialogueElement {
    ENGINE_TYPE(DialogueNode, DialogueElement)
public:
    ~DialogueNode() override;
    DialogueNode(const DialogueNode&) = delete;
    DialogueNode& operator=(const DialogueNode&) = delete;

    // Unique within the tree.
    int Id() const { return id_; }
    // Name of the tree actor that speaks here; empty for the run's instigator.
    const std::string& ActorName() const { return actorName_; }
    DialogueTree* Tree() const { return tree_; }
    // Position in the tree's node list.
    std::size_t Index() const { return index_; }

    // Out-connection i leads to OutConnections()[i].
    const std::vector<DialogueNode*>& OutConnections() const { return out_; }
    // The nodes connecting into this one: in tree node order, then connection order.
    const std::vector<DialogueNode*>& InConnections() const { return in_; }
    int OutConnectionCount() const { return static_cast<int>(out_.size()); }
    // The target of out-connection `index`, or null when there is none.
    DialogueNode* Target(int index) const {
        return index >= 0 && index < OutConnectionCount() ? out_[static_cast<std::size_t>(index)] : nullptr;
    }

    // Class tests: this node is a T or derives from it.
    template <class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }
    bool IsA(const TypeInfo& type) const { return GetType().IsA(type); }

    // Runs the node (see Status). A node that does not wait calls run.Continue(i) (or Stop)
    // before it returns; one that waits returns Running and continues from a callback made with
    // run.Callback(...).
    virtual Status Execute(DialogueRun& run) = 0;
    // Told when a run of its tree stops, on every node of the tree.
    virtual void OnTreeStopped(DialogueRun& run, bool success);

    // The most out-connections content may give this node; -1 for any number.
    virtual int MaxOutConnections() const { return -1; }
    // Content check once the fields are read (loader and DialogueTree::Seal); an error or empty.
    virtual std::string Validate() const { return {}; }
    // The tasks the node holds, for injection. Default: every task found in the node's described
    // fields (owned pointers, lists, nested records).
    virtual std::vector<Task*> GetSubTasks();

    // "[ClassName 3]".
    virtual std::string ToString() const;

protected:
    DialogueNode() = default;

private:
    friend class DialogueTree;
    int id_ = 0;
    std::string actorName_;
    DialogueTree* tree_ = nullptr;
    std::size_t index_ = 0;
    std::vector<int> targetIds_;  // as authored, resolved by Seal
    std::vector<DialogueNode*> out_;
    std::vector<DialogueNode*> in_;
};

}  // namespace Engine::Dialogue

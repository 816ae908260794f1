/*
 * Builds a dialogue graph from nodes and actors it owns, then checks and links it once.
 * Connections are first kept as plain ids, so nodes can be added in any order; Seal turns the ids
 * into pointers, derives the in-connections and root nodes, and sets the flag that the building
 * methods here assert against. Failures come back as text, with an empty string for success. The
 * request functions belong to no single tree: they pass a request to a static event, or log a
 * warning when nobody listens.
 */
#include "platform/dialogue/DialogueTree.h"

#include <cassert>
#include <utility>

#include "platform/core/EngineLog.h"

namespace Engine::Dialogue {

ENGINE_REGISTER_TYPE(DialogueTree);

Event<const SubtitlesRequestInfo&> DialogueTree::OnSubtitlesRequest;
Event<const MultipleChoiceRequestInfo&> DialogueTree::OnMultipleChoiceRequest;
Event<DialogueRun&> DialogueTree::OnDialogueStarted;
Event<DialogueRun&> DialogueTree::OnDialoguePaused;
Event<DialogueRun&> DialogueTree::OnDialogueFinished;

DialogueTree::DialogueTree() = default;
DialogueTree::~DialogueTree() = default;

void DialogueTree::SetName(std::string name) {
    assert(!sealed_ && "a sealed tree cannot be changed");
    name_ = std::move(name);
}

std::string DialogueTree::AddActor(std::unique_ptr<DialogueActor> actor) {
    assert(!sealed_ && "a sealed tree cannot be changed");
    if (!actor) return "an actor is missing";
    if (actor->Name().empty()) return "an actor needs a name";
    // Unique names give FindActor, which stops at the first match, a single possible answer.
    if (FindActor(actor->Name())) return "two actors are named \"" + actor->Name() + "\"";
    actors_.push_back(std::move(actor));
    return {};
}

std::string DialogueTree::AddNode(std::unique_ptr<DialogueNode> node, int id, std::string actorName) {
    assert(!sealed_ && "a sealed tree cannot be changed");
    if (!node) return "node " + std::to_string(id) + ": the node is missing";
    if (byId_.count(id))
        return "node " + std::to_string(id) + ": member \"id\": the id is used by another node";
    node->id_ = id;
    node->actorName_ = std::move(actorName);
    node->tree_ = this;
    // Read before the push_back below, so it equals the node's position in nodes_: 0 for the first
    // node.
    node->index_ = nodes_.size();
    // The raw pointer must be taken before the move below empties node. It stays valid as nodes_
    // grows, because only the owning pointers move, not the nodes.
    byId_.emplace(id, node.get());
    nodes_.push_back(std::move(node));
    return {};
}

std::string DialogueTree::SetConnections(int id, std::vector<int> targetIds) {
    assert(!sealed_ && "a sealed tree cannot be changed");
    DialogueNode* node = NodeById(id);
    if (!node) return "node " + std::to_string(id) + ": not in the tree";
    node->targetIds_ = std::move(targetIds);
    return {};
}

std::string DialogueTree::Seal() {
    if (sealed_) return {};
    if (nodes_.empty()) return "the tree has no nodes";
    // A separate flag is needed because 0 is a usable node id, so startId_ alone cannot show that
    // no start was set.
    if (!hasStart_) return "the tree has no start node";
    start_ = NodeById(startId_);
    if (!start_)
        return "member \"start\": the start node " + std::to_string(startId_) + " is not in the tree";
    for (const auto& node : nodes_) {
        const std::string at = "node " + std::to_string(node->id_) + ": ";
        if (!node->actorName_.empty() && !FindActor(node->actorName_)) {
            return at + "member \"actor\": the tree has no actor named \"" + node->actorName_ + "\"";
        }
        // A negative maximum means no limit. With a maximum of 1 and targets {4, 7}, sealing stops
        // with "takes at most 1 connection, found 2".
        const int max = node->MaxOutConnections();
        if (max >= 0 && static_cast<int>(node->targetIds_.size()) > max) {
            return at + "member \"connections\": " + node->GetType().Name() + " takes at most " +
                   std::to_string(max) + " connection" + (max == 1 ? "" : "s") + ", found " +
                   std::to_string(node->targetIds_.size());
        }
        // An earlier Seal that failed may have left pointers here; clearing lets a retry start
        // afresh.
        node->out_.clear();
        for (std::size_t i = 0; i < node->targetIds_.size(); ++i) {
            DialogueNode* target = NodeById(node->targetIds_[i]);
            if (!target) {
                return at + "member \"connections[" + std::to_string(i) + "]\": leads to node " +
                       std::to_string(node->targetIds_[i]) + ", which is not in the tree";
            }
            node->out_.push_back(target);
        }
        // Validate can use this node's resolved out_, but in_ is not built yet and later nodes
        // have not been resolved.
        if (std::string error = node->Validate(); !error.empty()) return at + error;
    }
    // Runs only once every out_ is complete. A node that lists the same target twice appears twice
    // in that target's in_.
    for (const auto& node : nodes_) node->in_.clear();
    for (const auto& node : nodes_)
        for (DialogueNode* target : node->out_) target->in_.push_back(node.get());
    roots_.clear();
    for (const auto& node : nodes_)
        if (node->in_.empty()) roots_.push_back(node.get());
    sealed_ = true;
    return {};
}

DialogueNode* DialogueTree::NodeById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

DialogueActor* DialogueTree::FindActor(std::string_view name) const {
    for (const auto& actor : actors_)
        if (actor->Name() == name) return actor.get();
    return nullptr;
}

void DialogueTree::WarnNoSubscribers(std::string_view eventName) {
    LogWarning("<b>DialogueTree:</b> " + std::string(eventName) +
               " event has no subscribers. Put the default dialogue interface object into the scene, or "
               "write your own that answers this request.");
}

void DialogueTree::RequestSubtitles(const SubtitlesRequestInfo& info) {
    if (OnSubtitlesRequest.Empty()) {
        WarnNoSubscribers("Subtitles Request");
        return;
    }
    OnSubtitlesRequest.Invoke(info);
}

void DialogueTree::RequestMultipleChoice(const MultipleChoiceRequestInfo& info) {
    if (OnMultipleChoiceRequest.Empty()) {
        WarnNoSubscribers("Multiple Choice Request");
        return;
    }
    OnMultipleChoiceRequest.Invoke(info);
}

}  // namespace Engine::Dialogue

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/dialogue/Blackboard.h"
#include "platform/dialogue/DialogueActor.h"
#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Forward.h"
#include "platform/dialogue/Requests.h"
#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// A dialogue tree asset: nodes with integer ids, ordered out-connections, a start node, actors
// and variables. Loaded once (DialogueTreeLoader) and shared by every run (DialogueRun::Start);
// after Seal it is read-only, so reading it (the chat history walk, the messengers, the review
// list) never disturbs a run. Identified by its asset name, unique among loaded trees.
//
// The game's tree class derives from it and adds only static members (its request hub).
class DialogueTree {
    ENGINE_TYPE(DialogueTree)
public:
    DialogueTree();
    virtual ~DialogueTree();
    DialogueTree(const DialogueTree&) = delete;
    DialogueTree& operator=(const DialogueTree&) = delete;

    const std::string& Name() const { return name_; }

    // --- building (the loader, tests); each returns an error text or empty --------------------
    void SetName(std::string name);
    std::string AddActor(std::unique_ptr<DialogueActor> actor);
    std::string AddNode(std::unique_ptr<DialogueNode> node, int id, std::string actorName = {});
    // The out-connections of a node, by target id; resolved by Seal.
    std::string SetConnections(int id, std::vector<int> targetIds);
    void SetStartNodeId(int id) {
        startId_ = id;
        hasStart_ = true;
    }
    void SetVariable(std::string name, std::string value) {
        variables_.Set(std::move(name), std::move(value));
    }
    // Resolves connections and checks the tree: at least one node, a start node that exists,
    // connections to existing nodes within each node's MaxOutConnections, actors that exist, and
    // each node's own Validate. Errors begin "node <id>: ". Sealed trees cannot be changed.
    std::string Seal();
    bool IsSealed() const { return sealed_; }

    // --- reading -------------------------------------------------------------------------------
    DialogueNode* StartNode() const { return start_; }
    // Nodes without in-connections, in tree node order (the start node too, when it has none).
    const std::vector<DialogueNode*>& RootNodes() const { return roots_; }
    const std::vector<std::unique_ptr<DialogueNode>>& Nodes() const { return nodes_; }
    DialogueNode* NodeById(int id) const;
    template <class T>
    T* NodeAs(int id) const {
        DialogueNode* node = NodeById(id);
        return node ? node->As<T>() : nullptr;
    }
    const std::vector<std::unique_ptr<DialogueActor>>& Actors() const { return actors_; }
    DialogueActor* FindActor(std::string_view name) const;
    const Blackboard& Variables() const { return variables_; }

    // --- the runtime's own requests and events (main thread) ------------------------------------
    // Raised by statement nodes (and choices said back) and by multiple-choice nodes; answered by
    // whichever screen plays the tree. With no subscriber the request is dropped with a warning.
    static Event<const SubtitlesRequestInfo&> OnSubtitlesRequest;
    static Event<const MultipleChoiceRequestInfo&> OnMultipleChoiceRequest;
    // A run started (also when resumed), paused, finished (stopped or ended).
    static Event<DialogueRun&> OnDialogueStarted;
    static Event<DialogueRun&> OnDialoguePaused;
    static Event<DialogueRun&> OnDialogueFinished;

    static void RequestSubtitles(const SubtitlesRequestInfo& info);
    static void RequestMultipleChoice(const MultipleChoiceRequestInfo& info);
    // The warning for a request nobody answers: "<b>DialogueTree:</b> <name> event has no
    // subscribers. ..."; request hubs of the game use it too.
    static void WarnNoSubscribers(std::string_view eventName);

private:
    std::string name_;
    std::vector<std::unique_ptr<DialogueNode>> nodes_;
    std::unordered_map<int, DialogueNode*> byId_;
    std::vector<std::unique_ptr<DialogueActor>> actors_;
    Blackboard variables_;
    int startId_ = 0;
    bool hasStart_ = false;
    DialogueNode* start_ = nullptr;
    std::vector<DialogueNode*> roots_;
    bool sealed_ = false;
};

}  // namespace Engine::Dialogue

/*
 * Turns JSON text into a sealed dialogue tree, or into one error that starts with the source name.
 * The tree object is made first, then actors and nodes are read into it, and Seal finally checks
 * the links between them. Each step returns an error text, empty on success, and the first failure
 * ends the load and discards the partly built tree.
 */
#include "platform/dialogue/DialogueTreeLoader.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/io/ContentJson.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/JsonValue.h"

namespace Engine::Dialogue {

namespace {

using json = Engine::Json;

// Members the loader reads itself. Each list is handed to ReadFields, which deals with the class's
// own fields, so a member newly read by hand here belongs in the matching list too.
const std::initializer_list<std::string_view> kTreeMembers = {"name",      "$type",  "start",
                                                              "variables", "actors", "nodes"};
const std::initializer_list<std::string_view> kNodeMembers = {"id", "$type", "actor", "connections"};
const std::initializer_list<std::string_view> kActorMembers = {"name", "$type"};

// Holds the source name for one load, so that the reading steps can return bare messages and Fail
// adds the prefix in one place.
class Loader {
public:
    explicit Loader(std::string_view source) : source_(source) {}

    Result<std::shared_ptr<DialogueTree>> Load(std::string_view text) {
        auto parsed = JsonValue::Parse(text);
        if (!parsed) return Fail(std::string(parsed.ErrorText()));
        // A reference into parsed, which therefore has to live until the last reading step is
        // done.
        const json& root = parsed.Value().Raw();
        if (!root.is_object()) return Fail("the tree must be a JSON object");
        std::unique_ptr<DialogueTree> tree;
        if (std::string e = MakeTree(root, tree); !e.empty()) return Fail(e);
        if (std::string e = ReadActors(root, *tree); !e.empty()) return Fail(e);
        if (std::string e = ReadNodes(root, *tree); !e.empty()) return Fail(e);
        // References between nodes, and from nodes to actors, can only be checked now that
        // everything has been read.
        if (std::string e = tree->Seal(); !e.empty()) return Fail(e);
        return std::shared_ptr<DialogueTree>(std::move(tree));
    }

private:
    Result<std::shared_ptr<DialogueTree>> Fail(const std::string& error) const {
        return Error(std::string(source_) + ": " + error);
    }

    std::string MakeTree(const json& root, std::unique_ptr<DialogueTree>& tree) {
        auto name = root.find("name");
        // The order of the tests matters: get_ref is reached only when the member exists and is a
        // string.
        if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            return "member \"name\": the tree needs its asset name";
        }
        if (std::string e = ContentJson::CreateNamed<DialogueTree>(root, &TypeOf<DialogueTree>(), tree);
            !e.empty())
            return e;
        tree->SetName(name->get<std::string>());
        auto start = root.find("start");
        int startId = 0;
        // The start id is required here, but whether such a node exists is left to Seal, since no
        // nodes have been read yet.
        if (start == root.end() || !ContentJson::ReadInt32(*start, startId))
            return "member \"start\": expected the start node's id";
        tree->SetStartNodeId(startId);
        if (auto vars = root.find("variables"); vars != root.end()) {
            if (!vars->is_object()) return "member \"variables\": expected an object of texts";
            for (const auto& [key, value] : vars->items()) {
                if (!value.is_string()) return "member \"variables." + key + "\": expected a string";
                tree->SetVariable(key, value.get<std::string>());
            }
        }
        // Other members are the tree class's own fields.
        return ContentJson::ReadFields(root, dynamic_cast<void*>(tree.get()), tree->GetType(), kTreeMembers);
    }

    std::string ReadActors(const json& root, DialogueTree& tree) {
        auto actors = root.find("actors");
        // Actors are optional, unlike nodes. A tree without them still seals as long as no node
        // names one.
        if (actors == root.end()) return {};
        if (!actors->is_array()) return "member \"actors\": expected an array";
        for (std::size_t i = 0; i < actors->size(); ++i) {
            const json& a = (*actors)[i];
            const std::string at = "actors[" + std::to_string(i) + "]: ";
            if (!a.is_object()) return at + "expected an object";
            auto name = a.find("name");
            if (name == a.end() || !name->is_string())
                return at + "member \"name\": expected the actor's name";
            std::unique_ptr<DialogueActor> actor;
            if (std::string e = ContentJson::CreateNamed<DialogueActor>(a, &TypeOf<DialogueActor>(), actor);
                !e.empty())
                return at + e;
            actor->SetName(name->get<std::string>());
            if (std::string e = ContentJson::ReadFields(a, dynamic_cast<void*>(actor.get()), actor->GetType(),
                                                        kActorMembers);
                !e.empty()) {
                return at + e;
            }
            // AddActor refuses empty and repeated names, so here only the JSON type is checked. A
            // repeat at index 1 reads: actors[1]: two actors are named "Ann".
            if (std::string e = tree.AddActor(std::move(actor)); !e.empty()) return at + e;
        }
        return {};
    }

    std::string ReadNodes(const json& root, DialogueTree& tree) {
        auto nodes = root.find("nodes");
        if (nodes == root.end() || !nodes->is_array()) return "member \"nodes\": expected an array of nodes";
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            const json& n = (*nodes)[i];
            // Until the id is known, errors give the array position; after that they use "node
            // <id>: ", the same form that Seal uses.
            if (!n.is_object()) return "nodes[" + std::to_string(i) + "]: expected an object";
            int id = 0;
            auto idMember = n.find("id");
            if (idMember == n.end() || !ContentJson::ReadInt32(*idMember, id)) {
                return "nodes[" + std::to_string(i) + "]: member \"id\": expected a 32-bit integer";
            }
            const std::string at = "node " + std::to_string(id) + ": ";
            std::unique_ptr<DialogueNode> node;
            if (std::string e = ContentJson::CreateNamed<DialogueNode>(n, nullptr, node); !e.empty())
                return at + e;
            // Stays empty when the member is absent, which Seal accepts as a node without an
            // actor.
            std::string actorName;
            if (auto actor = n.find("actor"); actor != n.end()) {
                if (!actor->is_string()) return at + "member \"actor\": expected an actor's name";
                actorName = actor->get<std::string>();
            }
            // Array order is kept and becomes the order of the node's out-connections. Targets may
            // be nodes further down the array: node 1 can list 2 before node 2 is read, because
            // only ids are stored here.
            std::vector<int> targets;
            if (auto c = n.find("connections"); c != n.end()) {
                if (!c->is_array()) return at + "member \"connections\": expected an array of node ids";
                for (std::size_t k = 0; k < c->size(); ++k) {
                    int target = 0;
                    if (!ContentJson::ReadInt32((*c)[k], target)) {
                        return at + "member \"connections[" + std::to_string(k) + "]\": expected a node id";
                    }
                    targets.push_back(target);
                }
            }
            if (std::string e = ContentJson::ReadFields(n, dynamic_cast<void*>(node.get()), node->GetType(),
                                                        kNodeMembers);
                !e.empty()) {
                return at + e;
            }
            // AddNode's errors already begin with the node id, so no prefix is added. It has to
            // come before SetConnections, which looks the node up by id; after a successful add
            // that lookup finds it, so its result is ignored.
            if (std::string e = tree.AddNode(std::move(node), id, std::move(actorName)); !e.empty()) return e;
            (void)tree.SetConnections(id, std::move(targets));
        }
        return {};
    }

    // A view, not a copy: the text behind it must outlive the Loader. LoadText meets this by using
    // a temporary Loader within a single call.
    std::string_view source_;
};

}  // namespace

Result<std::shared_ptr<DialogueTree>> DialogueTreeLoader::LoadFile(const std::string& path) {
    SaveDataResult<std::string> text = ReadWholeFile(path);
    if (!text) return Error(text.Message());  // names the file
    // The path doubles as the source name, so parse and content errors name the file as well.
    return LoadText(text.Value(), path);
}

Result<std::shared_ptr<DialogueTree>> DialogueTreeLoader::LoadText(std::string_view text,
                                                                   std::string_view source) {
    return Loader(source).Load(text);
}

}  // namespace Engine::Dialogue

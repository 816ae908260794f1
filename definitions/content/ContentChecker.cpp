/*
 * Loads a content directory and gathers its problems in one report, so that a bad file or record
 * does not stop the remaining checks. CheckAll drives the order: the loader fills the record
 * container and settings first, then the dialogue trees are read, and their names feed the check
 * of records that refer to them. Later checks walk the records by reflection or by class, or parse
 * the JSON files again for rules that the loaders do not cover. The checks taking text do the
 * work, and the directory versions find the files and pass them on.
 */
#include "definitions/content/ContentChecker.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/Clues.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/GameDefaultSetting.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/dialogue/SubTreeNode.h"
#include "platform/graph/GraphNode.h"
#include "definitions/configs/ProjectInstallerSetting.h"
#include "platform/graph/NodeGraphLoader.h"
#include "platform/io/JsonValue.h"
#include "platform/io/FieldTraversal.h"
#include "definitions/dialogs/UiDialogMappings.h"
#include "platform/assets/AssetCatalogue.h"

namespace Brevant::Content {

using Engine::Json;
using Engine::TypeInfo;
using TK::GameBase::BaseConfig;
using TK::GameBase::ConfigContainer;

namespace {

// Lists the .json files directly in one folder, without going into subfolders. A missing folder
// gives an empty list and no error.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps the report stable and decides which of two
    // files with the same tree name counts as the first.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the name shown in reports from the last part of the root. With a root ending in
// "content", the file "a.json" in "graphs" shows as "content/graphs/a.json".
std::string DisplayName(const std::filesystem::path& root, std::string_view folder, const std::filesystem::path& f) {
    return root.filename().string() + "/" + std::string(folder) + "/" + f.filename().string();
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    // Binary mode hands the bytes to the parser unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = std::move(s).str();
    return true;
}

// The "name" member of a tree or graph document, or empty.
std::string AuthoredName(std::string_view text) {
    auto doc = Engine::JsonValue::Parse(text);
    if (!doc || !doc.Value().Raw().is_object()) return {};
    const Json& json = doc.Value().Raw();
    auto name = json.find("name");
    // A missing name and one that is not a string both give empty text, which callers treat as
    // unnamed.
    return name != json.end() && name->is_string() ? name->get<std::string>() : std::string();
}

// Content records are filed one class a file, so that is where a record of a class lives.
std::string RecordFile(const BaseConfig& record) { return "content/records/" + record.GetType().Name() + ".json"; }

// Calls f with each non-null record, the address of its full object and its runtime type.
template <class F>
void ForEachRecord(const ConfigContainer& container, F&& f) {
    for (const auto& entry : container.ConfigMap()) {
        const BaseConfig* record = entry.Value();
        if (!record) continue;
        const TypeInfo& type = record->GetType();
        // The dynamic_cast to void gives the start of the most derived object, which is the one
        // the runtime type describes; a base pointer could have another address. Constness is
        // removed because the field traversal takes a mutable pointer, so callers must only read
        // through it.
        void* object = const_cast<void*>(dynamic_cast<const void*>(record));
        f(*record, object, type);
    }
}

// A node member named after a record class holds the id of such a record.
void CheckNodeReferences(const Json& value, const std::string& path, const ConfigContainer& container,
                         const std::string& file, ContentReport& report) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            const std::string memberPath = path.empty() ? key : path + "." + key;
            // "Branch" is the one member whose name differs from its record class. Other members
            // are looked up under their own name.
            std::string className = key == "Branch" ? "BranchConfig" : key;
            const TypeInfo* type = Engine::TypeRegistry::Find(className);
            // Both tests are needed. A member that is named after a record class but holds an
            // object or a list falls through to the recursion below, where its own members are
            // examined.
            if (type && type->IsA<BaseConfig>() && member.is_number_integer()) {
                const std::int64_t id = member.get<std::int64_t>();
                // 0 is the authored form of no reference.
                if (id == 0) continue;
                // The range is tested before the cast, since narrowing could turn a large number
                // into the id of a real record: 4294967297 would become 1. Ids out of range are
                // reported as naming no record.
                const BaseConfig* found =
                    id > 0 && id <= 0x7fffffff ? container.GetBaseConfig(static_cast<std::int32_t>(id)) : nullptr;
                if (!found) {
                    report.Error(file, 0, memberPath, "names " + std::to_string(id) + ", which is no record");
                } else if (!found->GetType().IsA(*type)) {
                    report.Error(file, 0, memberPath,
                                 "names " + std::to_string(id) + ", a " + found->GetType().Name() +
                                     "; this member takes " + type->Name());
                }
                continue;
            }
            CheckNodeReferences(member, memberPath, container, file, report);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckNodeReferences(value[i], path + "[" + std::to_string(i) + "]", container, file, report);
    }
}

// Finds keyed maps by their shape, an object with lists under both "keys" and "values", and
// compares them pair by pair. It runs on the raw JSON, where both lists can still be seen as
// authored.
void CheckKeyedMapsIn(const Json& value, const std::string& path, const std::string& file, ContentReport& report) {
    if (value.is_object()) {
        const auto keys = value.find("keys");
        const auto values = value.find("values");
        if (keys != value.end() && values != value.end() && keys->is_array() && values->is_array()) {
            // The lists are matched by position, so 3 keys with 2 values leave one key without a
            // partner.
            if (keys->size() != values->size()) {
                report.Error(file, 0, path,
                             "has " + std::to_string(keys->size()) + " keys but " + std::to_string(values->size()) +
                                 " values");
            }
            std::set<std::string> seen;
            for (std::size_t i = 0; i < keys->size(); ++i) {
                // Keys are compared by their JSON text, which also works for keys that are
                // objects. The number 1 and the string "1" count as different keys.
                const std::string key = (*keys)[i].dump();
                // With keys [3, 5, 3], the third insert fails and keys[2] is reported.
                if (!seen.insert(key).second) {
                    report.Error(file, 0, path + ".keys[" + std::to_string(i) + "]",
                                 "lists the key " + key + " a second time; only its first pair is ever read");
                }
            }
        }
        // The descent covers the "keys" and "values" lists too, so a map nested inside another
        // map's value is checked as well.
        for (const auto& [name, member] : value.items())
            CheckKeyedMapsIn(member, path.empty() ? name : path + "." + name, file, report);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckKeyedMapsIn(value[i], path + "[" + std::to_string(i) + "]", file, report);
    }
}

// The member naming the class of a node in tree and graph files.
constexpr const char* kClassMember = "$type";

std::string NodeClass(const Json& node) {
    // Anything but an object gets the end iterator, so list items of the wrong kind give an empty
    // class name.
    auto type = node.is_object() ? node.find(kClassMember) : node.end();
    return type != node.end() && type->is_string() ? type->get<std::string>() : std::string();
}

// The unlock graph's node kinds come with the rules layer. Until a build registers them, a graph
// naming them cannot be read by the graph loader and is checked by its shape alone. (A graph's
// "ConditionNode" is not the dialogue runtime's node of that name.)
bool IsPendingNodeKind(const std::string& name) {
    static const std::set<std::string> kKinds = {
        "ScheduleNode", "WaitForScheduleFinishNode", "WaitForScheduleUnlockNode", "ConditionNode",
        "ScheduleConditionNode", "AndNode", "OrNode", "AcquireBranchNode"};
    // A name outside the list is not pending, so a misspelt class is still reported as an error
    // and does not pass as one that comes later.
    if (!kKinds.count(name)) return false;
    const TypeInfo* type = Engine::TypeRegistry::Find(name);
    // Being registered is not enough: the type must also be a graph node, since a dialogue node
    // can share the name.
    return !type || !type->IsA<Engine::Graph::GraphNode>();
}

// The game's own dialogue classes come with the rules layer too. A build without them (the lower
// modules' tests) cannot read a tree naming them: such a tree is only looked at as JSON, and
// says so. The content checker tool registers them all and reads every tree.
std::string PendingDialogueClass(const Json& root) {
    static const std::set<std::string> kClasses = {
        "BrevantDialogueTree", "NpcDialogueActor", "SayNode", "Aside", "ThinkNode", "ActionTextClue",
        "ActionImageClue", "ShowImage", "ChangeBackground", "PlayBackgroundEffect", "SlapNode",
        "ShowArrivedOrderList", "ShowContactIntro", "ShowFileImage", "ShowFileItemIntro", "PlayAudio",
        "StopAudio", "ShowEnd", "BlockByEnd", "SetCurrentScheduleState", "UpdateProperty", "AcquireItem",
        "ExecuteCommand", "StorylineMarker", "UnlockStory", "UserRateNode", "TimelineReply",
        "MultipleChoiceWithNode", "MultipleChoiceForceAll", "QuizMultipleChoiceWithNode",
        "CheckContactProperty"};
    // Pending means both known to the game and absent from this build's registry. An unlisted name
    // returns false, and the tree loader's error for it is then reported.
    auto pending = [](const std::string& name) {
        return kClasses.count(name) && !Engine::TypeRegistry::Find(name);
    };
    // Looks at the tree's own class, then the actors, then the nodes, and returns the first
    // pending one. An empty result means the tree loader's verdict stands.
    if (std::string cls = NodeClass(root); pending(cls)) return cls;
    for (const char* list : {"actors", "nodes"}) {
        auto items = root.is_object() ? root.find(list) : root.end();
        if (items == root.end() || !items->is_array()) continue;
        for (const Json& item : *items)
            if (std::string cls = NodeClass(item); pending(cls)) return cls;
    }
    return {};
}

// Node ids and classes, connections between existing nodes, no cycles.
void CheckGraphShape(const Json& nodes, const Json& root, const std::string& file, ContentReport& report) {
    // Holds the outgoing connections by node id. Its keys also serve as the set of known nodes, so
    // each accepted node gets an entry even when nothing leaves it.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> next;
    // Keeps the authored order, so the search below starts from the same nodes in each run; the
    // unordered map gives no such order.
    std::vector<std::int64_t> order;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Json& node = nodes[i];
        const std::string path = "nodes[" + std::to_string(i) + "]";
        auto id = node.is_object() ? node.find("id") : node.end();
        if (id == node.end() || !id->is_number_integer()) {
            report.Error(file, 0, path + ".id", "a node needs an integer id");
            continue;
        }
        // The first node with an id keeps it. A second one is reported and skipped, so its class
        // is not examined.
        if (!next.try_emplace(id->get<std::int64_t>()).second) {
            report.Error(file, 0, path + ".id",
                         "a second node with the id " + std::to_string(id->get<std::int64_t>()));
            continue;
        }
        order.push_back(id->get<std::int64_t>());
        const std::string cls = NodeClass(node);
        const TypeInfo* type = Engine::TypeRegistry::Find(cls);
        // A pending kind passes here, while any other name must belong to a registered graph node.
        if (!IsPendingNodeKind(cls) && !(type && type->IsA<Engine::Graph::GraphNode>()))
            report.Error(file, 0, path + "." + kClassMember,
                         "no registered node class is named \"" + cls + "\"");
    }
    if (auto connections = root.find("connections"); connections != root.end() && connections->is_array()) {
        for (std::size_t i = 0; i < connections->size(); ++i) {
            const Json& c = (*connections)[i];
            const std::string path = "connections[" + std::to_string(i) + "]";
            auto from = c.is_object() ? c.find("from") : c.end();
            auto to = c.is_object() ? c.find("to") : c.end();
            if (from == c.end() || to == c.end() || !from->is_number_integer() || !to->is_number_integer()) {
                report.Error(file, 0, path, "a connection needs integer \"from\" and \"to\"");
                continue;
            }
            const std::int64_t a = from->get<std::int64_t>(), b = to->get<std::int64_t>();
            // Connections to unknown nodes are left out, so the cycle search below works on known
            // ids alone.
            if (!next.count(a) || !next.count(b)) {
                report.Error(file, 0, path, "names a node the graph does not have");
                continue;
            }
            next[a].push_back(b);
        }
    }
    // Cycles: depth-first colouring, iterative so that long chains cannot overflow the stack.
    std::unordered_map<std::int64_t, int> colour;  // 0 new, 1 on the path, 2 done
    for (std::int64_t start : order) {
        // operator[] creates a missing colour as 0, which is the value for new. Nodes already
        // finished from an earlier start are not walked again.
        if (colour[start] != 0) continue;
        std::vector<std::pair<std::int64_t, std::size_t>> stack{{start, 0}};
        colour[start] = 1;
        while (!stack.empty()) {
            // node and index refer into the top of the stack. The emplace_back below may move the
            // stack's storage, so index is advanced first and neither name is used afterwards.
            auto& [node, index] = stack.back();
            const auto& out = next[node];
            if (index == out.size()) {
                colour[node] = 2;
                stack.pop_back();
                continue;
            }
            const std::int64_t to = out[index++];
            // Reaching a node that is still on the path closes a cycle, while reaching one
            // coloured 2 is just a second way to finished work.
            if (colour[to] == 1) {
                std::string cycle;
                bool on = false;
                for (const auto& [n, _] : stack) {
                    // Skips the nodes that lead up to the cycle. For 1 -> 2 -> 3 -> 2 the stack
                    // holds 1, 2, 3 and the text becomes "2 -> 3 -> 2".
                    on = on || n == to;
                    if (on) cycle += std::to_string(n) + " -> ";
                }
                report.Error(file, 0, "connections",
                             "the connections make a cycle: " + cycle + std::to_string(to));
                // Stops at the first cycle found, so a graph with several shows the next one after
                // this one is mended.
                return;
            }
            if (colour[to] == 0) {
                colour[to] = 1;
                stack.emplace_back(to, 0);
            }
        }
    }
}

}  // namespace

void ContentChecker::CheckKeyedMapText(std::string_view text, std::string_view file, ContentReport& report) {
    auto doc = Engine::JsonValue::Parse(text);
    if (!doc) return;  // the loader reports unreadable files
    CheckKeyedMapsIn(doc.Value().Raw(), {}, std::string(file), report);
}

// Warns about quiz answers in QuizMultipleChoiceWithNode nodes that have no bar between their
// parts. Nodes, choices and statements of an unexpected shape are passed over.
void ContentChecker::CheckQuizOptionText(std::string_view text, std::string_view file, ContentReport& report) {
    auto doc = Engine::JsonValue::Parse(text);
    if (!doc) return;  // the tree check reports unreadable files
    const Json& root = doc.Value().Raw();
    const auto nodes = root.find("nodes");
    if (nodes == root.end() || !nodes->is_array()) return;
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        const Json& node = (*nodes)[i];
        const auto type = node.find("$type");
        if (type == node.end() || !type->is_string() || *type != "QuizMultipleChoiceWithNode") continue;
        const auto choices = node.find("availableChoices");
        if (choices == node.end() || !choices->is_array()) continue;
        for (std::size_t j = 0; j < choices->size(); ++j) {
            const auto statement = (*choices)[j].find("statement");
            if (statement == (*choices)[j].end() || !statement->is_string()) continue;
            const std::string answer = statement->get<std::string>();
            // Looks for a bar and does not count the parts: "name|30|yes" passes, while "yes" gets
            // the warning.
            if (answer.find('|') != std::string::npos) continue;
            report.Warning(std::string(file), 0, "nodes[" + std::to_string(i) + "].availableChoices[" + std::to_string(j) + "]",
                           "quiz answer \"" + answer + "\" is not written name|age|answer");
        }
    }
}

// A file that cannot be opened is skipped without a word, because CheckDialogueTrees reports it.
void ContentChecker::CheckQuizOptions(const std::filesystem::path& root, ContentReport& report) {
    for (const auto& path : JsonFiles(root / "dialogue")) {
        std::string text;
        if (ReadText(path, text)) CheckQuizOptionText(text, DisplayName(root, "dialogue", path), report);
    }
}

// Applies the keyed map check to each settings and record file as text, apart from the loaded
// objects.
void ContentChecker::CheckKeyedMaps(const std::filesystem::path& root, ContentReport& report) {
    for (const char* folder : {"settings", "records"}) {
        for (const auto& path : JsonFiles(root / folder)) {
            std::string text;
            if (ReadText(path, text)) CheckKeyedMapText(text, DisplayName(root, folder, path), report);
        }
    }
}

// Returns the names that count as defined, for use by the reference check. Each file takes one of
// three ways: read by the tree loader, accepted by its JSON because a class is pending, or
// reported as broken. In the last two cases the name comes from the raw text.
std::set<std::string> ContentChecker::CheckDialogueTrees(const std::filesystem::path& root, ContentReport& report) {
    std::set<std::string> names;
    std::map<std::string, std::string> fileOf;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Dialogue::DialogueTree>>> loaded;
    for (const auto& path : JsonFiles(root / "dialogue")) {
        const std::string file = DisplayName(root, "dialogue", path);
        std::string text;
        if (!ReadText(path, text)) {
            report.Error(file, 0, {}, "cannot be read");
            continue;
        }
        // Read as the game reads it, with every node class this build registers.
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(text, file);
        std::string name;
        if (tree) {
            name = tree.Value()->Name();
        } else if (auto doc = Engine::JsonValue::Parse(text); doc && !PendingDialogueClass(doc.Value().Raw()).empty()) {
            report.Warning(file, 0, {},
                           "checked without the tree loader: this build registers no dialogue class " +
                               PendingDialogueClass(doc.Value().Raw()) + " yet");
            name = AuthoredName(text);
            // Without a name nothing can refer to the tree, so there is nothing to add to the set.
            if (name.empty()) continue;
        } else {
            report.TreeLoaderError(file, file, tree.ErrorText());
            // The name still counts, so that the records naming a broken tree are not also told it is
            // missing.
            name = AuthoredName(text);
            if (name.empty()) continue;
        }
        // The first file in sorted order owns the name. A later file with the same name is
        // reported, and its subtrees are not examined.
        auto [it, added] = fileOf.try_emplace(name, file);
        if (!added) {
            report.Error(file, 0, "name",
                         "the dialogue tree name \"" + name + "\" is already used by " + it->second);
            continue;
        }
        names.insert(name);
        // Trees accepted by their JSON alone have no node objects, so the subtree check below
        // leaves them out.
        if (tree) loaded.emplace_back(file, tree.Value());
    }
    // Runs after all files were read, so that a tree may play one defined in a later file.
    for (const auto& [file, tree] : loaded) {
        for (const auto& node : tree->Nodes()) {
            const auto* sub = dynamic_cast<const Engine::Dialogue::SubTreeNode*>(node.get());
            if (!sub || names.count(sub->subTree)) continue;
            report.Error(
                file, 0, "subTree",
                "plays the dialogue tree \"" + sub->subTree + "\", which no file under dialogue/ defines");
            // Adds the node to the problem that Error has just put at the end of the list, so no
            // other report may come between the two lines.
            report.problems.back().part = "node " + std::to_string(node->Id());
        }
    }
    return names;
}

// Walks the fields of each record by reflection, which finds tree references nested in lists and
// structs without a list of the classes that have them.
void ContentChecker::CheckDialogueReferences(const ConfigContainer& container, const std::set<std::string>& trees,
                                             ContentReport& report) {
    static const TypeInfo& treeType = Engine::TypeOf<DialogueTreeRef>();
    ForEachRecord(container, [&](const BaseConfig& record, void* object, const TypeInfo& type) {
        Engine::TraverseFields(object, type, [&](const TypeInfo& t, void* value, const std::string& path) {
            // Types are compared by address. Returning true lets the traversal go on into the
            // value, and returning false ends it there once the reference has been handled.
            if (&t != &treeType) return true;
            const auto* tree = static_cast<const DialogueTreeRef*>(value);
            // An empty name means the record plays no tree and is accepted.
            if (tree->IsSet() && !trees.count(tree->Name))
                report.Error(RecordFile(record), record.Id, path,
                             "names the dialogue tree \"" + tree->Name + "\", which no file under dialogue/ defines");
            return false;
        });
    });
}

// Checks that each contact property type in use has a record defining it. Uses are collected first
// and compared afterwards, because the defining record may come later in the container than its
// users.
void ContentChecker::CheckContactProperties(const ConfigContainer& container, ContentReport& report) {
    std::set<std::int64_t> defined;
    struct Use {
        // Points into the container, which has to stay unchanged until the comparison below is
        // done.
        const BaseConfig* record;
        std::string path;
        std::int64_t value;
    };
    std::vector<Use> uses;
    ForEachRecord(container, [&](const BaseConfig& record, void* object, const TypeInfo& type) {
        const bool isPropertyRecord = type.Name() == "ContactPropertyConfig";
        Engine::TraverseFields(object, type, [&](const TypeInfo& t, void* value, const std::string& path) {
            // The enum is recognised by its kind and name, so this code does not depend on the
            // enum's C++ type.
            if (t.Kind() != Engine::TypeKind::Enum || t.Name() != "ContactPropertyType") return true;
            const std::int64_t v = t.EnumGet(value);
            // Only the top-level PropertyType of a ContactPropertyConfig defines a type. The same
            // enum anywhere else in that record counts as a use.
            if (isPropertyRecord && path == "PropertyType") {
                // The value 0 is not collected as a use, so a field left at it needs no defining
                // record.
                defined.insert(v);
            } else if (v != 0) {
                uses.push_back(Use{&record, path, v});
            }
            return false;
        });
    });
    for (const Use& u : uses) {
        if (defined.count(u.value)) continue;
        report.Error(RecordFile(*u.record), u.record->Id, u.path,
                     "uses contact property type " + std::to_string(u.value) + ", which has no ContactPropertyConfig");
    }
}

void ContentChecker::CheckMemories(const ConfigContainer& container, ContentReport& report) {
    ForEachRecord(container, [&](const BaseConfig& record, void*, const TypeInfo&) {
        const auto* memory = dynamic_cast<const Config::MemoryConfig*>(&record);
        // Records of other classes are passed over. A memory is reported when its time text does
        // not parse.
        if (!memory || Config::ParseOccurrenceTime(memory->OccurrenceTime)) return;
        report.Error(RecordFile(record), record.Id, "OccurrenceTime",
                     "\"" + memory->OccurrenceTime + "\" is not a date written yyyy/MM/dd; the memoir cannot place it");
    });
}

// Checks one graph in two stages. References from nodes to records are always examined on the
// JSON; then the graph goes either to the real loader or, when it names a pending node kind, to
// the shape check.
void ContentChecker::CheckGraphText(std::string_view text, std::string_view fileName, const ConfigContainer& container,
                                    ContentReport& report) {
    const std::string file(fileName);
    auto doc = Engine::JsonValue::Parse(text);
    if (!doc) {
        report.Error(file, 0, {}, std::string(doc.ErrorText()));
        return;
    }
    const Json& root = doc.Value().Raw();
    auto nodes = root.is_object() ? root.find("nodes") : root.end();
    // Both later stages need the node list, so its absence ends the check here.
    if (!root.is_object() || nodes == root.end() || !nodes->is_array()) {
        report.Error(file, 0, "nodes", "a graph needs its list of nodes");
        return;
    }
    // A set names each missing kind once and in alphabetical order in the warning, however many
    // nodes use it.
    std::set<std::string> pending;
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        const Json& node = (*nodes)[i];
        CheckNodeReferences(node, "nodes[" + std::to_string(i) + "]", container, file, report);
        const std::string cls = NodeClass(node);
        if (IsPendingNodeKind(cls)) pending.insert(cls);
    }
    // With no pending kind the loader can judge the whole graph, so its verdict is final and the
    // shape check is not needed.
    if (pending.empty()) {
        // Read as the game reads it: every node class this build registers, every port and start node.
        auto graph = Engine::Graph::NodeGraphLoader::LoadText(text, file);
        if (!graph) report.TreeLoaderError(file, file, graph.ErrorText());
        return;
    }
    std::string names;
    for (const std::string& n : pending) names += (names.empty() ? "" : ", ") + n;
    report.Warning(file, 0, {},
                   "checked without the graph loader: this build registers no node class " + names +
                       " yet, so ports, fields and start nodes go unchecked");
    // Stands in for the loader and covers ids, classes, connections and cycles.
    CheckGraphShape(*nodes, root, file, report);
}

// A graph file that cannot be opened is an error, and the check goes on with the next file.
void ContentChecker::CheckGraphs(const std::filesystem::path& root, const ConfigContainer& container,
                                 ContentReport& report) {
    for (const auto& path : JsonFiles(root / "graphs")) {
        const std::string file = DisplayName(root, "graphs", path);
        std::string text;
        if (!ReadText(path, text)) {
            report.Error(file, 0, {}, "cannot be read");
            continue;
        }
        CheckGraphText(text, file, container, report);
    }
}

// Checks the rules that chats and posts share: trees played in a chat may branch at one node class
// alone, clue ids are unique, and the preview length leaves room for its cut.
void ContentChecker::CheckMessengerContent(
    const std::map<std::string, std::shared_ptr<Engine::Dialogue::DialogueTree>>& trees, const ConfigContainer& container,
    int messagePreviewLength, ContentReport& report) {
    auto checkTree = [&](const BaseConfig& record, const DialogueTreeRef& ref) {
        const auto it = trees.find(ref.Name);
        if (it == trees.end() || !it->second) return;  // a missing tree is reported by the reference check
        for (const auto& node : it->second->Nodes()) {
            // Nodes with no or one way on are fine whatever their class. Two or more ways on are
            // accepted for MultipleChoiceWithNode alone.
            if (node->OutConnectionCount() <= 1 || node->GetType().Name() == "MultipleChoiceWithNode") continue;
            report.Error(RecordFile(record), record.Id, "Dialogue",
                         "plays the tree \"" + ref.Name + "\", whose node " + std::to_string(node->Id()) + " (" +
                             std::string(node->GetType().Name()) +
                             ") has several ways on; in a chat only MultipleChoiceWithNode may branch");
        }
    };
    // Maps a clue id to the record that used it first. One map serves chats and posts together, so
    // a post that repeats a chat's clue id is caught too.
    std::map<std::int64_t, std::int32_t> clueOwner;
    auto checkClues = [&](const BaseConfig& record, const std::vector<std::unique_ptr<Config::ClueBase>>& clues) {
        for (std::size_t i = 0; i < clues.size(); ++i) {
            if (!clues[i]) continue;
            // try_emplace keeps the first owner, which the message then names. An id repeated
            // within one record is reported as well.
            auto [it, added] = clueOwner.try_emplace(clues[i]->Id, record.Id);
            if (!added)
                report.Error(RecordFile(record), record.Id, "Clues[" + std::to_string(i) + "]",
                             "uses the clue id " + std::to_string(clues[i]->Id) + ", which record " +
                                 std::to_string(it->second) + " already uses (the id keys the found flag)");
        }
    };
    ForEachRecord(container, [&](const BaseConfig& record, void*, const TypeInfo&) {
        if (const auto* chat = dynamic_cast<const Config::ChatConfig*>(&record)) {
            checkTree(record, chat->Dialogue);
            checkClues(record, chat->Clues);
        }
        if (const auto* chat = dynamic_cast<const Config::AnonymousChatConfig*>(&record)) checkTree(record, chat->Dialogue);
        // Posts take part in the clue check alone; their reply trees are not held to the chat's
        // branching rule here.
        if (const auto* post = dynamic_cast<const Config::TimelineConfig*>(&record)) checkClues(record, post->Clues);
    });
    // A length of 20 keeps 18 characters and 2 keeps none, while 1 would give a negative count.
    if (messagePreviewLength < 2)
        report.Error("content/settings/GameDefaultSetting.json", 0, "messagePreviewLength",
                     "is " + std::to_string(messagePreviewLength) + "; a preview keeps N-2 characters, so N is at least 2");
}

// Warns when another chat uses the same contact as the final tip's chat. The check ends quietly if
// there is no tip, if the tip does not unlock a chat, or if that chat has no contact.
void ContentChecker::CheckFinalTip(const Config::ScheduleConfig* tip, const ConfigContainer& container,
                                   ContentReport& report) {
    const auto* tipChat = tip ? dynamic_cast<const Config::ChatConfig*>(tip->ItemAutoUnlocked.Get()) : nullptr;
    const std::int32_t contact = tipChat ? tipChat->Contact.Id : 0;
    if (contact == 0) return;
    ForEachRecord(container, [&](const BaseConfig& record, void*, const TypeInfo&) {
        // The tip's own chat naturally names the contact and is left out.
        if (record.Id == tipChat->Id) return;
        bool names = false;
        if (const auto* chat = dynamic_cast<const Config::ChatConfig*>(&record)) {
            // A special chat can involve the contact in a second role, as its instigator, so both
            // ids are compared.
            const auto* special = dynamic_cast<const Config::SpecialChatConfig*>(chat);
            names = chat->Contact.Id == contact || (special && special->Instigator.Id == contact);
        } else if (const auto* anonymous = dynamic_cast<const Config::AnonymousChatConfig*>(&record)) {
            names = anonymous->Contact.Id == contact || anonymous->Instigator.Id == contact;
        }
        if (names)
            report.Warning(RecordFile(record), record.Id, "Contact",
                           "names " + std::to_string(contact) + ", the contact of the final tip's chat " +
                               std::to_string(tipChat->Id) +
                               "; the tip's contact should be its own (it is kept while another chat names it)");
    });
}

void ContentChecker::CheckInstallerSetting(const Config::ProjectInstallerSetting& setting, ContentReport& report) {
    const std::string file = "settings/ProjectInstallerSetting.json";
    const Config::DetectiveCapacityRange& range = setting.detectiveMarketCapacityRange;
    // Equal bounds are accepted: (3, 3) passes and (4, 3) is reported.
    if (range.x > range.y)
        report.Error(file, 0, "detectiveMarketCapacityRange",
                     "(" + std::to_string(range.x) + ", " + std::to_string(range.y) +
                         ") is reversed: the lower bound must not exceed the upper one");
    if (setting.detectivePickStep <= 0)
        report.Error(file, 0, "detectivePickStep", "must be above 0, is " + std::to_string(setting.detectivePickStep));
    // Written as a negated range test so that NaN is reported too: each comparison with NaN is
    // false, and the negation turns that into an error. Both 0 and 1 are allowed.
    if (!(setting.investigateFailRefundPercentage >= 0 && setting.investigateFailRefundPercentage <= 1))
        report.Error(file, 0, "investigateFailRefundPercentage",
                     "must lie in [0, 1], is " + std::to_string(setting.investigateFailRefundPercentage));
}

// Checks a post's reply tree on its JSON in two passes. The first looks at each reply node by
// itself, and the second follows the chains that are delivered without the player and must not
// hold one of the player's replies.
void ContentChecker::CheckReplyTreeText(std::string_view text, std::string_view fileName,
                                        const ConfigContainer& container, ContentReport& report) {
    const std::string file(fileName);
    auto doc = Engine::JsonValue::Parse(text);
    if (!doc || !doc.Value().Raw().is_object()) return;  // the tree check reports it
    const Json& root = doc.Value().Raw();
    const auto nodes = root.find("nodes");
    if (nodes == root.end() || !nodes->is_array()) return;
    struct Node {
        std::string type;
        std::vector<std::int64_t> out;
        std::int64_t reply = 0;
    };
    std::map<std::int64_t, Node> byId;
    // Collects each node id that a connection leads to. A node missing from this set has nothing
    // leading to it and is therefore a root.
    std::set<std::int64_t> targets;
    for (const Json& node : *nodes) {
        // Nodes without an integer id cannot be connected and are skipped here.
        if (!node.is_object() || !node.contains("id") || !node["id"].is_number_integer()) continue;
        Node n;
        n.type = NodeClass(node);
        if (auto c = node.find("connections"); c != node.end() && c->is_array()) {
            for (const Json& to : *c)
                if (to.is_number_integer()) n.out.push_back(to.get<std::int64_t>()), targets.insert(to.get<std::int64_t>());
        }
        // reply stays 0 when the member is absent or not an integer, which the checks below read
        // as naming no record.
        if (auto r = node.find("ReplyConfig"); r != node.end() && r->is_number_integer()) n.reply = r->get<std::int64_t>();
        byId[node["id"].get<std::int64_t>()] = std::move(n);
    }
    auto problem = [&](std::int64_t id, std::string message) {
        report.Error(file, 0, "ReplyConfig", std::move(message));
        // Must follow the Error call directly, since it marks the last problem in the list with
        // the node.
        report.problems.back().part = "node " + std::to_string(id);
    };
    // A reply is the player's when its sender resolves to a PlayerConfig. A null reply gives
    // false, so callers may pass a failed lookup.
    auto isPlayers = [&](const Config::ReplyConfig* reply) {
        return reply && dynamic_cast<const Config::PlayerConfig*>(reply->Sender.Get()) != nullptr;
    };
    for (const auto& [id, node] : byId) {
        if (node.type != "TimelineReply") continue;
        // The typed lookup is expected to give null for a missing record, and the branch below
        // then tells an unknown id from a node that names none.
        const auto* reply = node.reply ? container.GetConfig<Config::ReplyConfig>(static_cast<std::int32_t>(node.reply))
                                       : nullptr;
        if (!reply) {
            problem(id, node.reply ? "names " + std::to_string(node.reply) + ", which is no reply record"
                                   : "a reply node that names no reply record");
        } else if (isPlayers(reply) && !dynamic_cast<const Config::ReplyChoiceConfig*>(reply)) {
            problem(id, "the player's reply " + std::to_string(node.reply) +
                            " is no ReplyChoiceConfig: the screen would get no options and the post would stall");
        }
    }
    // Filler chains: from each root other than the start, along connection 0.
    const std::int64_t start = root.contains("start") && root["start"].is_number_integer() ? root["start"].get<std::int64_t>() : 0;
    // Map order makes the roots, and so the reports, come in ascending id order.
    for (const auto& [id, first] : byId) {
        // Leaves out the start, whose conversation the player takes part in, and nodes that some
        // connection reaches, since those are not roots.
        if (id == start || targets.count(id)) continue;
        std::set<std::int64_t> seen;
        // Ends at an id without a node, or on meeting a node for the second time, so a loop in the
        // connections cannot trap it. With start 1 and 7 -> 8 -> 9 apart from it, the walk from 7
        // visits 7, 8 and 9.
        for (std::int64_t at = id; byId.count(at) && seen.insert(at).second;) {
            const Node& node = byId[at];
            const auto* reply = node.reply ? container.GetConfig<Config::ReplyConfig>(static_cast<std::int32_t>(node.reply))
                                           : nullptr;
            if (node.type == "TimelineReply" && isPlayers(reply)) {
                problem(at, "the player's reply " + std::to_string(node.reply) +
                                " sits on a filler chain (from root node " + std::to_string(id) +
                                "), which is delivered without the player");
                // One problem for each chain is enough, so the rest of this chain is not walked.
                break;
            }
            if (node.out.empty()) break;
            // Follows the first connection alone; the other ways on are not examined in this pass.
            at = node.out.front();
        }
    }
}

// Checks each post's finishing commands and the reply tree that it names. The tree texts are
// gathered by name up front, because records name trees and not files.
void ContentChecker::CheckTimelines(const std::filesystem::path& root, const ConfigContainer& container,
                                    ContentReport& report) {
    std::map<std::string, std::pair<std::string, std::string>> trees;  // name -> file, text
    for (const auto& path : JsonFiles(root / "dialogue")) {
        std::string text;
        if (!ReadText(path, text)) continue;
        const std::string name = AuthoredName(text);
        // try_emplace keeps the first file for a name, the same choice that CheckDialogueTrees
        // makes.
        if (!name.empty()) trees.try_emplace(name, DisplayName(root, "dialogue", path), std::move(text));
    }
    // Several posts may share a tree. Remembering the names keeps its problems from being reported
    // once for each post.
    std::set<std::string> checked;
    ForEachRecord(container, [&](const BaseConfig& record, void*, const TypeInfo&) {
        const auto* post = dynamic_cast<const Config::TimelineConfig*>(&record);
        if (!post) return;
        for (std::size_t i = 0; i < post->CommandsOnSessionFinished.size(); ++i) {
            const auto& command = post->CommandsOnSessionFinished[i];
            // An AcquireItem with Num of 0 or less is not counted as repeating, while
            // UpdateNpcProperty is counted whatever its values.
            const bool repeats = command.CommandType == Defined::CommandType::UpdateNpcProperty ||
                                 (command.CommandType == Defined::CommandType::AcquireItem && command.Num > 0);
            if (repeats)
                report.Warning(RecordFile(record), record.Id, "CommandsOnSessionFinished[" + std::to_string(i) + "]",
                               "runs again at every start of the finished post: " + command.ToString() +
                                   " repeats its effect each time");
        }
        const std::string& name = post->ReplyTree.Name;
        if (name.empty() || !checked.insert(name).second) return;
        // A name without a file is passed over here, since CheckDialogueReferences reports it.
        if (const auto it = trees.find(name); it != trees.end())
            CheckReplyTreeText(it->second.second, it->second.first, container, report);
    });
}

// Checks each mapping row for a dialog name, for a name not used before, and for a template that
// the catalogue knows. If the text cannot be read as mappings, that one error is the whole result.
void ContentChecker::CheckDialogMappingsText(std::string_view text, std::string_view file,
                                             const Engine::AssetCatalogue& catalogue, ContentReport& report) {
    auto read = Config::UiDialogMappings::Read(text);
    if (!read) {
        report.Error(std::string(file), 0, {}, std::string(read.ErrorText()));
        return;
    }
    std::set<std::string> names;
    for (const Config::UiDialogMappings::DialogMapping& row : read.Value().mappings) {
        // A nameless row is reported by its template, and the remaining tests are skipped because
        // their messages need the name.
        if (row.Type.empty()) {
            report.Error(std::string(file), 0, "mappings", "a row without a dialog name (template " + row.Prefab + ")");
            continue;
        }
        // There is no continue here, so the template of a repeated row is still checked.
        if (!names.insert(row.Type).second) {
            report.Error(std::string(file), 0, "mappings", "the dialog " + row.Type + " has a second row (only the first is used)");
        }
        const Engine::AssetCatalogueEntry* entry = catalogue.Find(row.Prefab);
        if (!entry) {
            report.Error(std::string(file), 0, "mappings",
                         "the dialog " + row.Type + " names the template \"" + row.Prefab + "\", which the catalogue lacks");
        } else if (entry->type != "Template") {
            report.Error(std::string(file), 0, "mappings",
                         "the dialog " + row.Type + " names \"" + row.Prefab + "\", a " + entry->type + " and no template");
        }
    }
}

// Needs both the mapping file and the asset catalogue. When either is missing, a single error
// takes the place of a separate complaint for each row.
void ContentChecker::CheckDialogMappings(const std::filesystem::path& root, ContentReport& report) {
    const std::filesystem::path path = root / "ui" / "shell" / "UiDialogMappings.json";
    const std::string file = "ui/shell/UiDialogMappings.json";
    std::string text;
    if (!ReadText(path, text)) {
        report.Error(file, 0, {}, "cannot be read: every scene's dialog launcher names it");
        return;
    }
    auto catalogue = Engine::AssetCatalogue::ReadFile(root / "catalogue.json");
    if (!catalogue) {
        report.Error("catalogue.json", 0, {}, std::string(catalogue.ErrorText()));
        return;
    }
    CheckDialogMappingsText(text, file, catalogue.Value(), report);
}

// Runs the checks in an order that their inputs demand and returns everything found. Nothing ends
// the run early, so one call shows the problems of all parts.
ContentReport ContentChecker::CheckAll(const std::filesystem::path& root) {
    ConfigContainer container;
    SettingsStore settings;
    // Comes first because the later checks read the container and settings it fills and add to the
    // report it returns.
    ContentReport report = ContentLoader::LoadDirectory(root, container, settings);
    const std::set<std::string> trees = CheckDialogueTrees(root, report);
    CheckDialogueReferences(container, trees, report);
    CheckGraphs(root, container, report);
    CheckContactProperties(container, report);
    CheckMemories(container, report);
    // The messenger check needs tree objects by name, while CheckDialogueTrees returns names
    // alone, so the files are loaded again. Failures are skipped since they were reported above,
    // and emplace keeps the first tree of a repeated name.
    std::map<std::string, std::shared_ptr<Engine::Dialogue::DialogueTree>> loaded;
    for (const auto& path : JsonFiles(root / "dialogue")) {
        std::string text;
        if (!ReadText(path, text)) continue;
        if (auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(text, path.filename().string()))
            loaded.emplace(tree.Value()->Name(), tree.Value());
    }
    const auto* tunables = settings.Get<Config::GameDefaultSetting>();
    // Without the settings record the length is taken as 20, which passes the check, so a missing
    // file is not reported as a bad length.
    CheckMessengerContent(loaded, container, tunables ? tunables->messagePreviewLength : 20, report);
    CheckTimelines(root, container, report);
    CheckKeyedMaps(root, report);
    CheckQuizOptions(root, report);
    CheckDialogMappings(root, report);
    // Without the installer setting there is no final tip and no range to look at, so both checks
    // are left out.
    if (const auto* installer = settings.Get<Config::ProjectInstallerSetting>()) {
        CheckFinalTip(installer->finalScheduleConfig.Get(), container, report);
        CheckInstallerSetting(*installer, report);
    }
    return report;
}

}  // namespace Brevant::Content

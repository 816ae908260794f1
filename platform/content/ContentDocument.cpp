/*
 * Turns the JSON text of a template or scene into a tree of NodeSpecs; no object is created here.
 * ParseTemplate and ParseScene first check the file's format number through ParseFile, then hand
 * each root to one Parser, which walks down the children recursively and carries the object path
 * along for its messages. Component classes are looked up in the TypeRegistry on the way, so they
 * have to be registered before a file is parsed. Field values, modification targets and template
 * keys are passed on without being resolved. The error list is only appended to, so a returned
 * document does not mean that the list is empty.
 */
#include "platform/content/ContentDocument.h"

#include "platform/core/Format.h"
#include "platform/scene/Component.h"

namespace Engine {

namespace {

// Holds what each report needs, so that the recursive calls only have to pass the path down. The
// error list belongs to the caller and must outlive the parser.
class Parser {
public:
    Parser(std::string file, std::vector<ContentError>& errors) : file_(std::move(file)), errors_(errors) {}

    void Report(const std::string& objectPath, std::string component, std::string message) {
        errors_.push_back(ContentError{file_, objectPath, std::move(component), {}, std::move(message)});
    }

    // Null when the node cannot be kept at all (not an object).
    std::optional<NodeSpec> Node(const JsonValue& json, const std::string& parentPath, std::size_t index) {
        // Stands in for the path as long as the name is not known: the third child of "Canvas" is
        // reported as "Canvas/#2", the first root as "#0".
        const std::string fallback =
            parentPath + (parentPath.empty() ? "" : "/") + "#" + std::to_string(index);
        if (!json.IsObject()) {
            Report(fallback, {}, "expected an object node, found " + std::string(JsonTypeName(json.Type())));
            return std::nullopt;
        }
        NodeSpec node;
        if (auto key = json.Find("template")) {
            // Without a usable key it is unknown what to instantiate, so the node is dropped
            // together with its children instead of being kept as a plain object.
            if (!key->IsString()) {
                Report(fallback, {}, "\"template\" must be a template key (string)");
                return std::nullopt;
            }
            node.templateKey = key->Raw().get<std::string>();
        }
        if (auto name = json.Find("name")) {
            if (name->IsString()) {
                node.name = name->Raw().get<std::string>();
                node.hasName = true;
            } else {
                // hasName stays false here, so the default name below applies and the node is
                // kept.
                Report(fallback, {}, "\"name\" must be a string");
            }
        }
        if (!node.hasName) node.name = node.templateKey.empty() ? "GameObject" : node.templateKey;
        const std::string path = parentPath + (parentPath.empty() ? "" : "/") + node.name;
        if (!node.hasName && node.templateKey.empty()) Report(path, {}, "the node has no \"name\"");

        // "name" and "template" were read before this loop because the path and the test for
        // "modifications" depend on them, whatever the order of the members in the file.
        for (const auto& [member, value] : json.Members()) {
            if (member == "name" || member == "template") continue;
            if (member == "active") {
                if (value.IsBool()) {
                    node.active = value.Raw().get<bool>();
                    node.hasActive = true;
                } else {
                    Report(path, {}, "\"active\" must be true or false");
                }
            } else if (member == "components") {
                Components(value, path, node.components);
            } else if (member == "children") {
                if (!value.IsArray()) {
                    Report(path, {}, "\"children\" must be a list of nodes");
                    continue;
                }
                std::size_t i = 0;
                for (JsonValue child : value.Elements()) {
                    // A rejected child is left out of the list but still counted, so "#index" in
                    // later messages is the position in the file and not in node.children.
                    if (auto spec = Node(child, path, i)) node.children.push_back(std::move(*spec));
                    ++i;
                }
            } else if (member == "modifications" && !node.templateKey.empty()) {
                // Reached for instances only; on a node without a template key the same member
                // ends up as unknown below.
                Modifications(value, path, node.modifications);
            } else {
                Report(path, {}, "unknown member \"" + std::string(member) + "\" of a node");
            }
        }
        return node;
    }

    void Components(const JsonValue& list, const std::string& path, std::vector<ComponentSpec>& out) {
        if (!list.IsArray()) {
            Report(path, {}, "\"components\" must be a list");
            return;
        }
        for (JsonValue c : list.Elements()) {
            auto typeName = c.Find("$type");
            if (!c.IsObject() || !typeName || !typeName->IsString()) {
                Report(path, {}, "a component needs a \"$type\" (its class name)");
                continue;
            }
            ComponentSpec spec;
            spec.typeName = typeName->Raw().get<std::string>();
            // An unknown class drops the component here, so the specs added to the list have a
            // non-null type.
            const TypeInfo* type = TypeRegistry::Find(spec.typeName);
            if (!type) {
                Report(path, spec.typeName,
                       "unknown component class (not registered with ENGINE_REGISTER_TYPE)");
                continue;
            }
            if (!type->IsA<Component>() || !type->CanCreate()) {
                Report(path, spec.typeName, "the class is not a creatable component");
                continue;
            }
            spec.type = type;
            for (const auto& [member, value] : c.Members()) {
                if (member == "$type") continue;
                if (member == "enabled" && value.IsBool()) {
                    spec.enabled = value.Raw().get<bool>();
                } else if (member == "fields" && value.IsObject()) {
                    // The values are kept as they are; whether they fit the fields of the class is
                    // not checked here.
                    spec.fields = value;
                } else if (member == "enabled" || member == "fields") {
                    // The member is known but its value has the wrong type, so the two branches
                    // above passed it by. The component is kept with its default: enabled, or
                    // without fields.
                    Report(path, spec.typeName,
                           Format("\"{0}\" must be {1}", member, member == "enabled" ? "true or false" : "an object"));
                } else {
                    Report(path, spec.typeName,
                           "unknown member \"" + std::string(member) + "\" of a component");
                }
            }
            out.push_back(std::move(spec));
        }
    }

    // Checks the shape of each entry only. Whether the target names an existing component is not
    // looked at, since the nested template is not at hand here.
    void Modifications(const JsonValue& list, const std::string& path, std::vector<ModificationSpec>& out) {
        if (!list.IsArray()) {
            Report(path, {}, "\"modifications\" must be a list");
            return;
        }
        for (JsonValue m : list.Elements()) {
            auto target = m.Find("target");
            auto fields = m.Find("fields");
            if (!m.IsObject() || !target || !target->IsString() || !fields || !fields->IsObject()) {
                Report(path, {},
                       "a modification needs a \"target\" (\"Path:Class\") and \"fields\" (an object)");
                continue;
            }
            out.push_back(ModificationSpec{target->Raw().get<std::string>(), *fields});
        }
    }

private:
    std::string file_;
    std::vector<ContentError>& errors_;
};

// `kind` serves as the member that holds the format number and as the word for the messages, so a
// scene given to ParseTemplate fails because it has no "template" number.
Result<JsonValue> ParseFile(std::string_view text, std::string_view file, const char* kind) {
    auto parsed = JsonValue::Parse(text);
    if (!parsed) return parsed.GetError().WithContext(std::string(file));
    auto format = parsed->GetInt32(kind);
    if (!format) return format.GetError().WithContext(std::string(file) + " is no " + kind + " file");
    // With kFormat at 1 only the number 1 passes; 0 and 2 are both refused.
    if (*format < 1 || *format > ContentDocument::kFormat)
        return Error(std::string(file) + ": " + kind + " format " + std::to_string(*format) +
                     " is not supported");
    return parsed;
}

}  // namespace

Result<ContentDocument> ContentDocument::ParseTemplate(std::string_view text, std::string_view file,
                                                       std::vector<ContentError>& errors) {
    ENGINE_TRY(JsonValue root, ParseFile(text, file, "template"));
    auto node = root.GetObject("root");
    if (!node) return node.GetError().WithContext(std::string(file));
    Parser parser{std::string(file), errors};
    ContentDocument doc;
    doc.file = std::string(file);
    auto spec = parser.Node(*node, {}, 0);
    // Node has already added the reason to `errors`; this Error ends the call because a template
    // cannot do without its single root.
    if (!spec) return Error(std::string(file) + ": the template's root cannot be read");
    doc.roots.push_back(std::move(*spec));
    return doc;
}

Result<ContentDocument> ContentDocument::ParseScene(std::string_view text, std::string_view file,
                                                    std::vector<ContentError>& errors) {
    ENGINE_TRY(JsonValue root, ParseFile(text, file, "scene"));
    auto roots = root.GetArray("roots");
    if (!roots) return roots.GetError().WithContext(std::string(file));
    Parser parser{std::string(file), errors};
    ContentDocument doc;
    doc.file = std::string(file);
    std::size_t i = 0;
    for (JsonValue node : roots->Elements()) {
        // Unlike a template, a scene goes on without a root that cannot be read, so `roots` can be
        // shorter than the authored list, or empty.
        if (auto spec = parser.Node(node, {}, i)) doc.roots.push_back(std::move(*spec));
        ++i;
    }
    return doc;
}

}  // namespace Engine

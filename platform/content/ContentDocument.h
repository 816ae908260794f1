#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"

namespace Engine {

struct ComponentSpec {
    std::string typeName;
    const TypeInfo* type = nullptr;  // null when the class is unknown (reported when parsed)
    bool enabled = true;
    std::optional<JsonValue> fields;
};

// Field values for a component inside a nested template instance: "target" is
// "Path:Class" below the instance root (":Class" for the root itself).
struct ModificationSpec {
    std::string target;
    JsonValue fields;
};

// One object of a template or scene file, or an instance of another template.
struct NodeSpec {
    std::string name;
    bool active = true;
    bool hasName = false;     // for instances: the name overrides the nested root's
    bool hasActive = false;   // for instances: the flag overrides the nested root's
    std::string templateKey;  // non-empty: an instance of that template
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    std::vector<ModificationSpec> modifications;
};

// A parsed template ({"template": 1, "root": node}) or scene ({"scene": 1, "roots": [node, ...]}).
// Damaged JSON and a wrong layout of the file itself are Errors; problems inside nodes
// (unknown members or components, wrong member types) are collected in `errors` and the
// rest of the file is kept.
struct ContentDocument {
    static constexpr int kFormat = 1;

    std::string file;
    std::vector<NodeSpec> roots;  // a template has exactly one

    static Result<ContentDocument> ParseTemplate(std::string_view text, std::string_view file,
                                                 std::vector<ContentError>& errors);
    static Result<ContentDocument> ParseScene(std::string_view text, std::string_view file,
                                              std::vector<ContentError>& errors);
};

}  // namespace Engine

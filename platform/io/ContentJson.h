#pragma once

// Authored JSON (dialogue trees, node graphs, records) -> the fields of a described class,
// through the one field walk (platform/io/FieldReader.h) under FieldPolicy::Authored():
// strict, because content is ours and a typo should fail loudly. Every member must name an
// authored field; members named in `structural` belong to the caller; the member "$type"
// names the class of an owned polymorphic object (a registered class derived from the field's
// base; without it, the base itself when it is registered). Errors name the member path:
// `member "availableChoices[1].statement.text": expected a string, found number`.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/Json.h"
#include "platform/reflection/Type.h"

namespace Engine::ContentJson {

// Fills `target`, an instance of exactly `type`, from the JSON object `object`. `path` prefixes
// member names in errors. Returns an empty string on success, else the error. On failure the
// target may be partly filled: read into a fresh object.
std::string ReadFields(const Json& object, void* target, const TypeInfo& type,
                       std::initializer_list<std::string_view> structural = {}, std::string_view path = {});

// One value of any described kind.
std::string ReadValue(const Json& json, void* value, const TypeInfo& type, std::string_view path);

// Another authored form for one type (for example a record reference written as its id, or a
// statement written as a bare string). The reader gets the JSON, the value to fill and the
// member path, and returns an error text (MemberError) or an empty string when it has read the
// value. It replaces the default reading of that type everywhere.
using ValueReader = std::function<std::string(const Json& json, void* value, std::string_view path)>;
void RegisterValueReader(const TypeInfo& type, ValueReader reader);

// `member "path": message`.
std::string MemberError(std::string_view path, std::string_view message);

// "number", "string", ... for error texts.
std::string_view KindName(const Json& json);

// A JSON integer that fits a signed 32-bit int.
bool ReadInt32(const Json& json, int& out);

// The member naming the class of an authored object.
inline constexpr std::string_view kClassTag = "$type";

// Makes an instance of the class that the member "$type" names (or `fallback` when there is no
// such member), checked to be a registered B. Empty string on success, else the error.
template <class B>
std::string CreateNamed(const Json& object, const TypeInfo* fallback, std::unique_ptr<B>& out) {
    const TypeInfo* type = fallback;
    if (auto t = object.find(kClassTag); t != object.end()) {
        if (!t->is_string()) return "member \"$type\": expected a class name";
        const std::string& name = t->template get_ref<const std::string&>();
        type = TypeRegistry::Find(name);
        if (!type) {
            std::string e = "member \"$type\": no registered class is named \"";
            e += name;
            e += '"';
            return e;
        }
    } else if (!type) {
        return "member \"$type\": expected a class name";
    }
    if (!type->IsA<B>()) return "member \"$type\": class " + type->Name() + " is not a " + TypeName<B>();
    out = type->Create<B>();
    if (!out) return "member \"$type\": class " + type->Name() + " cannot be created (abstract?)";
    return {};
}

}  // namespace Engine::ContentJson

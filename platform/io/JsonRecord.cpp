/*
 * Moves data between reflected class instances and JSON objects by handing the walk to a
 * FieldReader or FieldWriter under one shared policy. Both directions first refuse a type whose
 * kind is not Class, and both turn the walker's FieldError into a message with a path. Reading
 * puts the object's own place in its document before that path.
 */
#include "platform/io/JsonRecord.h"

#include <string>

#include <fmt/format.h>

#include "platform/io/FieldReader.h"
#include "platform/io/FieldWriter.h"

namespace Engine {

namespace {

const FieldPolicy& RecordPolicy() {
    static const FieldPolicy policy = FieldPolicy::Record();
    return policy;
}

// "S" with "[1].Title" gives "S[1].Title", "S" with "count" gives "S.count", and two empty paths
// give "(root)".
std::string Joined(const std::string& outer, const std::string& inner) {
    if (outer.empty()) return inner.empty() ? std::string("(root)") : inner;
    if (inner.empty()) return outer;
    return inner.front() == '[' ? outer + inner : outer + "." + inner;
}

}  // namespace

Status JsonToRecord(const JsonValue& object, void* record, const TypeInfo& type) {
    if (type.Kind() != TypeKind::Class) return Error(fmt::format("{} is no record type", type.Name()));
    FieldReader reader(RecordPolicy());
    if (reader.ReadFields(object.Raw(), type, record)) return {};
    const FieldError& e = reader.Error();
    return Error(fmt::format("JSON \"{}\": {}", Joined(object.Path(), e.path), e.message));
}

Result<Json> RecordToJson(const void* record, const TypeInfo& type) {
    if (type.Kind() != TypeKind::Class) return Error(fmt::format("{} is no record type", type.Name()));
    FieldWriter writer(RecordPolicy());
    Json out;
    if (writer.Write(type, record, out)) return out;
    const FieldError& e = writer.Error();
    return Error(fmt::format("\"{}\": {}", Joined({}, e.path), e.message));
}

}  // namespace Engine

#pragma once

// Records <-> JSON objects by field name, through the one field walk (FieldReader,
// FieldWriter) under FieldPolicy::Record().
//
//   RemoteSettingConfig settings;                       // defaults
//   ENGINE_TRY_STATUS(Engine::JsonToRecord(*section, settings));
//
// Reading: each saved field takes the member of its name; a member that is
// absent or null leaves the field as it was; members that name no field are
// ignored; a value of the wrong JSON type or out of the field's range is an
// Error naming the member path. Integers of any size fill integer fields that can
// hold them; numbers fill float fields; enums take their number or an entry name.
// Lists and maps are replaced as a whole; nested records are read the same way.
// On failure the record may be partly filled: read into a fresh record.
//
// Writing: an object of the saved fields in declaration order (bases first);
// enums as numbers; map keys as text.
//
// Owned pointers and scene-object references are not mapped (an Error): their
// form belongs to the save-data library.

#include <type_traits>

#include "platform/core/Result.h"
#include "platform/io/Json.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"

namespace Engine {

// `record` points at an instance of exactly `type`.
Status JsonToRecord(const JsonValue& object, void* record, const TypeInfo& type);
Result<Json> RecordToJson(const void* record, const TypeInfo& type);

namespace Detail {
template <class T>
std::pair<void*, const TypeInfo*> DynamicRecord(T& record) {
    if constexpr (requires { record.GetType(); }) {
        return {dynamic_cast<void*>(&record), &record.GetType()};
    } else {
        return {&record, &TypeOf<T>()};
    }
}
}  // namespace Detail

// Uses the record's dynamic type when it has one.
template <class T>
Status JsonToRecord(const JsonValue& object, T& record) {
    auto [ptr, type] = Detail::DynamicRecord(record);
    return JsonToRecord(object, ptr, *type);
}

template <class T>
Result<Json> RecordToJson(const T& record) {
    auto [ptr, type] = Detail::DynamicRecord(const_cast<T&>(record));
    return RecordToJson(ptr, *type);
}

}  // namespace Engine

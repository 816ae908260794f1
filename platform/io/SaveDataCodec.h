#pragma once

// A value to the JSON of a save file and back, through the one field walk (FieldReader,
// FieldWriter) under FieldPolicy::Save(). SaveData.cpp reads through Decode and writes the
// text as the walk goes (FieldWriter::WriteText); Encode gives the same value as a tree.
//
// Encoding by kind:
//   bool, integers, enums    JSON booleans and numbers (enums by their stored number)
//   float, double            numbers that parse back to the same bits; "NaN", "Infinity",
//                            "-Infinity" as strings
//   string                   a JSON string (UTF-8)
//   List                     an array
//   Map                      an array of [key, value] pairs, in the map's own order
//   Class                    an object with one member per saved field, bases' first
//   Pointer                  null, or an object whose "$type" names the dynamic class
//                            (polymorphic pointees), followed by its fields
//   ObjectRef                not stored: a reference to a scene object means nothing in a file
//
// The stored form changes only with a new format version: platform/io/testing/data keeps a
// file of every kind, read by KeptSave_test.cpp.

#include <string_view>

#include "platform/io/Json.h"
#include "platform/io/SaveDataResult.h"
#include "platform/reflection/Type.h"

namespace Engine::SaveDataCodec {

// `value` points at an object of exactly `type` (a class's dynamic class). `key` names
// the value in error messages.
SaveDataStatus Encode(const TypeInfo& type, const void* value, Json& out, std::string_view key);

// Reads `in` into the object at `target`, of exactly `type`. Only saved fields present
// in `in` change; lists and maps are replaced as a whole; owned pointers get new objects.
// With a null `target` nothing is written: the call only finds whether a read would
// succeed. On failure `target` may be partly changed: check first to keep it whole.
// Entries of lists and maps whose class is unknown or not acceptable are left out and
// listed in the status's Skipped().
SaveDataStatus Decode(const Json& in, const TypeInfo& type, void* target, std::string_view key);

}  // namespace Engine::SaveDataCodec

#pragma once

// The one walk over reflection descriptors that turns a value into the JSON of a save
// file and back. Every kind the reflection describes goes through it; there is no
// per-class code. Used by SaveData.cpp; tests and benchmarks may call it directly.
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

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/SaveDataResult.h"
#include "platform/reflection/Type.h"

namespace Engine::SaveDataCodec {

using Json = nlohmann::ordered_json;

// How deep values may nest, counted in JSON containers (a map entry sits two deep: the
// array and its pair), recursive classes included. The encoder refuses deeper values and
// readers refuse deeper text while parsing it, so nothing recurses without bound, and
// whatever was written can be read.
constexpr int kMaxDepth = 200;

// The member that names a polymorphic object's class.
inline constexpr std::string_view kTypeMember = "$type";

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

// The double a float is written as: the shortest decimal that gives the float back when
// read through a double, or the float's exact value where no shorter one does.
double FloatForJson(float value);

}  // namespace Engine::SaveDataCodec

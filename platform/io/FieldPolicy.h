#pragma once

// How the one field walk (FieldReader, FieldWriter) reads and writes a class's fields as
// JSON. Every JSON form of described fields is one of these policies over the same walk:
//
//   save files        FieldPolicy::Save()       tag "$type" required on polymorphic objects,
//                                               maps as [key, value] pairs, enums by number,
//                                               non-finite numbers as "NaN"/"Infinity" texts,
//                                               entries of a refused class left out
//   records, replies  FieldPolicy::Record()     unknown members ignored, null keeps the field,
//                                               maps as objects, enums by name or number
//   authored content  FieldPolicy::Authored()   unknown members are errors, tag "$type"
//                                               (records, templates, dialogue trees, graphs),
//                                               maps as objects, enums by a known name or number
//
// Copying values between objects (TypeInfo::CopyFields) is a different job and stays in
// platform/reflection.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/io/Json.h"
#include "platform/reflection/Type.h"

namespace Engine {

enum class FieldErrc : std::uint8_t {
    None,
    WrongType,     // a value of the wrong JSON type, or out of the field's range
    UnknownMember, // a member that names no field (where the policy refuses them)
    UnknownClass,  // a class tag naming no registered class
    WrongClass,    // a registered class that is not the field's base, or cannot be made
    Damaged,       // the layout itself is broken (a save entry without its class tag)
    Unsupported,   // a kind of value this form cannot hold
};

// The one error of the field walk: what, and where (member path, file and record when known).
struct FieldError {
    FieldErrc code = FieldErrc::None;
    std::string path;     // "dictItems[3]._num", "Clues[0].$type"; empty: the value itself
    std::string message;  // "expected a string, found an integer"
    std::string file;
    std::int64_t recordId = 0;

    bool Ok() const { return code == FieldErrc::None; }
    explicit operator bool() const { return !Ok(); }
    // `file: record 7: member "a.b": message`, leaving out what is not known.
    std::string Text() const;
};

class FieldReader;

// Another authored form of one type (a colour as "#RRGGBB", a record reference as its id).
// Returns true when it has read the value (or set `error`), false to read it the usual way.
// `value` is null when the read only checks.
using FieldHook = std::function<bool(FieldReader& reader, const Json& json, const TypeInfo& type, void* value,
                                     FieldError& error)>;

struct FieldPolicy {
    enum class Unknown : std::uint8_t { Ignore, Warn, Error };
    enum class MapForm : std::uint8_t { Pairs, Object, ObjectOrPairs };
    enum class EnumForm : std::uint8_t { Number, NameOrNumber, KnownNameOrNumber };

    Unknown unknownMembers = Unknown::Error;
    // The member naming the class of an owned polymorphic object.
    std::string classTag = "$type";
    // Without a tag: the field's own class, when it is registered and can be made.
    bool tagOptional = true;
    MapForm maps = MapForm::Object;
    EnumForm enums = EnumForm::NameOrNumber;
    // "A|B" for flag enums.
    bool enumFlagNames = false;
    // A null member leaves the field as it was.
    bool nullKeepsValue = false;
    // Non-finite floats written and read as "NaN", "Infinity", "-Infinity"; floats written
    // so that they read back to the same bits.
    bool exactFloats = false;
    // Entries of lists and maps whose class is unknown or unacceptable are left out (and
    // listed in FieldReader::Skipped) instead of failing the read.
    bool leaveOutRefusedEntries = false;
    // Owned pointers and scene-object references are not mapped (records).
    bool pointers = true;
    int maxDepth = 64;
    // Types read another way (see FieldHook).
    std::unordered_map<const TypeInfo*, FieldHook> hooks;
    // Reads a field of any type the hook is not for; tried first (record references).
    FieldHook anyType;

    static FieldPolicy Save();
    static FieldPolicy Record();
    static FieldPolicy Authored();
};

}  // namespace Engine

/*
 * Formats field errors and builds the three ready-made policies. Each factory starts from the
 * defaults in FieldPolicy and sets what its form needs, so changing a default there also changes
 * each policy that does not override it.
 */
#include "platform/io/FieldPolicy.h"

namespace Engine {

std::string FieldError::Text() const {
    std::string out;
    if (!file.empty()) out += file + ": ";
    // A record id of 0 counts as not known.
    if (recordId != 0) out += "record " + std::to_string(recordId) + ": ";
    if (!path.empty()) out += "member \"" + path + "\": ";
    return out + message;
}

FieldPolicy FieldPolicy::Save() {
    FieldPolicy p;
    p.unknownMembers = Unknown::Ignore;  // a field removed since the save was written
    p.tagOptional = false;
    p.maps = MapForm::Pairs;
    p.enums = EnumForm::Number;
    p.exactFloats = true;
    p.leaveOutRefusedEntries = true;
    // Saves may nest deeper than the default of 64.
    p.maxDepth = 200;
    return p;
}

FieldPolicy FieldPolicy::Record() {
    FieldPolicy p;
    p.unknownMembers = Unknown::Ignore;
    p.maps = MapForm::Object;
    p.enums = EnumForm::NameOrNumber;
    p.nullKeepsValue = true;
    p.pointers = false;
    return p;
}

FieldPolicy FieldPolicy::Authored() {
    FieldPolicy p;
    p.unknownMembers = Unknown::Error;
    p.maps = MapForm::Object;
    p.enums = EnumForm::KnownNameOrNumber;
    return p;
}

}  // namespace Engine

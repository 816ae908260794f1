#pragma once

// Test support: does a loaded object hold every value its authored JSON gave it? Walks the JSON
// (not the class), so each authored member must land in the field of that name with the same
// value: numbers and texts equal, enums by name or number, references by id and bound to the
// record of that id, owned objects of the authored "$type". Catches fields described under the
// wrong name or member, values read into the wrong width and references left unbound.

#include <string>

#include "platform/io/Json.h"
#include "platform/reflection/Type.h"

namespace Brevant::Content::Testing {

// Empty when every member matches, else the first mismatch with its member path.
std::string MatchAuthored(const Engine::Json& authored, const void* object, const Engine::TypeInfo& type);

}  // namespace Brevant::Content::Testing

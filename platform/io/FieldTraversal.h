#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/reflection/Type.h"

namespace Engine {

// The field walk's visiting form (FieldReader and FieldWriter are its reading and writing
// ones): every value inside an object, its saved fields, list elements, map values and owned
// objects, depth first, with the member path ("Clues[1].CommodityConfig"). The visitor
// returns false to leave the value's inside unvisited. Used to resolve and check what was read.
using FieldVisitor = std::function<bool(const TypeInfo& type, void* value, const std::string& path)>;
void TraverseFields(void* object, const TypeInfo& type, const FieldVisitor& visit, std::string_view path = {});

}  // namespace Engine

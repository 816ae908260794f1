#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/reflection/Type.h"

namespace Brevant::Content {

// Visits every value inside an object: its fields, list elements, map values and owned
// objects, depth first, with the member path ("Clues[1].CommodityConfig"). The visitor
// returns false to leave the value's inside unvisited.
using FieldVisitor = std::function<bool(const Engine::TypeInfo& type, void* value, const std::string& path)>;
void WalkFields(void* object, const Engine::TypeInfo& type, const FieldVisitor& visit, std::string_view path = {});

}  // namespace Brevant::Content

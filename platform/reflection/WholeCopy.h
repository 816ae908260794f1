#pragma once

// Classes whose values hold more than their described fields say (a record reference keeps
// the record it was resolved to next to its id) register here to be copied by their own
// assignment wherever a value is copied (TypeInfo::CopyValue, so Instantiate too). Registered
// once per class, from static initialisers or before any copy.

#include "platform/reflection/Type.h"

namespace Engine {

using WholeCopy = void (*)(void* dst, const void* src);

void RegisterWholeCopy(const TypeInfo& type, WholeCopy copy);
// The registered copy of a class, or null (copied field by field).
WholeCopy FindWholeCopy(const TypeInfo& type);

}  // namespace Engine

#pragma once

// Checks the record loader runs on each record once its references are bound.

#include <cstdint>
#include <string>

#include "definitions/content/ContentProblem.h"
#include "platform/reflection/Type.h"

namespace Brevant::Content {

// Every marked reference of the condition and command records inside `object` (an instance
// of exactly `type`) names a record of the class its marker asks for: a schedule condition
// naming a contact could never be met. False, with a problem for each, when one does not.
bool CheckMarkedTargets(void* object, const Engine::TypeInfo& type, const std::string& file, std::int32_t id,
                        ContentReport& report);

}  // namespace Brevant::Content

#pragma once

#include <string_view>

#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The saved record of one-time data patches, by patch id.
class IPatchOperation {
    ENGINE_TYPE(IPatchOperation)
    virtual ~IPatchOperation() = default;
    virtual bool HasPatched(std::string_view id) const = 0;
    virtual void OnPatch(std::string_view id) = 0;
    // Removes the mark when present.
    virtual void OnRollback(std::string_view id) = 0;
};

}  // namespace Brevant::Defined::Interfaces

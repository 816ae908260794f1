#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The running application's version ("1.0.3"), compared as a dotted version number.
class IGameVersion {
    ENGINE_TYPE(IGameVersion)
    virtual ~IGameVersion() = default;
    virtual std::string Version() const = 0;
};

}  // namespace Brevant::Defined::Interfaces

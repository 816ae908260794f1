#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The running application's version ("1.0.3"), compared as a dotted version number.
class IGameVersion {
    ENGINE_TYPE(IGameVersion)
    virtual ~IGameVersion() = default;
    virtual std::string Version() const = 0;

    // The sign of comparing Version() with `other`, both read as versions of two to four
    // dotted numbers (a missing part counts lower than any given part, so 1.2 < 1.2.0):
    // negative when the application is older, 0 when equal, positive when newer. Either text
    // not being such a version is an Error naming it.
    virtual Engine::Result<int> CompareTo(std::string_view other) const;
};

}  // namespace Brevant::Defined::Interfaces

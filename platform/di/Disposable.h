#pragma once

#include "platform/reflection/Type.h"

namespace Engine {

// End hook: a started container calls Dispose on the services bound under this
// interface when it ends, in reverse binding order, before it destroys what it owns.
class IDisposable {
    ENGINE_TYPE(IDisposable)
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Engine

#pragma once

#include "platform/reflection/Type.h"

namespace Engine {

// Start-up hook: a container calls Initialize on the services bound under this
// interface (BindInterfacesTo...) once, when it starts, in binding order.
class IInitializable {
    ENGINE_TYPE(IInitializable)
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Engine

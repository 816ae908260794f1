/*
 * Gives an installer access to the container it fills, and throws while none is set.
 */
#include "platform/di/Installer.h"

#include <cassert>

#include "platform/di/ContainerError.h"

namespace Engine {

Container& Installer::GetContainer() const {
    if (!container_)
        throw ContainerError("Installer: GetContainer() called before the installer was installed");
    return *container_;
}

}  // namespace Engine

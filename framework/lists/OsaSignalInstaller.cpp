#include "framework/lists/OsaSignalInstaller.h"

#include "framework/lists/OsaRequestSizeChangeSignal.h"
#include "platform/di/Container.h"

namespace TK::OsaExtensions {

void OsaSignalInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    // Our container declares on the nearest bus, so the bus comes first: the declaration must land on
    // this container's own bus, not on its parent's.
    container.InstallSignalBus();
    container.DeclareSignal<OsaRequestSizeChangeSignal>();
}

}  // namespace TK::OsaExtensions

ENGINE_REGISTER_TYPE(TK::OsaExtensions::OsaSignalInstaller);

#pragma once

#include "platform/di/ComponentInstaller.h"

namespace TK::OsaExtensions {

// Gives a scene's container its own signal bus with the items' size request declared on it.
// The bus is installed first: the container declares on the nearest bus, so the other order
// would declare on the parent's.
class OsaSignalInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(OsaSignalInstaller, Engine::ComponentInstaller)

public:
    void InstallBindings() override;
};

}  // namespace TK::OsaExtensions

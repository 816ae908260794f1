#pragma once

// A screen with its own dialog manager: its dialogs are made from templates through the
// screen's container (the dialog factory only).

#include "platform/di/ComponentInstaller.h"

namespace Brevant::Installers {

class UiManagerInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UiManagerInstaller, Engine::ComponentInstaller)
public:
    void InstallBindings() override;
};

}  // namespace Brevant::Installers

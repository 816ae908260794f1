#pragma once

// The composition root of the run: fills the project container with the fixed list of 15
// modules below, one per step, in this order (startup/modules/ProjectModules.h says what
// each binds). A module that lands adds its bindings inside its step's module at the place
// the step gives; the list itself never changes.
//
// The services bound under their interfaces are initialised in binding order when the
// container starts (kInitializeOrder in ProjectInitializeOrder.h is that order).

#include "platform/di/Installer.h"
#include "startup/ProjectSettings.h"

namespace Brevant::Installers {

class ProjectInstaller final : public Engine::Installer {
public:
    explicit ProjectInstaller(ProjectSettings& settings) : settings_(&settings) {}
    void InstallBindings() override;

private:
    ProjectSettings* settings_;
};

}  // namespace Brevant::Installers

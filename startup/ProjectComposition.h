#pragma once

// The project container as the game builds it, in this order: the service statics (so the
// config getter, the notification centre and the record resolver are published as soon as
// installation ends, before any scene object wakes, and put back when the container ends),
// the tunable values, then the project installer's 15 modules. The game and the tests use
// this one entry.

#include <memory>

#include "definitions/helpers/ServiceStatics.h"
#include "platform/di/ProjectContext.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/ProjectInstaller.h"
#include "startup/ProjectSettings.h"

namespace Brevant::Installers {

class ProjectComposition {
public:
    // `settings` and `defaults` must outlive the composition.
    ProjectComposition(ProjectSettings& settings, const GameDefaultSetting& defaults);
    ProjectComposition(const ProjectComposition&) = delete;
    ProjectComposition& operator=(const ProjectComposition&) = delete;

    // Installs everything and starts the container (once).
    void Run();

    Engine::Container& GetContainer() { return context_.GetContainer(); }
    Engine::ProjectContext& Context() { return context_; }

private:
    Configs::Helpers::ServiceStaticsInstaller statics_;
    GameDefaultSettingInstaller defaults_;
    ProjectInstaller installer_;
    Engine::ProjectContext context_;
    bool ran_ = false;
};

}  // namespace Brevant::Installers

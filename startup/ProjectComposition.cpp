/*
 * Registers three installers with the project context at construction, but binds nothing until
 * Run.
 */
#include "startup/ProjectComposition.h"

namespace Brevant::Installers {

ProjectComposition::ProjectComposition(ProjectSettings& settings, const GameDefaultSetting& defaults)
    : defaults_(defaults), installer_(settings) {
    context_.AddInstaller(statics_);
    context_.AddInstaller(defaults_);
    context_.AddInstaller(installer_);
}

void ProjectComposition::Run() {
    if (ran_) return;
    // Set before the container runs, so a nested call returns at once.
    ran_ = true;
    context_.Run(nullptr);
}

}  // namespace Brevant::Installers

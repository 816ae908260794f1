/*
 * Registers the project installer's settings class with the engine's type reflection.
 */
#include "definitions/configs/ProjectInstallerSetting.h"

ENGINE_REGISTER_TYPE(Brevant::Config::ProjectInstallerSetting);

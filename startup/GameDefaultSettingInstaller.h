#pragma once

// Binds the tunable values of the settings asset GameDefaultSetting by id into the project
// container (the first-login executor takes "FirstLoginCommands" from there). Values with an
// id carry no lifetime: each injection gets the asset's value.

#include "definitions/configs/GameDefaultSetting.h"
#include "platform/di/Installer.h"

namespace Brevant::Installers {

using Config::GameDefaultSetting;

class GameDefaultSettingInstaller final : public Engine::SettingsInstaller<GameDefaultSetting> {
public:
    using SettingsInstaller::SettingsInstaller;
    void InstallBindings() override;
};

}  // namespace Brevant::Installers

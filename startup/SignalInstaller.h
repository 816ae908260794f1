#pragma once

// The signal installer: the project container's signal bus and the game's declarations, one
// list per owning module, in the owners' groups. 120 signals: 86 with the default option
// (a fire nobody hears is warned about) and 34 that may fire without subscriber. The
// channel installer and the time installer declare theirs later in the same container.
//
// A module that lands adds its list here (or replaces its placeholder list).

#include "platform/di/Installer.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Installers {

// Every declaration of the list above on `bus`.
void DeclareGameSignals(Engine::SignalBus& bus);

// Installs the bus into the container being filled, then declares the signals on it.
class SignalInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Brevant::Installers

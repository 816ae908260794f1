#pragma once

#include "platform/di/Initializable.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class RoutineScheduler;
class SignalBus;
}  // namespace Engine
namespace TK::Interface {
class IArchive;
}

namespace Brevant::Support::Archive {

// Saves the archive one frame after the game is told to quit. Kept beside the focus watcher,
// which saves on quit in this build; nothing binds it.
class AutoSave final : public Engine::IInitializable {
    ENGINE_TYPE(AutoSave, Engine::IInitializable)
    AutoSave(TK::Interface::IArchive& archive, Engine::SignalBus& signalBus, Engine::RoutineScheduler& scheduler);
    ~AutoSave() override;

    void Initialize() override;

private:
    void OnGameQuit();

    TK::Interface::IArchive& archive_;
    Engine::SignalBus& signalBus_;
    Engine::RoutineScheduler& scheduler_;
    Engine::SignalConnection quit_;
    Engine::RoutineHandle pending_;
};

}  // namespace Brevant::Support::Archive

#pragma once

#include "definitions/dialogs/UiDialogType.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::UI::DialogLauncher {

// Asks every launched dialog of that name that is still open to hide.
struct OnHideUiDialogSignal {
    ENGINE_STRUCT(OnHideUiDialogSignal)
    Defined::UiDialogType DialogType;
};

// The dialog launcher's signal list (one signal, declared with the default options).
void DeclareDialogLauncherSignals(Engine::SignalBus& bus);

}  // namespace Brevant::UI::DialogLauncher

/*
 * Declares on the given bus the signal that asks dialogs to hide.
 */
#include "ui/shell/DialogLauncherSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::UI::DialogLauncher {

void DeclareDialogLauncherSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnHideUiDialogSignal>();
}

}  // namespace Brevant::UI::DialogLauncher

#include "ui/shell/DialogLauncherSignals.h"

#include "platform/di/SignalBus.h"

namespace Brevant::UI::DialogLauncher {

void DeclareDialogLauncherSignals(Engine::SignalBus& bus) {
    // A Hide of a type with no open launch has nobody to tell: nothing to warn about.
    bus.DeclareSignal<OnHideUiDialogSignal>().OptionalSubscriber();
}

}  // namespace Brevant::UI::DialogLauncher

/*
 * Lets an authored event open a dialog by name: the event finds Launch through its registered
 * name, and Launch passes the component's fields to the injected launcher.
 */
#include "definitions/dialogs/LaunchUiDialogAtInspector.h"

#include "framework/logging/TKLog.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/di/Container.h"

ENGINE_REGISTER_TYPE(Brevant::Defined::LaunchUiDialogAtInspector);
ENGINE_INJECTABLE(Brevant::Defined::LaunchUiDialogAtInspector);

namespace Brevant::Defined {
namespace {

// Initialized at program start for its side effect; the value itself is not used. The text is what
// authored calls must name.
const bool kInvokables = [] {
    Engine::RegisterInvokable<LaunchUiDialogAtInspector>("Launch", &LaunchUiDialogAtInspector::Launch);
    return true;
}();

}  // namespace

void LaunchUiDialogAtInspector::Launch() {
    if (!launcher) {
        TK::TKLog::LogError(
            "[LaunchUiDialogAtInspector]{0}: no dialog launcher; inject the object from its scene "
            "container before launching \"{1}\"",
            GetName(), uiDialogType);
        return;
    }
    launcher->Prepare(UiDialogType::FromString(uiDialogType))
        .SetShowOption(static_cast<std::int32_t>(showModalOption))
        .Launch();
}

}  // namespace Brevant::Defined

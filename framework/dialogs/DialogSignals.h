#pragma once

// The signals of a dialog's showing: the dialog base fires will-show and did-show, the
// dialog manager fires did-hide as the last step of every hide. The game's signal list
// declares them on the project's bus.

#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {
class UiDialog;
}

namespace Tovarek::Signal {

struct OnUiDialogWillShowSignal {
    ENGINE_STRUCT(OnUiDialogWillShowSignal)
    Engine::Ref<TK::GameBase::UiDialog> Dialog;
};

struct OnUiDialogDidShowSignal {
    ENGINE_STRUCT(OnUiDialogDidShowSignal)
    Engine::Ref<TK::GameBase::UiDialog> Dialog;
};

struct OnUiDialogDidHideSignal {
    ENGINE_STRUCT(OnUiDialogDidHideSignal)
    Engine::Ref<TK::GameBase::UiDialog> Dialog;
};

}  // namespace Tovarek::Signal

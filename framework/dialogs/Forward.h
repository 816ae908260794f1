#pragma once

// Forward declarations of the dialogs module: the dialog manager, the dialog base and
// its curtain, handles and argument wrappers.

#include <memory>

namespace TK::GameBase {
class UiManager;
class UiManagerCurtain;
class UiDialog;
class UiDialogHandle;
using UiDialogHandlePtr = std::shared_ptr<UiDialogHandle>;
class UiDialogParams;
}  // namespace TK::GameBase

namespace TK {
struct UiHelper;
}

namespace Tovarek::Signal {
struct OnUiDialogWillShowSignal;
struct OnUiDialogDidShowSignal;
struct OnUiDialogDidHideSignal;
}  // namespace Tovarek::Signal

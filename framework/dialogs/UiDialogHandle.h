#pragma once

#include <any>
#include <memory>

#include "framework/dialogs/Forward.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/pools/Pools.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace TK::GameBase {

// The caller's view of one showing of a dialog, from the showing until its Hidden
// callbacks have run. Handles are pooled, but shared: the pool hands out again only a
// handle that nobody else still holds, so a caller that keeps one past the hide sees a
// cleared handle, never someone else's showing.
class UiDialogHandle final : public ITKPooledObject, public std::enable_shared_from_this<UiDialogHandle> {
public:
    using HiddenDelegate = Engine::Event<UiDialog*, const std::any&>;

    Engine::Ref<UiDialog> Dialog;
    // Called once when the dialog has hidden, with the dialog and its return value.
    HiddenDelegate Hidden;
    // True from the showing until the hide completes.
    bool Visible = false;
    // The value the dialog was hidden with (empty: none).
    std::any ReturnValue;

    // The dialog as a T, or null when it is gone or not a T.
    template <class T>
    T* GetDialog() const {
        return dynamic_cast<T*>(Dialog.Get());
    }

    // A routine that ends in the first frame in which Visible is false, checking once a
    // frame; it ends at once for a handle that is no longer visible. It keeps the handle.
    Engine::Routine WaitForHide();
    static Engine::Routine WaitForHide(UiDialogHandlePtr handle);
    // For Engine::Wait::UntilFinished.
    bool IsFinished() const { return !Visible; }

    void OnEnterPool() override;

    // The pool: a handle held only by the pool, or a new one.
    static UiDialogHandlePtr Claim();
    // Clears the handle (OnEnterPool), keeps it for a later claim and empties `handle`.
    static void Release(UiDialogHandlePtr& handle);
    static int PoolSize();

private:
    friend class UiManager;
    // The handle of an earlier showing of the same dialog that this showing replaced on the
    // stack: it gets no Hidden, but it stops being visible when the dialog really hides.
    UiDialogHandlePtr superseded_;
};

}  // namespace TK::GameBase

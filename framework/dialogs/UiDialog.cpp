#include "framework/dialogs/UiDialog.h"

#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "platform/scene/AuthoredEvent.h"

namespace TK::GameBase {

namespace {
constexpr auto kHideNoValue = static_cast<void (UiDialog::*)()>(&UiDialog::Hide);
}

UiDialog::~UiDialog() = default;

void UiDialog::DescribeType(Engine::TypeBuilder<UiDialog>& t) {
    t.Field("btnHideDefault", &UiDialog::btnHideDefault);
}

void UiDialog::InjectFields(Engine::FieldInjection<UiDialog>& f) {
    f.Optional(&UiDialog::signalBus);
}

void UiDialog::OnWillShow(const std::any& param) {
    if (Engine::Button* button = btnHideDefault.Get()) {
        // Removed first, so the button carries the action once however often the dialog shows.
        button->onClick.RemoveListener(this, kHideNoValue);
        button->onClick.AddListener(this, kHideNoValue);
    }
    FireSignal(false);
    OnWillShowEvent.Invoke(param);
}

void UiDialog::OnDidShow(const std::any& param) {
    FireSignal(true);
    OnDidShowEvent.Invoke(param);
}

void UiDialog::OnWillHide() {
    OnWillHideEvent.Invoke();
}

void UiDialog::OnDidHide() {
    OnDidHideEvent.Invoke();
}

void UiDialog::Hide(const std::any& returnValue) {
    if (UiManager* manager = uiManager.Get()) {
        manager->HideModal(this, returnValue);
        return;
    }
    TK::TKLog::LogWarning(this, "[UiDialog]Hide(name=" + GetGameObject().GetName() +
                                    ") ignored: no dialog manager has shown this dialog");
}

void UiDialog::OnDestroy() {
    if (UiManager* manager = uiManager.Get()) manager->ForgetDestroyed(*this);
}

void UiDialog::HideDirectly() {
    if (UiManager* manager = uiManager.Get()) {
        manager->HideModalDirectly(this, std::any{});
        return;
    }
    TK::TKLog::LogWarning(this, "[UiDialog]HideDirectly(name=" + GetGameObject().GetName() +
                                    ") ignored: no dialog manager has shown this dialog");
}

void UiDialog::FireSignal(bool didShow) {
    if (!signalBus) {
        // Without its bus the dialog still shows; the listeners of the signal miss it.
        if (!warnedNoBus_) {
            TK::TKLog::LogError(this, "[UiDialog]" + GetGameObject().GetName() +
                                          " has no signal bus: made without the container's dialog factory?");
            warnedNoBus_ = true;
        }
        return;
    }
    if (didShow) {
        signalBus->Fire(Tovarek::Signal::OnUiDialogDidShowSignal{Engine::Ref<UiDialog>(this)});
    } else {
        signalBus->Fire(Tovarek::Signal::OnUiDialogWillShowSignal{Engine::Ref<UiDialog>(this)});
    }
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::UiDialog);
// Dialogs are made from templates: injection through a base reaches them by this class.
ENGINE_INJECTABLE(TK::GameBase::UiDialog);

namespace {
// A template's button may close its dialog along with whatever else it does.
const bool kInvokables = [] { return Engine::RegisterInvokable<TK::GameBase::UiDialog>("Hide", TK::GameBase::kHideNoValue); }();
}  // namespace

#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/Forward.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiDialogParams.h"
#include "framework/dialogs/UiManagerCurtain.h"
#include "framework/pools/Pools.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseDescription.h"
#include "platform/ui/RectTransform.h"

namespace TK::GameBase {

// The dialog manager of one UI layer: it shows dialogs as a stack of modal entries under
// `dialogRoot` (last = top) and keeps one curtain directly beneath the top dialog, set by
// the top entry's flags. Dialogs come from templates, either recycled (one instance per
// template, parked inactive under `inactiveDialogsRoot` after hiding and reused) or
// temporary (made for one showing, destroyed after it). Main thread only.
//
// - Dialog objects belong to the scene graph; everyone else holds Ref<UiDialog>. Templates are
//   made into dialogs by the bound UiDialog::Factory (a TemplateFactory, so copies are injected
//   before they wake), else by the manager's default factory (no injection). A recycled dialog is
//   found again by its name (the copy is named like the template).
// - Each showing has a serial: finishers (the exit routine, a custom exit's callback) finish only
//   their own showing, and a new showing cancels the dialog's entrance, exit tweens and exit
//   routines. Showing an open dialog again replaces its entry: the old handle gets no Hidden but
//   reads hidden when the dialog really hides. A dialog destroyed on the stack leaves it from
//   its OnDestroy: its showing ends with Hidden and a warning, so waiters and the next launch go on.
// - With the stack empty the curtain fades out and is deactivated (at once when the layer itself
//   goes inactive during that fade, which would drop it halfway with the curtain left up). Fades
//   (dialog 0.2 s in, dtHide out, curtain 0.3 s) run on unscaled time through
//   TweenManager::Default().
// - Entries come from ObjectPool<ModalEntity> and handles from their pool: warm show/hide cycles
//   allocate nothing for them.
class UiManager : public Engine::Component {
    ENGINE_TYPE(UiManager, Engine::Component)

public:
    // Display flags of one showing.
    enum class ShowModalOption : std::int32_t {
        Invisible = 0x1,           // nothing of its own; the reset value of a pooled entry
        HideEnabled = 0x10,        // the curtain blocks input below, and a tap on it hides the top dialog
        BlackCurtain = 0x100,      // the curtain fades to curtainColor; clear without it
        TransparentBlock = 0x1000  // the curtain blocks input below without reacting to taps
    };

    // One stack entry (pooled).
    class ModalEntity final : public ITKPooledObject {
    public:
        UiDialogHandlePtr handle;
        bool isTemporary = false;
        ShowModalOption option = ShowModalOption::Invisible;
        // Tells this showing apart from later showings of the same dialog.
        std::uint64_t serial = 0;

        // Returns the handle to its pool.
        void OnEnterPool() override;
    };

    // Makes a dialog from a template: the container's one-argument factory interface.
    using IUiDialogFactory = Engine::IFactory<UiDialog*(const Engine::GameObject&)>;

    // Copies the template and takes its dialog, without injection.
    class UiDialogDefaultFactory final : public IUiDialogFactory {
        ENGINE_TYPE(UiDialogDefaultFactory)
    public:
        UiDialog* Create(const Engine::GameObject& source) override;
    };

    using OnDialogueAddedDelegate = std::function<void(const UiDialogHandlePtr&)>;
    using OnDialogueHiddenDelegate = std::function<void(const UiDialogHandlePtr&)>;

    static constexpr float kShowFadeSeconds = 0.2f;
    static constexpr float kShowStartAlpha = 0.2f;

    UiManager() = default;
    ~UiManager() override;

    static void DescribeType(Engine::TypeBuilder<UiManager>& t);
    static void InjectFields(Engine::FieldInjection<UiManager>& f);
    // Injection of the dialog factory (none: a default factory is made on first use).
    void Construct(IUiDialogFactory* dialogFactory);

    // ---- authored ----
    Engine::Ref<Engine::RectTransform> dialogRoot;
    Engine::Ref<Engine::RectTransform> inactiveDialogsRoot;
    Engine::Ease easeHide = Engine::Ease::OutQuad;
    float dtHide = 0.3f;
    Engine::Ref<Engine::RectTransform> curtain;
    Engine::Ref<UiManagerCurtain> uiCurtain;
    Engine::Color curtainColor{0, 0, 0, 0.7f};

    // ---- injected ----
    Engine::SignalBus* signalBus = nullptr;
    UiDialogParams::Factory* paramFactory = nullptr;

    // Raised when a dialog is pushed, before its own show steps.
    Engine::Event<const UiDialogHandlePtr&> OnDialogueAdded;
    // Raised when a hide starts, after the dialog's will-hide step.
    Engine::Event<const UiDialogHandlePtr&> OnDialogueHidden;

    // ---- showing ----
    // Shows an existing dialog; it is recycled after hiding. Null when `dialog` is null.
    UiDialogHandlePtr Show(UiDialog* dialog, const std::any& param, ShowModalOption option);
    // Shows a dialog made from a template; temporary when !recycleEnabled. Null (logged)
    // when the template gives no dialog.
    UiDialogHandlePtr ShowModalPrefab(const Engine::GameObject& dialogTemplate, bool recycleEnabled,
                                      const std::any& param, ShowModalOption option);
    // Gets or makes the dialog without showing it. Null (logged) when the template has no dialog.
    UiDialog* Prepare(const Engine::GameObject& dialogTemplate, bool recycleEnabled);

    // ---- hiding ----
    // With the exit animation; the hide completes later. False (warned) when not on the stack.
    bool HideModal(UiDialog* dialog, const std::any& returnValue);
    // At once. False for a missing dialog (silently) or one not on the stack (warned).
    bool HideModalDirectly(UiDialog* dialog, const std::any& returnValue);
    void HideCurrentModalDirectly();

    // ---- the stack ----
    UiDialogHandlePtr TopHandle() const;
    UiDialog* TopDialog() const;
    int GetModalCount() const { return static_cast<int>(modals.size()); }
    // The handle of the lowest entry whose dialog is a T (or derives from T).
    template <class T>
    UiDialogHandlePtr FindHandle() const;
    // Appends the handle of every such entry, bottom to top.
    template <class T>
    void FindHandles(std::vector<UiDialogHandlePtr>& handles) const;
    // The handle showing the dialog on the direct child of dialogRoot named after T's class;
    // a missing child or one without a T is a programming error (std::logic_error).
    template <class T>
    UiDialogHandlePtr GetModalHandle() const;
    // The first direct child of dialogRoot with that name.
    Engine::GameObject* FindFromDialogRoot(std::string_view name) const;

    // A pooled wrapper of the array; the caller disposes it.
    UiDialogParams* CreateParams(std::vector<std::any> parameters);

    UiManagerCurtain* GetCurtain() const { return uiCurtain.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Builds the curtain when none was authored and wires its tap (once).
    void EnsureSetup();
    Engine::GameObject* DialogRootObject() const;
    Engine::GameObject* InactiveRootObject();
    IUiDialogFactory& DialogFactory();

    UiDialogHandlePtr Push(UiDialog& dialog, bool isTemporary, const std::any& param, ShowModalOption option);
    void CancelPendingExit(UiDialog& dialog);
    // Scene code destroyed a dialog that is still on the stack: its entry goes, and its showing
    // ends (Hidden, not visible) so that waiters and whoever shows the next dialog go on.
    void ForgetDestroyed(UiDialog& dialog);
    void PlayEntrance(UiDialog& dialog);
    void StartExit(UiDialog& dialog, std::uint64_t serial);
    // The last step of every hide, for the showing `serial` (none: it was finished already).
    void FinishHide(std::uint64_t serial);
    static Engine::Routine ExitRoutine(Engine::Ref<UiManager> manager, Engine::TweenHandle fade,
                                       std::uint64_t serial);

    void RaiseCurtain(ShowModalOption option);
    void SetCurtainFor(ShowModalOption option);
    void PlaceCurtainBeneath(UiDialog& dialog);
    void CurtainFollowTop();
    void OnCurtainTap();

    ModalEntity* FindEntry(const UiDialog* dialog) const;
    ModalEntity* FindEntryBySerial(std::uint64_t serial) const;
    void RemoveEntry(ModalEntity* entry);

    friend class UiDialog;

    std::vector<ModalEntity*> modals;  // first = bottom, last = top; owned, from the entry pool
    IUiDialogFactory* factory = nullptr;
    std::unique_ptr<IUiDialogFactory> ownFactory_;
    std::unique_ptr<UiDialogParams::Factory> ownParamFactory_;
    Engine::Ref<Engine::GameObject> ownInactiveRoot_;
    std::uint64_t nextSerial_ = 0;
    bool setUp_ = false;
};

constexpr UiManager::ShowModalOption operator|(UiManager::ShowModalOption a, UiManager::ShowModalOption b) {
    return static_cast<UiManager::ShowModalOption>(static_cast<std::int32_t>(a) |
                                                   static_cast<std::int32_t>(b));
}
constexpr UiManager::ShowModalOption operator&(UiManager::ShowModalOption a, UiManager::ShowModalOption b) {
    return static_cast<UiManager::ShowModalOption>(static_cast<std::int32_t>(a) &
                                                   static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(UiManager::ShowModalOption set, UiManager::ShowModalOption flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

template <class T>
UiDialogHandlePtr UiManager::FindHandle() const {
    for (const ModalEntity* entry : modals) {
        if (dynamic_cast<T*>(entry->handle->Dialog.Get())) return entry->handle;
    }
    return nullptr;
}

template <class T>
void UiManager::FindHandles(std::vector<UiDialogHandlePtr>& handles) const {
    for (const ModalEntity* entry : modals) {
        if (dynamic_cast<T*>(entry->handle->Dialog.Get())) handles.push_back(entry->handle);
    }
}

template <class T>
UiDialogHandlePtr UiManager::GetModalHandle() const {
    const std::string& name = Engine::TypeName<T>();
    Engine::GameObject* root = FindFromDialogRoot(name);
    if (!root) throw std::logic_error("ModalRoot not found: " + name);
    T* dialog = root->GetComponent<T>();
    if (!dialog) throw std::logic_error("ModalRoot type mismatched: " + name);
    for (const ModalEntity* entry : modals) {
        if (entry->handle->Dialog == static_cast<const UiDialog*>(dialog)) return entry->handle;
    }
    return nullptr;
}

}  // namespace TK::GameBase

ENGINE_FLAGS_ENUM(TK::GameBase::UiManager::ShowModalOption, Invisible, HideEnabled, BlackCurtain,
                  TransparentBlock);

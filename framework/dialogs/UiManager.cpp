#include "framework/dialogs/UiManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "framework/dialogs/DialogSignals.h"
#include "framework/logging/TKLog.h"
#include "platform/routines/Wait.h"
#include "platform/di/ContainerError.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace TK::GameBase {

namespace {

using Option = UiManager::ShowModalOption;

// Under `parent`, last, keeping the local placement (not the world position).
void MoveUnder(Engine::GameObject& go, Engine::GameObject& parent) {
    if (Engine::Transform* t = Engine::Transform::Of(go)) {
        t->SetParent(&parent.GetTransform(), false);
    } else {
        go.SetParent(&parent);
    }
}

std::string NameOf(const UiDialog* dialog) {
    return dialog ? dialog->GetGameObject().GetName() : std::string("null");
}

}  // namespace

// ---- entries and factories ----

namespace {
// The entries whose hide has begun (will-hide run): a second hide of one is ignored. Kept here,
// not on the entry, so that the entry's layout stays as every includer knows it. Main thread.
std::unordered_set<const UiManager::ModalEntity*>& HidingEntries() {
    static std::unordered_set<const UiManager::ModalEntity*> entries;
    return entries;
}
}  // namespace

void UiManager::ModalEntity::OnEnterPool() {
    UiDialogHandle::Release(handle);
    isTemporary = false;
    HidingEntries().erase(this);
    option = Option::Invisible;
    serial = 0;
}

UiDialog* UiManager::UiDialogDefaultFactory::Create(const Engine::GameObject& source) {
    Engine::GameObject* copy = Engine::Instantiate(source, nullptr, {.keepName = true});
    if (!copy) return nullptr;
    return copy->GetComponent<UiDialog>();
}

// ---- set-up ----

UiManager::~UiManager() {
    for (ModalEntity* entry : modals) ObjectPool<ModalEntity>::Release(entry);
    modals.clear();
}

void UiManager::DescribeType(Engine::TypeBuilder<UiManager>& t) {
    t.Field("dialogRoot", &UiManager::dialogRoot)
        .Field("inactiveDialogsRoot", &UiManager::inactiveDialogsRoot)
        .Field("easeHide", &UiManager::easeHide)
        .Field("dtHide", &UiManager::dtHide)
        .Field("curtain", &UiManager::curtain)
        .Field("uiCurtain", &UiManager::uiCurtain)
        .Field("curtainColor", &UiManager::curtainColor);
}

void UiManager::InjectFields(Engine::FieldInjection<UiManager>& f) {
    f.Optional(&UiManager::signalBus).Optional(&UiManager::paramFactory);
}

void UiManager::Construct(IUiDialogFactory* dialogFactory) {
    factory = dialogFactory;
}

void UiManager::Awake() {
    // A manager made in code gets its roots after Awake; it sets itself up on first use.
    if (dialogRoot) EnsureSetup();
}

void UiManager::OnDisable() {
    // An inactive layer's tweens are dropped unfinished: a fade-out cut off here would leave the
    // curtain up and taking taps over nothing when the layer shows again.
    UiManagerCurtain* c = uiCurtain.Get();
    if (!c || !modals.empty() || !c->GetGameObject().ActiveSelf()) return;
    c->KillTween();
    c->SetVisible(false);
    c->GetGameObject().SetActive(false);
}

void UiManager::OnDestroy() {
    // Handles still out read as hidden from here on (their waiters are released).
    std::vector<ModalEntity*> left;
    left.swap(modals);
    for (ModalEntity* entry : left) ObjectPool<ModalEntity>::Release(entry);
}

Engine::GameObject* UiManager::DialogRootObject() const {
    if (Engine::RectTransform* root = dialogRoot.Get()) return &root->GetGameObject();
    return &GetGameObject();
}

Engine::GameObject* UiManager::InactiveRootObject() {
    if (Engine::RectTransform* root = inactiveDialogsRoot.Get()) return &root->GetGameObject();
    if (Engine::GameObject* own = ownInactiveRoot_.Get()) return own;
    TK::TKLog::LogWarning(this,
                          "[UiManager]inactiveDialogsRoot is not set; parking dialogs under InactiveDialogs");
    Engine::RectTransform& made =
        Engine::RectTransform::CreateObject("InactiveDialogs", &GetGameObject().GetTransform());
    made.GetGameObject().SetActive(false);
    ownInactiveRoot_ = &made.GetGameObject();
    return &made.GetGameObject();
}

void UiManager::EnsureSetup() {
    if (setUp_) return;
    setUp_ = true;
    modals.reserve(8);
    if (!uiCurtain) {
        if (Engine::RectTransform* rect = curtain.Get())
            uiCurtain = &rect->GetGameObject().GetOrAddComponent<UiManagerCurtain>();
    }
    if (!uiCurtain) {
        TK::TKLog::LogError(this, "Should not create curtain during runtime, please setup in editor");
        Engine::GameObject* root = DialogRootObject();
        UiManagerCurtain& built = UiManagerCurtain::Build(Engine::RectTransform::GetOrAdd(*root));
        uiCurtain = &built;
    }
    UiManagerCurtain* c = uiCurtain.Get();
    if (!curtain) curtain = c->GetGameObject().GetRectTransform();
    c->GetGameObject().SetActive(false);
    c->Setup(curtainColor, [ref = Engine::Ref<UiManager>(this)] {
        if (UiManager* m = ref.Get()) m->OnCurtainTap();
    });
}

UiManager::IUiDialogFactory& UiManager::DialogFactory() {
    if (factory) return *factory;
    if (!ownFactory_) ownFactory_ = std::make_unique<UiDialogDefaultFactory>();
    return *ownFactory_;
}

UiDialogParams* UiManager::CreateParams(std::vector<std::any> parameters) {
    if (!paramFactory) {
        if (!ownParamFactory_) {
            TK::TKLog::LogWarning(this, "Create UiDialogParams.Factory");
            ownParamFactory_ = std::make_unique<UiDialogParams::Factory>();
        }
        paramFactory = ownParamFactory_.get();
    }
    return paramFactory->Create(std::move(parameters));
}

// ---- getting and showing dialogs ----

UiDialog* UiManager::Prepare(const Engine::GameObject& dialogTemplate, bool recycleEnabled) {
    EnsureSetup();
    Engine::GameObject& root = *DialogRootObject();
    const std::string& name = dialogTemplate.GetName();
    if (recycleEnabled) {
        if (Engine::GameObject* open = root.FindChild(name)) {
            if (UiDialog* dialog = open->GetComponent<UiDialog>()) {
                open->SetAsLastSibling();
                return dialog;
            }
        }
        if (Engine::GameObject* parked = InactiveRootObject()->FindChild(name)) {
            if (UiDialog* dialog = parked->GetComponent<UiDialog>()) {
                parked->SetActive(true);
                MoveUnder(*parked, root);
                return dialog;
            }
        }
    }
    UiDialog* made = nullptr;
    try {
        made = DialogFactory().Create(dialogTemplate);
    } catch (const Engine::ContainerError& error) {
        // A dialog whose services this scene lacks: one error naming it, the game goes on.
        TK::TKLog::LogError(this, "[UiManager]The template " + name + " cannot be made here (" + error.what() +
                                      "); nothing is shown");
        return nullptr;
    }
    if (!made) {
        TK::TKLog::LogError(this, "[UiManager]The template " + name + " makes no UiDialog; nothing is shown");
        return nullptr;
    }
    Engine::GameObject& go = made->GetGameObject();
    MoveUnder(go, root);
    go.SetName(name);  // the recycling lookup finds it by the template's name
    return made;
}

UiDialogHandlePtr UiManager::Show(UiDialog* dialog, const std::any& param, ShowModalOption option) {
    if (!dialog) {
        TK::TKLog::LogError(this, "[UiManager]Show without a dialog; nothing is shown");
        return nullptr;
    }
    EnsureSetup();
    RaiseCurtain(option);
    return Push(*dialog, false, param, option);
}

UiDialogHandlePtr UiManager::ShowModalPrefab(const Engine::GameObject& dialogTemplate, bool recycleEnabled,
                                             const std::any& param, ShowModalOption option) {
    EnsureSetup();
    RaiseCurtain(option);
    UiDialog* dialog = Prepare(dialogTemplate, recycleEnabled);
    if (!dialog) {
        CurtainFollowTop();
        return nullptr;
    }
    return Push(*dialog, !recycleEnabled, param, option);
}

UiDialogHandlePtr UiManager::Push(UiDialog& dialog, bool isTemporary, const std::any& param,
                                  ShowModalOption option) {
    // An exit still running from an earlier showing must not finish this one.
    CancelPendingExit(dialog);
    PlaceCurtainBeneath(dialog);
    dialog.uiManager = this;

    UiDialogHandlePtr handle = UiDialogHandle::Claim();
    handle->Dialog = &dialog;
    handle->Visible = true;
    ModalEntity* entry = ObjectPool<ModalEntity>::Claim();
    entry->handle = handle;
    entry->isTemporary = isTemporary;
    entry->option = option;
    entry->serial = ++nextSerial_;
    const std::uint64_t serial = entry->serial;

    if (ModalEntity* old = FindEntry(&dialog)) {
        // The earlier showing leaves the stack without Hidden; its handle stays with whoever
        // holds it (never handed out again meanwhile) and reads hidden once the dialog hides.
        handle->superseded_ = std::move(old->handle);
        RemoveEntry(old);
    }
    modals.push_back(entry);
    dialog.showSerial_ = serial;

    const Engine::Ref<UiDialog> ref(&dialog);
    OnDialogueAdded.Invoke(handle);
    if (UiDialog* d = ref.Get()) d->OnWillShow(param);
    UiDialog* d = ref.Get();
    if (!d || !FindEntryBySerial(serial)) return handle;  // hidden meanwhile
    if (d->NeedCustomShow()) {
        d->ShowCustom(param);
    } else {
        d->showParam_ = param;
        PlayEntrance(*d);
    }
    return handle;
}

void UiManager::CancelPendingExit(UiDialog& dialog) {
    dialog.entranceTween_.Kill();
    for (Engine::TweenHandle& fade : dialog.exitTweens_) fade.Kill();
    for (const Engine::RoutineHandle& routine : dialog.exitRoutines_) routine.Stop();
    dialog.exitTweens_.clear();
    dialog.exitRoutines_.clear();
}

void UiManager::PlayEntrance(UiDialog& dialog) {
    Engine::CanvasGroup& group = Engine::CanvasGroup::GetOrAdd(dialog.GetGameObject());
    group.SetBlocksRaycasts(true);
    group.SetAlpha(kShowStartAlpha);
    dialog.entranceTween_ = Engine::UiTween::Fade(group, 1.0f, kShowFadeSeconds)
                                .SetEase(Engine::Ease::OutCubic)
                                .SetUpdate(Engine::UpdateType::Unscaled)
                                .OnComplete([ref = Engine::Ref<UiDialog>(&dialog)] {
                                    if (UiDialog* d = ref.Get()) {
                                        const std::any param = std::move(d->showParam_);
                                        d->showParam_.reset();
                                        d->OnDidShow(param);
                                    }
                                });
}

// ---- hiding ----

bool UiManager::HideModal(UiDialog* dialog, const std::any& returnValue) {
    EnsureSetup();
    ModalEntity* entry = FindEntry(dialog);
    if (!entry) {
        TK::TKLog::LogWarning(this, "[UiManager]关闭对话框(name=" + NameOf(dialog) + ")失败，未找到该对话框");
        return false;
    }
    // A dialog already on its way out (its own will-hide hid it again, a close button tapped
    // during the fade) is not hidden a second time.
    if (!HidingEntries().insert(entry).second) return true;
    const UiDialogHandlePtr handle = entry->handle;
    const std::uint64_t serial = entry->serial;
    handle->ReturnValue = returnValue;
    const Engine::Ref<UiDialog> ref(dialog);
    dialog->OnWillHide();
    OnDialogueHidden.Invoke(handle);
    if (!FindEntryBySerial(serial)) return true;  // finished meanwhile
    UiDialog* d = ref.Get();
    if (!d) {
        FinishHide(serial);
        return true;
    }
    if (d->NeedCustomHide()) {
        d->HideCustom([manager = Engine::Ref<UiManager>(this), serial] {
            if (UiManager* m = manager.Get()) m->FinishHide(serial);
        });
    } else {
        StartExit(*d, serial);
    }
    return true;
}

void UiManager::StartExit(UiDialog& dialog, std::uint64_t serial) {
    Engine::CanvasGroup& group = Engine::CanvasGroup::GetOrAdd(dialog.GetGameObject());
    group.SetBlocksRaycasts(false);
    // The hide ends in the frame the fade does; the routine ends it a frame later only for a fade
    // killed on the way (its object deactivated or destroyed), which never completes.
    Engine::TweenHandle fade = Engine::UiTween::Fade(group, 0.0f, dtHide)
                                   .SetEase(easeHide)
                                   .SetUpdate(Engine::UpdateType::Unscaled)
                                   .OnComplete([manager = Engine::Ref<UiManager>(this), serial] {
                                       if (UiManager* m = manager.Get()) m->FinishHide(serial);
                                   });
    dialog.exitTweens_.push_back(fade);
    dialog.exitRoutines_.push_back(StartRoutine(ExitRoutine(Engine::Ref<UiManager>(this), fade, serial)));
}

Engine::Routine UiManager::ExitRoutine(Engine::Ref<UiManager> manager, Engine::TweenHandle fade,
                                       std::uint64_t serial) {
    co_await Engine::Wait::UntilFinished(fade);
    if (UiManager* m = manager.Get()) m->FinishHide(serial);
}

bool UiManager::HideModalDirectly(UiDialog* dialog, const std::any& returnValue) {
    if (!dialog) return false;
    EnsureSetup();
    const std::string name = NameOf(dialog);
    TK::TKLog::LogInfo(this, "[UiManager]直接关闭对话框(name={0})", name);
    ModalEntity* entry = FindEntry(dialog);
    if (!entry) {
        TK::TKLog::LogWarning(this, "[UiManager]直接关闭对话框(name=" + name + ")失败，未找到该对话框");
        return false;
    }
    const UiDialogHandlePtr handle = entry->handle;
    const std::uint64_t serial = entry->serial;
    if (HidingEntries().insert(entry).second) {
        // (A hide under way has had its will-hide step: it only ends now.)
        handle->ReturnValue = returnValue;
        dialog->OnWillHide();
        OnDialogueHidden.Invoke(handle);
    }
    FinishHide(serial);
    return true;
}

void UiManager::HideCurrentModalDirectly() {
    if (!modals.empty()) HideModalDirectly(TopDialog(), std::any{});
}

void UiManager::FinishHide(std::uint64_t serial) {
    ModalEntity* entry = FindEntryBySerial(serial);
    if (!entry) return;  // finished already, or a later showing replaced it
    const UiDialogHandlePtr handle = entry->handle;
    const bool temporary = entry->isTemporary;
    handle->Visible = false;
    for (UiDialogHandle* earlier = handle->superseded_.get(); earlier; earlier = earlier->superseded_.get()) {
        earlier->Visible = false;
    }
    const Engine::Ref<UiDialog> ref = handle->Dialog;
    if (UiDialog* d = ref.Get()) {
        d->exitTweens_.clear();
        d->exitRoutines_.clear();
        d->OnDidHide();
    }
    if (UiDialog* d = ref.Get()) {
        Engine::GameObject& go = d->GetGameObject();
        if (temporary) {
            Engine::Destroy(go);
        } else {
            MoveUnder(go, *InactiveRootObject());
            go.SetActive(false);
        }
    }
    handle->Hidden.Invoke(ref.Get(), handle->ReturnValue);
    // A dialog leaving from beneath the top leaves the top's curtain as it is: setting it again
    // would restart the top's fade-in.
    const bool wasTop = !modals.empty() && modals.back()->serial == serial;
    if (ModalEntity* still = FindEntryBySerial(serial)) RemoveEntry(still);
    if (wasTop || modals.empty()) CurtainFollowTop();
    if (signalBus) {
        signalBus->Fire(Tovarek::Signal::OnUiDialogDidHideSignal{ref});
    }
}

void UiManager::ForgetDestroyed(UiDialog& dialog) {
    ModalEntity* entry = FindEntry(&dialog);
    if (!entry) return;
    const UiDialogHandlePtr handle = entry->handle;
    handle->Visible = false;
    for (UiDialogHandle* earlier = handle->superseded_.get(); earlier; earlier = earlier->superseded_.get()) {
        earlier->Visible = false;
    }
    TK::TKLog::LogWarning(this, "[UiManager]" + dialog.GetGameObject().GetName() +
                                    " was destroyed while it was showing; its showing ends here");
    OnDialogueHidden.Invoke(handle);
    handle->Hidden.Invoke(&dialog, handle->ReturnValue);
    if (ModalEntity* still = FindEntry(&dialog)) RemoveEntry(still);
    // When the whole layer goes, the curtain goes with it.
    if (!GetGameObject().IsDestroying()) CurtainFollowTop();
    if (signalBus) signalBus->Fire(Tovarek::Signal::OnUiDialogDidHideSignal{Engine::Ref<UiDialog>(&dialog)});
}

// ---- the curtain ----

void UiManager::RaiseCurtain(ShowModalOption option) {
    UiManagerCurtain* c = uiCurtain.Get();
    if (!c) return;
    Engine::GameObject& go = c->GetGameObject();
    if (!go.ActiveSelf()) go.SetActive(true);
    c->KillTween();  // a fade-out from an earlier hide must not deactivate it
    go.SetAsLastSibling();
    SetCurtainFor(option);
}

void UiManager::SetCurtainFor(ShowModalOption option) {
    UiManagerCurtain* c = uiCurtain.Get();
    if (!c) return;
    if (HasFlag(option, Option::BlackCurtain)) {
        c->FadeIn();
    } else {
        c->KillImageTweens();  // a fade-in for an earlier top would darken it again
        c->SetVisible(false);
    }
    if (HasFlag(option, Option::HideEnabled)) {
        c->SetBlock(true);
        c->SetClickable(true);
    } else {
        c->SetBlock(HasFlag(option, Option::TransparentBlock));
        c->SetClickable(false);
    }
}

void UiManager::PlaceCurtainBeneath(UiDialog& dialog) {
    UiManagerCurtain* c = uiCurtain.Get();
    if (!c) return;
    Engine::GameObject& curtainObject = c->GetGameObject();
    Engine::GameObject& dialogObject = dialog.GetGameObject();
    curtainObject.SetSiblingIndex(dialogObject.GetSiblingIndex());
    dialogObject.SetSiblingIndex(curtainObject.GetSiblingIndex() + 1);
}

void UiManager::CurtainFollowTop() {
    UiManagerCurtain* c = uiCurtain.Get();
    if (!c) return;
    if (modals.empty()) {
        // It keeps the last blocking state while it fades; a tap then finds no top entry.
        c->FadeOut([go = Engine::Ref<Engine::GameObject>(&c->GetGameObject())] {
            if (Engine::GameObject* g = go.Get()) g->SetActive(false);
        });
        return;
    }
    const ModalEntity* top = modals.back();
    if (UiDialog* d = top->handle->Dialog.Get()) PlaceCurtainBeneath(*d);
    SetCurtainFor(top->option);
}

void UiManager::OnCurtainTap() {
    if (modals.empty()) return;
    const ModalEntity* top = modals.back();
    if (!HasFlag(top->option, Option::HideEnabled)) return;
    if (UiDialog* d = top->handle->Dialog.Get()) d->Hide(std::any{});
}

// ---- the stack ----

UiDialogHandlePtr UiManager::TopHandle() const {
    return modals.empty() ? nullptr : modals.back()->handle;
}

UiDialog* UiManager::TopDialog() const {
    return modals.empty() ? nullptr : modals.back()->handle->Dialog.Get();
}

Engine::GameObject* UiManager::FindFromDialogRoot(std::string_view name) const {
    return DialogRootObject()->FindChild(name);
}

UiManager::ModalEntity* UiManager::FindEntry(const UiDialog* dialog) const {
    if (!dialog) return nullptr;
    for (ModalEntity* entry : modals) {
        if (entry->handle->Dialog == dialog) return entry;
    }
    return nullptr;
}

UiManager::ModalEntity* UiManager::FindEntryBySerial(std::uint64_t serial) const {
    for (ModalEntity* entry : modals) {
        if (entry->serial == serial) return entry;
    }
    return nullptr;
}

void UiManager::RemoveEntry(ModalEntity* entry) {
    const auto it = std::find(modals.begin(), modals.end(), entry);
    if (it == modals.end()) return;
    modals.erase(it);
    ObjectPool<ModalEntity>::Release(entry);
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::UiManager);
// Managers live in scene and template files: injection through a base reaches them by this class.
ENGINE_INJECTABLE(TK::GameBase::UiManager);

/*
 * Shows short messages as dialogs, picking the template by tip type from the factory's rows. The
 * queued service keeps tips in a deque whose front is the one on screen: Show appends, ShowNext
 * opens the front, and the dialog's Hidden event leads to OnTipUiHidden, which removes it and
 * calls ShowNext again. The immediate service runs one routine per tip, and the console service
 * only runs the callback. Callbacks may call Show again, so queue entries are taken out before
 * their callbacks run.
 */
#include "ui/shell/TipUi.h"

#include <utility>

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "platform/routines/Wait.h"

namespace Brevant::UI::MessageBox::TipUi {

using TK::GameBase::ObjectPool;
using TK::GameBase::UiDialogHandlePtr;

namespace {
constexpr const char* kEmptyMessage = "[QueueTipUi] ignore empty message.";
}

// ---- the factory ----

void TipUiFactory::PrefabSetting::DescribeType(Engine::TypeBuilder<PrefabSetting>& t) {
    t.Field("Type", &PrefabSetting::Type).Field("Prefab", &PrefabSetting::Prefab).Field("Option", &PrefabSetting::Option);
}

const TipUiFactory::PrefabSetting* TipUiFactory::GetPrefabSetting(Defined::TipUiType type) const {
    for (const PrefabSetting& row : prefabSettings) {
        // A row whose template is missing is passed over, so a later row of the same type can
        // still serve. Callers can therefore use Prefab without a null check.
        if (row.Type == type && row.Prefab.Get()) return &row;
    }
    TK::TKLog::LogError("[QueuedTipUi]没有找到类型为{0}的提示UI", Defined::EnumName(type));
    return nullptr;
}

// ---- the queued service ----

void QueuedTipUi::TipSetting::OnEnterPool() {
    Message.clear();
    Prefab = {};
    OnHidden = {};
    Option = TK::GameBase::UiManager::ShowModalOption::Invisible;
}

void QueuedTipUi::Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden) {
    if (message.empty()) {
        TK::TKLog::LogWarning(kEmptyMessage);
        if (onHidden) onHidden();
        return;
    }
    const TipUiFactory* factory = tipUiFactory.Get();
    const TipUiFactory::PrefabSetting* row = factory ? factory->GetPrefabSetting(type) : nullptr;
    // GetPrefabSetting logs a missing row itself; this covers only a missing factory, so each
    // failure is logged once.
    if (!factory) TK::TKLog::LogError("[QueuedTipUi]没有找到类型为{0}的提示UI", Defined::EnumName(type));
    if (!row) {
        if (onHidden) onHidden();
        return;
    }
    TipSetting* setting = ObjectPool<TipSetting>::Claim();
    setting->Message.assign(message);
    setting->Option = row->Option;
    setting->Prefab = row->Prefab;
    setting->OnHidden = std::move(onHidden);
    tipQueue.push_back(setting);
    ShowNext();
}

void QueuedTipUi::ShowNext() {
    // While a tip is up this does nothing; OnTipUiHidden calls again once it has gone.
    if (tipQueue.empty() || isBusy) return;
    TK::GameBase::UiManager* manager = uiManager.Get();
    // Entries stay queued here and OnDestroy returns them to the pool.
    if (IsDestroying() || (manager && manager->IsDestroying())) return;  // the scene is ending
    TipSetting* first = tipQueue.front();
    Engine::GameObject* prefab = first->Prefab.Get();
    UiDialogHandlePtr handle =
        manager && prefab ? manager->ShowModalPrefab(*prefab, true, std::any(first->Message), first->Option) : nullptr;
    if (!handle) {
        // Nothing came up: the tip is done, the queue goes on.
        if (!manager) TK::TKLog::LogError("[QueuedTipUi]no dialog manager");
        // Taken out before the callback runs: isBusy is still false, so a Show from the callback
        // enters ShowNext at once and must not find this entry in front.
        tipQueue.pop_front();
        std::function<void()> callback = std::move(first->OnHidden);
        ObjectPool<TipSetting>::Release(first);
        if (callback) callback();
        ShowNext();
        return;
    }
    // The entry stays at the front while its dialog is up, so Waiting() counts it too.
    isBusy = true;
    hidden_ = handle->Hidden.Connect([this](TK::GameBase::UiDialog*, const std::any&) { OnTipUiHidden(); });
}

void QueuedTipUi::OnTipUiHidden() {
    hidden_ = {};
    if (tipQueue.empty()) {
        isBusy = false;
        return;
    }
    // A callback may destroy this service, so self is checked before members are touched again.
    const Engine::Ref<QueuedTipUi> self(this);
    TipSetting* shown = tipQueue.front();
    tipQueue.pop_front();
    // isBusy is still true, so a Show from this callback only queues its tip.
    if (shown->OnHidden) shown->OnHidden();
    // Only an unbroken run of equal texts is dropped. With A, A, B, A queued, hiding the first A
    // also removes the second; B comes next and the last A is still shown after it.
    while (self && !tipQueue.empty() && tipQueue.front()->Message == shown->Message) {
        TipSetting* repeat = tipQueue.front();
        tipQueue.pop_front();
        std::function<void()> callback = std::move(repeat->OnHidden);
        ObjectPool<TipSetting>::Release(repeat);
        if (callback) callback();
    }
    // Released only after the loop, which compares against its Message; going back to the pool
    // clears that text.
    ObjectPool<TipSetting>::Release(shown);
    if (!self) return;
    isBusy = false;
    ShowNext();
}

void QueuedTipUi::OnDestroy() {
    hidden_ = {};
    // Callbacks of tips still queued are dropped, not run.
    for (TipSetting* s : tipQueue) ObjectPool<TipSetting>::Release(s);
    tipQueue.clear();
    isBusy = false;
}

// ---- the immediate service ----

void TipUiImmediate::Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden) {
    if (message.empty()) {
        TK::TKLog::LogWarning(kEmptyMessage);
        if (onHidden) onHidden();
        return;
    }
    // The text is copied because the routine outlives this call, while the string_view may not.
    StartRoutine(ShowAndWait(Engine::Ref<TipUiImmediate>(this), std::string(message), type, std::move(onHidden)));
}

Engine::Routine TipUiImmediate::ShowAndWait(Engine::Ref<TipUiImmediate> self, std::string message,
                                            Defined::TipUiType type, std::function<void()> onHidden) {
    TipUiImmediate* service = self.Get();
    const TipUiFactory* factory = service ? service->tipUiFactory.Get() : nullptr;
    const TipUiFactory::PrefabSetting* row = factory ? factory->GetPrefabSetting(type) : nullptr;
    TK::GameBase::UiManager* manager = service ? service->uiManager.Get() : nullptr;
    UiDialogHandlePtr handle =
        row && manager ? manager->ShowModalPrefab(*row->Prefab.Get(), false, std::any(message), row->Option) : nullptr;
    // Without a row, manager or dialog there is nothing to wait for, and the callback runs
    // straight away.
    if (handle) co_await TK::GameBase::UiDialogHandle::WaitForHide(handle);
    if (onHidden) onHidden();
}

// ---- the silent service ----

void TipUiConsole::Show(std::string_view message, Defined::TipUiType, std::function<void()> onHidden) {
    if (message.empty()) TK::TKLog::LogWarning(kEmptyMessage);
    if (onHidden) onHidden();
}

}  // namespace Brevant::UI::MessageBox::TipUi

ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::TipUi::TipUiFactory);
ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::TipUi::TipUiService);
ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::TipUi::QueuedTipUi);
ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::TipUi::TipUiImmediate);
ENGINE_REGISTER_TYPE(Brevant::UI::MessageBox::TipUi::TipUiConsole);

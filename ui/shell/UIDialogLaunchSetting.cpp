/*
 * Takes a dialog setting from its setters through showing to hiding, and runs queued settings in
 * turn. Launch picks a manager, prepares and shows the dialog, and then follows the handle's
 * Hidden event; OnDialogHidden ends the showing and runs the quit callbacks. The queue moves on
 * through that same path: Check gives the front setting a quit callback that pops it and calls
 * Check again, and isBusy stays set in between. Arguments, option and display level are read
 * during Launch, so they have to be set before it.
 */
#include "ui/shell/UIDialogLaunchSetting.h"

#include <utility>

#include "definitions/dialogs/UiDialogType.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "ui/shell/DialogLauncherSignals.h"

namespace Brevant::UI::DialogLauncher {

using TK::GameBase::UiDialog;
using TK::GameBase::UiDialogHandlePtr;
using TK::GameBase::UiManager;

// Records the frame of creation and shows nothing yet. The setting must be owned by a shared_ptr,
// as Factory::Create arranges: Enqueue and OnDialogHidden call shared_from_this, which throws for
// an object without such an owner.
UIDialogLaunchSetting::UIDialogLaunchSetting(Defined::UiDialogType dialogType_, Engine::Ref<Engine::GameObject> pfbDialog_,
                                             std::string prefabName_, LaunchContext context_)
    : dialogType(std::move(dialogType_)),
      pfbDialog(pfbDialog_),
      prefabName(std::move(prefabName_)),
      context(context_),
      preparedFrame_(Engine::Time::Current().FrameCount()) {}

UIDialogLaunchSetting::~UIDialogLaunchSetting() = default;

std::string UIDialogLaunchSetting::ToString() const {
    const Engine::GameObject* prefab = pfbDialog.Get();
    return "[UIDialogLaunchSetting " + dialogType.ToString() + " / " + (prefab ? prefab->GetName() : "NULL") + "]";
}

// Replaces an earlier list and does not add to it. An empty list still sets hasParam.
Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::SetArguments(std::vector<std::any> arguments) {
    param = std::move(arguments);
    hasParam = true;
    return *this;
}

Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::AddQuitCallback(std::function<void()> callback) {
    // The setting without a template is shared and never shows: nothing it is given would run.
    if (callback && HasTemplate()) OnQuit.push_back(std::move(callback));
    return *this;
}

// Replaces the whole option, so a caller who wants to keep the default curtain and block flags has
// to pass them again.
Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::SetShowOption(std::int32_t showModalOption) {
    option = static_cast<ShowModalOption>(showModalOption);
    return *this;
}

Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::SetDisplayLevel(Defined::UiDialogDisplayLevel level) {
    displayLevel = level;
    return *this;
}

Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::Enqueue() {
    if (!context.queue) {
        TK::TKLog::LogError("{0} has no launch queue", ToString());
        return *this;
    }
    if (queued_ || launched_) {
        TK::TKLog::LogWarning("{0} is launched once; Enqueue ignored", ToString());
        return *this;
    }
    // Set before the call below, which may launch the setting at once when the queue is idle. It
    // stays false without a template, so the shared setting of that kind can be enqueued again and
    // again.
    queued_ = HasTemplate();
    context.queue->Enqueue(shared_from_this());
    return *this;
}

Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLaunchSetting::Launch() {
    if (!HasTemplate()) {
        TK::TKLog::LogWarning("[IUIDialogLaunchSetting]prefab == null");
        return *this;
    }
    if (launched_) {
        TK::TKLog::LogWarning("{0} is launched once; Launch ignored", ToString());
        return *this;
    }
    // Set before anything can fail, so a launch that shows nothing still uses up the setting and a
    // second call is ignored.
    launched_ = true;
    UiManager* manager = (Defined::UsesPopupManager(displayLevel) ? context.uiManagerPopup : context.uiManagerDefault).Get();
    if (!manager) manager = context.uiManagerDefault.Get();
    // Ends quietly here, unlike the case of no manager at all, which is logged as an error.
    if (manager && manager->IsDestroying()) {  // the scene is ending
        done_ = true;
        return *this;
    }
    if (!manager) {
        TK::TKLog::LogError("{0}: no dialog manager", ToString());
        done_ = true;
        return *this;
    }
    UiDialog* dialog = manager->Prepare(*pfbDialog.Get(), true);
    if (!dialog) {
        done_ = true;  // the manager said why
        return *this;
    }
    // Connects to the hide signal before the dialog is shown. Until Follow has stored the handle,
    // OnHideDialog ignores such a signal.
    OnWillShow(*dialog);
    const std::any argument = Defined::Interfaces::LaunchArgument(param);
    UiDialogHandlePtr shown = manager->Show(dialog, argument, option);
    if (!shown) {
        // With no showing there is no Hidden event to clean up later, so the signal connection is
        // dropped here.
        hideSignal_ = {};
        done_ = true;
        return *this;
    }
    shown_ = true;
    shownOn_ = manager;
    Follow(shown);
    // Connected after Follow, so handle already names this showing and OnDialogueAdded can tell a
    // new handle from the current one.
    added_ = manager->OnDialogueAdded.Connect([this](const UiDialogHandlePtr& added) { OnDialogueAdded(added); });
    return *this;
}

void UIDialogLaunchSetting::OnWillShow(UiDialog&) {
    // Without a signal bus the dialog still shows, but it cannot be hidden by name through this
    // setting.
    if (!context.signalBus) return;
    hideSignal_ = context.signalBus->Connect<OnHideUiDialogSignal>(
        [this](const OnHideUiDialogSignal& signal) { OnHideDialog(signal); });
}

void UIDialogLaunchSetting::Follow(const UiDialogHandlePtr& shown) {
    handle = shown;
    // Assigning the new connection replaces the one to the previous handle, so one showing is
    // followed at a time.
    hidden_ = shown->Hidden.Connect([this](UiDialog*, const std::any&) { OnDialogHidden(); });
}

void UIDialogLaunchSetting::OnDialogueAdded(const UiDialogHandlePtr& added) {
    // The same dialog shown again under a new handle: the old one never reports Hidden.
    if (!added || !handle || added == handle) return;
    // The manager reports other dialogs here too; comparing the dialog behind the handles picks
    // out a new showing of this one.
    if (added->Dialog.Get() && added->Dialog == handle->Dialog) Follow(added);
}

void UIDialogLaunchSetting::OnDialogHidden() {
    // A quit callback may end the last owner of this setting (the queue moves on).
    const std::shared_ptr<UIDialogLaunchSetting> self = shared_from_this();
    // The state is cleared before any callback runs, so a callback already sees IsDone() true and
    // an empty Handle().
    hideSignal_ = {};
    hidden_ = {};
    added_ = {};
    handle.reset();
    done_ = true;
    // The callbacks run from a local list, so one that calls AddQuitCallback on this setting does
    // not change the list being walked.
    std::vector<std::function<void()>> callbacks = std::move(OnQuit);
    OnQuit.clear();
    for (auto& callback : callbacks) callback();
}

void UIDialogLaunchSetting::OnHideDialog(const OnHideUiDialogSignal& signal) {
    if (!(signal.DialogType == dialogType) || !handle) return;
    // Asks the dialog to hide and leaves the rest to its Hidden event; the quit callbacks wait for
    // that.
    if (UiDialog* dialog = handle->Dialog.Get()) dialog->Hide();
}

// ---- the queue ----

void UIDialogLaunchQueue::Enqueue(std::shared_ptr<UIDialogLaunchSetting> setting) {
    if (closed_ || !setting) return;
    queue.push_back(std::move(setting));
    Check();
}

// Launches the front setting unless one is already in progress. With A and B queued, A is shown
// and stays at the front with isBusy set; when A has hidden, its callback pops it and the next
// Check launches B. Count() therefore includes the setting now showing.
void UIDialogLaunchQueue::Check() {
    // Settings without a template are dropped in this loop, not by recursion.
    while (!isBusy && !closed_) {
        if (queue.empty()) return;
        // Set before Launch, so an Enqueue made while the dialog is being shown adds its setting
        // and returns from its own Check at once.
        isBusy = true;
        // A copy of the pointer, which keeps the setting alive when its entry is popped or the
        // queue is cleared during Launch.
        std::shared_ptr<UIDialogLaunchSetting> first = queue.front();
        if (!first->HasTemplate()) {
            first->Launch();
            if (!queue.empty() && queue.front() == first) queue.pop_front();
            isBusy = false;
            continue;
        }
        // Added at the setting's turn, so it runs after the quit callbacks given earlier. The
        // setting may outlive the queue: alive_ dies with the queue, and the expired weak pointer
        // then stops the callback before it uses this.
        first->AddQuitCallback([alive = std::weak_ptr<bool>(alive_), this] {
            if (!alive.expired()) DequeueAndCheckInternal();
        });
        first->Launch();
        if (!first->Shown() && !queue.empty() && queue.front() == first) {
            // It showed nothing (its dialog could not be made): no quit callback will come.
            queue.pop_front();
            isBusy = false;
        }
        return;
    }
}

void UIDialogLaunchQueue::DequeueAndCheckInternal() {
    // The front is still the setting whose dialog has just hidden, since Check leaves it there
    // while it shows. The queue is empty here if Close came first.
    if (!queue.empty()) queue.pop_front();
    isBusy = false;
    Check();
}

void UIDialogLaunchQueue::Close() {
    // Nothing sets this back, so closing is final. A dialog that hides later still reaches
    // DequeueAndCheckInternal, which finds nothing to pop, and Check stops at this flag.
    closed_ = true;
    queue.clear();
    isBusy = false;
}

// ---- the factory ----

void UIDialogLaunchSetting::Factory::Construct(UiManager& uiManagerDefault,
                                               Engine::Id<UiManager*, "sceneChatUiManager"> uiManagerPopup,
                                               Engine::SignalBus& signalBus, UIDialogLaunchQueue& queue) {
    // Keeps pointers and references without owning the objects, so the signal bus and queue must
    // outlive the settings that use them.
    context_.uiManagerDefault = &uiManagerDefault;
    context_.uiManagerPopup = uiManagerPopup.Get() ? uiManagerPopup.Get() : &uiManagerDefault;
    context_.signalBus = &signalBus;
    context_.queue = &queue;
}

std::shared_ptr<UIDialogLaunchSetting> UIDialogLaunchSetting::Factory::Create(Defined::UiDialogType dialogType,
                                                                              Engine::Ref<Engine::GameObject> pfbDialog,
                                                                              std::string prefabName) const {
    // Each setting gets its own copy of the context, so it does not need the factory afterwards.
    return std::make_shared<UIDialogLaunchSetting>(std::move(dialogType), pfbDialog, std::move(prefabName), context_);
}

}  // namespace Brevant::UI::DialogLauncher

ENGINE_INJECTABLE(Brevant::UI::DialogLauncher::UIDialogLaunchSetting::Factory);

#pragma once

// The launch settings of the dialog launcher and the scene's launch queue.
//
// A setting is prepared for one dialog name and template, configured, then launched once
// (Launch) or handed to the queue (Enqueue). Launching shows the template's recycled dialog on
// the default manager (display level Desktop) or the pop-up manager (any other level) with the
// launch argument (none, the one argument, or the whole list) and the show option; the setting
// listens for OnHideUiDialogSignal of its name until the dialog has hidden, then runs its quit
// callbacks in order. A direct launch may show the same recycled dialog again under a new
// handle while it is open: the setting then follows the new handle, so its quit callbacks
// still run once, when the dialog really hides (and a queued setting lets the queue go on).
//
// A setting without a template shows nothing: Launch logs "[IUIDialogLaunchSetting]prefab ==
// null", Shown() stays false and its quit callbacks never run (they are not even kept).
//
// The queue shows its settings strictly one after another: the next one is launched from the
// quit callbacks of the previous one, after its dialog has fully hidden; one without a
// template is dropped at its turn.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/dialogs/UiDialogType.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/Disposable.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/GameObject.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::UI::DialogLauncher {

struct OnHideUiDialogSignal;
class UIDialogLaunchQueue;

// What every setting of a scene shares.
struct LaunchContext {
    Engine::Ref<TK::GameBase::UiManager> uiManagerDefault;
    Engine::Ref<TK::GameBase::UiManager> uiManagerPopup;
    Engine::SignalBus* signalBus = nullptr;
    UIDialogLaunchQueue* queue = nullptr;
};

class UIDialogLaunchSetting : public Defined::Interfaces::IUIDialogLaunchSetting,
                              public std::enable_shared_from_this<UIDialogLaunchSetting> {
    ENGINE_TYPE(UIDialogLaunchSetting, Defined::Interfaces::IUIDialogLaunchSetting)
public:
    class Factory;
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;

    // `pfbDialog` empty: the setting without a template.
    UIDialogLaunchSetting(Defined::UiDialogType dialogType, Engine::Ref<Engine::GameObject> pfbDialog,
                          std::string prefabName, LaunchContext context);
    ~UIDialogLaunchSetting() override;

    // "[UIDialogLaunchSetting UiDialogTypeDefined.<name> / <template or NULL>]"
    virtual std::string ToString() const;

    IUIDialogLaunchSetting& SetArguments(std::vector<std::any> arguments) override;
    IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> callback) override;
    IUIDialogLaunchSetting& SetShowOption(std::int32_t showModalOption) override;
    IUIDialogLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel level) override;
    IUIDialogLaunchSetting& Enqueue() override;
    IUIDialogLaunchSetting& Launch() override;
    bool Shown() const override { return shown_; }

    const Defined::UiDialogType& DialogType() const { return dialogType; }
    bool HasTemplate() const { return pfbDialog.Get() != nullptr; }
    bool IsQueued() const { return queued_; }
    // Launched, and (when it showed) hidden with its quit callbacks run.
    bool IsDone() const { return done_; }
    bool IsLaunched() const { return launched_; }
    // The handle of the showing (empty before the launch and after the hide).
    const TK::GameBase::UiDialogHandlePtr& Handle() const { return handle; }
    std::int64_t PreparedFrame() const { return preparedFrame_; }

protected:
    // Just before the manager shows the prepared dialog.
    virtual void OnWillShow(TK::GameBase::UiDialog& dialog);

    Defined::UiDialogType dialogType;
    Engine::Ref<Engine::GameObject> pfbDialog;
    std::string prefabName;
    std::vector<std::any> param;
    bool hasParam = false;
    std::vector<std::function<void()>> OnQuit;
    Defined::UiDialogDisplayLevel displayLevel = Defined::UiDialogDisplayLevel::Desktop;
    TK::GameBase::UiDialogHandlePtr handle;
    ShowModalOption option = ShowModalOption::BlackCurtain | ShowModalOption::TransparentBlock;
    LaunchContext context;

private:
    friend class UIDialogLaunchQueue;
    void OnDialogHidden();
    void OnHideDialog(const OnHideUiDialogSignal& signal);
    void OnDialogueAdded(const TK::GameBase::UiDialogHandlePtr& added);
    void Follow(const TK::GameBase::UiDialogHandlePtr& shown);

    Engine::SignalConnection hideSignal_;
    Engine::EventConnection hidden_;
    Engine::EventConnection added_;
    Engine::Ref<TK::GameBase::UiManager> shownOn_;
    bool launched_ = false;
    bool shown_ = false;
    bool queued_ = false;
    bool done_ = false;
    std::int64_t preparedFrame_ = 0;
};

// Ends with the scene's container: the waiting settings are dropped, and dialogs that report
// their hide afterwards (destroyed with the scene) launch nothing more.
class UIDialogLaunchQueue : public Engine::IDisposable {
    ENGINE_TYPE(UIDialogLaunchQueue, Engine::IDisposable)
public:
    ~UIDialogLaunchQueue() override { Close(); }
    void Dispose() override { Close(); }
    void Enqueue(std::shared_ptr<UIDialogLaunchSetting> setting);
    void Check();

    bool IsBusy() const { return isBusy; }
    std::size_t Count() const { return queue.size(); }
    // The scene is ending: the waiting settings are dropped and nothing more is launched.
    void Close();

private:
    void DequeueAndCheckInternal();

    std::deque<std::shared_ptr<UIDialogLaunchSetting>> queue;
    bool isBusy = false;
    bool closed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Makes dialog settings carrying the scene's managers, signal bus and queue.
class UIDialogLaunchSetting::Factory {
    ENGINE_TYPE(Factory)
    virtual ~Factory() = default;
public:
    // The pop-up manager is the one bound "sceneChatUiManager" (the default one when none is).
    void Construct(TK::GameBase::UiManager& uiManagerDefault,
                   Engine::Id<TK::GameBase::UiManager*, "sceneChatUiManager"> uiManagerPopup,
                   Engine::SignalBus& signalBus, UIDialogLaunchQueue& queue);
    virtual std::shared_ptr<UIDialogLaunchSetting> Create(Defined::UiDialogType dialogType,
                                                          Engine::Ref<Engine::GameObject> pfbDialog,
                                                          std::string prefabName) const;
    const LaunchContext& Context() const { return context_; }

protected:
    LaunchContext context_;
};

}  // namespace Brevant::UI::DialogLauncher
